#pragma once
// The values VORTALIS.INI stores, in file order, for comparing two states.

#include "settings/SettingsFileLines.h"

#include <string>
#include <vector>

namespace vortalis::fuzz {

inline std::vector<std::string> StoredValues(const Settings& settings, const IdSelection& selection)
{
    std::vector<std::string> values;
    for (const SettingsFileLine& entry : kSettingsFileLines)
        if (entry.kind != SettingsLineKind::Header)
            values.emplace_back(entry.value(settings, selection));
    return values;
}

} // namespace vortalis::fuzz
