/*
 * Sends PGP command lines through the runner and checks what is left behind: the text of
 * VORTALIS.BAT, the program started, the message boxes and the directory the process ends in. A
 * scripted platform stands in for Windows, so a test queues the starts and messages it expects,
 * with their answers, before it calls run. Runner and tests share one Settings object, so one run
 * can change the display mode for the next. Write errors come from functions swapped in for the
 * real write, which have to be taken out again afterwards.
 */
#include "pgp/BatchFile.h"
#include "pgp/CopyFileBlocks.h"
#include "pgp/PgpCommandLineHelp.h"
#include "pgp/PgpRunner.h"
#include "pgp/ProgramStart.h"
#include "tests/pgp/PipelineFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "files/DosFile.h"
#include "ui/ReportFileError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace vortalis {
namespace {

using test::FileExists;
using test::ReadFile;
using test::WriteFile;

constexpr const char* kPifQuestion =
    "This VORTALIS file is necessary to run PGP.EXE in a Windows frame. VORTALIS must switch to full screen DOS "
    "display mode.";
constexpr const char* kPifQuestionCaption = "\"VORTALIS.PIF\" Not Found!";

class PgpRunnerTest : public ::testing::Test {
protected:
    PgpRunnerTest()
    {
        settings.pgpDir = root.makeDir("pgp");
        settings.programDir = root.makeDir("program");
        settings.displayModeLine = kDisplayModeWindowed;
        // A file dialog may have left the process anywhere.
        test::ChangeDir(root.makeDir("elsewhere"));
    }

    std::string pgp(const std::string& name) const { return settings.pgpDir.str() + "/" + name; }
    std::string program(const std::string& name) const { return settings.programDir.str() + "/" + name; }
    void run(const std::string& command) { runner.Run({}, command); }
    // The constructor left the process in "elsewhere", so after a first run this holds only if Run
    // changed the directory.
    void expectBackInProgramDirectory() { EXPECT_EQ(test::CurrentDir(), settings.programDir.str()); }

