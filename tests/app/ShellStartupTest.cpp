/*
 * Runs the shell's start, exit question and shutdown inside the test process, with a scripted
 * platform and clipboard in place of real message boxes. A test first queues the messages it
 * expects and their answers, then calls SetupShell on a ShellContext and checks the context and
 * the files. Where saving matters, ShutDownShell writes the state and a second context on the same
 * directory shows what reached the disk. One temporary folder is program directory, HOME and
 * working directory at once, and .pgp inside it is the PGP directory.
 */
#include "app/ShellStartup.h"
#include "ids/IdDatabase.h"
#include "resources/templates/UserIdDlg.h"
#include "tests/support/ScriptedClipboard.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace vortalis {
namespace {

namespace fs = std::filesystem;

// Compared as a whole with what the shell shows, so any change to the shell's wording, spelling
// included, has to be made here too.
const char* kFirstRunText =
    "If this is your fist time using VORTALIS, press Ok to automatically make your VORTALIS.INI file.  Otherwise, "
    "reset your preferences!";
const char* kFirstRunCaption = "The File VORTALIS.INI was NOT found...";

class ShellStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With nothing on PATH the PGP directory is $HOME/.pgp.
        m_root.makeDir(".pgp");
        test::WriteFile(m_dir + "/.pgp/CONFIG.TXT", "verbose = 1   # level\r\n");
        m_platform.environment["PATH"] = "";
        m_platform.environment["HOME"] = m_dir;
    }
    std::string iniPath() const { return m_dir + "/VORTALIS.INI"; }

    test::TempDir m_root;
    // Resolved through any symbolic links, because tests compare this string exactly with the
    // paths the shell reports. The order of these members counts: m_dir needs m_root, m_cwd needs
    // m_dir, and m_cwd is destroyed before the folder it stands in.
    const std::string m_dir = fs::canonical(m_root.path()).string();
    test::CurrentDirectoryScope m_cwd{m_dir};
    test::ScriptedPlatform m_platform;
    test::ScriptedClipboard m_clipboard;
};

TEST_F(ShellStartupTest, AFirstStartCreatesTheSettingsFileBeforeItsMessage)
{
    ShellContext context(m_platform, m_clipboard);
    m_clipboard.text = "left by another program";
    bool existedWhenAsked = false;
    // The callback runs while the message is being answered, so it records whether the settings
    // file was there at that moment; a check after SetupShell could not tell the order.
    m_platform.expectMessage(kFirstRunText, kFirstRunCaption, MB_OK).andThen([&] {
        existedWhenAsked = fs::exists(iniPath());
    });
    ASSERT_TRUE(SetupShell(context, {}, m_dir));
    EXPECT_TRUE(existedWhenAsked);
    EXPECT_TRUE(m_platform.messages().back().afterBeep);
    EXPECT_EQ(context.settings.programDir.str(), m_dir);
    // The text put on the clipboard before the start must be gone.
    EXPECT_FALSE(m_clipboard.text.has_value());
    const std::string text = test::ReadFile(iniPath());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
    // Searching backwards from position 0 can only match at the very beginning, so this is a test
    // for a prefix.
    EXPECT_EQ(text.rfind("[CONFIGURATION]\r\nVersionbyte=+version_byte=2\r\n", 0), 0u);
}

TEST_F(ShellStartupTest, ALaterStartReadsTheFileAndAsksNothing)
{
    {
        ShellContext first(m_platform, m_clipboard);
        // Only one message is queued for the two starts; the second has to get by without any.
        m_platform.expectMessage(kFirstRunText, kFirstRunCaption, MB_OK);
        ASSERT_TRUE(SetupShell(first, {}, m_dir));
        // Changed in memory only. ShutDownShell writes the letters, and the later context can know
        // them only from the file.
        first.settings.wipeLetter = "w";
        first.settings.textModeLetter = "t";
        ShutDownShell(first);
    }
    ShellContext later(m_platform, m_clipboard);
    ASSERT_TRUE(SetupShell(later, {}, m_dir));
    EXPECT_TRUE(m_platform.allAnswered());
    // The saved letters reach the switch cluster before any command is built.
    EXPECT_EQ(later.settings.switchCluster.str(), "awt");
}

