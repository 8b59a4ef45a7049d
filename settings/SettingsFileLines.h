#pragma once
// The fifteen lines of VORTALIS.INI, in file order: what each line is written
// from and read back into. Writer, reader and tests all walk this one table.

#include "ids/IdSelection.h"
#include "settings/Settings.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vortalis {

enum class SettingsLineKind {
    Header,     // written, never taken back
    Value,
    OwnUserId,  // a file that ends before it has a corrupted ID
};

struct SettingsFileLine {
    SettingsLineKind kind;
    std::string_view key;
    std::size_t capacity;  // of the field the value is taken back into
    std::string_view (*value)(const Settings&, const IdSelection&);
    void (*take)(Settings&, IdSelection&, std::string_view);
};

constexpr std::size_t kSettingsFileLineCount = 15;
// Key and value together, when written and when read.
constexpr std::size_t kSettingsLineLength = 92;
constexpr const char* kSettingsFileName = "VORTALIS.INI";

extern const std::array<SettingsFileLine, kSettingsFileLineCount> kSettingsFileLines;

} // namespace vortalis
