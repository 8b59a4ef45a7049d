#pragma once
// The names of the settings CONFIG.TXT and +name=value give, with what each
// one means: one table for both, so a setting means the same wherever it is
// written.

#include "pgpline/CommandLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortalis::pgpline {

enum class SettingKind { Flag, Verbose, Text, Ignored };

struct SettingName {
    std::string_view name;  // lower case
    SettingKind kind;
    std::string_view meaning;
};

// Compared without regard to case; null for a name PGP does not know.
const SettingName* FindSetting(std::string_view name);

// "on", "1", "yes", "true" and their opposites; a bare name is on.
std::optional<bool> FlagValue(std::string_view value, bool bare);

// A flag as the line leaves it: the last +name on it that can be read, else
// `otherwise` (what CONFIG.TXT says).
bool FlagAfterPlusOptions(const std::vector<PlusOption>& plusOptions, std::string_view name, bool otherwise);

// One setting of a CONFIG.TXT line: "name = value", "#" starts a comment.
struct ConfigLine {
    std::string name;
    std::string value;
    bool bare = false;  // no "=" at all
};

// The settings of a CONFIG.TXT text, in order; blank and comment lines left out.
std::vector<ConfigLine> ReadConfigLines(std::string_view text);

// A flag as the last readable line for it leaves it, else `otherwise`.
bool ConfigFlag(const std::vector<ConfigLine>& lines, std::string_view name, bool otherwise);

} // namespace vortalis::pgpline
