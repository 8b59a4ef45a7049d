#pragma once

#include "ui/DialogHost.h"
#include "ui/WindowHandle.h"

namespace vortalis {

// Where a dialog of rectangle `dialog` goes over the main window `main`:
// centred on its vertical centre line, 25 pixels below its centre.
Point CenteredDialogPosition(const Rect& main, const Rect& dialog);

// Moves the dialog there and repaints it.
void CenterDialog(DialogHost& host);

} // namespace vortalis
