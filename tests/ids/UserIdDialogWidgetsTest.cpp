// The User ID dialog with real widgets under the offscreen platform, opened
// the one way every opener uses; only the answers to message boxes are scripted.

#include "help/HelpSubject.h"
#include "ids/IdDatabase.h"
#include "ids/IdSelection.h"
#include "ids/RunUserIdDialog.h"
#include "resources/templates/UserIdDlg.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vortalis::test {
namespace {

// Real Qt dialogs whose message boxes a script answers: the person at the
// message box is the only part replaced.
class RealDialogsPlatform : public QtPlatform {
public:
    // Only a reference is kept, so the script has to outlive this platform.
    explicit RealDialogsPlatform(ScriptedPlatform& answers) : m_answers(answers) {}

    // The answer comes back at once and no real box opens, so a click that leads to a question
    // returns without anyone having to close a second modal window.
    int ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption, unsigned style) override
    {
        return m_answers.ShowMessage(owner, text, caption, style);
    }
    void Beep() override { m_answers.Beep(); }

private:
    ScriptedPlatform& m_answers;
};

// The pointers belong to the dialog and are good only while it is open, that is, inside the
// actions passed to open().
struct Widgets {
    QWidget* dialog;
    QComboBox* list;
    QLineEdit* targetKeyId;
    QLineEdit* ownUserId;
    QLineEdit* ownKeyId;
    QLabel* count;

    template <typename T = QWidget>
    T* control(int id) const
    {
        // Controls are looked up by their number written in decimal.
        return Child<T>(dialog, QString::number(id));
    }
    QPushButton* button(int id) const { return control<QPushButton>(id); }
    // The click is handled before this returns, together with any message box it leads to, so the
    // answers must be scripted beforehand.
    void press(int id) const { QTest::mouseClick(button(id), Qt::LeftButton); }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    void replaceUserId(const QString& text) const;
};

