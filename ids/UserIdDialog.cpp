/*
 * Runs the dialog in which the user keeps the ID list and picks the IDs for an operation.
 * SetupWindow fills the controls, and Command passes events to handlers that read the controls,
 * change the database or the IdSelection and refresh what is shown. List items count from 0 in the
 * database's order, so item i is position i + 1, and fillList must follow every change of the
 * records. m_keyIdFrom remembers whose Key ID is shown, so that addId and accept can ask before it
 * is used for another User ID.
 */
#include "ids/UserIdDialog.h"

#include "help/HelpTexts.h"
#include "help/RunHelpDialog.h"
#include "ids/IdDatabase.h"
#include "ids/IdSelection.h"
#include "ids/PasteId.h"
#include "resources/templates/UserIdDlg.h"
#include "text/TextOps.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

namespace vortalis {

namespace {

// SetupWindow disables one of these groups, labels included, when the mode wants the other alone.
constexpr int kTargetGroup[] = {kTargetUserIdLabel, kUserIdList, kTargetKeyIdLabel, kTargetKeyIdField};
constexpr int kOwnGroup[] = {kOwnUserIdLabel, kOwnUserIdField, kOwnKeyIdLabel, kOwnKeyIdField};

bool isBlank(std::string_view text)
{
    return textops::trimmedLeading(text).empty();
}

} // namespace

// The context is copied, but its members are references, so the objects behind them must outlive
// the dialog.
UserIdDialog::UserIdDialog(const UserIdDialogContext& context, WindowHandle parent, IdDialogMode mode)
    : Dialog(UserIdDlgTemplate(), parent), m_context(context), m_mode(mode)
{
}

void UserIdDialog::SetupWindow(DialogHost& host)
{
    IdSelection& selection = m_context.selection;
    // The selection is shared between runs, so the flag of an earlier Cancel has to be cleared.
    selection.cancelled = false;
    Dialog::SetupWindow(host);
    showCount(host);
    host.setCaption("Enter or Edit PGP User ID's and Key ID's");
    host.setText(kTargetUserIdLabel, "Target User ID");
    host.setText(kOwnUserIdLabel, "Your User ID");
    host.setText(kTargetKeyIdLabel, "Target Key ID");
    host.setText(kOwnKeyIdLabel, "Your Key ID");
    host.setText(kOwnUserIdField, selection.ownUserId.view());
    host.setText(kOwnKeyIdField, selection.ownKeyId.view());
    host.setFocus(kUserIdList);
    fillList(host);
    // fillList has made item 0 current, so the Key ID shown must be that of position 1. An empty
    // list has no record that At could return.
    if (m_context.database.Count() > 0) {
        selection.targetKeyId = m_context.database.At(1).keyId;
        showKeyId(host, &m_context.database.At(1));
    }
    if (m_mode == IdDialogMode::TargetOnly)
        for (int id : kOwnGroup)
            host.setEnabled(id, false);
    if (m_mode == IdDialogMode::OwnOnly) {
        for (int id : kTargetGroup)
            host.setEnabled(id, false);
        // Moves the focus off the list, which has just been disabled with its group.
        host.setFocus(kOwnUserIdField);
    }
}

void UserIdDialog::Command(DialogHost& host, int id, int notification)
{
    switch (id) {
    case kUserIdList:
        // A choice brings the record's Key ID with it, while typing can make the Key ID shown out
        // of date.
        if (notification == kSelectionChanged)
            chooseItem(host);
        else if (notification == kEditChanged)
            editUserId(host);
        return;
    case kAddIdButton:
        addId(host);
        return;
    case kDeleteIdButton:
        deleteId(host);
        return;
    case kPasteIdButton:
        pasteId(host);
        return;
    case kHelpButtonId:
        RunHelpDialog(m_context.platform, m_context.helpState, host.window(), kHelpSelectingIds);
        return;
    case kOkButtonId:
        accept(host);
        return;
    case kCancelButtonId:
        // Choices made earlier in the dialog are already in the selection and stay there, so the
        // opener must look at this flag before it uses the texts.
        m_context.selection.cancelled = true;
        Dialog::Command(host, id, notification);
        return;
    default:
        return;
    }
}

void UserIdDialog::fillList(DialogHost& host)
{
    host.clearItems(kUserIdList);
    const IdDatabase& database = m_context.database;
    for (int position = 1; position <= database.Count(); ++position)
        host.addItem(kUserIdList, database.At(position).userId.view());
    // An index of -1 leaves nothing chosen in an empty list.
    host.setCurrentIndex(kUserIdList, database.Count() > 0 ? 0 : -1);
}

void UserIdDialog::showKeyId(DialogHost& host, const IdRecord* from)
{
    if (from) {
        host.setText(kTargetKeyIdField, from->keyId.view());
        // A copy, not the pointer: the record may move or vanish with the next Add or Remove, but
        // the later comparison still needs its texts.
        m_keyIdFrom = *from;
    } else {
        host.setText(kTargetKeyIdField, "");
        m_keyIdFrom.reset();
    }
}

void UserIdDialog::showCount(DialogHost& host)
{
    host.setText(kIdCountLabel, textops::decimalText(m_context.database.Count()));
}

void UserIdDialog::chooseItem(DialogHost& host)
{
    // Emptying and refilling the list reports changes too; only real items count.
    const int item = host.currentIndex(kUserIdList);
    // With 3 records, item 2 is position 3, and an item of 3 is turned away before At is called.
    if (item < 0 || item >= m_context.database.Count())
        return;
    const IdRecord& record = m_context.database.At(item + 1);
    m_context.selection.targetUserId = record.userId;
    m_context.selection.targetKeyId = record.keyId;
    showKeyId(host, &record);
}

void UserIdDialog::editUserId(DialogHost& host)
{
    // An edit that leaves the caret elsewhere keeps the Key ID on show; keepKeyIdOnlyIfWanted
    // deals with a mismatch later.
    if (host.isCaretAtStart(kUserIdList))
        showKeyId(host, nullptr);
}

// A shown Key ID wins over the typed User ID in every command line, so a Key
// ID kept under another name is the user's choice, not an accident.
void UserIdDialog::keepKeyIdOnlyIfWanted(DialogHost& host)
{
    // There is nothing to ask when the field was not filled from a record or that record had no
    // Key ID.
    if (!m_keyIdFrom || m_keyIdFrom->keyId.empty())
        return;
    const std::string keyId = host.text(kTargetKeyIdField);
    const std::string userId = host.text(kUserIdList);
    // The question comes only if the record's Key ID is still shown beside another User ID. "JANE
    // ROE" typed for "Jane Roe" has the same duplicate key and passes, and so does a Key ID the
    // user has changed by hand.
    if (keyId != m_keyIdFrom->keyId.view() || DuplicateKey(userId) == DuplicateKey(m_keyIdFrom->userId.view()))
        return;
    Platform& platform = m_context.platform;
    platform.Beep();
    const int answer = platform.ShowMessage(host.window(),
                                            "The Key ID 0x" + keyId + " belongs to \"" + m_keyIdFrom->userId.str()
                                                + "\". Use it for \"" + userId + "\"?",
                                            "Key ID Of Another User ID", MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
        return;
    // Selection and field are cleared together because the callers differ: addId has already
    // copied the Key ID into the selection and goes on with that, while accept reads the field
    // afterwards.
    m_context.selection.targetKeyId.clear();
    showKeyId(host, nullptr);
}

void UserIdDialog::addId(DialogHost& host)
{
    IdSelection& selection = m_context.selection;
    Platform& platform = m_context.platform;
    selection.targetUserId = host.text(kUserIdList);
    if (ownGroupEnabled())
        selection.ownUserId = UserIdText(host.text(kOwnUserIdField)).view();
    selection.targetKeyId = host.text(kTargetKeyIdField);
    if (isBlank(selection.targetUserId.view())) {
        platform.Beep();
        platform.ShowMessage(host.window(), "There is no User Id entered for this User!  Cannot add a blank field.",
                             "No User ID Entered", MB_ICONEXCLAMATION);
        selection.targetUserId.clear();
        host.setText(kUserIdList, "");
        host.setFocus(kUserIdList);
        return;
    }
    // Must come before the test for a blank Key ID: a No here clears it, and the next question
    // then asks whether to add the record without one.
    keepKeyIdOnlyIfWanted(host);
    if (isBlank(selection.targetKeyId.view())) {
        platform.Beep();
        const int answer = platform.ShowMessage(host.window(),
                                                "There is no Key Id entered for this User!  This is an important "
                                                "field.  Do you want to add this ID anyway?",
                                                "No Key ID Entered", MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES) {
            selection.targetKeyId.clear();
            showKeyId(host, nullptr);
            host.setFocus(kUserIdList);
            return;
        }
    }
    // Add shows its own messages, and the steps below run whatever its outcome, so the dialog
    // returns to the first record after a refusal too.
    m_context.database.Add(platform, selection.targetUserId.view(), selection.targetKeyId.view());
    host.setFocus(kUserIdList);
    fillList(host);
    if (m_context.database.Count() > 0) {
        // Fetched only after Add, whose sorting may have put another record at position 1.
        const IdRecord& first = m_context.database.At(1);
        selection.targetKeyId = first.keyId;
        selection.targetUserId = first.userId;
        showKeyId(host, &first);
    }
    showCount(host);
}

void UserIdDialog::deleteId(DialogHost& host)
{
    IdDatabase& database = m_context.database;
    const int item = host.currentIndex(kUserIdList);
    if (item < 0 || item >= database.Count())
        return;  // nothing chosen: nothing to delete, nothing to ask
    Platform& platform = m_context.platform;
    IdSelection& selection = m_context.selection;
    platform.Beep();
    selection.targetUserId = host.itemText(kUserIdList, item);
    const int answer = platform.ShowMessage(host.window(), "Delete Id Selection [" + selection.targetUserId.str() + "]?",
                                            "Delete Current Id Selection?", MB_OKCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return;
    // The control still holds the old items at this point, so fillList has to run before an item
    // number is used again.
    database.Remove(item + 1);
    fillList(host);
    if (database.Count() > 0) {
        selection.targetKeyId = database.At(1).keyId;
        showKeyId(host, &database.At(1));
    } else {
        showKeyId(host, nullptr);  // the record it named is gone
    }
    host.setFocus(kUserIdList);
    showCount(host);
}

void UserIdDialog::pasteId(DialogHost& host)
{
    // On false the fields are unchanged, so m_keyIdFrom still describes what is shown and is kept.
    if (PasteId(m_context.platform, m_context.clipboard, host))
        m_keyIdFrom.reset();  // a listing line's Key ID belongs to its own User ID
}

void UserIdDialog::accept(DialogHost& host)
{
    // Runs before the fields are read: a No empties "Target Key ID", and that empty text is what
    // has to be handed over.
    keepKeyIdOnlyIfWanted(host);
    IdSelection& selection = m_context.selection;
    selection.cancelled = false;
    selection.targetUserId = host.text(kUserIdList);
    selection.targetKeyId = host.text(kTargetKeyIdField);
    // A disabled own group hands back exactly what it was given: the settings
    // file holds longer own IDs than the fields take.
    if (ownGroupEnabled()) {
        // Passing through the narrower types limits own IDs taken from the fields to 51 and 8
        // characters, although the selection has room for 56 and 13.
        selection.ownUserId = UserIdText(host.text(kOwnUserIdField)).view();
        selection.ownKeyId = KeyIdText(host.text(kOwnKeyIdField)).view();
    }
    // Comes last, so the selection is complete by the time the opener reads it.
    host.close(IDOK);
}

} // namespace vortalis
