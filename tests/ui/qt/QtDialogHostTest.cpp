/*
 * Runs dialogs, labels, the clipboard wrapper and message boxes through real Qt widgets and checks
 * what they show and hand back. A modal call returns only once its window closes, so a test first
 * hands test::OnNextModal a lambda that acts on the window and closes it, then makes the call. The
 * lambda copies what it sees into locals, and the expectations on those follow the call. Typed
 * text takes another path: the sample dialogs read it from the host in Command, while the fields
 * can still be asked, and keep it for the test.
 */
#include "tests/support/QtModal.h"
#include "ui/Dialog.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogHost.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace vortalis {
namespace {

// Each id doubles as the widget's object name in decimal, which is how a control is found again in
// the built window.
enum SampleControl : int { kSampleLine = 101, kSampleText = 102, kSampleCombo = 103, kSampleList = 104 };

// Built on the first call and shared afterwards, so the test that walks the controls sees the same
// list the dialog was made from. The four numbers after a control's caption are its place and size
// in dialog units; the last one is the text limit, 10 for the line field. The multi-line field
// leaves out the want-return style, which the Enter test depends on.
const DialogTemplate& sampleTemplate()
{
    static const DialogTemplate t{
        "SampleDlg", "Sample", 10, 10, 200, 120, false,
        {
            {kSampleLine, ControlKind::Edit, "", 5, 5, 100, 12, kTabStop, 10},
            {kSampleText, ControlKind::Edit, "", 5, 20, 150, 30, kEditMultiLine | kEditWordWrap, 0},
            {kSampleCombo, ControlKind::ComboBox, "", 5, 55, 100, 50, kStyleNone, 0},
            {kSampleList, ControlKind::ListBox, "", 110, 55, 80, 30, kListNotify, 0},
            {kOkButtonId, ControlKind::PushButton, "Button", 20, 95, 25, 16, kStyleNone, 0},
            {kCancelButtonId, ControlKind::PushButton, "Button", 60, 95, 25, 16, kStyleNone, 0},
            {kHelpButtonId, ControlKind::PushButton, "Button", 100, 95, 25, 16, kStyleNone, 0},
        }};
    return t;
}

class SampleDialog : public Dialog {
public:
    explicit SampleDialog(WindowHandle parent) : Dialog(sampleTemplate(), parent) {}
    void SetupWindow(DialogHost& host) override
    {
        // The base goes first, so nothing it sets up can replace the caption and contents given
        // below.
        Dialog::SetupWindow(host);
        host.setCaption("Replaced");
        for (const char* item : {"zero", "one", "two"})
            host.addItem(kSampleCombo, item);
        // Index 1 is "one". The items must be in the list before one of them can be selected.
        host.setCurrentIndex(kSampleCombo, 1);
        host.setText(kSampleLine, "start");
    }
    // Keeps every notification in order of arrival, then passes it on so that the usual handling
    // of OK, Cancel and the rest still happens.
    void Command(DialogHost& host, int id, int notification) override
    {
        commands.emplace_back(id, notification);
        // The fields are read before the base class handles the button, because that handling may
        // end the dialog. Cancel copies them too, so a test can check typed text after Escape.
        if (id == kOkButtonId || id == kCancelButtonId) {
            editText = host.text(kSampleText);
            lineText = host.text(kSampleLine);
        }
        Dialog::Command(host, id, notification);
    }
    // Pairs of control id and notification code, oldest first.
    std::vector<std::pair<int, int>> commands;
    std::string editText;
    std::string lineText;
};

class QtDialogHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives the main window a known place and shows it, so that it has a real frame to centre
        // a dialog over.
        m_main.setGeometry(100, 50, 640, 480);
        m_main.show();
        m_platform.setMainWindow(&m_main);
    }
    // Declared before the platform, which is given its address, and so destroyed after it.
    QMainWindow m_main;
    QtPlatform m_platform;
};