// Types each character as a key press carrying it, as a keyboard layout would:
// QTest's key clicks know ASCII only.
void typeText(QWidget* widget, const QString& text)
{
    // Sent directly, each key is handled before the next. One QChar is one UTF-16 unit, which is
    // enough for the characters typed here; one outside the basic plane would arrive as two
    // halves.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

void Widgets::replaceUserId(const QString& text) const
{
    // The first typed character replaces the selection, so the field goes from the old text to the
    // new one without ever being empty. That matters because an emptied edit field also empties
    // the Key ID shown. Called with an empty text it would only select and erase nothing.
    list->setFocus();
    list->lineEdit()->selectAll();
    typeText(list->lineEdit(), text);
}

const char* kBlankUserId = "There is no User Id entered for this User!  Cannot add a blank field.";
const char* kNoKeyId =
    "There is no Key Id entered for this User!  This is an important field.  Do you want to add this ID anyway?";
const char* kNoText = "Clipboard does not contain text information. Mark and copy a User ID, and paste it into the "
                      "User ID edit control.  Press Ok to save it.";

// Runs the dialog through RunUserIdDialog with the same database and selection for the whole test,
// so that a test can open it twice and see what the first opening left behind.
class UserIdDialogWidgets : public ::testing::Test {
protected:
    // The clipboard is shared by the whole process, so text left by an earlier test has to go
    // first.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    // Fills the database directly, without the dialog and its questions. Names that count as the
    // same person would fail here, because Add must report each as added.
    void store(const std::vector<std::pair<std::string, std::string>>& records)
    {
        for (const auto& [userId, keyId] : records)
            ASSERT_EQ(m_database.Add(m_answers, userId, keyId).kind, IdAddOutcome::Added);
    }
    // Opens the dialog; `actions` must close it.
    void open(IdDialogMode mode, const std::function<void(const Widgets&)>& actions)
    {
        // Set only when the dialog was shown and its widgets were found; without the check at the
        // end, a dialog that never opened would let every test pass with nothing tested.
        bool acted = false;
        // Must be registered before the dialog is run, because the run does not return until the
        // dialog is closed.
        OnNextModal([&](QWidget* dialog) {
            Widgets w{dialog,
                      Child<QComboBox>(dialog, QString::number(kUserIdList)),
                      Child<QLineEdit>(dialog, QString::number(kTargetKeyIdField)),
                      Child<QLineEdit>(dialog, QString::number(kOwnUserIdField)),
                      Child<QLineEdit>(dialog, QString::number(kOwnKeyIdField)),
                      Child<QLabel>(dialog, QString::number(kIdCountLabel))};
            ASSERT_TRUE(w.list && w.targetKeyId && w.ownUserId && w.ownKeyId && w.count);
            acted = true;
            actions(w);
            // A dialog still open would keep the modal loop running for ever, so it is reported
            // and then cancelled.
            if (QApplication::activeModalWidget() == dialog) {
                ADD_FAILURE() << "the dialog was left open";
                w.press(kCancelButtonId);
            }
        });
        RunUserIdDialog({m_platform, m_clipboard, m_help, m_database, m_selection}, {}, mode);
        EXPECT_TRUE(acted);
    }
    void expectMessage(const std::string& text, const std::string& caption, unsigned style, int answer = IDOK)
    {
        m_answers.expectMessage(text, caption, style, answer);
    }

    // Declared before the platform, which holds a reference to it.
    ScriptedPlatform m_answers;
    RealDialogsPlatform m_platform{m_answers};
    QtClipboard m_clipboard;
    HelpState m_help{MaxIdRecords};
    IdDatabase m_database;
    IdSelection m_selection;
};

// Stored out of order: the dialog shows Alice, Bob, Carol, so the first record is Alice and one
// step down is Bob.
const std::vector<std::pair<std::string, std::string>> kThree = {
    {"Carol <carol@example.org>", "33333333"}, {"Alice", "11111111"}, {"Bob", "22222222"}};

// The two flags say which group of fields can be used; the last member is the control that has the
// focus on opening.
struct ModeCase {
    const char* name;
    IdDialogMode mode;
    bool targetEnabled;
    bool ownEnabled;
    int firstFocus;
};

class UserIdDialogModes : public UserIdDialogWidgets, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UserIdDialogModes, EnableTheirGroupsFocusShowTheFirstRecordAndHandEverythingOver)
{
    const ModeCase& c = GetParam();
    store(kThree);
    // Three different starting values show which parts of the selection the opening itself changes
    // and which wait for OK.
    m_selection.ownUserId = "Me <me@example.org>";
    m_selection.ownKeyId = "FEEDF00D";
    m_selection.targetUserId = "left from before";
    open(c.mode, [&](const Widgets& w) {
        EXPECT_EQ(w.dialog->windowTitle(), "Enter or Edit PGP User ID's and Key ID's");
        EXPECT_EQ(w.control<QLabel>(kTargetUserIdLabel)->text(), "Target User ID");
        EXPECT_EQ(w.control<QLabel>(kTargetKeyIdLabel)->text(), "Target Key ID");
        EXPECT_EQ(w.control<QLabel>(kOwnUserIdLabel)->text(), "Your User ID");
        EXPECT_EQ(w.control<QLabel>(kOwnKeyIdLabel)->text(), "Your Key ID");
        EXPECT_EQ(w.control<QLabel>(kIdCountCaption)->text(), "Number of User ID's on file:");
        EXPECT_EQ(w.count->text(), "3");
        EXPECT_EQ(w.items(), (QStringList{"Alice", "Bob", "Carol <carol@example.org>"}));
        EXPECT_EQ(w.list->currentText(), "Alice");
        EXPECT_EQ(w.targetKeyId->text(), "11111111");
        EXPECT_EQ(w.ownUserId->text(), "Me <me@example.org>");
        EXPECT_EQ(w.ownKeyId->text(), "FEEDF00D");
        // The labels are enabled and disabled together with their fields.
        for (int id : {kTargetUserIdLabel, kUserIdList, kTargetKeyIdLabel, kTargetKeyIdField})
            EXPECT_EQ(w.control(id)->isEnabled(), c.targetEnabled) << id;
        for (int id : {kOwnUserIdLabel, kOwnUserIdField, kOwnKeyIdLabel, kOwnKeyIdField})
            EXPECT_EQ(w.control(id)->isEnabled(), c.ownEnabled) << id;
        // The buttons stay usable in every mode, also where the target fields are disabled.
        for (int id : std::vector<int>{kDeleteIdButton, kPasteIdButton, kAddIdButton, kOkButtonId, kCancelButtonId,
                                      kHelpButtonId})
            EXPECT_TRUE(w.button(id)->isEnabled()) << id;
        QWidget* focus = w.dialog->focusWidget();
        QWidget* wanted = w.control(c.firstFocus);
        // An editable combo box may pass the focus on to its inner line edit, so a focused child
        // of the wanted control counts as well.
        EXPECT_TRUE(focus == wanted || (focus && focus->parentWidget() == wanted))
            << (focus ? focus->objectName().toStdString() : "no focus");
        EXPECT_EQ(m_selection.targetKeyId.str(), "11111111");  // stored by the opening
        // Opening stores the Key ID of the first record but not its User ID, which follows with
        // OK.
        EXPECT_EQ(m_selection.targetUserId.str(), "left from before");
        w.press(kOkButtonId);
    });
    EXPECT_FALSE(m_selection.cancelled);
    EXPECT_EQ(m_selection.targetUserId.str(), "Alice");
    EXPECT_EQ(m_selection.targetKeyId.str(), "11111111");
    EXPECT_EQ(m_selection.ownUserId.str(), "Me <me@example.org>");
    EXPECT_EQ(m_selection.ownKeyId.str(), "FEEDF00D");
    EXPECT_TRUE(m_answers.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, UserIdDialogModes,
                         ::testing::Values(ModeCase{"AllFields", IdDialogMode::AllFields, true, true, kUserIdList},
                                           ModeCase{"TargetOnly", IdDialogMode::TargetOnly, true, false,
                                                    kUserIdList},
                                           ModeCase{"OwnOnly", IdDialogMode::OwnOnly, false, true,
                                                    kOwnUserIdField}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserIdDialogWidgets, ADisabledOwnGroupHandsBackLongOwnIdsExactly)
{
    // 56 bytes, more than the 51 an editable field keeps, and the Key ID of 12 is longer than 8.
    // Since the own group is disabled, neither may be cut on the way through the dialog.
    const std::string ownUserId = std::string(50, 'm') + " <m@x>";  // 56 from the settings file
    m_selection.ownUserId = ownUserId;
    m_selection.ownKeyId = "0x1A2B3C4D5E";
    // The database is empty, so no Key ID is shown and Add has to ask; No ends it without a new
    // record.
    expectMessage(kNoKeyId, "No Key ID Entered", MB_YESNO | MB_ICONEXCLAMATION, IDNO);
    open(IdDialogMode::TargetOnly, [&](const Widgets& w) {
        w.replaceUserId("Someone");
        w.press(kAddIdButton);  // Add reads the own User ID only where it can be typed
        EXPECT_EQ(m_selection.ownUserId.str(), ownUserId);
        w.press(kOkButtonId);
    });
    EXPECT_EQ(m_selection.ownUserId.str(), ownUserId);
    EXPECT_EQ(m_selection.ownKeyId.str(), "0x1A2B3C4D5E");
}

TEST_F(UserIdDialogWidgets, AnEmptyListShowsNothingAndOkHandsBackEmptyTargets)
{
    // An old value tells the two steps apart: opening on an empty list has no record to store and
    // leaves it, while OK replaces it with the empty field.
    m_selection.targetKeyId = "OLDKEYID";
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        EXPECT_EQ(w.list->count(), 0);
        EXPECT_EQ(w.list->currentText(), "");
        EXPECT_EQ(w.targetKeyId->text(), "");
        EXPECT_EQ(w.count->text(), "0");
        EXPECT_EQ(m_selection.targetKeyId.str(), "OLDKEYID");
        w.press(kDeleteIdButton);  // nothing chosen: nothing asked
        w.press(kOkButtonId);
    });
    EXPECT_EQ(m_selection.targetUserId.str(), "");
    EXPECT_EQ(m_selection.targetKeyId.str(), "");
    EXPECT_EQ(m_answers.beeps(), 0);
}

