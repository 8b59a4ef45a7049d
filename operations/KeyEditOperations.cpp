// -ke, -kr, -ks and -krs: changing one key of a ring.

#include "operations/KeyManagerOperations.h"
#include "operations/OperationSteps.h"
#include "pgp/Composition.h"

namespace vortalis {

namespace {

constexpr const char* kSourceRingQuestion =
    "The default PGP keyring files are PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] source "
    "file?";

// Two blanks stand before a chosen key ring.
void changeKey(OperationContext& context, DialogHost& dialog, const char* pgpSwitch, const char* ringTitle)
{
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStart(pgpSwitch));
    // The dialog fills the shared IdSelection, from which AppendTargetKey then reads the key;
    // asked in the other order, the line would get an earlier operation's target.
    if (AskForIds(context, dialog, IdDialogMode::TargetOnly) == Step::End)
        return;
    if (AppendTargetKey(context, dialog, line) == Step::End)
        return;
    // AppendKeyring puts one blank before its file dialog and the " " given here after it, which
    // makes the two. Answering No appends nothing and still goes on to the confirmation.
    if (AppendKeyring(context, dialog, line, {kSourceRingQuestion, ringTitle, " "}) == Keyring::End)
        return;
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Ask);
}

} // namespace

void EditUserId(OperationContext& context, DialogHost& dialog)
{
    changeKey(context, dialog, "-ke", "Select Keyring File Containing Keys To Edit");
}

void RemoveKey(OperationContext& context, DialogHost& dialog)
{
    changeKey(context, dialog, "-kr", "Select Keyring File Containing Keys Or ID's To Remove");
}

void RemoveSignatures(OperationContext& context, DialogHost& dialog)
{
    changeKey(context, dialog, "-krs", "Select Keyring File Containing Signatures To Remove");
}

void SignKey(OperationContext& context, DialogHost& dialog)
{
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStart("-ks"));
    // Both the key to sign and the signer are read from the selection below, so the dialog is
    // opened for all fields.
    if (AskForIds(context, dialog, IdDialogMode::AllFields) == Step::End)
        return;
    if (AppendTargetKey(context, dialog, line) == Step::End)
        return;
    // Without an own ID the user may still go on; the line then names no signer. Cancel ends the
    // operation before the key ring question.
    if (AppendSigner(context, dialog, line, MissingOwnId::AskToProceed) == Step::End)
        return;
    const KeyringQuestion keyring{
        "The default PGP keyring files, PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] source "
        "file?",
        "Select Keyring File To Edit Keys", " "};
    if (AppendKeyring(context, dialog, line, keyring) == Keyring::End)
        return;
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Ask);
}

} // namespace vortalis
