#pragma once

#include "ids/IdSelection.h"
#include "settings/Settings.h"

namespace vortalis {

class Platform;

// Every default preference, the four selection texts emptied, then the
// directories detected. Leaves switchCluster, programDir and helperDir alone.
void SetDefaults(Settings& settings, IdSelection& selection, Platform& platform);

// The three directories' fall-backs, without a search: the desktop helpers'
// folder, and $HOME/.pgp for PGP and its documents.
void SetFallbackDirectories(Settings& settings, Platform& platform);

// switchCluster := armor, wipe and text mode letters, joined.
void ComputeSwitchCluster(Settings& settings);

} // namespace vortalis