TEST_F(ShellStartupTest, AProgramDirectoryThatDoesNotFitStopsTheStart)
{
    const std::string tail = " because that path is longer than 79 characters. Start it in a directory with a shorter path.";
    // The message holds 255 characters: a very long path leaves its end out, never half a character.
    const std::string start = "VORTALIS cannot start in ";
    // The introduction takes 25 bytes, the slash 1 and the x's 228, together 254. The two bytes of
    // é would be numbers 255 and 256, so only half of it would fit and the text ends before it.
    const std::string veryLong = "/" + std::string(228, 'x') + "\xC3\xA9" + std::string(20, 'y');
    const std::string cut = start + "/" + std::string(228, 'x');  // 254 bytes: the 255th would split the é
    struct Case {
        std::string directory;
        std::string message;
    };
    // The first path has 81 characters, two too many, and its message of 25 + 81 + 93 = 199 bytes
    // fits whole. The second fills the message before the explanation begins.
    const Case cases[] = {
        {"/" + std::string(80, 'x'), start + "/" + std::string(80, 'x') + tail},
        {veryLong, cut},
    };
    for (const Case& c : cases) {
        ShellContext context(m_platform, m_clipboard);
        m_platform.expectMessage(c.message, "System Error!", MB_ICONEXCLAMATION);
        EXPECT_FALSE(SetupShell(context, {}, c.directory));
        // The refusal has to come before anything is written, also in the current directory.
        EXPECT_FALSE(fs::exists(iniPath()));
    }
    EXPECT_TRUE(m_platform.allAnswered());
}

TEST_F(ShellStartupTest, ExitAsksAndCancelKeepsTheShell)
{
    ShellContext context(m_platform, m_clipboard);
    // The queued answers are used in order: Cancel for the first question, OK for the second,
    // hence false and then true below.
    m_platform.expectMessage("Are you sure you want to quit VORTALIS?", "Exit Program", MB_OKCANCEL | MB_ICONQUESTION,
                             IDCANCEL);
    m_platform.expectMessage("Are you sure you want to quit VORTALIS?", "Exit Program", MB_OKCANCEL | MB_ICONQUESTION,
                             IDOK);
    EXPECT_FALSE(ConfirmExit(context, {}));
    EXPECT_TRUE(ConfirmExit(context, {}));
    EXPECT_EQ(m_platform.beeps(), 2);
}

TEST_F(ShellStartupTest, AStartWithoutTheIdFileLeavesAnEmptyOneAndTheExitSavesTheList)
{
    ShellContext context(m_platform, m_clipboard);
    m_platform.expectMessage(kFirstRunText, kFirstRunCaption, MB_OK);
    ASSERT_TRUE(SetupShell(context, {}, m_dir));
    ASSERT_TRUE(fs::exists(m_dir + "/VORIDREC.DTA"));
    EXPECT_EQ(fs::file_size(m_dir + "/VORIDREC.DTA"), 0u);

    ASSERT_EQ(context.idDatabase.Add(m_platform, "Jane Roe", "1A2B3C4D").kind, IdAddOutcome::Added);
    ShutDownShell(context);
    EXPECT_EQ(context.idDatabase.Count(), 0);  // released after the save
    // One entry takes 61 bytes: a length byte and 51 for the name, a length byte and 8 for the key
    // ID.
    EXPECT_EQ(fs::file_size(m_dir + "/VORIDREC.DTA"), 61u);

    ShellContext later(m_platform, m_clipboard);
    ASSERT_TRUE(SetupShell(later, {}, m_dir));
    ASSERT_EQ(later.idDatabase.Count(), 1);
    // Entries are counted from 1.
    EXPECT_EQ(later.idDatabase.At(1).userId.str(), "Jane Roe");
    EXPECT_EQ(later.idDatabase.At(1).keyId.str(), "1A2B3C4D");
    EXPECT_TRUE(m_platform.allAnswered());
}

TEST_F(ShellStartupTest, TheOperationsOpenTheRealUserIdDialogInTheirMode)
{
    ShellContext context(m_platform, m_clipboard);
    ASSERT_EQ(context.idDatabase.Add(m_platform, "Jane Roe", "1A2B3C4D").kind, IdAddOutcome::Added);
    // Starts as true so that the false at the end shows that OK changed it.
    context.idSelection.cancelled = true;
    // The checks run while the dialog is open: in this mode the list is disabled and the focus is
    // in the user's own field. Pressing OK then takes the only entry as the target.
    m_platform.expectDialog("UserIdDlg", [](Dialog&, test::FakeDialogHost& host) {
        EXPECT_FALSE(host.isEnabled(kUserIdList));
        EXPECT_TRUE(host.isEnabled(kOwnUserIdField));
        EXPECT_EQ(host.focus(), kOwnUserIdField);
        host.press(kOkButtonId);
    });
    context.operations().openUserIdDialog({}, IdDialogMode::OwnOnly);
    EXPECT_TRUE(m_platform.allAnswered());
    EXPECT_FALSE(context.idSelection.cancelled);
    EXPECT_EQ(context.idSelection.targetUserId.str(), "Jane Roe");
    EXPECT_EQ(context.idSelection.targetKeyId.str(), "1A2B3C4D");
}

