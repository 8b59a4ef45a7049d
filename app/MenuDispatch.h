#pragma once

#include "app/ShellContext.h"

namespace vortalis {

// The main window's handler for a menu command (all but Exit, which closes
// the window). Commands whose dialogs are not built yet do nothing.
void RunMenuCommand(ShellContext& context, WindowHandle mainWindow, int command);

} // namespace vortalis