// The second opening goes back to Alice although the selection still names Carol from the first:
// the list does not look for the earlier choice.
TEST_F(UserIdDialogWidgets, EveryOpeningStartsAtTheFirstRecord)
{
    store(kThree);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.list->setFocus();
        QTest::keyClick(w.list, Qt::Key_Down);
        QTest::keyClick(w.list, Qt::Key_Down);
        EXPECT_EQ(w.list->currentText(), "Carol <carol@example.org>");
        EXPECT_EQ(w.targetKeyId->text(), "33333333");
        // Moving through the list writes both target values into the selection at once, before OK.
        EXPECT_EQ(m_selection.targetUserId.str(), "Carol <carol@example.org>");
        EXPECT_EQ(m_selection.targetKeyId.str(), "33333333");
        w.press(kOkButtonId);
    });
    EXPECT_EQ(m_selection.targetUserId.str(), "Carol <carol@example.org>");
    open(IdDialogMode::TargetOnly, [&](const Widgets& w) {
        EXPECT_EQ(w.list->currentText(), "Alice");
        EXPECT_EQ(w.targetKeyId->text(), "11111111");
        // Escape counts as Cancel.
        QTest::keyClick(w.dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(m_selection.cancelled);
}

// The typed name is what OK hands over whatever the answer; only the Key ID depends on it.
struct TypedOverCase {
    const char* name;
    const char* typed;
    int answer;  // 0: no question
    const char* keyIdHandedOver;
};

class UserIdDialogTypedOver : public UserIdDialogWidgets, public ::testing::WithParamInterface<TypedOverCase> {};

TEST_P(UserIdDialogTypedOver, AChosenKeyIdStaysAndOkAsksWhetherItBelongsToTheTypedName)
{
    const TypedOverCase& c = GetParam();
    store(kThree);
    // Zero is none of the button codes, so it can stand for "no message expected".
    if (c.answer != 0)
        expectMessage(std::string("The Key ID 0x22222222 belongs to \"Bob\". Use it for \"") + c.typed + "\"?",
                      "Key ID Of Another User ID", MB_YESNO | MB_ICONQUESTION, c.answer);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.list->setFocus();
        QTest::keyClick(w.list, Qt::Key_Down);
        ASSERT_EQ(w.targetKeyId->text(), "22222222");
        w.replaceUserId(c.typed);
        // Typing over the name leaves the Key ID of the chosen record in its field, which is why
        // OK must ask about it.
        EXPECT_EQ(w.targetKeyId->text(), "22222222");
        w.press(kOkButtonId);
    });
    EXPECT_EQ(m_selection.targetUserId.str(), c.typed);
    EXPECT_EQ(m_selection.targetKeyId.str(), c.keyIdHandedOver);
    EXPECT_TRUE(m_answers.allAnswered());
}

