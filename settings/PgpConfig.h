#pragma once

#include "settings/Settings.h"

namespace vortalis {

class FileErrorCode;
class Platform;

// Brings the keepbinary, verbose and showpass lines of CONFIG.TXT in pgpDir in
// line with the settings. The last step of every save and load of the
// settings file.
void UpdatePgpConfig(const Settings& settings, Platform& platform, FileErrorCode& fileError);

} // namespace vortalis