    // Declared first, so it is built before the constructor body changes the directory and
    // destroyed after the other members.
    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    Settings settings;
    IdSelection ids;
    FileErrorCode fileError;
    test::ScriptedPlatform platform;
    // Must stay below the four members it is built from, as members are initialised in the order
    // declared. It sees later changes to settings, which the tests rely on.
    PgpRunner runner{settings, ids, platform, fileError};
    CommandBuffer buffer;
};

TEST_F(PgpRunnerTest, HelpWritesTheFiveLinesAndStartsThemWithoutConfirmation)
{
    settings.displayModeLine = kDisplayModeFullScreen;
    // WinExec reports success with a value above 31, so 33 is a start that worked.
    platform.expectWinExec("VORTALIS.BAT", 33);
    RunPgpCommandLineHelp(buffer, runner, {});
    const std::string golden = ReadFile(test::TestDataPath("pgp/VORTALIS-help.BAT"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")), golden);
    EXPECT_EQ(buffer.view(), "PGP -h");
    EXPECT_TRUE(platform.messages().empty());
    expectBackInProgramDirectory();
}

TEST_F(PgpRunnerTest, WindowedCopiesThePifOnceAndReusesTheCopy)
{
    WriteFile(program("VORTALIS.PIF"), "Batch=VORTALIS.BAT\n");
    platform.expectWinExec("VORTALIS.PIF", 33);
    run("PGP -kv");
    EXPECT_EQ(ReadFile(pgp("VORTALIS.PIF")), "Batch=VORTALIS.BAT\n");
    EXPECT_EQ(runner.launchTarget().view(), "VORTALIS.PIF");
    expectBackInProgramDirectory();

    // Different content in the source tells a reused copy from a second one.
    WriteFile(program("VORTALIS.PIF"), "changed since");
    platform.expectWinExec("VORTALIS.PIF", 33);
    run("PGP -kv");
    EXPECT_EQ(ReadFile(pgp("VORTALIS.PIF")), "Batch=VORTALIS.BAT\n") << "copied again";
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PgpRunnerTest, NoPifAnywhereOkSwitchesToFullScreenForGood)
{
    platform.expectMessage(kPifQuestion, kPifQuestionCaption, MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK);
    platform.expectWinExec("VORTALIS.BAT", 33);
    run("PGP -kv");
    EXPECT_TRUE(platform.messages().at(0).afterBeep);
    // OK is recorded in the shared settings, so the second run asks nothing and the message count
    // stays at 1.
    EXPECT_EQ(settings.displayModeLine.view(), kDisplayModeFullScreen);
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")), BatchFileText("PGP -kv"));
    expectBackInProgramDirectory();

    platform.expectWinExec("VORTALIS.BAT", 33);
    run("PGP -kvv");
    EXPECT_EQ(platform.messages().size(), 1u);
}

TEST_F(PgpRunnerTest, NoPifAnywhereCancelWritesNothing)
{
    platform.expectMessage(kPifQuestion, kPifQuestionCaption, MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL);
    run("PGP -kv");
    // The question comes before the batch file is written, so Cancel leaves none behind.
    EXPECT_FALSE(FileExists(pgp("VORTALIS.BAT")));
    EXPECT_EQ(settings.displayModeLine.view(), kDisplayModeWindowed);
    EXPECT_TRUE(runner.launchTarget().empty());
    expectBackInProgramDirectory();
}

TEST_F(PgpRunnerTest, FullScreenRemovesTheCopyOnlyInThePgpDirectory)
{
    settings.displayModeLine = kDisplayModeFullScreen;
    WriteFile(pgp("vortalis.pif"), "stale copy");
    WriteFile(program("VORTALIS.PIF"), "supplied");
    platform.expectWinExec("VORTALIS.BAT", 33);
    run("PGP -kv");
    EXPECT_FALSE(FileExists(pgp("vortalis.pif")));
    EXPECT_EQ(ReadFile(program("VORTALIS.PIF")), "supplied");
    expectBackInProgramDirectory();
}

TEST_F(PgpRunnerTest, ZeroBytePifFailsToCopyThenTheEmptyCopyStarts)
{
    // An empty source counts as a failed copy, so the question appears as if there were no PIF,
    // yet an empty file is left in the PGP directory.
    WriteFile(program("VORTALIS.PIF"), "");
    platform.expectMessage(kPifQuestion, kPifQuestionCaption, MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK);
    platform.expectWinExec("VORTALIS.BAT", 33);
    run("PGP -kv");
    ASSERT_TRUE(FileExists(pgp("VORTALIS.PIF")));
    EXPECT_EQ(ReadFile(pgp("VORTALIS.PIF")), "");

    // OK had switched to full screen, and a run that begins in that mode deletes the copy. Back in
    // windowed mode, the run finds the empty file and starts it without asking.
    settings.displayModeLine = kDisplayModeWindowed;  // the user chose the window again
    platform.expectWinExec("VORTALIS.PIF", 33);
    run("PGP -kv");
    EXPECT_EQ(platform.messages().size(), 1u);
}

TEST_F(PgpRunnerTest, UnknownDisplayModeStartsNothingNamedAndSaysSo)
{
    settings.displayModeLine = "displaymode=tv";
    // No mode is recognised and no earlier run has chosen a target, so the name is empty. The
    // answer 2 is not above 31 and counts as a failure.
    platform.expectWinExec("", 2);
    platform.expectMessage("Unable to run PGP -kv.  Have you set VORTALIS directories?", "Program Execution Error!",
                           MB_ICONEXCLAMATION);
    run("PGP -kv");
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")), BatchFileText("PGP -kv"));
    expectBackInProgramDirectory();

    // After a run that chose, the target stays what it was.
    settings.displayModeLine = kDisplayModeFullScreen;
    platform.expectWinExec("VORTALIS.BAT", 33);
    run("PGP -kv");
    settings.displayModeLine = "displaymode=tv";
    platform.expectWinExec("VORTALIS.BAT", 33);
    run("PGP -kvv");
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")), BatchFileText("PGP -kvv"));
}

TEST_F(PgpRunnerTest, FailedStartMessages)
{
    settings.displayModeLine = kDisplayModeFullScreen;
    // 8 brings the memory message; the 11 further down brings the general one, which names the
    // command.
    platform.expectWinExec("VORTALIS.BAT", 8);
    platform.expectMessage("Not Enough Memory to Run PGP!", "Program Execution Error!", MB_ICONEXCLAMATION);
    run("PGP -kv");
    EXPECT_TRUE(platform.messages().back().afterBeep);
    expectBackInProgramDirectory();

    // The message names the line as handed in, the batch file holds it abbreviated.
    ids.targetUserId = std::string(41, 'T');
    // 9 characters up to the opening quote, 41 T, 3 for quote, blank and slash, and 97 p make 150.
    // In the batch file only the ID is cut, from 41 to 26, which leaves 135.
    const std::string command = "PGP -kx \"" + std::string(41, 'T') + "\" /" + std::string(97, 'p');
    ASSERT_EQ(command.size(), 150u);
    platform.expectWinExec("VORTALIS.BAT", 11);
    platform.expectMessage("Unable to run " + command + ".  Have you set VORTALIS directories?",
                           "Program Execution Error!", MB_ICONEXCLAMATION);
    run(command);
    EXPECT_TRUE(platform.messages().back().afterBeep);
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")),
              BatchFileText("PGP -kx \"" + std::string(26, 'T') + "\" /" + std::string(97, 'p')));
    expectBackInProgramDirectory();
}

TEST_F(PgpRunnerTest, MissingPgpDirectoryEndsTheRunAtOnce)
{
    settings.pgpDir = root.file("no-such-dir");
    // Unlike a cancelled question or a failed start, a missing PGP directory leaves the process
    // where it was, not in the program directory.
    const std::string before = test::CurrentDir();
    platform.expectMessage(FileErrorMessage(kDosPathNotFound, settings.pgpDir.view()).str(), "System Error!",
                           MB_ICONEXCLAMATION);
    run("PGP -kv");
    EXPECT_FALSE(FileExists(settings.pgpDir.str()));
    EXPECT_EQ(test::CurrentDir(), before);
    EXPECT_TRUE(platform.launched().empty());
}

long failingWrite(int, const void*, unsigned long)
{
    errno = ENOSPC;
    return -1;
}

// The old batch file would run the previous command again.
TEST_F(PgpRunnerTest, UnwrittenBatchFileIsReportedAndNothingStarts)
{
    settings.displayModeLine = kDisplayModeFullScreen;
    WriteFile(pgp("VORTALIS.BAT"), BatchFileText("PGP -kr \"Jane\""));
    const std::string path = JoinPath(settings.pgpDir.view(), "VORTALIS.BAT");
    platform.expectMessage(FileErrorMessage(kDosWriteError, path).str(), "System Error!", MB_ICONEXCLAMATION);
    // Put in place after the old batch file is written and taken out right after the run, because
    // it is not tied to this fixture and would reach later tests.
    SafeSave::setWriteFunctionForTesting(failingWrite);
    run("PGP -kv");
    SafeSave::setWriteFunctionForTesting(nullptr);
    EXPECT_TRUE(platform.launched().empty());
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")), BatchFileText("PGP -kr \"Jane\""));
    // A failed save may leave no temporary file beside the old batch file.
    EXPECT_EQ(test::FileNames(settings.pgpDir.str()), (std::set<std::string>{"VORTALIS.BAT"}));
    // The error has been shown, so it must not stay pending and be reported a second time.
    EXPECT_FALSE(fileError.pending());
    expectBackInProgramDirectory();
}