// Case and blanks do not count when names are compared, so "B O B" is still Bob and nothing is
// asked. No hands over the new name with an empty Key ID and still closes the dialog.
INSTANTIATE_TEST_SUITE_P(Answers, UserIdDialogTypedOver,
                         ::testing::Values(TypedOverCase{"YesKeepsIt", "Dave", IDYES, "22222222"},
                                           TypedOverCase{"NoEmptiesIt", "Dave", IDNO, ""},
                                           TypedOverCase{"TheSameIdentityAsksNothing", "B O B", 0, "22222222"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserIdDialogWidgets, DeletingTheNameBackToTheStartEmptiesTheKeyIdShown)
{
    store(kThree);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        QLineEdit* edit = w.list->lineEdit();
        w.list->setFocus();
        // Puts the cursor at the end with nothing selected, so that one Backspace takes one
        // character, "Alice" to "Alic", and not the whole name.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), "Alic");
        EXPECT_EQ(w.targetKeyId->text(), "11111111");
        // While some of the name is left the Key ID stays; it goes with the last of the remaining
        // four characters.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), "");
        EXPECT_EQ(w.targetKeyId->text(), "");
        EXPECT_EQ(m_selection.targetKeyId.str(), "11111111");  // only the field is emptied
        // The name is typed into an empty field, with no Key ID of another record beside it, so OK
        // has nothing to ask.
        QTest::keyClicks(edit, "Jane Roe");
        w.press(kOkButtonId);  // no Key ID of anyone's left to ask about
    });
    EXPECT_EQ(m_selection.targetUserId.str(), "Jane Roe");
    EXPECT_EQ(m_selection.targetKeyId.str(), "");
}

