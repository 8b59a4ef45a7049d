#pragma once
// Modal windows have a title bar with at most a close button: no minimise or
// maximise, whatever the window manager would add by default.

#include <Qt>

namespace vortalis {

inline Qt::WindowFlags ModalDialogFlags(bool closeButton = true)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace vortalis
