/*
 * Moves the clipboard's text into the dialog's target fields, with ParseKeyListingLine telling Key
 * ID from User ID. Once the clipboard is open, each return closes it first, and a new exit must do
 * the same. The fields are touched only after the text has been read and parsed, so a false result
 * leaves them as they were.
 */
#include "ids/PasteId.h"

#include "ids/Clipboard.h"
#include "ids/KeyListingLine.h"
#include "resources/templates/UserIdDlg.h"
#include "ui/DialogHost.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

#include <new>

namespace vortalis {

bool PasteId(Platform& platform, Clipboard& clipboard, DialogHost& host)
{
    if (!clipboard.OpenClipboard(host.window())) {
        platform.ShowMessage(host.window(), "Clipboard would not open!", "Windows Clipboard Failure...",
                             MB_ICONINFORMATION);
        return false;
    }
    if (!clipboard.ClipboardHasText()) {
        platform.ShowMessage(host.window(),
                             "Clipboard does not contain text information. Mark and copy a User ID, and paste it "
                             "into the User ID edit control.  Press Ok to save it.",
                             "Windows Clipboard contains no text...", MB_ICONINFORMATION);
        clipboard.CloseClipboard();
        return false;
    }
    KeyListingLine line;
    try {
        const std::optional<std::string> text = clipboard.ClipboardText();
        if (!text) {
            clipboard.CloseClipboard();
            return false;
        }
        line = ParseKeyListingLine(*text);
    } catch (const std::bad_alloc&) {
        clipboard.EmptyClipboard();
        clipboard.CloseClipboard();
        return false;
    }
    // A Key ID that was found replaces the field. Plain text clears it, since the old Key ID would
    // otherwise stand beside a new User ID. A "pub" line without a slash leaves both fields alone.
    if (line.keyId)
        host.setText(kTargetKeyIdField, line.keyId->view());
    else if (!line.isPubLine)
        host.setText(kTargetKeyIdField, "");
    if (line.userId)
        host.setText(kUserIdList, line.userId->view());
    host.setFocus(kUserIdList);
    clipboard.EmptyClipboard();
    clipboard.CloseClipboard();
    return true;
}

} // namespace vortalis