TEST_F(UserIdDialogWidgets, AddAsksForWhatIsMissingAndReturnsToTheFirstRecord)
{
    store({{"Bob", "22222222"}});
    // The answers are given in this order, one for each of the four presses of Add below.
    expectMessage(kBlankUserId, "No User ID Entered", MB_ICONEXCLAMATION);
    expectMessage(kNoKeyId, "No Key ID Entered", MB_YESNO | MB_ICONEXCLAMATION, IDNO);
    expectMessage(kNoKeyId, "No Key ID Entered", MB_YESNO | MB_ICONEXCLAMATION, IDYES);
    expectMessage("The User Id, \"Zed Zulu\" is already on file!", "User ID Message...", MB_ICONINFORMATION);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        // Blanks alone count as no User ID, and the field is emptied after the message.
        w.replaceUserId("   ");
        w.press(kAddIdButton);
        EXPECT_EQ(w.list->currentText(), "");
        EXPECT_EQ(m_answers.messages().back().owner.native, w.dialog);
        EXPECT_TRUE(m_answers.messages().back().afterBeep);

        w.replaceUserId("Zed Zulu");
        // Without this a Key ID might still be shown, and Add would not come to the question about
        // a missing one.
        w.targetKeyId->clear();
        w.press(kAddIdButton);  // No: nothing added
        EXPECT_EQ(w.count->text(), "1");
        EXPECT_EQ(w.targetKeyId->text(), "");

        // Set between the two attempts; the Add that succeeds also takes the own User ID into the
        // selection.
        w.ownUserId->setText("Me Myself");
        w.press(kAddIdButton);  // Yes: added without a Key ID
        EXPECT_EQ(w.count->text(), "2");
        EXPECT_EQ(w.items(), (QStringList{"Bob", "Zed Zulu"}));
        EXPECT_EQ(w.list->currentText(), "Bob");
        EXPECT_EQ(w.targetKeyId->text(), "22222222");
        EXPECT_EQ(m_selection.targetUserId.str(), "Bob");
        EXPECT_EQ(m_selection.ownUserId.str(), "Me Myself");

        // Equal to "Zed Zulu" once case and blanks are left out. The message quotes the name on
        // file, not the one typed.
        w.replaceUserId("zedzulu");
        w.targetKeyId->clear();
        QTest::keyClicks(w.targetKeyId, "99999999");
        w.press(kAddIdButton);  // a duplicate: unchanged, back at the first record
        EXPECT_EQ(w.count->text(), "2");
        EXPECT_EQ(w.list->currentText(), "Bob");
        EXPECT_EQ(w.targetKeyId->text(), "22222222");
        w.press(kCancelButtonId);
    });
    // Cancel undoes nothing that Add did.
    EXPECT_TRUE(m_selection.cancelled);
    EXPECT_EQ(m_database.Count(), 2);
    EXPECT_EQ(m_selection.ownUserId.str(), "Me Myself");
    EXPECT_TRUE(m_answers.allAnswered());
}

