/*
 * Checks the command lines that start Notepad, Write and the user's guides, and how the result of
 * the start is reported. Each test builds Settings, queues the expected line and its result with
 * expectWinExec, and then calls the launcher with a CommandBuffer. The launcher composes its line
 * from the settings, passes it to the platform and must leave the buffer empty, whether the start
 * succeeds or fails. One table varies the directories and documents, the other varies the result
 * of the start.
 */
#include "help/DocumentLaunch.h"
#include "tests/support/ScriptedPlatform.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vortalis::test {
namespace {

Settings settingsWith(const char* windowsDir, const char* docDir, bool docIsWri)
{
    Settings settings;
    settings.windowsDir = windowsDir;
    settings.docDir = docDir;
    settings.docIsWri = docIsWri;
    return settings;
}

using Launcher = std::function<void(const Settings&, CommandBuffer&, Platform&)>;

// One row of the launch table: the settings, the command to run and the exact line that must be
// started. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must differ from row to row.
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
// OpenUsersGuide takes the volume as a fourth argument. The lambda fixes it, so that the guides
// fit the same Launcher signature as RunNotepad and RunWrite.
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
    platform.expectWinExec(c.line, 33);
    // The buffer starts with a leftover command. A launcher that appended to it without clearing
    // it first would start a line beginning with PGP -kv and miss the expected one.
    CommandBuffer buffer("PGP -kv ");
    c.launch(settingsWith(c.windowsDir, c.docDir, c.docIsWri), buffer, platform);
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(platform.beeps(), 0);
    EXPECT_TRUE(buffer.empty());
}

// Each piece is quoted by itself, after the directory and the file name are joined. In
// QuoteInDocDir the piece /tmp/a"b/pgpdoc1.wri has its inner quote doubled and is then wrapped in
// quotes, while /w/write before it stays bare.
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
        LaunchCase{"QuoteInDocDir", "/w", "/tmp/a\"b", true, kGuide1, "/w/write \"/tmp/a\"\"b/pgpdoc1.wri\""},
        // Both directories at their full 56 characters: the line still fits.
        LaunchCase{"LongestDirectories", "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                   "/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", true, kGuide1,
                   "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/write "
                   "/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb/pgpdoc1.wri"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartResult {
    unsigned result;
    bool success;
};

class LaunchResults : public ::testing::TestWithParam<StartResult> {};

TEST_P(LaunchResults, BelowThirtyTwoAreFailuresReportedAfterABeep)
{
    const StartResult r = GetParam();
    ScriptedPlatform platform;
    platform.expectWinExec("/no/such/dir/notepad", r.result);
    if (!r.success) {
        // Result 8 has a text of its own. The other failures name the line that was tried and
        // point to the directory settings.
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
        // The message has no owner window, as the launcher is given none to pass on.
        EXPECT_TRUE(platform.messages()[0].owner.isNull());
    }
}

// 31 and 32 stand on the two sides of the limit: 31 is the last failure and 32 the first success.
// The large values check that a result with its high bits set still counts as a success.
INSTANTIATE_TEST_SUITE_P(WinExecResults, LaunchResults,
                         ::testing::Values(StartResult{0, false}, StartResult{2, false}, StartResult{3, false},
                                           StartResult{8, false}, StartResult{31, false}, StartResult{32, true},
                                           StartResult{33, true}, StartResult{32768, true},
                                           StartResult{65535, true}));

TEST(LaunchProgram, NamesTheWholeLaunchLineOfAGuideInItsMessage)
{
    ScriptedPlatform platform;
    // The message repeats the program and its document, not just the program, so the user can see
    // which of the two directories is wrong.
    platform.expectWinExec("/missing/write /opt/pgp/pgpdoc2.doc", 2)
        .expectMessage("Unable to run /missing/write /opt/pgp/pgpdoc2.doc.  Have you set VORTALIS directories?",
                       "Program Execution Error!", MB_ICONEXCLAMATION);
    CommandBuffer buffer;
    OpenUsersGuide(settingsWith("/missing", "/opt/pgp", false), buffer, platform, GuideVolume::Second);
    EXPECT_TRUE(buffer.empty());
}

} // namespace
} // namespace vortalis::test
