#include "operations/OperationSteps.h"

#include "operations/IdPieces.h"
#include "pgp/Composition.h"
#include "ui/MessageStyle.h"

namespace vortalis {

namespace {

constexpr const char* kKeyringCaption = "Select Keyring File";

Step refuseUserId(OperationContext& context, DialogHost& dialog, std::string_view userId)
{
    AskAfterBeep(context, dialog,
                 "The User ID \"" + std::string(userId)
                     + "\" cannot be passed to PGP: PGP would read it as an option or as a Key ID.",
                 kErrorCaption, MB_ICONEXCLAMATION);
    return Step::End;
}

// The key piece of `ids`, or the refusal of its User ID.
Step keyPiece(OperationContext& context, DialogHost& dialog, const KeyIds& ids, std::string& piece)
{
    if (!ids.keyId.empty()) {
        piece = KeyIdPiece(ids.keyId);
        return Step::Go;
    }
    if (IsRefusedUserId(ids.userId))
        return refuseUserId(context, dialog, ids.userId);
    piece = UserIdPiece(ids.userId);
    return Step::Go;
}

} // namespace

Step AskForFile(OperationContext& context, DialogHost& dialog, std::string_view start, std::string_view caption,
                std::string& path)
{
    context.fileNameBuffer = start;
    context.platform.FileOpenDialog(dialog.window(), context.fileNameBuffer, caption, context.fileDialogFlags);
    dialog.repaint();
    if (context.fileNameBuffer == kCancelledFileName)
        return Step::End;
    path = context.fileNameBuffer.str();
    return Step::Go;
}

int AskAfterBeep(OperationContext& context, DialogHost& dialog, std::string_view text, std::string_view caption,
                 unsigned style)
{
    context.platform.Beep();
    return context.platform.ShowMessage(dialog.window(), text, caption, style);
}

void OpenUserIdDialog(OperationContext& context, DialogHost& dialog, IdDialogMode mode)
{
    if (context.openUserIdDialog)
        context.openUserIdDialog(dialog.window(), mode);
    else
        context.idSelection.cancelled = true;
}

Step AskForIds(OperationContext& context, DialogHost& dialog, IdDialogMode mode)
{
    OpenUserIdDialog(context, dialog, mode);
    return context.idSelection.cancelled ? Step::End : Step::Go;
}

Step AppendTargetKey(OperationContext& context, DialogHost& dialog, CommandLine& line, std::string_view before)
{
    const KeyIds target = TargetIds(context.idSelection);
    if (target.empty()) {
        AskAfterBeep(context, dialog, kNoUserIdEntered, kErrorCaption, MB_OK);
        return Step::End;
    }
    std::string piece;
    if (keyPiece(context, dialog, target, piece) == Step::End)
        return Step::End;
    line.append(before);
    line.append(piece);
    return Step::Go;
}

Step AppendOwnKey(OperationContext& context, DialogHost& dialog, CommandLine& line)
{
    const KeyIds own = OwnIds(context.idSelection);
    if (own.empty()) {
        AskAfterBeep(context, dialog, kNoOwnId, kErrorCaption, MB_ICONEXCLAMATION);
        return Step::End;
    }
    std::string piece;
    if (keyPiece(context, dialog, own, piece) == Step::End)
        return Step::End;
    line.append(kBlank);
    line.append(piece);
    return Step::Go;
}

Step AppendSigner(OperationContext& context, DialogHost& dialog, CommandLine& line, MissingOwnId missing)
{
    const KeyIds own = OwnIds(context.idSelection);
    if (own.empty()) {
        if (missing == MissingOwnId::IsAnError) {
            AskAfterBeep(context, dialog, kNoOwnId, kErrorCaption, MB_ICONEXCLAMATION);
            return Step::End;
        }
        const int answer = AskAfterBeep(context, dialog,
                                        "You failed to enter own your ID.  The default will be the first key on "
                                        "the ring.  Do you still want to proceed?",
                                        "Take Note!", MB_OKCANCEL | MB_ICONQUESTION);
        return answer == IDCANCEL ? Step::End : Step::Go;
    }
    std::string piece;
    if (keyPiece(context, dialog, own, piece) == Step::End)
        return Step::End;
    line.append(kBlank);
    line.append("-u ");
    line.append(piece);
    return Step::Go;
}

Keyring AppendKeyring(OperationContext& context, DialogHost& dialog, CommandLine& line,
                      const KeyringQuestion& keyring)
{
    if (keyring.beep)
        context.platform.Beep();
    const int answer = context.platform.ShowMessage(dialog.window(), keyring.question, kKeyringCaption,
                                                    MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return Keyring::End;
    if (answer != IDYES)
        return Keyring::Default;
    line.append(kBlank);
    std::string path;
    if (AskForFile(context, dialog, "*.pgp", keyring.fileDialogTitle, path) == Step::End)
        return Keyring::End;
    line.append(keyring.separator);
    line.append(FilePiece(path));
    return Keyring::Chosen;
}

Step AppendOwnUserIdAfterKeyring(OperationContext& context, DialogHost& dialog, CommandLine& line)
{
    const std::string own = TrimmedId(context.idSelection.ownUserId.view());
    if (IsRefusedUserId(own))
        return refuseUserId(context, dialog, own);
    line.append(kBlank);
    if (!own.empty())
        line.append(BarePiece(own));
    return Step::Go;
}

void ConfirmLine(OperationContext& context, DialogHost& dialog, const CommandLine& line, std::string_view afterText,
                 LengthQuestion askLength)
{
    if (line.wasCut()) {
        ReportUncuttableLine(context.platform, dialog.window());
        return;
    }
    ConfirmAndRun(context.platform, context.commandBuffer, context.lineRunner, dialog.window(), afterText, askLength);
}

} // namespace vortalis