TEST_F(UserIdDialogWidgets, AddAsksWhetherAChosenKeyIdBelongsToTheTypedName)
{
    store(kThree);
    // The two questions follow from one press: No to the first empties the Key ID, and the missing
    // Key ID then leads to the second.
    expectMessage("The Key ID 0x11111111 belongs to \"Alice\". Use it for \"Alicia\"?", "Key ID Of Another User ID",
                  MB_YESNO | MB_ICONQUESTION, IDNO);
    expectMessage(kNoKeyId, "No Key ID Entered", MB_YESNO | MB_ICONEXCLAMATION, IDYES);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.replaceUserId("Alicia");
        w.press(kAddIdButton);
        // Add went back to the first record, so name and Key ID belong together again and OK asks
        // nothing.
        w.press(kOkButtonId);
    });
    ASSERT_EQ(m_database.Count(), 4);
    // "Alicia" sorts right after "Alice", since 'e' comes before 'i', which gives position 2.
    EXPECT_EQ(m_database.At(2).userId.str(), "Alicia");
    EXPECT_EQ(m_database.At(2).keyId.str(), "");
}

TEST_F(UserIdDialogWidgets, AFullListAsksAboutTheKeyIdFirstThenSaysItIsFull)
{
    // Names from "User 100" to "User 199" and as many different Key IDs of 8 characters fill the
    // database to its limit.
    for (int i = 0; i < MaxIdRecords; ++i)
        store({{"User " + std::to_string(100 + i), "AAAA" + std::to_string(1000 + i)}});
    // The order of these two shows that the room left is checked only after the question has been
    // answered with Yes.
    expectMessage(kNoKeyId, "No Key ID Entered", MB_YESNO | MB_ICONEXCLAMATION, IDYES);
    expectMessage("User ID database is full!  The maximum number of User Id records is 100.", "User ID Message....",
                  MB_ICONEXCLAMATION);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        EXPECT_EQ(w.count->text(), "100");
        EXPECT_EQ(w.list->count(), 100);
        w.replaceUserId("One Too Many");
        w.targetKeyId->clear();
        w.press(kAddIdButton);
        EXPECT_EQ(w.count->text(), "100");
        w.press(kOkButtonId);
    });
    EXPECT_TRUE(m_answers.allAnswered());
}

TEST_F(UserIdDialogWidgets, AFiftyOneCharacterUserIdIsTypedReturnedAndAddedWhole)
{
    const std::string longest(51, 'L');
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        // 54 characters are typed and the last three are not taken. The Key ID field likewise
        // keeps 8 of the 10 typed into it.
        w.replaceUserId(q(longest + "XYZ"));
        EXPECT_EQ(w.list->currentText().toStdString(), longest);
        QTest::keyClicks(w.targetKeyId, "1A2B3C4D5E");
        EXPECT_EQ(w.targetKeyId->text(), "1A2B3C4D");
        w.press(kAddIdButton);
        // After Add the new record is the first and only one, so OK hands it over from the list,
        // not from what was typed.
        w.press(kOkButtonId);
    });
    ASSERT_EQ(m_database.Count(), 1);
    EXPECT_EQ(m_database.At(1).userId.str(), longest);
    EXPECT_EQ(m_selection.targetUserId.str(), longest);
}

TEST_F(UserIdDialogWidgets, FieldsCountBytesAndNeverKeepHalfACharacter)
{
    // 50 of 51 bytes are used, so a 3-byte character does not fit and is refused whole. A limit
    // counted in characters would have let it in, as only 49 are there.
    const std::string name = std::string(48, 'a') + "\xC3\xA9";  // 50 bytes
    m_selection.ownUserId = std::string(49, 'o') + "\xE6\x9D\x8E";  // 52 bytes, from the settings file
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.replaceUserId(QString::fromUtf8((name + "\xE6\x9D\x8E").c_str()));  // a 3-byte character after it
        EXPECT_EQ(w.list->currentText().toUtf8().toStdString(), name);
        // Seven bytes and a 2-byte letter would make nine, one more than the Key ID holds.
        typeText(w.targetKeyId, QString::fromUtf8("1A2B3C4\xC3\xA9"));
        EXPECT_EQ(w.targetKeyId->text(), "1A2B3C4");
        // Here the own group is enabled, so the 52-byte text is cut when shown, at 49 because the
        // last character takes three bytes. OK then hands back the cut text, unlike in a mode
        // where the group is disabled.
        EXPECT_EQ(w.ownUserId->text().toUtf8().toStdString(), std::string(49, 'o'));
        w.press(kAddIdButton);
        w.press(kOkButtonId);
    });
    ASSERT_EQ(m_database.Count(), 1);
    EXPECT_EQ(m_database.At(1).userId.str(), name);
    EXPECT_EQ(m_database.At(1).keyId.str(), "1A2B3C4");
    EXPECT_EQ(m_selection.targetUserId.str(), name);
    EXPECT_EQ(m_selection.ownUserId.str(), std::string(49, 'o'));
}

