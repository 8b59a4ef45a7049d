#include "gnupg-pgp/Options.h"

#include "files/ReadWholeFile.h"
#include "files/SearchFile.h"

#include <cctype>
#include <sstream>
#include <string_view>

namespace vortalis::pgpcli {

namespace {

enum class Setting { Armor, TextMode, Verbose, BatchMode, Force, KeepBinary, ShowPass, MyName, PubRing, Ignored };

struct SettingName {
    std::string_view name;  // lower case
    Setting setting;
};

// PGP 2.x's names; those without a meaning under GnuPG are accepted and ignored.
constexpr SettingName kSettings[] = {
    {"armor", Setting::Armor},
    {"textmode", Setting::TextMode},
    {"verbose", Setting::Verbose},
    {"batchmode", Setting::BatchMode},
    {"force", Setting::Force},
    {"myname", Setting::MyName},
    {"pubring", Setting::PubRing},
    {"armor_version", Setting::Ignored},
    {"armorlines", Setting::Ignored},
    {"bakring", Setting::Ignored},
    {"cert_depth", Setting::Ignored},
    {"charset", Setting::Ignored},
    {"clearsig", Setting::Ignored},
    {"comment", Setting::Ignored},
    {"completes_needed", Setting::Ignored},
    {"compress", Setting::Ignored},
    {"interactive", Setting::Ignored},
    {"keepbinary", Setting::KeepBinary},
    {"language", Setting::Ignored},
    {"legal_kludge", Setting::Ignored},
    {"marginals_needed", Setting::Ignored},
    {"nomanual", Setting::Ignored},
    {"pager", Setting::Ignored},
    {"pkcs_compat", Setting::Ignored},
    {"randseed", Setting::Ignored},
    {"secring", Setting::Ignored},
    {"showpass", Setting::ShowPass},
    {"tmp", Setting::Ignored},
    {"tzfix", Setting::Ignored},
    {"version_byte", Setting::Ignored},
};

std::string trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::string lowerCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<bool> flagValue(const std::string& value, bool bare)
{
    if (bare)
        return true;
    const std::string v = lowerCased(value);
    if (v == "on" || v == "1" || v == "yes" || v == "true")
        return true;
    if (v == "off" || v == "0" || v == "no" || v == "false")
        return false;
    return std::nullopt;
}

std::string unquoted(std::string value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

std::string ApplySetting(Options& options, const std::string& name, const std::string& value, bool bare)
{
    const std::string key = lowerCased(name);
    const SettingName* found = nullptr;
    for (const SettingName& entry : kSettings)
        if (entry.name == key)
            found = &entry;
    if (!found)
        return "Unknown keyword '" + name + "' ignored.";
    const auto badValue = [&] { return "Bad value '" + value + "' for '" + name + "' ignored."; };
    switch (found->setting) {
    case Setting::Armor:
    case Setting::TextMode:
    case Setting::BatchMode:
    case Setting::KeepBinary:
    case Setting::ShowPass:
    case Setting::Force: {
        const std::optional<bool> flag = flagValue(value, bare);
        if (!flag)
            return badValue();
        bool& target = found->setting == Setting::Armor        ? options.armor
                       : found->setting == Setting::TextMode   ? options.textMode
                       : found->setting == Setting::BatchMode  ? options.batchMode
                       : found->setting == Setting::KeepBinary ? options.keepBinary
                       : found->setting == Setting::ShowPass   ? options.showPass
                                                                : options.force;
        target = *flag;
        return {};
    }
    case Setting::Verbose:
        if (value == "0" || value == "1" || value == "2") {
            options.verbose = value[0] - '0';
            return {};
        }
        return badValue();
    case Setting::MyName:
        options.myName = unquoted(value);
        return {};
    case Setting::PubRing:
        options.pubRing = unquoted(value);
        return {};
    case Setting::Ignored:
        return {};
    }
    return {};
}

void ApplyConfigText(Options& options, const std::string& text, std::vector<std::string>& warnings)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        line = trimmed(line);
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        const std::string name = trimmed(std::string_view(line).substr(0, equals));
        const std::string value =
            equals == std::string::npos ? std::string() : trimmed(std::string_view(line).substr(equals + 1));
        std::string warning = ApplySetting(options, name, value, equals == std::string::npos);
        if (!warning.empty())
            warnings.push_back("CONFIG.TXT: " + warning);
    }
}

std::string FindConfigFile(const std::string& directory)
{
    return FindFileIgnoringCase(directory, "config.txt");
}

Options ReadConfigFile(const std::string& directory, std::vector<std::string>& warnings)
{
    Options options;
    const std::string path = FindConfigFile(directory);
    std::string text;
    int error = 0;
    if (path.empty() || !ReadWholeFile(path, text, error))
        return options;
    ApplyConfigText(options, text, warnings);
    return options;
}

void ApplyPlusOptions(Options& options, const std::vector<PlusOption>& plusOptions,
                      std::vector<std::string>& warnings)
{
    for (const PlusOption& option : plusOptions) {
        const bool bare = option.value.empty();
        std::string warning = ApplySetting(options, option.name, option.value, bare);
        if (!warning.empty())
            warnings.push_back("+" + option.name + ": " + warning);
    }
}

} // namespace vortalis::pgpcli
