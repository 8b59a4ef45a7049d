#pragma once

#include "app/ShellContext.h"

namespace vortalis {

// The main window's handler for a menu command (all but Exit, which closes
// the window). False for a command the shell does not know.
bool RunMenuCommand(ShellContext& context, WindowHandle mainWindow, int command);

} // namespace vortalis
