/*
 * Checks which program line the Notepad, Write and user's guide commands start, and what the user
 * is told when the start fails. Most tests run on a ScriptedPlatform, which expects a given line
 * and answers with a chosen result, while tables of parameters vary the directories, the guide's
 * file type and the result. The RealLaunch tests pass the line on to StartProgram instead; where
 * the start should succeed, a small shell script stands in for the editor and the test waits for
 * the note it writes. Expectations must be set before the launch call, because the platform
 * answers during it.
 */
#include "app/DocumentLaunch.h"
#include "pgp/CommandWords.h"
#include "pgp/ProgramStart.h"
#include "tests/support/DesktopHelperTools.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vortalis::test {
namespace {

// Fills just the three fields that the launch commands are tested with; the others keep the
// defaults of Settings.
Settings settingsWith(const char* windowsDir, const char* docDir, bool docIsWri)
{
    Settings settings;
    settings.windowsDir = windowsDir;
    settings.docDir = docDir;
    settings.docIsWri = docIsWri;
    return settings;
}

using Launcher = std::function<void(const Settings&, CommandBuffer&, Platform&)>;

// One launch on a fresh platform: the three settings, the command to call and the exact line that
// must reach the program start.
struct LaunchCase {
    const char* name;
    const char* windowsDir;
    const char* docDir;
    bool docIsWri;
    Launcher launch;
    const char* line;
};

const Launcher kNotepad = RunNotepad;
const Launcher kWrite = RunWrite;
// OpenUsersGuide takes a volume as a fourth argument. Fixing it in a lambda gives both guides the
// same Launcher signature as RunNotepad and RunWrite.
const Launcher kGuide1 = [](const Settings& s, CommandBuffer& b, Platform& p) {
    OpenUsersGuide(s, b, p, GuideVolume::First);
};
const Launcher kGuide2 = [](const Settings& s, CommandBuffer& b, Platform& p) {
    OpenUsersGuide(s, b, p, GuideVolume::Second);
};

class LaunchLines : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchLines, StartTheirLineAndLeaveTheBufferEmpty)
{
    const LaunchCase& c = GetParam();
    ScriptedPlatform platform;
    // 33 counts as a successful start, so neither a beep nor a message may follow.
    platform.expectWinExec(c.line, 33);
    // The buffer starts with leftover text. An empty buffer afterwards then proves that the launch
    // cleared it, and the exact line expected above proves that the leftover did not get into the
    // command.
    CommandBuffer buffer("PGP -kv ");
    c.launch(settingsWith(c.windowsDir, c.docDir, c.docIsWri), buffer, platform);
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(platform.beeps(), 0);
    EXPECT_TRUE(buffer.empty());
}

