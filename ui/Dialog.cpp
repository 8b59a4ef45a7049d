/*
 * Gives dialogs their default behaviour: centred at set-up, closed by OK or Cancel, deaf to other
 * command ids.
 */
#include "ui/Dialog.h"

#include "ui/CenterDialog.h"
#include "ui/MessageStyle.h"

namespace vortalis {

void Dialog::SetupWindow(DialogHost& host)
{
    CenterDialog(host);
}

void Dialog::Command(DialogHost& host, int id, int /*notification*/)
{
    if (id == kOkButtonId)
        host.close(IDOK);
    else if (id == kCancelButtonId)
        host.close(IDCANCEL);
}

} // namespace vortalis
