#pragma once

#include "settings/Settings.h"

#include <string>
#include <string_view>

namespace vortalis {

class FileErrorCode;
class Platform;

constexpr const char* kPgpConfigFileName = "CONFIG.TXT";

// The message when pgpDir holds no CONFIG.TXT.
std::string PgpConfigNotFoundMessage(std::string_view pgpDir);

// Brings the keepbinary, verbose and showpass lines of the CONFIG.TXT in
// pgpDir (found whatever the case of its name) in line with the settings. The
// last step of every save and load of the settings file. Only the PGP
// directory is searched: pgp reads its CONFIG.TXT there, and the current
// directory follows every browse in a file dialog.
void UpdatePgpConfig(const Settings& settings, Platform& platform, FileErrorCode& fileError);

} // namespace vortalis
