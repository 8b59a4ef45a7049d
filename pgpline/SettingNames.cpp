/*
 * Looks up setting names and reads flag values, both from CONFIG.TXT text and from the +name=value
 * words of a command line. ReadConfigLines splits the text into settings, ConfigFlag reduces them
 * to one flag, and that result can be passed as the fallback to FlagAfterPlusOptions, so the
 * command line overrides the file. Both reducers go through FlagValue, so they accept the same
 * words. No state is kept between calls; the table is constant.
 */
#include "pgpline/SettingNames.h"

#include <cctype>
#include <string>

namespace vortalis::pgpline {

namespace {

// PGP 2.x's names; those without a meaning under GnuPG are accepted and ignored.
constexpr SettingName kSettings[] = {
    {"armor", SettingKind::Flag, "ASCII armor for every output"},
    {"textmode", SettingKind::Flag, "text mode: line ends are made canonical"},
    {"verbose", SettingKind::Verbose, "how much PGP says: 0 quiet, 1 normal, 2 detailed"},
    {"batchmode", SettingKind::Flag, "no questions: the careful answer is taken"},
    {"force", SettingKind::Flag, "existing output files are overwritten without asking"},
    {"keepbinary", SettingKind::Flag, "after decrypting an armored file, keep its binary form too"},
    {"showpass", SettingKind::Flag, "accepted; the pass phrase is never shown"},
    {"myname", SettingKind::Text, "the User ID that signs when -u is not given"},
    {"pubring", SettingKind::Text, "the public key ring to use"},
    {"armor_version", SettingKind::Ignored, "the version line of armored output; PGP accepts it and ignores it"},
    {"armorlines", SettingKind::Ignored, "accepted and ignored"},
    {"bakring", SettingKind::Ignored, "accepted and ignored"},
    {"cert_depth", SettingKind::Ignored, "accepted and ignored"},
    {"charset", SettingKind::Ignored, "accepted and ignored"},
    {"clearsig", SettingKind::Ignored, "accepted and ignored"},
    {"comment", SettingKind::Ignored, "accepted and ignored"},
    {"completes_needed", SettingKind::Ignored, "accepted and ignored"},
    {"compress", SettingKind::Ignored, "accepted and ignored"},
    {"interactive", SettingKind::Ignored, "accepted and ignored"},
    {"language", SettingKind::Ignored, "accepted and ignored"},
    {"legal_kludge", SettingKind::Ignored, "accepted and ignored"},
    {"marginals_needed", SettingKind::Ignored, "accepted and ignored"},
    {"nomanual", SettingKind::Ignored, "accepted and ignored"},
    {"pager", SettingKind::Ignored, "accepted and ignored"},
    {"pkcs_compat", SettingKind::Ignored, "accepted and ignored"},
    {"randseed", SettingKind::Ignored, "accepted and ignored"},
    {"secring", SettingKind::Ignored, "accepted and ignored"},
    {"tmp", SettingKind::Ignored, "accepted and ignored"},
    {"tzfix", SettingKind::Ignored, "accepted and ignored"},
    {"version_byte", SettingKind::Ignored, "the version byte of PGP 2.x packets; PGP accepts it and ignores it"},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char above 127 can have.
std::string lowerCased(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Returns a view into the caller's text, so the result lives only as long as that text; input of
// nothing but white space gives an empty view.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

const SettingName* FindSetting(std::string_view name)
{
    // Only the given name is lowered, so each table entry must be written in lower case to be
    // found. The returned pointer refers to the static table and must not be freed.
    const std::string key = lowerCased(name);
    for (const SettingName& entry : kSettings)
        if (entry.name == key)
            return &entry;
    return nullptr;
}

std::optional<bool> FlagValue(std::string_view value, bool bare)
{
    if (bare)
        return true;
    const std::string v = lowerCased(value);
    if (v == "on" || v == "1" || v == "yes" || v == "true")
        return true;
    if (v == "off" || v == "0" || v == "no" || v == "false")
        return false;
    // Neither on nor off, for example "maybe" or an empty value that is not bare; callers then
    // keep the flag they had.
    return std::nullopt;
}

bool FlagAfterPlusOptions(const std::vector<PlusOption>& plusOptions, std::string_view name, bool otherwise)
{
    bool flag = otherwise;
    // An empty value counts as bare here, so "+armor=" switches armor on. An unreadable value
    // changes nothing: "+armor=off +armor=maybe" leaves it off. Names are compared exactly, which
    // relies on both sides being lower case.
    for (const PlusOption& option : plusOptions)
        if (option.name == name)
            if (const std::optional<bool> value = FlagValue(option.value, option.bare || option.value.empty()))
                flag = *value;
    return flag;
}

std::vector<ConfigLine> ReadConfigLines(std::string_view text)
{
    std::vector<ConfigLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; an empty rest then ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The comment is cut before trimming, so a line holding only a comment becomes empty and
        // is skipped. Trimming also removes the carriage return of a CRLF line end. A "#" inside a
        // value cuts it short as well.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        // Only the first "=" separates: "myname = a=b" gives the name "myname" and the value
        // "a=b".
        const std::size_t equals = line.find('=');
        ConfigLine setting;
        setting.name = std::string(trimmed(line.substr(0, equals)));
        setting.bare = equals == std::string_view::npos;
        if (!setting.bare)
            setting.value = std::string(trimmed(line.substr(equals + 1)));
        lines.push_back(std::move(setting));
    }
    return lines;
}

bool ConfigFlag(const std::vector<ConfigLine>& lines, std::string_view name, bool otherwise)
{
    bool flag = otherwise;
    // Names in ConfigLine keep the case of the file, so they are lowered here, while the name
    // argument must already be lower case. Unlike on the command line, "armor =" is not bare and
    // leaves the flag unchanged.
    for (const ConfigLine& line : lines)
        if (lowerCased(line.name) == name)
            if (const std::optional<bool> value = FlagValue(line.value, line.bare))
                flag = *value;
    return flag;
}

} // namespace vortalis::pgpline
