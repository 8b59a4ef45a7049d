#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

enum DirectoriesControl : int {
    kDirChooseWindows = 501,
    kDirChooseDocs = 502,
    kDirChoosePgp = 503,
    kDirWindowsText = 504,
    kDirDocsText = 505,
    kDirPgpText = 506,
    kDirRestoreDefaults = 508,
    kDirWindowsLabel = 511,
    kDirDocsLabel = 512,
    kDirPgpLabel = 513,
};

// "Directories": the three locations, each with the button that chooses it.
const DialogTemplate& DirectoriesTemplate();

} // namespace vortalis
