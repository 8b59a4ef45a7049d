// The confirmation dialog with real widgets, as a keyboard user meets it.

#include "pgp/BatchFile.h"
#include "pgp/ConfirmAndRun.h"
#include "pgp/ConfirmCommandDialog.h"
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

namespace vortalis {
namespace {

using test::ControlWidget;
using test::OnNextModal;

QPlainTextEdit* field(QWidget* dialog)
{
    return ControlWidget<QPlainTextEdit>(dialog, kLMsgEdit);
}

// Acts on the next dialog; one that the action leaves open fails the test
// instead of hanging it.
void actOnNextDialog(std::function<void(QWidget*)> act)
{
    OnNextModal([act](QWidget* modal) {
        act(modal);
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

Outcome confirm(const std::string& text, const std::function<void(QWidget*)>& act)
{
    QtPlatform platform;
    ConfirmTexts texts;
    texts.confirmCaption = kConfirmCaption;
    texts.confirmText = text;
    ConfirmCommandDialog dialog({}, texts);
    Outcome outcome;
    actOnNextDialog([&](QWidget* modal) {
        outcome.caption = modal->windowTitle().toStdString();
        QPlainTextEdit* edit = field(modal);
        ASSERT_NE(edit, nullptr);
        outcome.shown = edit->toPlainText().toStdString();
        act(modal);
    });
    outcome.result = platform.RunModalDialog(dialog);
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

TEST(ConfirmWidgets, PastedLineBreaksRunAsOneLine)
{
    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    Settings settings;
    settings.pgpDir = root.makeDir("pgp");
    settings.programDir = root.makeDir("program");
    settings.displayModeLine = kDisplayModeFullScreen;
    IdSelection ids;
    FileErrorCode fileError;
    std::vector<std::string> started;
    QtPlatform platform([&](std::string_view line, int) {
        started.emplace_back(line);
        return 33u;
    });
    PgpRunner runner(settings, ids, platform, fileError);
    CommandBuffer buffer;
    buffer = "PGP -kv ";

    actOnNextDialog([](QWidget* modal) {
        QPlainTextEdit* edit = field(modal);
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText("\"Jane\nRoe\"\r\ndel *.*");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(edit->toPlainText().contains("Roe\"\ndel")) << edit->toPlainText().toStdString();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ConfirmAndRun(platform, buffer, runner, {}, "", LengthQuestion::Ask);
    EXPECT_EQ(started, (std::vector<std::string>{"VORTALIS.BAT"}));
    const std::string batch = test::ReadFile(settings.pgpDir.str() + "/VORTALIS.BAT");
    EXPECT_EQ(batch, BatchFileText("PGP -kv \"Jane Roe\" del *.*"));
    EXPECT_EQ(std::count(batch.begin(), batch.end(), '\n'), 5);
}

} // namespace
} // namespace vortalis