TEST_F(QtDialogHostTest, BuildsControlsNamedByIdAndCentresOverTheMainWindow)
{
    SampleDialog dialog(WindowHandle{&m_main});
    QRect placed;
    QSize client;
    QString caption;
    QStringList names;
    // Qt reports -1 for a combo box without a selection, so -2 can only mean that the lambda never
    // ran.
    int comboIndex = -2;
    QString hostClass;
    bool castable = false;
    test::OnNextModal([&](QWidget* modal) {
        hostClass = modal->metaObject()->className();
        castable = qobject_cast<QtDialogHost*>(modal) != nullptr;
        placed = modal->frameGeometry();
        client = modal->size();
        caption = modal->windowTitle();
        for (const ControlTemplate& control : sampleTemplate().controls)
            if (test::ControlWidget<QWidget>(modal, control.id))
                names << QString::number(control.id);
        comboIndex = test::ControlWidget<QComboBox>(modal, kSampleCombo)->currentIndex();
        test::ControlWidget<QPushButton>(modal, kOkButtonId)->click();
    });
    // The widgets belong to the modal call, so from here on only the copied values are used.
    EXPECT_EQ(m_platform.RunModalDialog(dialog), IDOK);
    EXPECT_EQ(caption, "Replaced");
    EXPECT_EQ(hostClass, "vortalis::QtDialogHost");
    EXPECT_TRUE(castable);
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(comboIndex, 1);
    // Programmatic changes send no notifications: only the OK press arrived.
    ASSERT_EQ(dialog.commands.size(), 1u);
    // Filling the combo box and setting texts in SetupWindow left no entry ahead of this one.
    EXPECT_EQ(dialog.commands[0].first, kOkButtonId);
    // Both rectangles are window frames, title bar included.
    const QRect main = m_main.frameGeometry();
    // Without a title bar the frame and the client area would be equal, and the placement check
    // could not tell which of them was centred.
    ASSERT_GT(placed.height(), client.height()) << "the platform draws no frames";
    // Each half is rounded down on its own. With frames 640 and 241 wide and the main window at
    // 100, the dialog starts at 320 + 100 - 120 = 300, where halving the difference would give
    // 299.
    EXPECT_EQ(placed.x(), main.width() / 2 + main.left() - placed.width() / 2);
    // Vertically the dialog sits 25 pixels below the centre.
    EXPECT_EQ(placed.y(), main.height() / 2 + main.top() - placed.height() / 2 + 25);
}

TEST_F(QtDialogHostTest, EnterInAMultiLineFieldWithoutWantReturnPressesOk)
{
    SampleDialog dialog(WindowHandle{&m_main});
    test::OnNextModal([&](QWidget* modal) {
        auto* edit = test::ControlWidget<QPlainTextEdit>(modal, kSampleText);
        edit->setFocus();
        QTest::keyClicks(edit, "PGP -kv");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(m_platform.RunModalDialog(dialog), IDOK);
    // The exact match also shows that Enter left no line break in the text.
    EXPECT_EQ(dialog.editText, "PGP -kv");
}

TEST_F(QtDialogHostTest, EscapeIsCancelAndHelpKeepsTheDialogOpen)
{
    SampleDialog dialog(WindowHandle{&m_main});
    test::OnNextModal([&](QWidget* modal) {
        // Help must leave the window open, or the typing and the Escape below would have nothing
        // to act on.
        test::ControlWidget<QPushButton>(modal, kHelpButtonId)->click();
        auto* line = test::ControlWidget<QLineEdit>(modal, kSampleLine);
        line->setFocus();
        QTest::keyClicks(line, "-typed-and-more");  // the field's limit is 10 characters
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(m_platform.RunModalDialog(dialog), IDCANCEL);
    // "start" fills five of the ten places, so only "-type" still fits.
    EXPECT_EQ(dialog.lineText, "start-type");
    // Typing may add notifications between the two presses, so only the first and the last entry
    // are pinned down.
    ASSERT_GE(dialog.commands.size(), 2u);
    EXPECT_EQ(dialog.commands.front(), std::make_pair(static_cast<int>(kHelpButtonId), static_cast<int>(kClicked)));
    EXPECT_EQ(dialog.commands.back().first, kCancelButtonId);
}

// Types each character as a key press carrying its text, as an input method
// delivers what is not on the keyboard.
void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A QString holds UTF-16, where a character above U+FFFF takes two units. Both halves go
        // into one key event, since half a pair is not a character.
        const qsizetype width = text.at(i).isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, width));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, width));
        QApplication::sendEvent(widget, &release);
        // Skips the second half of a pair; for a single unit this adds nothing.
        i += width - 1;
    }
}

// One edit field limited to 10 bytes, as the system's capacities count.
const DialogTemplate& limitTemplate()
{
    static const DialogTemplate t{"LimitDlg", "Limit", 0, 0, 120, 40, true,
                                  {
                                      {101, ControlKind::Edit, "", 5, 5, 100, 12, kTabStop, 10},
                                      {1, ControlKind::PushButton, "OK", 20, 20, 25, 16, kStyleNone, 0},
                                  }};
    return t;
}

