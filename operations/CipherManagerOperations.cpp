/*
 * Composes the PGP lines for encrypting, signing and decrypting files. Four of the operations
 * share encryptOrSign and differ just in the CipherOperation they pass; Decrypt builds its own
 * line. Each gathers its answers through the steps of OperationSteps, which put their pieces into
 * one CommandComposer, and any step that reports End stops the operation. A line that gets through
 * goes to ConfirmLine, the one place here where it can be run.
 */
#include "operations/CipherManagerOperations.h"

#include "operations/BuildVersionSuffix.h"
#include "operations/OperationSteps.h"
#include "operations/ProposeOutputName.h"
#include "pgp/Composition.h"
#include "resources/templates/ENCRYPTION.h"
#include "ui/MessageStyle.h"

#include <filesystem>
#include <optional>

namespace vortalis {

namespace {

constexpr const char* kEncryptCaption = "Select File To Encrypt";

// What to do about the user's own ID: leave it out, ask before going on without one, or stop with
// an error.
enum class Own { None, AskToProceed, Required };

// `mode` and the two fields after it must agree: an ID that is to be appended has to be one the
// User ID dialog asks for. Without a mode the dialog is not opened.
struct CipherOperation {
    const char* pgpSwitch;
    std::optional<IdDialogMode> mode;
    bool recipient;
    Own own;
    const char* outputCaption;
};

std::string letterIf(std::string_view letter, std::string_view known)
{
    return letter == known ? std::string(known) : std::string();
}

// Signed, Unsigned, Conventional and Sign Only: input, IDs, output, suffix.
void encryptOrSign(OperationContext& context, DialogHost& dialog, const CipherOperation& operation)
{
    std::string input;
    if (AskForFile(context, dialog, kCancelledFileName, kEncryptCaption, input) == Step::End)
        return;
    // The file and the IDs are asked for before the line is started, so a cancel up to here
    // composes nothing.
    if (operation.mode && AskForIds(context, dialog, *operation.mode) == Step::End)
        return;
    CommandComposer line = ComposerFor(context, dialog);
    // The letters join the switch without a blank: "-es" with armor "a", wipe "w" and no text-mode
    // letter becomes "-esaw".
    line.start(CommandStandingAlone(operation.pgpSwitch + KnownSwitchCluster(context.settings)));
    line.appendText(kBlank);
    line.appendPiece(FilePiece(input));
    line.appendText(kBlank);
    if (operation.recipient && AppendTargetKey(context, dialog, line) == Step::End)
        return;
    if (operation.own != Own::None) {
        const MissingOwnId missing =
            operation.own == Own::Required ? MissingOwnId::IsAnError : MissingOwnId::AskToProceed;
        if (AppendSigner(context, dialog, line, missing) == Step::End)
            return;
    }
    std::string output;
    // The proposed name is derived from the input path, so the input has to be known first.
    if (AskForFile(context, dialog, ProposeOutputPath(input), operation.outputCaption, output) == Step::End)
        return;
    line.appendText(" -o ");
    line.appendPiece(FilePiece(output));
    // A line already cut is not run: no use weighing arguments for it.
    if (!line.wasCut())
        line.appendText(BuildVersionSuffix(context.platform, dialog.window(), context.settings, line.length()).view());
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Ask);
}

bool sameFile(const std::string& a, const std::string& b)
{
    // Equal text settles it even when no such file exists. Otherwise equivalent() finds two
    // spellings of one existing file; with `error` passed it returns false on failure instead of
    // throwing, as for an output not yet made.
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

} // namespace

std::string KnownSwitchCluster(const Settings& settings)
{
    return letterIf(settings.armorLetter.view(), "a") + letterIf(settings.wipeLetter.view(), "w")
        + letterIf(settings.textModeLetter.view(), "t");
}

const std::vector<OperationEntry>& CipherManagerOperations()
{
    static const std::vector<OperationEntry> table{
        {kCipherSigned, EncryptSigned},
        {kCipherUnsigned, EncryptUnsigned},
        {kCipherConventional, EncryptConventional},
        {kCipherSignOnly, SignOnly},
        {kCipherDecrypt, Decrypt},
    };
    return table;
}

void EncryptSigned(OperationContext& context, DialogHost& dialog)
{
    encryptOrSign(context, dialog,
                  {"-es", IdDialogMode::AllFields, true, Own::AskToProceed, "Encrypted File Output Destination:"});
}

void EncryptUnsigned(OperationContext& context, DialogHost& dialog)
{
    encryptOrSign(context, dialog, {"-e", IdDialogMode::TargetOnly, true, Own::None, "Encrypted File Output Location:"});
}

void EncryptConventional(OperationContext& context, DialogHost& dialog)
{
    // Conventional encryption works with a pass phrase instead of keys, so no IDs are asked for
    // and neither recipient nor signer is appended.
    encryptOrSign(context, dialog, {"-c", std::nullopt, false, Own::None, "Encrypted File Output Location:"});
}

void SignOnly(OperationContext& context, DialogHost& dialog)
{
    encryptOrSign(context, dialog, {"-s", IdDialogMode::OwnOnly, false, Own::Required, "Signed File Output Location:"});
}

void Decrypt(OperationContext& context, DialogHost& dialog)
{
    std::string input;
    if (AskForFile(context, dialog, kCancelledFileName, "Select File To Decrypt", input) == Step::End)
        return;
    CommandComposer line = ComposerFor(context, dialog);
    line.start("PGP ");
    line.appendPiece(FilePiece(input));
    std::string output;
    if (AskForFile(context, dialog, ProposeOutputPath(input), "Decrypt Output File As:", output) == Step::End)
        return;
    // PGP would write the plain text over the very file it reads.
    if (sameFile(input, output)) {
        AskAfterBeep(context, dialog,
                     "The output file is the file to decrypt.  Choose another name for the decrypted file.",
                     kErrorCaption, MB_ICONEXCLAMATION);
        // Nothing has been run yet; the user has to press the button again to pick another name.
        return;
    }
    line.appendText(" -o ");
    line.appendPiece(FilePiece(output));
    ConfirmLine(context, dialog, line, {}, LengthQuestion::Skip);
}

} // namespace vortalis
