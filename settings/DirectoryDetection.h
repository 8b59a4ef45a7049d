#pragma once
// Where the Windows (desktop helper), PGP and PGP document directories are,
// found on PATH and below the PGP directory, with fixed fall-backs.

#include "settings/Settings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vortalis {

// The value of an environment variable; none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Sets windowsDir, pgpDir, docDir and docIsWri from PATH and HOME. Never
// fails: a directory that is not found, or whose name does not fit its
// field, takes its fall-back.
void DetectDirectories(Settings& settings, const EnvironmentLookup& environment);

// The fall-backs: the desktop helpers' folder, and "$HOME/.pgp". Empty when
// the directory would not fit the field.
ShortString<56> FallbackWindowsDir(const Settings& settings);
ShortString<56> FallbackPgpDir(const EnvironmentLookup& environment);

// The directory of a found file: absolute against `currentDirectory`, "." and
// ".." resolved by name, no trailing separator (except for the root itself).
std::string DirectoryOfFoundFile(std::string_view found, std::string_view currentDirectory);

} // namespace vortalis
