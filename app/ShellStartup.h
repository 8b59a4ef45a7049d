#pragma once
// The main window's set-up and closing steps, in their order.

#include "app/ShellContext.h"

#include <string>

namespace vortalis {

// Brings the process into its working state: defaults and detected
// directories, VORTALIS.INI read or created (with the first-run message), the
// switch cluster, VORIDREC.DTA loaded or created, stale temporary files of
// interrupted saves removed, the clipboard emptied. `currentDirectory` becomes
// the program directory; false when it does not fit (the user has been told).
bool SetupShell(ShellContext& context, WindowHandle mainWindow, const std::string& currentDirectory);

// Menu command 130: true when the user lets the shell close.
bool ConfirmExit(ShellContext& context, WindowHandle mainWindow);

// What closing the main window saves: VORTALIS.INI, then VORIDREC.DTA.
void ShutDownShell(ShellContext& context);

} // namespace vortalis
