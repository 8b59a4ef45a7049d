/*
 * Checks the step between a finished command line and its run, with a scripted platform and a fake
 * dialog host in place of real windows. The dialog tests fill ConfirmTexts, press a button and
 * read the edited text back from the same object. The ConfirmAndRun tests look at the buffer and
 * at the batch file in a temporary directory. Dialog, question and program start have to be
 * scripted before ConfirmAndRun is called, because they are answered inside that call.
 */
#include "pgp/BatchFile.h"
#include "pgp/ConfirmAndRun.h"
#include "pgp/ConfirmCommandDialog.h"
#include "pgp/PgpRunner.h"
#include "resources/templates/LMsgDlg.h"
#include "tests/pgp/PipelineFixture.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace vortalis {
namespace {

using test::FakeDialogHost;
using test::ScriptedPlatform;

constexpr const char* kTooLongText =
    "This line is too long to pass to PGP.  Do you want VORTALIS to attempt an abbreviation?";

struct DialogCase {
    const char* what;
    std::string shown;
    std::optional<std::string> typed;  // none: left as shown
    int button;
    std::string handedBack;
    int result;
};

TEST(ConfirmCommandDialog, BothButtonsHandBackTheFieldCutTo254)
{
    // One character more than the field hands back, so even an unedited line of this length loses
    // its last character.
    const std::string line255(255, 'x');
    const std::vector<DialogCase> cases = {
        {"OK unedited", "PGP -kv", std::nullopt, kOkButtonId, "PGP -kv", IDOK},
        {"255 characters come back as 254", line255, std::nullopt, kOkButtonId, line255.substr(0, 254), IDOK},
        {"Cancel after editing", "PGP -kv", "PGP -kvv", kCancelButtonId, "PGP -kvv", IDCANCEL},
        {"emptied field", "PGP -kv", "", kOkButtonId, "", IDOK},
        {"typed beyond 254", "PGP", std::string(300, 'y'), kOkButtonId, std::string(254, 'y'), IDOK},
    };
    for (const DialogCase& c : cases) {
        ConfirmTexts texts;
        texts.confirmCaption = kConfirmCaption;
        texts.confirmText = c.shown;
        // Old content that has to be replaced on both buttons; the emptied field shows that an
        // empty text overwrites it too.
        texts.editedCommand = "left from before";
        ConfirmCommandDialog dialog({}, texts);
        FakeDialogHost host(dialog);
        // Puts the caption and the text into the host, so it has to run before either is read or a
        // button is pressed.
        dialog.SetupWindow(host);
        EXPECT_EQ(host.caption(), kConfirmCaption) << c.what;
        EXPECT_EQ(host.text(kLMsgEdit), c.shown) << c.what;
        if (c.typed)
            host.type(kLMsgEdit, *c.typed);
        host.press(c.button);
        EXPECT_TRUE(host.closed()) << c.what;
        EXPECT_EQ(host.result(), c.result) << c.what;
        EXPECT_EQ(texts.editedCommand.view(), c.handedBack) << c.what;
    }
}

TEST(ConfirmCommandDialog, TemplateIsTheLongMessageDialog)
{
    const DialogTemplate& t = LMsgDlgTemplate();
    EXPECT_EQ(t.name, "LMsgDlg");
    EXPECT_EQ(t.caption, "Long Message");
    EXPECT_EQ((std::vector<int>{t.x, t.y, t.width, t.height}), (std::vector<int>{13, 22, 251, 99}));
    EXPECT_FALSE(t.systemMenu);
    const ControlTemplate* edit = t.control(kLMsgEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    EXPECT_TRUE(edit->style & kEditMultiLine);
    EXPECT_TRUE(edit->style & kEditWordWrap);
    // Without want-return Enter presses OK.
    EXPECT_FALSE(edit->style & kEditWantReturn);
    // The template itself states no 254 limit; the cut is checked on the text handed back.
    EXPECT_EQ(edit->textLimit, 0);
    ASSERT_NE(t.control(kLMsgIcon), nullptr);
    EXPECT_EQ(t.control(kLMsgIcon)->text, "qmark");
    for (int id : std::vector<int>{kLMsgEditFrame, kLMsgIconFrame, kLMsgDivider, kOkButtonId, kCancelButtonId})
        EXPECT_NE(t.control(id), nullptr) << id;
}

// A runner in full-screen mode over temporary PGP and program directories.
class ConfirmAndRunTest : public ::testing::Test {
protected:
    // Starts in the program directory while the batch file belongs in the PGP directory, so a run
    // that left the working directory changed would be noticed.
    ConfirmAndRunTest()
    {
        settings.pgpDir = root.makeDir("pgp");
        settings.programDir = root.makeDir("program");
        settings.displayModeLine = kDisplayModeFullScreen;
        test::ChangeDir(settings.programDir.str());
    }

    std::string batchFile() const { return test::ReadFile(settings.pgpDir.str() + "/VORTALIS.BAT"); }

    // The dialog shows `expectShown` and the person presses `button` after typing `typed`.
    void confirm(std::string expectShown, int button, std::optional<std::string> typed = std::nullopt)
    {
        // Captures by value because the action runs later, inside ConfirmAndRun, when this helper
        // has returned and its parameters are gone.
        platform.expectDialog("LMsgDlg", [=](Dialog&, FakeDialogHost& host) {
            EXPECT_EQ(host.caption(), kConfirmCaption);
            EXPECT_EQ(host.text(kLMsgEdit), expectShown);
            if (typed)
                host.type(kLMsgEdit, *typed);
            host.press(button);
        });
    }

    // Declared first, so it is constructed before the constructor body changes directory and
    // destroyed after the other members.
    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    Settings settings;
    IdSelection ids;
    FileErrorCode fileError;
    ScriptedPlatform platform;
    // Constructed while settings is still unfilled; the constructor body sets the directories
    // afterwards, and the runner has to work with those later values.
    PgpRunner runner{settings, ids, platform, fileError};
    CommandBuffer buffer;
};

TEST_F(ConfirmAndRunTest, LengthQuestionFrom128Characters)
{
    struct Case {
        const char* what;
        std::size_t confirmed;
        const char* afterText;
        LengthQuestion ask;
        std::optional<int> answer;  // none: no question
        bool runs;
    };
    // The limit applies to the confirmed text plus the after-text: 121 characters and the 7 of " |
    // more" make 128 and bring up the question.
    const std::vector<Case> cases = {
        {"127 runs without the question", 127, "", LengthQuestion::Ask, std::nullopt, true},
        {"128 asks, Yes runs", 128, "", LengthQuestion::Ask, IDYES, true},
        {"128 asks, No ends", 128, "", LengthQuestion::Ask, IDNO, false},
        {"the after-text counts", 121, " | more", LengthQuestion::Ask, IDYES, true},
        {"not asked where the operation says so", 200, "", LengthQuestion::Skip, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Known content from before the call: if it is still there afterwards, nothing was
        // written.
        test::WriteFile(settings.pgpDir.str() + "/VORTALIS.BAT", "old");
        // "PGP -kv " is 8 characters long, so the fill brings the line to the confirmed length. A
        // length under 8 would wrap around in the unsigned subtraction.
        const std::string line = "PGP -kv " + std::string(c.confirmed - 8, 'k');
        buffer = line;
        confirm(line, kOkButtonId);
        if (c.answer)
            platform.expectMessage(kTooLongText, "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION, *c.answer);
        if (c.runs)
            platform.expectWinExec("VORTALIS.BAT", 33);
        // The platform is shared by the rows and its beep count keeps growing, so the difference
        // is compared.
        const int beepsBefore = platform.beeps();
        ConfirmAndRun(platform, buffer, runner, {}, c.afterText, c.ask);
        EXPECT_TRUE(platform.allAnswered());
        EXPECT_EQ(platform.beeps() - beepsBefore, c.answer ? 1 : 0);
        // The after-text is in the buffer even when No ended the operation.
        EXPECT_EQ(buffer.view(), line + c.afterText);
        EXPECT_EQ(batchFile(), c.runs ? BatchFileText(line + c.afterText) : "old");
        EXPECT_EQ(test::CurrentDir(), settings.programDir.str());
    }
}

TEST_F(ConfirmAndRunTest, EditedTextIsWhatRuns)
{
    buffer = "PGP -kv";
    confirm("PGP -kv", kOkButtonId, "PGP -kvc \"Jane\"");
    platform.expectWinExec("VORTALIS.BAT", 33);
    ConfirmAndRun(platform, buffer, runner, {}, "", LengthQuestion::Ask);
    EXPECT_EQ(buffer.view(), "PGP -kvc \"Jane\"");
    EXPECT_EQ(batchFile(), BatchFileText("PGP -kvc \"Jane\""));
}

TEST_F(ConfirmAndRunTest, CancelKeepsTheEditedTextAndRunsNothing)
{
    buffer = "PGP -kr \"Jane\"";
    confirm("PGP -kr \"Jane\"", kCancelButtonId, "PGP -kr \"John\"");
    // After Cancel the after-text is not appended, unlike after a No to the length question, but
    // the edit is kept.
    ConfirmAndRun(platform, buffer, runner, {}, " | more", LengthQuestion::Ask);
    EXPECT_EQ(buffer.view(), "PGP -kr \"John\"");
    EXPECT_FALSE(test::FileExists(settings.pgpDir.str() + "/VORTALIS.BAT"));
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(ConfirmAndRunTest, EmptiedFieldRunsAnEmptyLine)
{
    buffer = "PGP -kv";
    confirm("PGP -kv", kOkButtonId, "");
    platform.expectWinExec("VORTALIS.BAT", 33);
    ConfirmAndRun(platform, buffer, runner, {}, "", LengthQuestion::Ask);
    // An empty command still gets its own line, the third of five, between the two echo lines.
    EXPECT_EQ(batchFile(), "@echo off\r\necho * * *\r\n\r\necho * * *\r\npause\r\n");
}

} // namespace
} // namespace vortalis