TEST_F(PgpRunnerTest, LineBreaksNeverAddBatchLines)
{
    settings.displayModeLine = kDisplayModeFullScreen;
    WriteFile(pgp("VORTALIS.BAT"), "old");
    platform.expectMessage("The piece \"-kv^M^Jdel\" holds a carriage return, which VORTALIS.BAT cannot carry, so "
                           "the line was not run.",
                           kCommandNotRunCaption, MB_ICONEXCLAMATION);
    // Line breaks do not part words, so "-kv\r\ndel" is one piece, and the carriage return is the
    // first character in it that cannot be carried. The message names this piece alone.
    run("PGP -kv\r\ndel *.*\nformat c:\r");
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")), "old");
    // Without this check a run that did nothing at all would pass, as the old batch file would be
    // untouched then too.
    EXPECT_TRUE(platform.allAnswered());
    expectBackInProgramDirectory();
}

// The working line is the first 255 characters: a command whose cut there
// would lose a word is not run, and the user is told why.
TEST_F(PgpRunnerTest, ALineWhoseWordsWouldChangeIsNotRun)
{
    settings.displayModeLine = kDisplayModeFullScreen;
    WriteFile(pgp("VORTALIS.BAT"), "old");
    platform.expectMessage("Shortening this line would have changed what it runs, so it was not run.  Shorten it in "
                           "the confirmation dialog instead.",
                           kCommandNotRunCaption, MB_ICONEXCLAMATION);
    // 9 + 250 + 7 makes 266 characters. A cut at 255 falls after 246 of the r's and would drop "|
    // more" altogether.
    run("PGP -kv /" + std::string(250, 'r') + " | more");
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_EQ(ReadFile(pgp("VORTALIS.BAT")), "old");
    expectBackInProgramDirectory();
}

TEST_F(PgpRunnerTest, UnreachableProgramDirectoryIsReported)
{
    settings.displayModeLine = kDisplayModeFullScreen;
    // Only the return to this directory fails, after the batch file was started, hence one
    // successful start and then a message.
    settings.programDir = root.file("gone");
    platform.expectWinExec("VORTALIS.BAT", 33);
    platform.expectMessage(FileErrorMessage(kDosPathNotFound, settings.programDir.view()).str(), "System Error!",
                           MB_ICONEXCLAMATION);
    run("PGP -kv");
    EXPECT_FALSE(fileError.pending());
}

