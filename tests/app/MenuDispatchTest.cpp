// Each menu command, chosen from the real menu, leads to its own dialog or
// launch line and to nothing else.
#include "app/MainWindow.h"
#include "app/MenuDispatch.h"
#include "help/HelpTexts.h"
#include "resources/Menu.h"
#include "resources/templates/UserIdDlg.h"
#include "resources/templates/VORHelpDlg.h"
#include "tests/support/ScriptedClipboard.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "ui/MessageStyle.h"

#include <QAction>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vortalis {
namespace {

enum class Leads {
    Dialog,        // `what` names the template
    Launch,        // `what` is the line started, the folders written as WIN, DOC, PGP
    PgpRun,        // VORTALIS.BAT holds the line `what`, then VORTALIS.PIF starts
    Exit,          // asks, then closes the window
    NoHandlerYet,  // nothing happens; the dialog is still to be built
};

// How to read what depends on leads. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct Row {
    int command;
    const char* name;
    Leads leads;
    std::string what;
};

// The test framework finds this function by its name and parameter type and uses it to describe
// the parameter in its output; without it the row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << "menu command " << row.command;
}

// One row per menu command; a command that gets its dialog changes its row.
const std::vector<Row>& rows()
{
    // Built on the first call, so the table is ready whenever the test registration asks for it,
    // and the returned reference stays valid until the program ends.
    static const std::vector<Row> all = {
        {kCmdRunNotepad, "RunNotepad", Leads::Launch, "WIN/notepad"},
        {kCmdRunWrite, "RunWrite", Leads::Launch, "WIN/write"},
        {kCmdExit, "Exit", Leads::Exit, ""},
        {kCmdSetPreferences, "SetPreferences", Leads::Dialog, "Preferences"},
        {kCmdSetDirectories, "SetDirectories", Leads::Dialog, "Directories"},
        {kCmdEditUserIds, "EditUserIds", Leads::Dialog, "UserIdDlg"},
        {kCmdKeyManager, "KeyManager", Leads::Dialog, "Keymanagement"},
        {kCmdCipherManager, "CipherManager", Leads::Dialog, "ENCRYPTION"},
        {kCmdVortalisHelp, "VortalisHelp", Leads::Dialog, "VORHelpDlg"},
        {kCmdPgpCommandLineHelp, "PgpCommandLineHelp", Leads::PgpRun, "PGP -h"},
        {kCmdUsersGuide1, "UsersGuide1", Leads::Launch, "WIN/write DOC/pgpdoc1.wri"},
        {kCmdUsersGuide2, "UsersGuide2", Leads::Launch, "WIN/write DOC/pgpdoc2.wri"},
        {kCmdAbout, "About", Leads::Dialog, "VORTALISAbout"},
    };
    return all;
}

class MenuDispatch : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        for (const char* folder : {"WIN", "DOC", "PGP"})
            m_root.makeDir(folder);
        // VORTALIS.PIF is what the command line help starts. The values in CONFIG.TXT agree with
        // those in the settings file below.
        test::WriteFile(m_root.file("PGP/VORTALIS.PIF"), "Batch=VORTALIS.BAT\n");
        test::WriteFile(m_root.file("PGP/CONFIG.TXT"), "keepbinary=on\r\nverbose=1\r\nshowpass=on\r\n");
        // A prepared program directory: no first-run message.
        test::WriteFile(m_root.file("VORTALIS.INI"),
                        "[CONFIGURATION]\r\nVersionbyte=+version_byte=2\r\nArmorversion=+armor_version=2.6\r\n"
                        "Asciiarmor=a\r\nWipe=\r\nTxtMode=\r\nKeepbinary=keepbinary=on\r\nVerbose=verbose=1\r\n"
                        "Showpass=showpass=on\r\nDisplayMode=displaymode=win\r\nWindows path="
                            + folder("WIN") + "\r\nPGP document path=" + folder("DOC")
                            + "\r\nPGP executable path=" + folder("PGP") + "\r\nYour User ID=Me\r\nYour Key ID=\r\n");
        m_platform.environment["PATH"] = "";
        m_platform.environment["HOME"] = m_root.path();
    }

    std::string folder(const std::string& name) const { return m_root.file(name); }

    // WIN, DOC and PGP at the start of a word become the test's folders.
    std::string withFolders(const std::string& text) const
    {
        // Goes through the text word by word. With the test folder at /tmp/t, "WIN/write
        // DOC/pgpdoc1.wri" becomes "/tmp/t/WIN/write /tmp/t/DOC/pgpdoc1.wri".
        std::string out;
        std::size_t start = 0;
        // The last word ends at the end of the text, which moves start one past it and ends the
        // loop. An empty text makes one pass and stays empty.
        while (start <= text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string::npos)
                end = text.size();
            std::string word = text.substr(start, end - start);
            // Only a name followed by a slash at the very start of a word is replaced. A replaced
            // word begins with the folder's full path, so the names still to be tried do not match
            // it again.
            for (const char* name : {"WIN", "DOC", "PGP"})
                if (word.rfind(std::string(name) + "/", 0) == 0)
                    word = folder(name) + word.substr(std::string(name).size());
            out += (out.empty() ? "" : " ") + word;
            start = end + 1;
        }
        return out;
    }

    // The directory scope is declared after the folder it enters, so it is built later and ends
    // earlier.
    test::TempDir m_root;
    test::CurrentDirectoryScope m_cwd{m_root.path()};
    test::ScriptedPlatform m_platform;
    test::ScriptedClipboard m_clipboard;
};

