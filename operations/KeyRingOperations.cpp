// -kg, -ka and -kx: making a key pair and moving keys between rings and files.

#include "operations/KeyManagerOperations.h"
#include "operations/OperationSteps.h"
#include "pgp/Composition.h"

namespace vortalis {

namespace {

// -ka and -kx: a chosen key ring is followed by the own User ID.
void ringWithOwnerThenConfirm(OperationContext& context, DialogHost& dialog, CommandComposer& line,
                              const KeyringQuestion& keyring)
{
    const Keyring chosen = AppendKeyring(context, dialog, line, keyring);
    if (chosen == Keyring::End)
        return;
    if (chosen == Keyring::Chosen && AppendOwnUserIdAfterKeyring(context, line) == Step::End)
        return;
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Ask);
}

} // namespace

void GenerateKeyPair(OperationContext& context, DialogHost& dialog)
{
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStandingAlone("-kg"));
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Skip);
}

void AddKeys(OperationContext& context, DialogHost& dialog)
{
    std::string keyFile;
    if (AskForFile(context, dialog, kCancelledFileName, "Select Key File To Add", keyFile) == Step::End)
        return;
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStart("-ka"));
    line.appendPiece(FilePiece(keyFile));
    const KeyringQuestion keyring{
        "The default PGP keyring files are PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] "
        "target file?",
        "Select Keyring File To Add Keys Into", "", false};
    ringWithOwnerThenConfirm(context, dialog, line, keyring);
}

void ExtractKey(OperationContext& context, DialogHost& dialog)
{
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStart("-kx"));
    OpenUserIdDialog(context, dialog, IdDialogMode::TargetOnly);
    // The target is looked at before the cancellation: a cancelled dialog
    // that left no target still says so.
    if (AppendTargetKey(context, dialog, line) == Step::End)
        return;
    line.appendText(kBlank);
    if (context.idSelection.cancelled)
        return;
    std::string keyFile;
    if (AskForFile(context, dialog, kCancelledFileName, "Select Key File To Receive Extracted Key", keyFile)
        == Step::End)
        return;
    line.appendPiece(FilePiece(keyFile));
    const KeyringQuestion keyring{
        "The default PGP keyring files, PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] source "
        "file, rather than the defaults?",
        "Select Keyring File For Key Extraction", ""};
    ringWithOwnerThenConfirm(context, dialog, line, keyring);
}

} // namespace vortalis