// Attempts of the copy, by what the writes do.
int g_writeCalls = 0;
int g_failingAttempts = 0;
// Fails the first g_failingAttempts calls, then writes normally. A failed write ends its attempt,
// so each failing call uses up one attempt.
long writeFailingFirstAttempts(int fd, const void* data, unsigned long size)
{
    if (++g_writeCalls <= g_failingAttempts) {
        errno = EIO;
        return -1;
    }
    return ::write(fd, data, size);
}
// The first call writes only 4 bytes and the next one fails, so the copy ends up partly filled,
// not empty.
long writeFourBytesThenFail(int fd, const void* data, unsigned long size)
{
    if (++g_writeCalls > 1) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, std::min(size, 4ul));
}

TEST(CopyFileBlocks, ThreeAttemptsWhileTheCopyComesOutEmpty)
{
    struct Case {
        const char* what;
        std::string source;
        SafeSave::WriteFunction writer;
        int failingAttempts;
        bool copied;
        std::optional<std::string> destination;  // none: no file left
        int writeCalls;
    };
    const std::string big(1300, 'b');  // three blocks: 512, 512, 276
    // A failed write is tried again only while the copy is still empty, with three attempts in
    // all. Two failing attempts take 2 calls, and the third takes 3 for its blocks. A copy that
    // holds "bbbb" is given up at the second call and stays. Two rows fail without any content but
    // differ in what remains: the empty source leaves an empty file, the failed writes leave none.
    const std::vector<Case> cases = {
        {"copies in blocks", big, nullptr, 0, true, big, 0},
        {"empty source fails and leaves an empty copy", "", nullptr, 0, false, "", 0},
        {"third attempt succeeds", big, writeFailingFirstAttempts, 2, true, big, 2 + 3},
        {"three empty attempts fail and leave nothing", big, writeFailingFirstAttempts, 99, false, std::nullopt, 3},
        {"a partial copy fails at once", big, writeFourBytesThenFail, 0, false, "bbbb", 2},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        WriteFile(dir.file("from"), c.source);
        FileErrorCode fileError;
        g_writeCalls = 0;
        g_failingAttempts = c.failingAttempts;
        SafeSave::setWriteFunctionForTesting(c.writer);
        const bool copied = CopyFileBlocks(dir.file("from"), dir.file("to"), fileError);
        SafeSave::setWriteFunctionForTesting(nullptr);
        EXPECT_EQ(copied, c.copied) << c.what;
        // Not pending even when the copy failed: the caller learns of it from the result alone.
        EXPECT_FALSE(fileError.pending()) << c.what;
        EXPECT_EQ(FileExists(dir.file("to")), c.destination.has_value()) << c.what;
        if (c.destination) {
            EXPECT_EQ(ReadFile(dir.file("to")), *c.destination) << c.what;
        }
        // The normal write does not count its calls, so there is nothing to compare without a
        // writer.
        if (c.writer) {
            EXPECT_EQ(g_writeCalls, c.writeCalls) << c.what;
        }
    }
}

TEST(CopyFileBlocks, MissingSourceFails)
{
    test::TempDir dir;
    FileErrorCode fileError;
    EXPECT_FALSE(CopyFileBlocks(dir.file("none"), dir.file("to"), fileError));
    EXPECT_FALSE(fileError.pending());
}

} // namespace
} // namespace vortalis

namespace vortalis {
namespace {

// The PIF the home ships, through the real program start and batch runner.
TEST_F(PgpRunnerTest, HelpThroughTheShippedPifRunsTheBatchFile)
{
    WriteFile(program("VORTALIS.PIF"), ReadFile(test::SourceDir() + "/resources/home/VORTALIS.PIF"));
    test::InstallFakePgp(settings.pgpDir.str());
    ProgramStartEnvironment environment = ProgramStartEnvironment::fromProcess();
    environment.terminal = "none";
    // Replaces the scripted answers with the real program start. environment is captured by
    // reference and has to live until the run is over.
    platform.setWinExec([&](std::string_view line, int) { return StartProgram(line, environment); });
    RunPgpCommandLineHelp(buffer, runner, {});
    EXPECT_EQ(ReadFile(pgp("VORTALIS.PIF")), ReadFile(program("VORTALIS.PIF")));
    EXPECT_EQ(platform.launched(), std::vector<std::string>{"VORTALIS.PIF"});
    // The batch file may still be running when the start returns, so its log is read only once it
    // has ended.
    ASSERT_TRUE(test::WaitForBatchEnd(pgp("VORTALIS.LOG")));
    // "1 arguments" and [-h] show that the option came through the PIF and the batch file as a
    // single word.
    EXPECT_EQ(ReadFile(pgp("VORTALIS.LOG")),
              "* * *\nstand-in pgp, 1 arguments\n[-h]\n* * *\nPress any key to continue . . .\n");
    EXPECT_TRUE(platform.messages().empty());
    expectBackInProgramDirectory();
}

} // namespace
} // namespace vortalis