TEST_P(MenuDispatch, EachCommandLeadsToItsDialogOrLaunchLine)
{
    const Row& row = GetParam();
    ShellContext context(m_platform, m_clipboard);
    MainWindow window(context);
    ASSERT_TRUE(window.SetupWindow());
    window.show();
    // Taken after the window is set up and shown, so that only what the command itself adds to the
    // log shows as a difference.
    const std::size_t before = m_platform.log().size();

    // Set inside the callbacks below. It shows that the expected dialog or start was really
    // reached, since a callback that never runs would check nothing.
    bool checked = false;
    switch (row.leads) {
    case Leads::Dialog:
        // The expectation is set up now, but its callback runs later, inside trigger(). It may
        // refer to the locals of this test because they are still alive then.
        m_platform.expectDialog(row.what, [&](Dialog& dialog, test::FakeDialogHost& host) {
            if (row.command == kCmdVortalisHelp) {
                // Help opens on the subject about using help. Selecting another subject must then
                // replace the lines shown.
                EXPECT_EQ(host.currentIndex(kHelpSubjectIndexId), HelpSubjectIndex(kHelpUsingHelp));
                // The shell hands the ID list's capacity to the help text.
                host.select(kHelpSubjectIndexId, HelpSubjectIndex(kHelpSelectingIds));
                ASSERT_GE(host.items(kHelpLinesId).size(), 3u);
                EXPECT_EQ(host.items(kHelpLinesId)[2], "of up to 100 regular user ID's, along with your own.");
            }
            if (row.command == kCmdEditUserIds) {
                // Every field open: the mode AllFields.
                for (int id : {kUserIdList, kTargetKeyIdField, kOwnUserIdField, kOwnKeyIdField})
                    EXPECT_TRUE(host.isEnabled(id)) << id;
            }
            checked = true;
            // The two managers have no OK button: Cancel closes them.
            host.press(dialog.dialogTemplate().control(kOkButtonId) ? kOkButtonId : kCancelButtonId);
        });
        break;
    case Leads::Launch:
        // The result 33 counts as a successful start, so no error message follows.
        m_platform.expectWinExec(withFolders(row.what), 33).andThen([&] { checked = true; });
        break;
    case Leads::PgpRun:
        m_platform.expectWinExec("VORTALIS.PIF", 33).andThen([&] {
            // Read at the moment VORTALIS.PIF is started, so a batch file written after the start
            // would fail here. The line breaks around the command make sure that it stands on a
            // line of its own.
            const std::string batch = test::ReadFile(folder("PGP/VORTALIS.BAT"));
            EXPECT_NE(batch.find("\r\n" + row.what + "\r\n"), std::string::npos) << batch;
            checked = true;
        });
        break;
    case Leads::Exit:
        // Answering OK lets the exit go ahead, and the window must then be closed.
        m_platform.expectMessage("Are you sure you want to quit VORTALIS?", "Exit Program",
                                 MB_OKCANCEL | MB_ICONQUESTION, IDOK);
        break;
    case Leads::NoHandlerYet:
        checked = true;
        break;
    }

    // Each menu action is found by its object name, which is "command" followed by the command
    // number.
    QAction* action = window.findChild<QAction*>(QStringLiteral("command%1").arg(row.command));
    ASSERT_NE(action, nullptr);
    // Runs the command to its end, dialogs included, before it returns, so everything can be
    // checked right after.
    action->trigger();

    EXPECT_TRUE(m_platform.allAnswered());
    // The window has already closed itself and no callback has set checked, so the remaining
    // checks do not apply to this command.
    if (row.leads == Leads::Exit) {
        EXPECT_FALSE(window.isVisible());
        return;
    }
    EXPECT_TRUE(checked);
    EXPECT_TRUE(window.isVisible());
    if (row.leads == Leads::NoHandlerYet) {
        EXPECT_EQ(m_platform.log().size(), before) << "nothing was asked or started";
    }
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Commands, MenuDispatch, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Compares the sets in both directions: a menu command without a row fails, and so does a row
// whose command has left the menu. This keeps a new command from going untested.
TEST(MenuDispatchTable, HasARowForEveryCommandOfTheMenu)
{
    std::set<int> inMenu;
    for (const DropDownMenu& menu : VortalisMenu())
        for (const MenuItem& item : menu.items)
            inMenu.insert(item.command);
    std::set<int> inTable;
    for (const Row& row : rows())
        inTable.insert(row.command);
    EXPECT_EQ(inTable, inMenu);
}

// 999 belongs to no menu item. The call must return false and leave the log empty, so nothing was
// shown or started on the way.
TEST(MenuDispatchTable, AnUnknownCommandIsAnError)
{
    test::ScriptedPlatform platform;
    test::ScriptedClipboard clipboard;
    ShellContext context(platform, clipboard);
    EXPECT_FALSE(RunMenuCommand(context, {}, 999));
    EXPECT_TRUE(platform.log().empty());
}

} // namespace
} // namespace vortalis
