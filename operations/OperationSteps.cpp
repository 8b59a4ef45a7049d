/*
 * Provides the steps that the key and cipher operations are made of: asking for files and IDs,
 * appending keys and key rings, and confirming the line. The steps share the OperationContext:
 * dialogs leave their answers in its file name buffer and IdSelection, and the append steps read
 * the IDs from there, so asking must come before appending. A step that returns End has told the
 * caller to stop. ConfirmLine comes last and hands the command buffer on to be explained,
 * confirmed and run.
 */
#include "operations/OperationSteps.h"

#include "operations/IdPieces.h"
#include "pgp/LineExplanation.h"
#include "text/TextOps.h"
#include "ui/MessageStyle.h"

namespace vortalis {

namespace {

constexpr const char* kKeyringCaption = "Select Keyring File";

Step stepOf(bool written)
{
    return written ? Step::Go : Step::End;
}

// The error box for a missing ID, which differs between the target's key and the user's own.
struct MissingKey {
    const char* text;
    unsigned style;
};

// `before` and the key piece of `ids`; the error box when there is no ID.
Step appendKey(OperationContext& context, DialogHost& dialog, CommandComposer& line, const KeyIds& ids,
               std::string_view before, const MissingKey& missing)
{
    if (ids.empty()) {
        AskAfterBeep(context, dialog, missing.text, kErrorCaption, missing.style);
        return Step::End;
    }
    const Piece key = KeyPiece(ids.keyId, ids.userId);
    // The text before the key is held back for a refused piece, so the line gets no stray blank.
    // The piece is still passed to appendPiece, whose result decides the step.
    if (!key.refused())
        line.appendText(before);
    return stepOf(line.appendPiece(key));
}

} // namespace

CommandComposer ComposerFor(OperationContext& context, DialogHost& dialog)
{
    return CommandComposer(context.commandBuffer, context.platform, dialog.window());
}

Step AskForFile(OperationContext& context, DialogHost& dialog, std::string_view start, std::string_view caption,
                std::string& path)
{
    // The buffer works both ways: it brings the starting name or pattern into the dialog and
    // carries the chosen path out. A cancel is known by kCancelledFileName standing in it
    // afterwards, so that text can never be a chosen path. `path` is left alone on a cancel.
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
    // Calling an empty std::function would throw; without an opener the dialog counts as
    // cancelled, and callers stop as they would for the user's own cancel.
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

Step AppendTargetKey(OperationContext& context, DialogHost& dialog, CommandComposer& line, std::string_view before)
{
    return appendKey(context, dialog, line, TargetIds(context.idSelection), before,
                     MissingKey{kNoUserIdEntered, MB_OK});
}

Step AppendOwnKey(OperationContext& context, DialogHost& dialog, CommandComposer& line)
{
    return appendKey(context, dialog, line, OwnIds(context.idSelection), kBlank,
                     MissingKey{kNoOwnId, MB_ICONEXCLAMATION});
}

Step AppendSigner(OperationContext& context, DialogHost& dialog, CommandComposer& line, MissingOwnId missing)
{
    const KeyIds own = OwnIds(context.idSelection);
    // Unlike appendKey, a missing ID need not end the operation here. With AskToProceed and OK the
    // step returns Go and appends nothing, so the line has no signer and PGP picks the key.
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
    const Piece signer = SigningKeyPiece(own.keyId, own.userId);
    if (!signer.refused())
        line.appendText(kBlank);
    return stepOf(line.appendPiece(signer));
}

Keyring AppendKeyring(OperationContext& context, DialogHost& dialog, CommandComposer& line,
                      const KeyringQuestion& keyring)
{
    if (keyring.beep)
        context.platform.Beep();
    const int answer = context.platform.ShowMessage(dialog.window(), keyring.question, kKeyringCaption,
                                                    MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return Keyring::End;
    // No keeps PGP's default rings and leaves the line as it was, without even a blank.
    if (answer != IDYES)
        return Keyring::Default;
    line.appendText(kBlank);
    std::string path;
    // Cancelling the file dialog ends the whole operation; it does not fall back to the default
    // rings.
    if (AskForFile(context, dialog, "*.pgp", keyring.fileDialogTitle, path) == Step::End)
        return Keyring::End;
    line.appendText(keyring.separator);
    line.appendPiece(FilePiece(path));
    return Keyring::Chosen;
}

Step AppendOwnUserIdAfterKeyring(OperationContext& context, CommandComposer& line)
{
    const std::string own = TrimmedId(context.idSelection.ownUserId.view());
    // Only the User ID is used here, even when the selection also has an own Key ID.
    const Piece piece = UserIdPiece(own, Quoting::WhereNeeded);
    if (!piece.refused())
        line.appendText(kBlank);
    return stepOf(line.appendPiece(piece));
}

std::function<bool(std::string_view id)> KnownIds(const IdDatabase& ids, const IdSelection& own)
{
    // Both objects are captured by reference, so the returned function must not outlive the
    // database or the selection. It also sees changes made to them after this call.
    return [&ids, &own](std::string_view id) {
        // An ID that starts with "0x" and has more after it is compared with Key IDs, any other
        // with User IDs. The prefix is dropped on both sides: "0x1234abcd" matches a stored
        // "1234ABCD" as well as "0x1234ABCD".
        const bool keyId = id.size() > 2 && id[0] == '0' && (id[1] == 'x' || id[1] == 'X');
        const auto matches = [&](std::string_view userId, std::string_view storedKeyId) {
            const std::string user = TrimmedId(userId);
            std::string_view key = storedKeyId;
            if (key.size() > 2 && key[0] == '0' && (key[1] == 'x' || key[1] == 'X'))
                key.remove_prefix(2);
            // Empty stored fields are ruled out, so an entry lacking one of its IDs cannot match
            // through it.
            return keyId ? !key.empty() && EqualsIgnoringCase(id.substr(2), key)
                         : !user.empty() && EqualsIgnoringCase(id, user);
        };
        if (matches(own.ownUserId.view(), own.ownKeyId.view()))
            return true;
        // Positions in the database run from 1 up to and including Count().
        for (int position = 1; position <= ids.Count(); ++position)
            if (matches(ids.At(position).userId.view(), ids.At(position).keyId.view()))
                return true;
        return false;
    };
}

void ConfirmLine(OperationContext& context, DialogHost& dialog, const CommandComposer& line,
                 std::string_view afterText, LengthQuestion askLength)
{
    // A cut line could name a wrong file or key, so it is reported and never reaches
    // ConfirmAndRun.
    if (line.wasCut()) {
        ReportUncuttableLine(context.platform, dialog.window());
        return;
    }
    // Without a database `known` stays empty, which means there is no list to check IDs against.
    std::function<bool(std::string_view)> known;
    if (context.idDatabase)
        known = KnownIds(*context.idDatabase, context.idSelection);
    // Explained where it runs.
    ConfirmAndRun(context.platform, context.commandBuffer, context.lineRunner, dialog.window(), afterText, askLength,
                  ExplainerIn(SurroundingsIn(context.settings.pgpDir.str(), std::move(known))));
}

} // namespace vortalis