// Starts the field with a given text and keeps what the host returns for it when OK is pressed.
// The text is read before the base class sees the command.
class LimitDialog : public Dialog {
public:
    explicit LimitDialog(std::string start) : Dialog(limitTemplate(), {}), m_start(std::move(start)) {}
    void SetupWindow(DialogHost& host) override
    {
        Dialog::SetupWindow(host);
        host.setText(101, m_start);
    }
    void Command(DialogHost& host, int id, int notification) override
    {
        if (id == kOkButtonId)
            handedBack = host.text(101);
        Dialog::Command(host, id, notification);
    }
    std::string handedBack;

private:
    std::string m_start;
};

TEST_F(QtDialogHostTest, EditFieldsLimitBytesAndNeverTakeHalfACharacter)
{
    struct Case {
        const char* what;
        std::string start;
        QString typed;  // typed at the end; "" leaves the field as it is
        bool paste;
        std::string handedBack;
    };
    const QString e = QString::fromUtf8("\xC3\xA9");
    // The limit is 10 bytes. Two é bring "start" to 9, a third would make 11 and is refused, and
    // "x" fills the last byte. One euro sign makes 8, a second 11. Seven bytes and a four-byte
    // character make 11. The Latin-1 name is 8 bytes and comes back unchanged although UTF-8 would
    // need 11; an added "x" is refused. Nine letters and é make 11, so the é goes whole. The
    // literals are split before "e" because a hex escape would take that letter as another digit.
    const std::vector<Case> cases = {
        {"typed two-byte characters stop before the limit", "start", e + e + e + "x", false,
         "start\xC3\xA9\xC3\xA9x"},
        {"a paste keeps the whole characters that fit", "start", QString::fromUtf8("\xE2\x82\xAC\xE2\x82\xAC"), true,
         "start\xE2\x82\xAC"},
        {"a four-byte character does not fit after seven bytes", "1234567", QString::fromUtf8("\xF0\x9F\x94\x91"), false,
         "1234567"},
        {"Latin-1 text counts as its bytes", "R\xE9n\xE9" "e M\xFC", "", false, "R\xE9n\xE9" "e M\xFC"},
        {"a Latin-1 text that would outgrow the field as UTF-8 takes nothing more", "R\xE9n\xE9" "e M\xFC", "x",
         false, "R\xE9n\xE9" "e M\xFC"},
        {"a text given longer than the limit is cut at a character", "abcdefghi\xC3\xA9", "", false, "abcdefghi"},
    };
    for (const Case& c : cases) {
        LimitDialog dialog(c.start);
        test::OnNextModal([&](QWidget* modal) {
            auto* line = test::ControlWidget<QLineEdit>(modal, 101);
            line->setFocus();
            // Moves the cursor to the end and drops any selection, so the new text is added and
            // replaces nothing.
            line->end(false);
            // A paste arrives as one piece of text, unlike typed characters, so the limit has to
            // cut inside it.
            if (c.paste) {
                QApplication::clipboard()->setText(c.typed);
                QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
            } else if (!c.typed.isEmpty()) {
                typeText(line, c.typed);
            }
            test::ControlWidget<QPushButton>(modal, kOkButtonId)->click();
        });
        EXPECT_EQ(m_platform.RunModalDialog(dialog), IDOK) << c.what;
        EXPECT_EQ(dialog.handedBack, c.handedBack) << c.what;
    }
}

