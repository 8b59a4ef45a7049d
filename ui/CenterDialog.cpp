/*
 * Works out a dialog's place from the two rectangles its host reports, then moves and repaints it
 * through that host.
 */
#include "ui/CenterDialog.h"

namespace vortalis {

namespace {
// Pascal's div truncates toward zero, as C++ division does.
constexpr int kBelowCentre = 25;
}

Point CenteredDialogPosition(const Rect& main, const Rect& dialog)
{
    const int width = dialog.right - dialog.left;
    const int height = dialog.bottom - dialog.top;
    // Each half is truncated on its own: a main window from 0 to 101 and a dialog 51 wide give 50
    // - 25 = 25.
    const int x = (main.right - main.left) / 2 + main.left - width / 2;
    const int y = (main.bottom - main.top) / 2 + main.top - height / 2 + kBelowCentre;
    return {x, y};
}

void CenterDialog(DialogHost& host)
{
    const Point place = CenteredDialogPosition(host.mainWindowRect(), host.rect());
    host.move(place.x, place.y);
    host.repaint();
}

} // namespace vortalis