// The volume picks the digit and docIsWri the extension: Second with false gives pgpdoc2.doc. A
// word that needs quoting is quoted whole, and a double quote inside it gets a backslash, so the
// folder /tmp/a"b gives "/tmp/a\"b/pgpdoc1.wri".
INSTANTIATE_TEST_SUITE_P(
    MenuCommands, LaunchLines,
    ::testing::Values(
        LaunchCase{"Notepad", "/opt/win", "/opt/pgp/doc", true, kNotepad, "/opt/win/notepad"},
        LaunchCase{"Write", "/opt/win", "/opt/pgp/doc", true, kWrite, "/opt/win/write"},
        LaunchCase{"GuideOneWri", "/opt/win", "/opt/pgp/doc", true, kGuide1, "/opt/win/write /opt/pgp/doc/pgpdoc1.wri"},
        LaunchCase{"GuideTwoWri", "/opt/win", "/opt/pgp/doc", true, kGuide2, "/opt/win/write /opt/pgp/doc/pgpdoc2.wri"},
        LaunchCase{"GuideOneDoc", "/opt/win", "/opt/pgp/doc", false, kGuide1, "/opt/win/write /opt/pgp/doc/pgpdoc1.doc"},
        LaunchCase{"GuideTwoDoc", "/opt/win", "/opt/pgp/doc", false, kGuide2, "/opt/win/write /opt/pgp/doc/pgpdoc2.doc"},
        // A directory that ends with the separator gets no second one.
        LaunchCase{"RootDirectories", "/", "/", false, kGuide1, "/write /pgpdoc1.doc"},
        LaunchCase{"TrailingSeparator", "/opt/win/", "/opt/pgp/", true, kGuide2, "/opt/win/write /opt/pgp/pgpdoc2.wri"},
        // Pieces holding a blank or a double quote stay one word for the program start.
        LaunchCase{"BlankInWindowsDir", "/home/jo/My Win", "/d", true, kNotepad, "\"/home/jo/My Win/notepad\""},
        LaunchCase{"BlankInDocDir", "/w", "/home/jo/PGP Docs", false, kGuide1,
                   "/w/write \"/home/jo/PGP Docs/pgpdoc1.doc\""},
        LaunchCase{"QuoteInDocDir", "/w", "/tmp/a\"b", true, kGuide1, "/w/write \"/tmp/a\\\"b/pgpdoc1.wri\""},
        // Both directories at their full 56 characters: the line still fits.
        LaunchCase{"LongestDirectories", "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                   "/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", true, kGuide1,
                   "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/write "
                   "/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb/pgpdoc1.wri"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value returned by the program start and whether the launch code must take it as success.
struct StartResult {
    unsigned result;
    bool success;
};

class LaunchResults : public ::testing::TestWithParam<StartResult> {};

// A failure must give exactly one beep and then one message without an owner window; a success
// must give neither. The buffer ends up empty in both cases.
TEST_P(LaunchResults, BelowThirtyTwoAreFailuresReportedAfterABeep)
{
    const StartResult r = GetParam();
    ScriptedPlatform platform;
    platform.expectWinExec("/no/such/dir/notepad", r.result);
    // Result 8 has a text of its own, without the line. The other failures in the table share the
    // text that names the line and asks about the directories.
    if (!r.success) {
        const std::string text = r.result == 8
                                     ? "Not Enough Memory to Run Program!"
                                     : "Unable to run /no/such/dir/notepad.  Have you set VORTALIS directories?";
        platform.expectMessage(text, "Program Execution Error!", MB_ICONEXCLAMATION);
    }
    CommandBuffer buffer;
    RunNotepad(settingsWith("/no/such/dir", "/d", true), buffer, platform);
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(platform.beeps(), r.success ? 0 : 1);
    if (!r.success) {
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_TRUE(platform.messages()[0].afterBeep);
        EXPECT_TRUE(platform.messages()[0].owner.isNull());
    }
}

// 31 is the last failure and 32 the first success. 32768 and 65535 have the top bit of a 16-bit
// word set, so they would fail here if the result were ever compared as a signed 16-bit number,
// where 65535 is -1.
INSTANTIATE_TEST_SUITE_P(WinExecResults, LaunchResults,
                         ::testing::Values(StartResult{0, false}, StartResult{2, false}, StartResult{3, false},
                                           StartResult{8, false}, StartResult{31, false}, StartResult{32, true},
                                           StartResult{33, true}, StartResult{32768, true},
                                           StartResult{65535, true}));

// Result 2 leads to the general text. The line it quotes includes the document as well as the
// program, so the user can see which of the two directories is wrong.
TEST(LaunchProgram, NamesTheWholeLaunchLineOfAGuideInItsMessage)
{
    ScriptedPlatform platform;
    platform.expectWinExec("/missing/write /opt/pgp/pgpdoc2.doc", 2)
        .expectMessage("Unable to run /missing/write /opt/pgp/pgpdoc2.doc.  Have you set VORTALIS directories?",
                       "Program Execution Error!", MB_ICONEXCLAMATION);
    CommandBuffer buffer;
    OpenUsersGuide(settingsWith("/missing", "/opt/pgp", false), buffer, platform, GuideVolume::Second);
    EXPECT_TRUE(buffer.empty());
}

TEST(LaunchLines, AGuideOpensUnderTheNameItHas)
{
    struct Case {
        const char* file;
        bool docIsWri;
        GuideVolume volume;
        const char* named;
    };
    const Case cases[] = {
        {"PGPDOC1.DOC", false, GuideVolume::First, "PGPDOC1.DOC"},
        {"PgpDoc2.Doc", false, GuideVolume::Second, "PgpDoc2.Doc"},
        {"PGPDOC1.WRI", true, GuideVolume::First, "PGPDOC1.WRI"},
        {"pgpdoc2.doc", false, GuideVolume::Second, "pgpdoc2.doc"},
        {"PGPDOC1.DOC", true, GuideVolume::First, "pgpdoc1.wri"},  // not there: the name as built
    };
    for (const Case& c : cases) {
        TempDir folder;
        WriteFile(folder.file(c.file), "The guide.\r\n");
        ScriptedPlatform platform;
        // The line is expected without quotes, which holds as long as the path of the temporary
        // folder contains no blank or double quote.
        platform.expectWinExec("/w/write " + folder.file(c.named), 33);
        CommandBuffer buffer;
        OpenUsersGuide(settingsWith("/w", folder.path().c_str(), c.docIsWri), buffer, platform, c.volume);
        EXPECT_TRUE(platform.allAnswered()) << c.file;
        EXPECT_TRUE(platform.messages().empty()) << c.file;
    }
}

struct AwkwardFolders {
    const char* windowsDir;
    const char* docDir;
};

class AwkwardLaunchLines : public ::testing::TestWithParam<AwkwardFolders> {};

// Tests the quoting through its inverse: SplitArguments must turn the started line back into
// exactly two words, the program and the document. The quoted form itself is not spelled out, so
// the quoting may change as long as both sides still agree.
TEST_P(AwkwardLaunchLines, SplitBackIntoTheProgramAndTheDocument)
{
    const AwkwardFolders f = GetParam();
    ScriptedPlatform platform;
    std::string started;
    // A function takes the place of a fixed expectation, because the line is to be captured for
    // splitting and not compared with a known text.
    platform.setWinExec([&](std::string_view line, int show) {
        started = std::string(line);
        EXPECT_EQ(show, SW_SHOWNORMAL);
        return 33u;
    });
    CommandBuffer buffer;
    OpenUsersGuide(settingsWith(f.windowsDir, f.docDir, true), buffer, platform, GuideVolume::First);
    const std::vector<std::string> expected = {std::string(f.windowsDir) + "/write",
                                               std::string(f.docDir) + "/pgpdoc1.wri"};
    EXPECT_EQ(SplitArguments(started), expected) << started;
}

// Covers blanks, double quotes, a backslash right before a quote, a folder that ends in a
// backslash, a tab, and the shell's pipe and redirection signs. None of them may split a word or
// disappear.
INSTANTIATE_TEST_SUITE_P(Paths, AwkwardLaunchLines,
                         ::testing::Values(AwkwardFolders{"/home/jo/My Windows", "/home/jo/PGP Docs"},
                                           AwkwardFolders{"/tmp/say \"hi\"", "/tmp/a\"b"},
                                           AwkwardFolders{"/tmp/back\\\"slash", "/tmp/ends in\\"},
                                           AwkwardFolders{"/tmp/tab\there", "/tmp/pipe|dir >x"}));

// Real folders, the real program start and the installed helpers.
bool waitForFile(const std::string& path)
{
    // The editor runs as a process of its own, so its note may appear some time after the launch
    // call has returned. An empty file does not count as arrived.
    return WaitFor([&] { return std::filesystem::exists(path) && !ReadFile(path).empty(); });
}

// An editor that notes what it was asked to open, the note appearing whole.
std::string standInEditor(const TempDir& folder)
{
    const std::string editor = folder.path() + "/editor";
    const std::string opened = folder.path() + "/opened";
    // The script writes to a second name and then renames it, so a waiting test cannot read half a
    // note. The word "started" comes first, which keeps the note from being empty when no document
    // is passed. Each argument gets its own line, so a path with blanks shows up as one argument.
    // The script sets its own PATH because it needs mv even when a test has replaced the PATH of
    // the process.
    std::ofstream(editor) << "#!/bin/sh\nPATH=/usr/bin:/bin\n{ echo started; for a in \"$@\"; do echo \"$a\"; done; } >'" << opened
                          << ".new'\nmv '" << opened << ".new' '" << opened << "'\n";
    ::chmod(editor.c_str(), 0755);
    return editor;
}

// The environment is taken at each start and not when the function is installed, so variables that
// a test sets before launching take effect. The show argument is ignored.
unsigned startForReal(std::string_view line, int)
{
    return StartProgram(line, ProgramStartEnvironment::fromProcess());
}

TEST(RealLaunch, NotepadFromTheHelperFolderOpensTheEditor)
{
    TempDir folder;
    // Must be set before the launch, since the start picks up the process environment at that
    // moment.
    ScopedVariable editor("VORTALIS_EDITOR", standInEditor(folder));
    ScriptedPlatform platform;
    platform.setWinExec(startForReal);
    CommandBuffer buffer;
    RunNotepad(settingsWith(HelperDir().c_str(), "/d", true), buffer, platform);
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(buffer.empty());
    ASSERT_TRUE(waitForFile(folder.path() + "/opened"));
    // Notepad is started without a document, so the note holds its first line and no arguments.
    EXPECT_EQ(ReadFile(folder.path() + "/opened"), "started\n");
}

TEST(RealLaunch, GuideVolumeOneOpensTheDocumentItsLineNames)
{
    TempDir folder;
    // The blank in the folder name takes the quoting through the real program start: if the path
    // were split, the note would show two lines for it.
    const std::string docDir = folder.path() + "/PGP Docs";
    std::filesystem::create_directories(docDir);
    std::ofstream(docDir + "/pgpdoc1.doc") << "PGP User's Guide, Volume I\r\n";
    ScopedVariable editor("VORTALIS_EDITOR", standInEditor(folder));
    // PATH is pointed at a folder made for this test, so that a document viewer installed on the
    // machine is not found through it and cannot change the result.
    ScopedVariable path("PATH", MakeBareToolFolder(folder.file("tools")));
    ScriptedPlatform platform;
    platform.setWinExec(startForReal);
    CommandBuffer buffer;
    OpenUsersGuide(settingsWith(HelperDir().c_str(), docDir.c_str(), false), buffer, platform, GuideVolume::First);
    EXPECT_TRUE(platform.messages().empty());
    ASSERT_TRUE(waitForFile(folder.path() + "/opened"));
    // No desktop program for it: the plain-text guide opens in the text editor.
    EXPECT_EQ(ReadFile(folder.path() + "/opened"), "started\n" + docDir + "/pgpdoc1.doc\n");
}

// The real start fails here because the folder was never created. The folder name has blanks, so
// the message shows the program in quotes, just as it stood in the launch line.
TEST(RealLaunch, AMissingWindowsFolderIsReportedWithTheWholeLine)
{
    TempDir folder;
    const std::string windowsDir = folder.path() + "/no such folder";
    ScriptedPlatform platform;
    platform.setWinExec(startForReal);
    platform.expectMessage("Unable to run \"" + windowsDir + "/notepad\".  Have you set VORTALIS directories?",
                           "Program Execution Error!", MB_ICONEXCLAMATION);
    CommandBuffer buffer;
    RunNotepad(settingsWith(windowsDir.c_str(), "/d", true), buffer, platform);
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_TRUE(buffer.empty());
}

} // namespace
} // namespace vortalis::test
