#pragma once
// The one way to open the User ID dialog: menu command 230 and every
// operation that needs a recipient or a signer. Afterwards the opener reads
// the IdSelection; `cancelled` tells whether the user pressed Cancel.

#include "ids/IdDialogMode.h"
#include "ui/WindowHandle.h"

namespace vortalis {

class Clipboard;
class IdDatabase;
class Platform;
struct HelpState;
struct IdSelection;

// What the dialog works on, all owned by the shell's context.
struct UserIdDialogContext {
    Platform& platform;
    Clipboard& clipboard;
    HelpState& helpState;
    IdDatabase& database;
    IdSelection& selection;
};

// Runs "UserIdDlg" modally over `owner` in `mode`.
void RunUserIdDialog(const UserIdDialogContext& context, WindowHandle owner, IdDialogMode mode);

} // namespace vortalis