// The list keeps its chosen record while other text is typed over it, and both questions name that
// record. The same press is made twice, first answered with Cancel and then with OK.
TEST_F(UserIdDialogWidgets, DeleteRemovesTheChosenRecordWhateverTheEditFieldShows)
{
    store(kThree);
    expectMessage("Delete Id Selection [Bob]?", "Delete Current Id Selection?", MB_OKCANCEL | MB_ICONQUESTION,
                  IDCANCEL);
    expectMessage("Delete Id Selection [Bob]?", "Delete Current Id Selection?", MB_OKCANCEL | MB_ICONQUESTION, IDOK);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.list->setFocus();
        QTest::keyClick(w.list, Qt::Key_Down);
        w.replaceUserId("Someone Else");
        w.press(kDeleteIdButton);  // Cancel: only the target User ID changed
        EXPECT_TRUE(m_answers.messages().back().afterBeep);
        EXPECT_EQ(m_selection.targetUserId.str(), "Bob");
        EXPECT_EQ(w.count->text(), "3");
        EXPECT_EQ(w.list->currentText(), "Someone Else");

        w.press(kDeleteIdButton);  // OK
        EXPECT_EQ(w.items(), (QStringList{"Alice", "Carol <carol@example.org>"}));
        EXPECT_EQ(w.count->text(), "2");
        EXPECT_EQ(w.list->currentText(), "Alice");
        EXPECT_EQ(w.targetKeyId->text(), "11111111");
        // Leaving with Escape does not bring the deleted record back.
        QTest::keyClick(w.dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(m_database.Count(), 2);
    EXPECT_TRUE(m_answers.allAnswered());
}

TEST_F(UserIdDialogWidgets, DeletingTheLastRecordLeavesNoKeyIdOfItBehind)
{
    store({{"Bob", "22222222"}});
    // One answer for two presses of Delete: the second finds no record chosen and must not ask.
    expectMessage("Delete Id Selection [Bob]?", "Delete Current Id Selection?", MB_OKCANCEL | MB_ICONQUESTION, IDOK);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.press(kDeleteIdButton);
        EXPECT_EQ(w.list->count(), 0);
        EXPECT_EQ(w.list->currentText(), "");
        EXPECT_EQ(w.targetKeyId->text(), "");
        EXPECT_EQ(w.count->text(), "0");
        w.press(kDeleteIdButton);  // nothing left to choose: nothing asked
        w.press(kOkButtonId);
    });
    // Opening had stored Bob's Key ID in the selection; OK has to overwrite it with the empty
    // field.
    EXPECT_EQ(m_selection.targetKeyId.str(), "");
}

