/*
 * Runs the dialog as a local object, so its results outlive it only through the context's
 * selection.
 */
#include "ids/RunUserIdDialog.h"

#include "ids/UserIdDialog.h"
#include "ui/Platform.h"

namespace vortalis {

void RunUserIdDialog(const UserIdDialogContext& context, WindowHandle owner, IdDialogMode mode)
{
    UserIdDialog dialog(context, owner, mode);
    context.platform.RunModalDialog(dialog);
}

} // namespace vortalis