// The host is built directly and never run, so no modal lambda is needed.
TEST(QtDialogHostLabels, AOneLinePlaceShowsItsWholeTextOnOneLine)
{
    enum { kFits = 201, kTooWide = 202, kTwoLines = 203, kLaterText = 204 };
    const std::string wide = "A description far too long for its place";
    const DialogTemplate t{"LabelsDlg", "Labels", 0, 0, 200, 80, false,
                           {
                               {kFits, ControlKind::StaticText, "Short", 5, 5, 100, 10, kAlignLeft, 0},
                               {kTooWide, ControlKind::StaticText, wide, 5, 20, 120, 10, kAlignLeft, 0},
                               {kTwoLines, ControlKind::StaticText, wide + " " + wide, 5, 35, 100, 30, kAlignLeft, 0},
                               {kLaterText, ControlKind::StaticText, "Short", 110, 5, 80, 10, kAlignLeft, 0},
                           }};
    Dialog dialog(t, {});
    QtDialogHost host(dialog, nullptr, nullptr);
    // A text set after construction must be fitted just like one from the template.
    host.setText(kLaterText, "Set later, and too long as well");
    const auto label = [&](int id) { return host.findChild<QLabel*>(QString::number(id)); };
    for (int id : {kFits, kTooWide, kTwoLines, kLaterText})
        ASSERT_NE(label(id), nullptr) << id;

    EXPECT_EQ(label(kFits)->font(), host.font()) << "a text that fits keeps the dialog's font";
    // Both texts are too wide at the dialog's font. They must shrink until they fit, but not below
    // 70 percent: with a 10-point dialog font, not under 7 points.
    for (int id : {kTooWide, kLaterText}) {
        SCOPED_TRACE(id);
        QLabel& shown = *label(id);
        EXPECT_FALSE(shown.wordWrap());
        EXPECT_LT(shown.font().pointSizeF(), host.font().pointSizeF());
        EXPECT_GE(shown.font().pointSizeF(), host.font().pointSizeF() * 0.7);
        EXPECT_LE(shown.fontMetrics().horizontalAdvance(shown.text()), shown.contentsRect().width());
    }
    EXPECT_TRUE(label(kTwoLines)->wordWrap()) << "a place of several lines wraps";
    EXPECT_EQ(label(kTwoLines)->font(), host.font());

    // The fit starts from the dialog's font each time, so an earlier reduction does not stick.
    host.setText(kLaterText, "Short");
    EXPECT_EQ(label(kLaterText)->font(), host.font()) << "a shorter text gets the dialog's font back";
}

TEST(QtClipboard, TextComesAsUtf8BytesAndEmptyingLeavesNone)
{
    QtClipboard clipboard;
    // The text goes in through Qt and is read back through the wrapper, so the conversion to UTF-8
    // is checked on its own.
    QApplication::clipboard()->setText(QString::fromUtf8("Ren\xC3\xA9 \xF0\x9F\x94\x91"));
    ASSERT_TRUE(clipboard.OpenClipboard({}));
    EXPECT_TRUE(clipboard.ClipboardHasText());
    EXPECT_EQ(clipboard.ClipboardText(), std::optional<std::string>("Ren\xC3\xA9 \xF0\x9F\x94\x91"));
    clipboard.EmptyClipboard();
    clipboard.CloseClipboard();
    EXPECT_FALSE(clipboard.ClipboardHasText());
    // An emptied clipboard gives no value at all, which differs from an empty string.
    EXPECT_EQ(clipboard.ClipboardText(), std::nullopt);
}

// The button in press must be one that the style offers, because QMessageBox::button returns null
// for a button the box does not have.
struct MessageCase {
    unsigned style;
    QMessageBox::StandardButton press;
    int result;
};

class QtMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QtMessageTest, AnswersWithTheWindowsResultIds)
{
    QtPlatform platform;
    QString text;
    test::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->windowTitle() + "|" + box->text();
        box->button(GetParam().press)->click();
    });
    // The message comes before the caption in this call, while the captured string has the caption
    // first.
    EXPECT_EQ(platform.ShowMessage({}, "Are you sure?", "Exit Program", GetParam().style), GetParam().result);
    EXPECT_EQ(text, "Exit Program|Are you sure?");
}

TEST(QtMessage, ShowsLatin1AndUtf8TextsWithoutMinimiseOrMaximise)
{
    QtPlatform platform;
    QString text;
    QString caption;
    Qt::WindowFlags flags;
    test::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        caption = box->windowTitle();
        flags = box->windowFlags();
        box->button(QMessageBox::Ok)->click();
    });
    // A lone E9 byte followed by a full stop is not valid UTF-8, so that text is read as Latin-1.
    // C3 A9 is valid UTF-8 and becomes a single é.
    platform.ShowMessage({}, "Unable to run caf\xE9.exe", "Ren\xC3\xA9", MB_OK);
    EXPECT_EQ(text, QString::fromLatin1("Unable to run caf\xE9.exe"));
    EXPECT_EQ(caption, QString::fromUtf8("Ren\xC3\xA9"));
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
}

// The last style names only an icon and still gets an OK button.
INSTANTIATE_TEST_SUITE_P(
    Styles, QtMessageTest,
    ::testing::Values(MessageCase{MB_OK, QMessageBox::Ok, IDOK},
                      MessageCase{MB_OKCANCEL | MB_ICONQUESTION, QMessageBox::Cancel, IDCANCEL},
                      MessageCase{MB_OKCANCEL | MB_ICONEXCLAMATION, QMessageBox::Ok, IDOK},
                      MessageCase{MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::No, IDNO},
                      MessageCase{MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::Yes, IDYES},
                      MessageCase{MB_ICONINFORMATION, QMessageBox::Ok, IDOK}));

} // namespace
} // namespace vortalis