TEST_F(UserIdDialogWidgets, PasteTakesTheClipboardOnceAndTheSecondPasteFindsNoText)
{
    store(kThree);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("pub  1024/1A2B3C4D 1994/05/12 J\xC3\xBCrgen M\xC3\xBCller\r\n"));
    // Only the second paste needs an answer, because the first one empties the clipboard.
    expectMessage(kNoText, "Windows Clipboard contains no text...", MB_ICONINFORMATION);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.button(kPasteIdButton)->setFocus();
        w.press(kPasteIdButton);
        EXPECT_EQ(w.list->currentText(), QString::fromUtf8("J\xC3\xBCrgen M\xC3\xBCller"));
        EXPECT_EQ(w.targetKeyId->text(), "1A2B3C4D");
        EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
        QWidget* focus = w.dialog->focusWidget();
        // The focus was put on the button before, so finding it in the list proves that the paste
        // moved it.
        EXPECT_TRUE(focus == w.list || focus == w.list->lineEdit());
        // The list still has Alice as its chosen item while the edit field shows the pasted name.
        EXPECT_EQ(w.list->currentIndex(), 0);  // no item chosen by the paste
        EXPECT_EQ(m_selection.targetUserId.str(), "");
        EXPECT_EQ(m_database.Count(), 3);

        w.press(kPasteIdButton);
        EXPECT_EQ(m_answers.messages().back().owner.native, w.dialog);
        EXPECT_FALSE(m_answers.messages().back().afterBeep);
        EXPECT_EQ(w.list->currentText(), QString::fromUtf8("J\xC3\xBCrgen M\xC3\xBCller"));
        w.press(kOkButtonId);  // a pasted pair asks nothing
    });
    EXPECT_EQ(m_selection.targetUserId.str(), "J\xC3\xBCrgen M\xC3\xBCller");
    EXPECT_EQ(m_selection.targetKeyId.str(), "1A2B3C4D");
    EXPECT_TRUE(m_answers.allAnswered());
}

TEST_F(UserIdDialogWidgets, PastingOtherTextEmptiesTheKeyId)
{
    store(kThree);
    // The tab becomes a blank and the outer blanks go. As the text is no listing line, it brings
    // no Key ID, and the one shown for the first record is emptied.
    QGuiApplication::clipboard()->setText("  Jane\tRoe <jane@example.org>  ");
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.press(kPasteIdButton);
        EXPECT_EQ(w.list->currentText(), "Jane Roe <jane@example.org>");
        EXPECT_EQ(w.targetKeyId->text(), "");
        w.press(kOkButtonId);
    });
    EXPECT_EQ(m_selection.targetKeyId.str(), "");
}

TEST_F(UserIdDialogWidgets, HelpOpensSelectingPgpIdsAndTheDialogGoesOnUnchanged)
{
    store(kThree);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.replaceUserId("Typed So Far");
        // No index has this value, so the check below also fails if the help dialog never came up.
        int subject = -1;
        // Registered before the Help button is pressed: the help dialog runs its own modal loop
        // inside that click, and only this action closes it.
        OnNextModal([&](QWidget* help) {
            EXPECT_EQ(help->parentWidget(), w.dialog);
            subject = Child<QComboBox>(help, "403")->currentIndex();
            QTest::mouseClick(Child<QPushButton>(help, "1"), Qt::LeftButton);
        });
        w.press(kHelpButtonId);
        EXPECT_EQ(subject, 7);
        // The dialog must be the active modal window again, with the typed text and the Key ID as
        // they were.
        EXPECT_EQ(QApplication::activeModalWidget(), w.dialog);
        EXPECT_EQ(w.list->currentText(), "Typed So Far");
        EXPECT_EQ(w.targetKeyId->text(), "11111111");
        w.press(kCancelButtonId);
    });
}

TEST_F(UserIdDialogWidgets, EnterInTheListsEditFieldIsOk)
{
    store(kThree);
    open(IdDialogMode::AllFields, [&](const Widgets& w) {
        w.list->setFocus();
        // The key goes to the list and not to the OK button, so this covers the way Enter takes
        // from the edit field to closing the dialog.
        QTest::keyClick(w.list, Qt::Key_Return);
        if (QApplication::activeModalWidget() == w.dialog)
            ADD_FAILURE() << "Enter did not close the dialog";
    });
    // Cancel would close the dialog as well; the flag and the User ID handed over show that it was
    // OK.
    EXPECT_FALSE(m_selection.cancelled);
    EXPECT_EQ(m_selection.targetUserId.str(), "Alice");
}

} // namespace
} // namespace vortalis::test
