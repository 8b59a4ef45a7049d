/*
 * Turns name and value pairs into fields of Options, for configuration text and plus options
 * alike. Both routes end in ApplySetting, which looks the name up, checks the value by the
 * setting's kind and returns a warning text rather than failing. The callers put the source in
 * front of that text and collect it. A later setting overwrites an earlier one, so the source
 * applied last wins.
 */
#include "gnupg-pgp/Options.h"

#include "files/ReadWholeFile.h"
#include "files/SearchFile.h"
#include "pgpline/SettingNames.h"

#include <string_view>

namespace vortalis::pgpcli {

namespace {

// Strips one surrounding pair of double quotes, so "abc" becomes abc. The size check keeps a lone
// quote, which is front and back at once, from counting as a pair.
std::string unquoted(std::string value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The field a flag setting sets; null for the other settings.
bool* flagOf(Options& options, std::string_view name)
{
    if (name == "armor")
        return &options.armor;
    if (name == "textmode")
        return &options.textMode;
    if (name == "batchmode")
        return &options.batchMode;
    if (name == "force")
        return &options.force;
    if (name == "keepbinary")
        return &options.keepBinary;
    if (name == "showpass")
        return &options.showPass;
    return nullptr;
}

} // namespace

std::string ApplySetting(Options& options, const std::string& name, const std::string& value, bool bare)
{
    // The names and their kinds are the shell's too, which explains +name=value.
    const pgpline::SettingName* found = pgpline::FindSetting(name);
    if (!found)
        return "Unknown keyword '" + name + "' ignored.";
    const auto badValue = [&] { return "Bad value '" + value + "' for '" + name + "' ignored."; };
    switch (found->kind) {
    case pgpline::SettingKind::Flag: {
        const std::optional<bool> flag = pgpline::FlagValue(value, bare);
        if (!flag)
            return badValue();
        // A flag without a field here still has its value checked above, then is accepted without
        // effect.
        if (bool* target = flagOf(options, found->name))
            *target = *flag;
        return {};
    }
    case pgpline::SettingKind::Verbose:
        // Whole strings are compared, so 02 or a quoted 2 is refused; for "2" the subtraction
        // below gives the number 2.
        if (value == "0" || value == "1" || value == "2") {
            options.verbose = value[0] - '0';
            return {};
        }
        return badValue();
    case pgpline::SettingKind::Text:
        if (found->name == "myname")
            options.myName = unquoted(value);
        else if (found->name == "pubring")
            options.pubRing = unquoted(value);
        // Text settings other than these two are known names, so they pass without a warning.
        return {};
    case pgpline::SettingKind::Ignored:
        return {};
    }
    return {};
}

void ApplyConfigText(Options& options, const std::string& text, std::vector<std::string>& warnings)
{
    for (const pgpline::ConfigLine& line : pgpline::ReadConfigLines(text)) {
        std::string warning = ApplySetting(options, line.name, line.value, line.bare);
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
    // An unreadable file is treated like a missing one: the defaults come back and warnings stays
    // as it was.
    if (path.empty() || !ReadWholeFile(path, text, error))
        return options;
    ApplyConfigText(options, text, warnings);
    return options;
}

void ApplyPlusOptions(Options& options, const std::vector<PlusOption>& plusOptions,
                      std::vector<std::string>& warnings)
{
    for (const PlusOption& option : plusOptions) {
        // An empty value counts as bare, which FlagValue is told for a flag setting.
        const bool bare = option.value.empty();
        std::string warning = ApplySetting(options, option.name, option.value, bare);
        if (!warning.empty())
            warnings.push_back("+" + option.name + ": " + warning);
    }
}

} // namespace vortalis::pgpcli