TEST_F(ShellStartupTest, AnIdFileOfAnotherCaseIsTheOneLoadedAndSaved)
{
    // One record by hand: length 3, "Bob" and 48 zeros to fill the 51 bytes of the name, then
    // length 0 and 8 zeros for an empty key ID, 61 bytes in all.
    test::WriteFile(m_dir + "/VORIdRec.Dta", std::string(1, '\x03') + "Bob" + std::string(48, '\0') + '\0'
                                                 + std::string(8, '\0'));
    ShellContext context(m_platform, m_clipboard);
    m_platform.expectMessage(kFirstRunText, kFirstRunCaption, MB_OK);
    ASSERT_TRUE(SetupShell(context, {}, m_dir));
    ASSERT_EQ(context.idDatabase.Count(), 1);
    ShutDownShell(context);
    // The save has to go back to the file that was loaded; a second file in capitals would leave
    // two lists in the directory.
    EXPECT_FALSE(fs::exists(m_dir + "/VORIDREC.DTA"));
    EXPECT_EQ(fs::file_size(m_dir + "/VORIdRec.Dta"), 61u);
}

// A start removes what interrupted saves of its own files left, and nothing
// else: not another name, not another pattern, not a folder, a link or
// another user's file.
TEST_F(ShellStartupTest, AStartRemovesOnlyItsOwnStaleTemporaryFiles)
{
    const std::string pgpDir = m_dir + "/.pgp";
    // A leftover is the name of an own file, in capitals or small letters, then ".saving-" and
    // exactly six letters or digits.
    const std::set<std::string> gone = {"VORTALIS.INI.saving-Ab12Cd", "vortalis.ini.saving-zzzzzz",
                                        "VORIDREC.DTA.saving-000000"};
    const std::set<std::string> gonePgp = {"CONFIG.TXT.saving-q1w2e3", "VORTALIS.BAT.saving-Q1W2E3"};
    // Each name misses the pattern by one thing: five or seven characters, a hyphen among the six,
    // no ending, a foreign or longer name. CONFIG.TXT counts only in the PGP directory, so its
    // leftover stays here.
    const std::set<std::string> kept = {"VORTALIS.INI.saving-Ab12C", "VORTALIS.INI.saving-Ab12Cde",
                                        "VORTALIS.INI.backup",       "VORTALIS.INI.saving-ab-12c",
                                        "OTHER.TXT.saving-abcdef",   "VORTALIS.INI.saving-",
                                        "XVORTALIS.INI.saving-abcdef", "CONFIG.TXT.saving-abcdef"};
    const std::set<std::string> keptPgp = {"CONFIG.TXT", "CONFIG.TXT.bak", "VORTALIS.INI.saving-abcdef",
                                           "PUBRING.PGP.saving-abcdef"};
    for (const std::string& name : gone)
        test::WriteFile(m_dir + "/" + name, "left by a save");
    for (const std::string& name : kept)
        test::WriteFile(m_dir + "/" + name, "the user's");
    for (const std::string& name : gonePgp)
        test::WriteFile(pgpDir + "/" + name, "left by a save");
    // CONFIG.TXT already exists from SetUp and keeps its content.
    for (const std::string& name : keptPgp)
        if (name != "CONFIG.TXT")
            test::WriteFile(pgpDir + "/" + name, "the user's");
    // The endings "folder", "linked" and "theirs" have six letters each, so these names do match;
    // only the kind of entry or its owner keeps them.
    fs::create_directory(pgpDir + "/VORTALIS.BAT.saving-folder");
    fs::create_symlink(m_dir + "/VORTALIS.INI.backup", pgpDir + "/VORTALIS.BAT.saving-linked");
    std::set<std::string> alsoKept = {"VORTALIS.BAT.saving-folder", "VORTALIS.BAT.saving-linked"};
    if (::geteuid() == 0) {
        test::WriteFile(pgpDir + "/CONFIG.TXT.saving-theirs", "another user's");
        ASSERT_EQ(::chown((pgpDir + "/CONFIG.TXT.saving-theirs").c_str(), ::getuid() + 4242, 0), 0);
        alsoKept.insert("CONFIG.TXT.saving-theirs");
    }

    ShellContext context(m_platform, m_clipboard);
    m_platform.expectMessage(kFirstRunText, kFirstRunCaption, MB_OK);
    ASSERT_TRUE(SetupShell(context, {}, m_dir));
    // Makes sure that the start worked on the folder filled above.
    ASSERT_EQ(context.settings.pgpDir.str(), pgpDir);

    // Whole listings are compared, so a file removed wrongly and one left wrongly both fail. Added
    // are the entries that the fixture and the start itself make.
    std::set<std::string> expected = kept;
    expected.insert({".pgp", "VORTALIS.INI", "VORIDREC.DTA"});
    EXPECT_EQ(test::FileNames(m_dir), expected);
    std::set<std::string> expectedPgp = keptPgp;
    expectedPgp.insert(alsoKept.begin(), alsoKept.end());
    EXPECT_EQ(test::FileNames(pgpDir), expectedPgp);
}

} // namespace
} // namespace vortalis
