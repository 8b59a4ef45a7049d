// The confirmation dialog with real widgets, as a keyboard user meets it.

#include "pgp/BatchFile.h"
#include "pgp/ConfirmAndRun.h"
#include "pgp/ConfirmCommandDialog.h"
#include "pgp/LineExplanation.h"
#include "pgp/PgpRunner.h"
#include "resources/templates/LMsgDlg.h"
#include "tests/pgp/PipelineFixture.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace vortalis {
namespace {

using test::ControlWidget;
using test::OnNextModal;

// Gives null when the dialog has no such widget; confirm below checks for that before handing the
// dialog on.
QPlainTextEdit* field(QWidget* dialog)
{
    return ControlWidget<QPlainTextEdit>(dialog, kLMsgEdit);
}

// Acts on the next dialog; one that the action leaves open fails the test
// instead of hanging it.
void actOnNextDialog(std::function<void(QWidget*)> act)
{
    // Copies act, since the caller's function object may be gone by the time the dialog opens.
    OnNextModal([act](QWidget* modal) {
        act(modal);
        // The three seconds start after the action has returned. With the dialog as context
        // object, Qt drops the timer if the dialog is destroyed first.
        QTimer::singleShot(3000, modal, [modal] {
            ADD_FAILURE() << "the dialog stayed open";
            static_cast<QDialog*>(modal)->done(IDCANCEL);
        });
    });
}

struct Outcome {
    int result = 0;
    std::string handedBack;
    std::string caption;
    std::string shown;
};

// Runs one dialog to its end and collects what it showed and handed back. No explainer is involved
// here, so the dialog appears in its plain form.
Outcome confirm(const std::string& text, const std::function<void(QWidget*)>& act)
{
    QtPlatform platform;
    ConfirmTexts texts;
    texts.confirmCaption = kConfirmCaption;
    texts.confirmText = text;
    ConfirmCommandDialog dialog({}, texts);
    Outcome outcome;
    // Has to be set up before RunModalDialog, which does not return until the dialog is closed.
    // For the same reason the captured references to locals stay valid while the action runs.
    actOnNextDialog([&](QWidget* modal) {
        outcome.caption = modal->windowTitle().toStdString();
        QPlainTextEdit* edit = field(modal);
        // A failed ASSERT leaves just this lambda: act is skipped, the dialog stays open, and the
        // timer in actOnNextDialog closes it.
        ASSERT_NE(edit, nullptr);
        outcome.shown = edit->toPlainText().toStdString();
        act(modal);
    });
    outcome.result = platform.RunModalDialog(dialog);
    // Read after the dialog has closed, since that is when the edited text is handed back.
    outcome.handedBack = texts.editedCommand.str();
    return outcome;
}

void click(QWidget* dialog, int id)
{
    QPushButton* button = ControlWidget<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void key(QWidget* dialog, Qt::Key pressed)
{
    QPlainTextEdit* edit = field(dialog);
    edit->setFocus();
    // The key goes to the field, not to a button. A plain text edit would take Enter as a line
    // break, so the button is pressed only if the dialog handles the key itself.
    QTest::keyClick(edit, pressed);
}

TEST(ConfirmWidgets, ButtonsAndKeysHandBackTheField)
{
    const std::string line255(255, 'w');
    struct Case {
        const char* what;
        std::string shown;
        std::function<void(QWidget*)> act;
        int result;
        std::string handedBack;
    };
    const std::vector<Case> cases = {
        {"OK", "PGP -kv", [](QWidget* d) { click(d, kOkButtonId); }, IDOK, "PGP -kv"},
        {"255 come back as 254", line255, [](QWidget* d) { click(d, kOkButtonId); }, IDOK, line255.substr(0, 254)},
        {"Cancel after editing",
         "PGP -kv",
         [](QWidget* d) {
             // A newly filled field has its cursor at the start, so the typed letter lands in
             // front: "vPGP -kv".
             QTest::keyClicks(field(d), "v");
             click(d, kCancelButtonId);
         },
         IDCANCEL, "vPGP -kv"},
        {"emptied field",
         "PGP -kv",
         [](QWidget* d) {
             field(d)->clear();
             click(d, kOkButtonId);
         },
         IDOK, ""},
        {"Enter presses OK", "PGP -kv", [](QWidget* d) { key(d, Qt::Key_Return); }, IDOK, "PGP -kv"},
        {"keypad Enter presses OK", "PGP -kv", [](QWidget* d) { key(d, Qt::Key_Enter); }, IDOK, "PGP -kv"},
        {"Escape presses Cancel",
         "PGP -kv",
         [](QWidget* d) {
             // Replaces the whole text without keystrokes; Escape must still hand back the changed
             // text and not the one first shown.
             field(d)->setPlainText("PGP -kvv");
             key(d, Qt::Key_Escape);
         },
         IDCANCEL, "PGP -kvv"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = confirm(c.shown, c.act);
        EXPECT_EQ(outcome.caption, kConfirmCaption) << c.what;
        EXPECT_EQ(outcome.shown, c.shown) << c.what;
        EXPECT_EQ(outcome.result, c.result) << c.what;
        EXPECT_EQ(outcome.handedBack, c.handedBack) << c.what;
    }
}

// A field's text as a person edits it: UTF-8 from then on.
std::string latin1AsUtf8(const std::string& bytes)
{
    std::string utf8;
    // Unsigned, because a signed char would make bytes from 0x80 up negative and send them down
    // the ASCII branch.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // Two bytes are enough for Latin-1: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

TEST(ConfirmWidgets, TextsKeepTheirBytesUneditedAndComeBackAsUtf8Edited)
{
    struct Case {
        const char* what;
        std::string bytes;
        // Decided for the text as a whole: one invalid sequence makes the valid ones in the same
        // text appear byte by byte too.
        bool utf8;  // shown as UTF-8, else byte by byte as Latin-1
    };
    // The invalid row combines a three-byte sequence broken off after two bytes, an overlong form
    // and 0xFF, which does not occur in UTF-8.
    const std::vector<Case> cases = {
        {"ASCII", "PGP -kv \"Jane Roe\"", true},
        {"two-byte UTF-8", "PGP -kv \"Ren\xC3\xA9 M\xC3\xBCller\"", true},
        {"three-byte UTF-8", "PGP -kv \"\xE2\x82\xAC\xE2\x84\xA2\"", true},
        {"four-byte UTF-8", "PGP -kv \"\xF0\x9F\x94\x91 key\"", true},
        {"Latin-1 bytes", "PGP -kv \"Ren\xE9 M\xFCller\"", false},
        {"UTF-8 and Latin-1 mixed", "PGP -kv \"Ren\xC3\xA9 M\xFCller\"", false},
        {"an invalid sequence", "PGP -kv \"\xE2\x82 \xC0\xAF\xFF\"", false},
        {"a byte order mark", "\xEF\xBB\xBFPGP -kv", true},
    };
    for (const Case& c : cases) {
        const QByteArray bytes(c.bytes.data(), static_cast<qsizetype>(c.bytes.size()));
        // fromUtf8 swallows a leading byte order mark, so the wanted text gets it back by hand
        // below.
        QString expectedShown = c.utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        if (c.utf8 && bytes.startsWith("\xEF\xBB\xBF"))
            expectedShown.prepend(QChar(0xFEFF));  // shown, not dropped
        // Kept as a QString so that characters are compared as the field holds them, without a
        // conversion through UTF-8.
        QString shown;
        const Outcome unedited = confirm(c.bytes, [&](QWidget* d) {
            shown = field(d)->toPlainText();
            click(d, kOkButtonId);
        });
        EXPECT_EQ(shown, expectedShown) << c.what;
        EXPECT_EQ(unedited.handedBack, c.bytes) << c.what << " (unedited)";

        // The smallest edit, one letter at the start, is enough to change how the untouched rest
        // comes back.
        const Outcome edited = confirm(c.bytes, [](QWidget* d) {
            QPlainTextEdit* edit = field(d);
            edit->setFocus();
            edit->moveCursor(QTextCursor::Start);
            QTest::keyClicks(edit, "v");
            click(d, kOkButtonId);
        });
        // Text shown as UTF-8 keeps its bytes after the new letter; text shown as Latin-1 is
        // converted throughout, so each byte from 0x80 up becomes two.
        EXPECT_EQ(edited.handedBack, "v" + (c.utf8 ? c.bytes : latin1AsUtf8(c.bytes))) << c.what << " (edited)";
    }
}

TEST(ConfirmWidgets, TheCutAt254BacksOffToTheStartOfACharacter)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string handedBack;
    };
    // Each text is 255 bytes long, one over the limit. With 253 letters and a two-byte character,
    // a cut at 254 would leave half the character, so the result ends at 253. The Latin-1 row
    // counts single bytes as characters and keeps the full 254.
    const std::vector<Case> cases = {
        {"two bytes across the cut", std::string(253, 'a') + "\xC3\xA9", std::string(253, 'a')},
        {"three bytes across the cut", std::string(252, 'a') + "\xE2\x82\xAC", std::string(252, 'a')},
        {"four bytes across the cut", std::string(251, 'a') + "\xF0\x9F\x94\x91", std::string(251, 'a')},
        {"a character ending at the cut", std::string(252, 'a') + "\xC3\xA9" + "b", std::string(252, 'a') + "\xC3\xA9"},
        {"Latin-1 bytes are characters", std::string(253, 'a') + "\xE9\xFC", std::string(253, 'a') + "\xE9"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.bytes.size(), 255u) << c.what;
        const Outcome outcome = confirm(c.bytes, [](QWidget* d) { click(d, kOkButtonId); });
        EXPECT_EQ(outcome.handedBack, c.handedBack) << c.what;
    }
    // An edit turns a Latin-1 text into UTF-8, which then no longer fits.
    const Outcome edited = confirm(std::string(252, 'a') + "\xE9", [](QWidget* d) {
        QPlainTextEdit* edit = field(d);
        edit->setFocus();
        edit->moveCursor(QTextCursor::Start);
        QTest::keyClicks(edit, "v");
        click(d, kOkButtonId);
    });
    // The original has 253 bytes. The typed letter adds one and the conversion of 0xE9 another,
    // which makes 255; the cut would split the last character, so it goes as a whole and 253 bytes
    // remain.
    EXPECT_EQ(edited.handedBack, "v" + std::string(252, 'a'));
}

// Tabs from the field until `id` has the focus.
void tabTo(QWidget* dialog, int id)
{
    QWidget* target = ControlWidget<QPushButton>(dialog, id);
    ASSERT_NE(target, nullptr);
    field(dialog)->setFocus();
    // Sends each Tab to the widget that has the focus now, as a keyboard would. The bound of five
    // ends the search when the button cannot be reached. The first Tab also needs the field to
    // pass it on instead of inserting it.
    for (int i = 0; i < 5 && dialog->focusWidget() != target; ++i)
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(dialog->focusWidget(), target);
}

TEST(ConfirmWidgets, EnterPressesTheFocusedButton)
{
    struct Case {
        const char* what;
        int focused;
        Qt::Key key;
        int result;
    };
    // Enter in the field means OK, as tested above; once Cancel has the focus, the same key has to
    // press Cancel.
    const std::vector<Case> cases = {
        {"Tab to Cancel, Enter", kCancelButtonId, Qt::Key_Return, IDCANCEL},
        {"Tab to Cancel, keypad Enter", kCancelButtonId, Qt::Key_Enter, IDCANCEL},
        {"Tab to Cancel, Space", kCancelButtonId, Qt::Key_Space, IDCANCEL},
        {"Tab to OK, Enter", kOkButtonId, Qt::Key_Return, IDOK},
    };
    for (const Case& c : cases) {
        const Outcome outcome = confirm("PGP -kv", [&](QWidget* d) {
            // If tabTo fails, its ASSERT returns to this lambda only, and the key goes to whatever
            // widget has the focus.
            tabTo(d, c.focused);
            QTest::keyClick(d->focusWidget(), c.key);
        });
        EXPECT_EQ(outcome.result, c.result) << c.what;
    }
}

// A runner over real folders whose program starts are only noted.
struct RunnerInFolders {
    RunnerInFolders()
    {
        settings.pgpDir = root.makeDir("pgp");
        settings.programDir = root.makeDir("program");
        settings.displayModeLine = kDisplayModeFullScreen;
    }
    // First member, so it exists before the other members and outlives the temporary folders below
    // it.
    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    Settings settings;
    IdSelection ids;
    FileErrorCode fileError;
    // Declared before platform, whose function writes into it.
    std::vector<std::string> started;
    // The function captures this, so the object has to stay where it was built; a copy would still
    // note starts in the old one.
    QtPlatform platform{[this](std::string_view line, int) {
        started.emplace_back(line);
        // By the WinExec convention a value above 31 means the program was started.
        return 33u;
    }};
    // Takes the members above, so it must stay below them. settings is filled later, in the
    // constructor body.
    PgpRunner runner{settings, ids, platform, fileError};
    CommandBuffer buffer;
};

TEST(ConfirmWidgets, CancelFromTheKeyboardRunsNothing)
{
    RunnerInFolders run;
    run.buffer = "PGP -kv";
    actOnNextDialog([](QWidget* modal) {
        tabTo(modal, kCancelButtonId);
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    });
    // Without an explainer as last argument, the dialog is the one with no band.
    ConfirmAndRun(run.platform, run.buffer, run.runner, {}, "", LengthQuestion::Ask);
    EXPECT_TRUE(run.started.empty());
    EXPECT_FALSE(std::filesystem::exists(run.settings.pgpDir.str() + "/VORTALIS.BAT"));
}

// Null when the dialog carries no explanation, which is why the test below asserts on it first.
QPlainTextEdit* band(QWidget* dialog)
{
    return ControlWidget<QPlainTextEdit>(dialog, kLMsgExplanation);
}

std::string bandText(QWidget* dialog)
{
    return band(dialog)->toPlainText().toStdString();
}

TEST(ConfirmWidgets, TheExplanationFollowsEveryKeyAndTheFieldKeepsTheFocus)
{
    struct Case {
        const char* what;
        int button;
        // Empty stands for Cancel, where the batch file must not even exist.
        std::string ran;       // the batch file's line, empty when nothing runs
        std::string handedBack;
    };
    const std::vector<Case> cases = {
        {"OK runs the edited line", kOkButtonId, "PGP -kvv", "PGP -kvv"},
        {"Cancel hands back the edited line and runs nothing", kCancelButtonId, "", "PGP -kvv"},
    };
    for (const Case& c : cases) {
        RunnerInFolders run;
        run.buffer = "PGP -kv";
        // Collects the band's text at four moments: on opening, after one letter, after a wrong
        // option, and after taking that option back.
        std::vector<std::string> seen;
        bool focusStayed = true;
        actOnNextDialog([&](QWidget* modal) {
            ASSERT_NE(band(modal), nullptr);
            EXPECT_TRUE(band(modal)->isReadOnly());
            EXPECT_EQ(band(modal)->focusPolicy(), Qt::NoFocus);
            seen.push_back(bandText(modal));
            QPlainTextEdit* edit = field(modal);
            // Waits for the window to become active, because focus and keys are not dependable
            // before that.
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            // Joined with the earlier value, so a loss of focus at either check is still seen
            // after the dialog has closed.
            focusStayed = focusStayed && modal->focusWidget() == edit;
            edit->moveCursor(QTextCursor::End);
            QTest::keyClick(edit, Qt::Key_V);
            seen.push_back(bandText(modal));
            QTest::keyClicks(edit, " -q");
            seen.push_back(bandText(modal));
            // Takes back the three characters of " -q", so the fourth text must equal the second.
            // An explanation that only added to itself would fail here.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(edit, Qt::Key_Backspace);
            seen.push_back(bandText(modal));
            focusStayed = focusStayed && modal->focusWidget() == edit;
            click(modal, c.button);
        });
        // The explainer passed as last argument is what brings the band into the dialog.
        ConfirmAndRun(run.platform, run.buffer, run.runner, {}, "", LengthQuestion::Ask,
                      ExplainerIn(SurroundingsIn(run.settings.pgpDir.str(), {})));
        EXPECT_TRUE(focusStayed) << c.what;
        EXPECT_EQ(seen, (std::vector<std::string>{
                            "List all keys in your public key ring.\n-kv: list keys",
                            "List all keys in your public key ring with their signatures.\n-kvv: list keys with their "
                            "signatures",
                            std::string(kCannotExplain) + "\nWarning: -q is no letter PGP knows. PGP will stop: "
                                                          "Unknown option '-q'.",
                            "List all keys in your public key ring with their signatures.\n-kvv: list keys with their "
                            "signatures",
                        }))
            << c.what;
        EXPECT_EQ(run.buffer.str(), c.handedBack) << c.what;
        const std::string batch = run.settings.pgpDir.str() + "/VORTALIS.BAT";
        if (c.ran.empty())
            EXPECT_FALSE(std::filesystem::exists(batch)) << c.what;
        else
            EXPECT_EQ(test::ReadFile(batch), BatchFileText(c.ran)) << c.what;
    }
}

TEST(ConfirmWidgets, TheBandGrowsTheDialogAndMovesOnlyTheDividerAndButtons)
{
    // Maps control ids to their places, with key 0 for the dialog's own size. A missing control is
    // left out, which the size checks below turn into a failure.
    const auto places = [](QWidget* dialog) {
        std::map<int, QRect> rects;
        for (int id : std::initializer_list<int>{kLMsgEdit, kLMsgIcon, kLMsgEditFrame, kLMsgIconFrame, kLMsgDivider,
                                               kOkButtonId, kCancelButtonId})
            if (QWidget* widget = ControlWidget<QWidget>(dialog, id))
                rects[id] = widget->geometry();
        rects[0] = QRect(QPoint(), dialog->size());
        return rects;
    };
    std::map<int, QRect> plain, explained;
    // The same command is shown without and then with the band, so a difference in places comes
    // from the band alone.
    confirm("PGP -kv", [&](QWidget* d) {
        plain = places(d);
        click(d, kOkButtonId);
    });
    RunnerInFolders run;
    run.buffer = "PGP -kv";
    QRect bandPlace;
    actOnNextDialog([&](QWidget* modal) {
        explained = places(modal);
        bandPlace = band(modal)->geometry();
        click(modal, kCancelButtonId);
    });
    ConfirmAndRun(run.platform, run.buffer, run.runner, {}, "", LengthQuestion::Ask,
                  ExplainerIn(SurroundingsIn(run.settings.pgpDir.str(), {})));
    // Seven controls and the dialog itself.
    ASSERT_EQ(plain.size(), 8u);
    ASSERT_EQ(explained.size(), 8u);
    // The extra height is measured, not assumed: the divider and the buttons must have moved down
    // by this amount, while the field, the icon and their frames stay put.
    const int growth = explained[0].height() - plain[0].height();
    EXPECT_GT(growth, bandPlace.height());
    EXPECT_EQ(explained[0].width(), plain[0].width());
    for (int id : {kLMsgEdit, kLMsgIcon, kLMsgEditFrame, kLMsgIconFrame})
        EXPECT_EQ(explained[id], plain[id]) << id;
    // Dialog units round to pixels on their own, so a place may differ by one.
    for (int id : std::initializer_list<int>{kLMsgDivider, kOkButtonId, kCancelButtonId}) {
        EXPECT_EQ(explained[id].size(), plain[id].size()) << id;
        EXPECT_EQ(explained[id].left(), plain[id].left()) << id;
        EXPECT_NEAR(explained[id].top(), plain[id].top() + growth, 1) << id;
    }
    // The band has to lie in the gap that opened, below the field's frame and above the moved
    // divider.
    EXPECT_GE(bandPlace.top(), plain[kLMsgEditFrame].bottom());
    EXPECT_LE(bandPlace.bottom(), explained[kLMsgDivider].top());
}

TEST(ConfirmWidgets, HasNoMinimiseOrMaximiseButton)
{
    // Copied out while the dialog is open, since the widget may be gone once confirm returns.
    Qt::WindowFlags flags;
    confirm("PGP -kv", [&](QWidget* d) {
        flags = d->windowFlags();
        click(d, kOkButtonId);
    });
    // With this hint Qt uses just the title bar hints that are set, not its defaults, so the
    // absence of the two below really means no such buttons.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(ConfirmWidgets, PastedLineBreaksRunAsOneLine)
{
    RunnerInFolders run;
    run.buffer = "PGP -kv ";

    actOnNextDialog([](QWidget* modal) {
        QPlainTextEdit* edit = field(modal);
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        // Holds two kinds of break, a bare line feed inside the quotes and a carriage return with
        // line feed after them.
        QApplication::clipboard()->setText("\"Jane\nRoe\"\r\ndel *.*");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The field still shows the breaks, with the pair reduced to one line feed, so they are
        // joined later, on the way to the batch file.
        EXPECT_TRUE(edit->toPlainText().contains("Roe\"\ndel")) << edit->toPlainText().toStdString();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ConfirmAndRun(run.platform, run.buffer, run.runner, {}, "", LengthQuestion::Ask);
    EXPECT_EQ(run.started, (std::vector<std::string>{"VORTALIS.BAT"}));
    const std::string batch = test::ReadFile(run.settings.pgpDir.str() + "/VORTALIS.BAT");
    // Each break has become one blank, inside the quotes as well as outside. A break left in place
    // would make "del *.*" a command line of its own in the batch file.
    EXPECT_EQ(batch, BatchFileText("PGP -kv \"Jane Roe\" del *.*"));
    // Five line ends are what BatchFileText writes around a single command, so no extra line got
    // in.
    EXPECT_EQ(std::count(batch.begin(), batch.end(), '\n'), 5);
}

} // namespace
} // namespace vortalis
