// -kv, -kvc and -kc: looking at a key ring, all of it or one user's keys.

#include "operations/KeyManagerOperations.h"
#include "operations/OperationSteps.h"
#include "pgp/Composition.h"
#include "ui/MessageStyle.h"

namespace vortalis {

namespace {

// Goes to ConfirmLine as the text after the command rather than into the composed line; a command
// shell reads it as a pipe into more, which shows a long list a screen at a time.
constexpr const char* kMore = " | more";

// The text and title of the message box that asks whether one user's keys are wanted.
struct UserQuestion {
    const char* question;
    const char* caption;
};

// All means no user was wanted, Asked that the User ID dialog was completed, and End that the
// message box or that dialog was cancelled.
enum class User { All, Asked, End };

// Beep, the question, and the User ID dialog when a user is wanted.
User askForUser(OperationContext& context, DialogHost& dialog, const UserQuestion& user)
{
    const int answer = AskAfterBeep(context, dialog, user.question, user.caption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return User::End;
    // Cancel was dealt with above, so No lands here and the ID dialog stays closed.
    if (answer != IDYES)
        return User::All;
    // Asked does not promise an ID: the fields may have been left empty, which AppendTargetKey
    // finds out later.
    return AskForIds(context, dialog, IdDialogMode::TargetOnly) == Step::End ? User::End : User::Asked;
}

// -kvc and -kc: the user first, then the command start.
void viewWithUser(OperationContext& context, DialogHost& dialog, const char* pgpSwitch, const UserQuestion& user,
                  const KeyringQuestion& keyring)
{
    // Empties the target User ID left by an earlier operation before this one asks for its own.
    context.idSelection.targetUserId.clear();
    const User asked = askForUser(context, dialog, user);
    if (asked == User::End)
        return;
    CommandComposer line = ComposerFor(context, dialog);
    line.start(CommandStart(pgpSwitch));
    // The target goes into the line just for Asked; for All the selection is not read, so the
    // command covers the whole ring. With no usable ID the step shows its error box and the
    // operation ends.
    if (asked == User::Asked && AppendTargetKey(context, dialog, line) == Step::End)
        return;
    if (AppendKeyring(context, dialog, line, keyring) == Keyring::End)
        return;
    ConfirmLine(context, dialog, line, kMore, LengthQuestion::Ask);
}

} // namespace

void ViewKeyRing(OperationContext& context, DialogHost& dialog)
{
    context.idSelection.targetUserId.clear();
    const int all = AskAfterBeep(context, dialog,
                                 "The default displays ONE Signature attached to each key.  Do you want to view all "
                                 "Signatures attached to each key? (-kvv)",
                                 "View All Or Selected Key Signatures", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (all == IDCANCEL)
        return;
    CommandComposer line = ComposerFor(context, dialog);
    // The switch depends on the first answer, so the line is started between the two questions,
    // unlike in viewWithUser. Yes here and No to both later questions leave the "-kvv" start
    // alone, with kMore handed over beside it.
    line.start(CommandStart(all == IDYES ? "-kvv" : "-kv"));
    const User asked = askForUser(context, dialog,
                                  {"The default displays all KEYS in the PGP Keyring.  Do you want to view only "
                                   "those KEYS matching a specific user?",
                                   "View All Or Selected Keys"});
    if (asked == User::End)
        return;
    // This beep stands for the key ring question's own.
    context.platform.Beep();
    if (asked == User::Asked && AppendTargetKey(context, dialog, line) == Step::End)
        return;
    // The closing false keeps AppendKeyring from beeping a second time. The empty separator leaves
    // one blank before a chosen ring, where the key edit commands have two.
    const KeyringQuestion keyring{
        "The default PGP KEYRING FILES are PUBRING.PGP and SECRING.PGP.  Do you want to select an [optional] source "
        "file, rather than the defaults?",
        "Select Keyring File Containing Keys To View", "", false};
    if (AppendKeyring(context, dialog, line, keyring) == Keyring::End)
        return;
    ConfirmLine(context, dialog, line, kMore, LengthQuestion::Ask);
}

void CheckFingerprints(OperationContext& context, DialogHost& dialog)
{
    // The user question comes first and the key ring question second; viewWithUser takes both
    // texts in that order.
    viewWithUser(context, dialog, "-kvc",
                 {"The default displays ALL public Fingerprints in the Keyring.  Do you want to view only those "
                  "Fingerprints matching a specific user?",
                  "View All Or Selected Key Fingerprints"},
                 {"The default files are PGP KEYRING FILES, PUBRING.PGP, and SECRING.PGP.  Do you want to select an "
                  "[optional] source file?",
                  "Select Keyring File To View Public Key Fingerprints", ""});
}

void CheckSignatures(OperationContext& context, DialogHost& dialog)
{
    viewWithUser(context, dialog, "-kc",
                 {"The default displays ALL Certifying Signatures in the Keyring.  Do you want to view only "
                  "Signatures matching a specific user?",
                  "View All Or Selected Key Signatures"},
                 {"The default PGP keyring files are PUBRING.PGP, and SECRING.PGP.  Do you want to select an "
                  "[optional] source file?",
                  "Select Keyring File To View Public Key Signatures", ""});
}

} // namespace vortalis
