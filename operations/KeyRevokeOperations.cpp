// The two -kd buttons: revoking the user's own key, or disabling another's.
// Two blanks stand before the key.

#include "operations/KeyManagerOperations.h"
#include "operations/OperationSteps.h"
#include "pgp/Composition.h"

namespace vortalis {

void RevokeOwnKey(OperationContext& context, DialogHost& dialog)
{
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStart("-kd"));
    if (AskForIds(context, dialog, IdDialogMode::OwnOnly) == Step::End)
        return;
    if (AppendOwnKey(context, dialog, line) == Step::End)
        return;
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Ask);
}

void RevokeAnotherKey(OperationContext& context, DialogHost& dialog)
{
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStart("-kd"));
    if (AskForIds(context, dialog, IdDialogMode::TargetOnly) == Step::End)
        return;
    if (AppendTargetKey(context, dialog, line, kBlank) == Step::End)
        return;
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Ask);
}

} // namespace vortalis
