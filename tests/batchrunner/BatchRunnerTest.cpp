#include "batchrunner/BatchRunner.h"
#include "tests/pgp/PipelineFixture.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vortalis {
namespace {

using test::ReadFile;
using test::WriteFile;

constexpr const char* kPause = "Press any key to continue . . .\n";

class BatchRunnerTest : public ::testing::Test {
protected:
    BatchRunnerTest() : dir(root.makeDir("pgp")) { test::InstallFakePgp(dir); }

    // Runs the lines as VORTALIS.BAT in the PGP directory.
    std::string run(const std::string& lines, const std::string& input = "")
    {
        // Each run overwrites the batch file, but other files in the directory stay, so one case
        // can build on what an earlier one wrote.
        WriteFile(dir + "/VORTALIS.BAT", lines);
        return test::RunBatchRunner(dir, dir + "/VORTALIS.BAT", input);
    }

    test::TempDir root;
    // Declared after root, because the constructor makes this folder inside it.
    std::string dir;
};

TEST_F(BatchRunnerTest, EchoAndPause)
{
    struct Case {
        const char* what;
        std::string lines;
        std::string input;
        std::string output;
    };
    // A bare echo reports the state, "echo." prints an empty line, and remarks and labels print
    // nothing. In "pause takes one key" the x goes to pause and cat gets "yz": a runner that read
    // ahead would take these from the programs it starts.
    const std::vector<Case> cases = {
        {"marker lines", "@echo off\r\necho * * *\r\necho * * *\r\n", "", "* * *\n* * *\n"},
        {"nothing expands", "@echo off\r\necho $(id) `id` %PATH% ; & | > x\r\n", "", "$(id) `id` %PATH% ; & | > x\n"},
        {"echo state and empty echo", "@echo off\r\necho\r\necho.\r\nrem a remark\r\n:label\r\n", "", "ECHO is off\n\n"},
        {"echo on shows the prompt", "echo hi\r\n", "", dir + ">echo hi\nhi\n"},
        {"pause at end of input goes on", "@echo off\r\npause\r\necho after\r\n", "", std::string(kPause) + "after\n"},
        {"pause takes one key", "@echo off\r\npause\r\ncat\r\n", "xyz", std::string(kPause) + "yz"},
        {"lines end at a line feed too, character 26 ends the file", "@echo off\necho one\necho two\x1a\r\necho three\r\n",
         "", "one\ntwo\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.lines, c.input), c.output) << c.what;
}

TEST_F(BatchRunnerTest, CommandsPipesAndRedirections)
{
    // Out of order on purpose, so that the output shows that sort really read it.
    WriteFile(dir + "/in.txt", "b\na\n");
    struct Case {
        const char* what;
        std::string line;
        std::string output;
        std::string file;        // checked when not empty
        std::string fileContent;
    };
    // The order of the cases counts: "append" expects the line that "output to a file" left in
    // out.txt. With a missing program in a pipe the error is the whole output, so the pgp before
    // it must not have started either.
    const std::vector<Case> cases = {
        {"PGP is pgp in the current directory", "PGP -kv", "stand-in pgp, 1 arguments\n[-kv]\n", "", ""},
        {"pipe into more", "PGP -kv \"Jane Roe\" | more", "stand-in pgp, 2 arguments\n[-kv]\n[Jane Roe]\n", "", ""},
        {"output to a file", "PGP -kx >out.txt", "", "out.txt", "stand-in pgp, 1 arguments\n[-kx]\n"},
        {"append", "PGP -kc >> out.txt", "", "out.txt",
         "stand-in pgp, 1 arguments\n[-kx]\nstand-in pgp, 1 arguments\n[-kc]\n"},
        {"input from a file", "sort < in.txt", "a\nb\n", "", ""},
        {"pipe and output", "PGP z y | sort > sorted.txt", "", "sorted.txt",
         "[y]\n[z]\nstand-in pgp, 2 arguments\n"},
        {"operators inside quotes are text", "PGP \"a | b > c\"", "stand-in pgp, 1 arguments\n[a | b > c]\n", "", ""},
        {"missing program", "nosuchprogram -x", "Bad command or file name\n", "", ""},
        {"missing program in a pipe runs nothing", "PGP -kv | nosuchprogram", "Bad command or file name\n", "", ""},
        {"missing input file", "sort < none.txt", "File not found\n", "", ""},
        {"redirection without a file", "PGP -kv >", "Syntax error\n", "", ""},
        {"pipe without a program", "| more", "Syntax error\n", "", ""},
    };
    for (const Case& c : cases) {
        // Turning echo off first keeps the prompt and the command itself out of the output.
        EXPECT_EQ(run("@echo off\r\n" + c.line + "\r\n"), c.output) << c.what;
        if (!c.file.empty()) {
            EXPECT_EQ(ReadFile(dir + "/" + c.file), c.fileContent) << c.what;
        }
    }
    // A command that is not found does not end the batch file.
    EXPECT_EQ(run("@echo off\r\nnosuchprogram\r\necho goes on\r\n"), "Bad command or file name\ngoes on\n");
}

TEST_F(BatchRunnerTest, CurrentDirectoryBeforePath)
{
    // The pgp here must lose to the one in the current directory, while "other" exists only here.
    // OTHER.EXE has to find it, so case and the .EXE ending do not count.
    const std::string pathDir = root.makeDir("path");
    WriteFile(pathDir + "/pgp", "#!/bin/sh\necho pgp from PATH\n", 0755);
    WriteFile(pathDir + "/other", "#!/bin/sh\necho other from PATH\n", 0755);
    // The lambda limits the changed PATH to this one run. The old value stays behind the new
    // folder, so the system's programs can still be found.
    const std::string output = [&] {
        const test::ScopedVariable path("PATH", pathDir + ":" + std::getenv("PATH"));
        return run("@echo off\r\nPGP -h\r\nOTHER.EXE\r\n");
    }();
    EXPECT_EQ(output, "stand-in pgp, 1 arguments\n[-h]\nother from PATH\n");
}

// The project's real pgp, in a GnuPG home of its own; only the command lines
// it refuses before GnuPG runs are used. pgp's own messages come first.
TEST_F(BatchRunnerTest, AFailingPgpSaysHowItEndedBeforeThePause)
{
    const std::string real = root.makeDir("real");
    ASSERT_EQ(::symlink((test::BinDir() + "/pgp").c_str(), (real + "/pgp").c_str()), 0);
    const std::string home = root.makeDir("gnupg");
    // Keeps pgp away from the keyring of whoever runs the tests.
    const test::ScopedVariable gnupgHome("GNUPGHOME", home);
    struct Case {
        const char* what;
        std::string line;
        std::string ended;  // the line before the closing marker, empty on success
    };
    // In the pipe sort ends well, yet the report has to give pgp's code 2. The program "false"
    // fails too but gets no report, as it is not PGP.
    const std::vector<Case> cases = {
        {"a line pgp does not understand", "PGP -q",
         "PGP ended with exit code 2: PGP did not understand the command line, or an operand is missing\n"},
        {"a missing file", "PGP -e missing.txt \"Jane Roe\"",
         "PGP ended with exit code 1: a file or key was not found, a key was refused or a file was not written\n"},
        {"in a pipe, PGP's own code counts", "pgp.exe -q | sort",
         "PGP ended with exit code 2: PGP did not understand the command line, or an operand is missing\n"},
        {"success says nothing more", "PGP -h > help.txt", ""},
        {"another program's failure is not PGP's", "false", ""},
    };
    for (const Case& c : cases) {
        WriteFile(real + "/VORTALIS.BAT", "@echo off\r\necho * * *\r\n" + c.line + "\r\necho * * *\r\npause\r\n");
        const std::string output = test::RunBatchRunner(real, real + "/VORTALIS.BAT", "");
        // The report must stand directly before the closing marker; the pause follows and goes on
        // at once because the input is empty.
        const std::string end = c.ended + "* * *\n" + kPause;
        // Stops here on short output, as the unsigned subtraction below would wrap around and
        // substr would throw.
        ASSERT_GE(output.size(), end.size()) << c.what;
        EXPECT_EQ(output.substr(output.size() - end.size()), end) << c.what;
        // find gives the first place, so a report that also came earlier in the output fails; on
        // success there must be none at all.
        EXPECT_EQ(output.find("PGP ended"), c.ended.empty() ? std::string::npos : output.size() - end.size())
            << c.what << "\n" << output;
    }
}

TEST_F(BatchRunnerTest, MissingBatchFile)
{
    EXPECT_EQ(test::RunBatchRunner(dir, dir + "/NONE.BAT", ""), "Batch file missing\n");
}

// A batch file named as a command takes over, as DOS chained batch files:
// the rest of the first never runs, and the echo state carries on.
TEST_F(BatchRunnerTest, ABatchFileNamedAsACommandReplacesTheRunningOne)
{
    // Has no "@echo off" of its own: output without prompts shows that the state came from the
    // first file.
    WriteFile(dir + "/NEXT.BAT", "echo in next\r\nPGP -kv\r\n");
    EXPECT_EQ(run("@echo off\r\necho first\r\nnext\r\necho never\r\n"),
              "first\nin next\nstand-in pgp, 1 arguments\n[-kv]\n");
    // The pipe and the redirection after a batch file's name have no effect: the text still
    // arrives as normal output.
    EXPECT_EQ(run("@echo off\r\nNEXT.BAT | sort > out.txt\r\necho never\r\n"),
              "in next\nstand-in pgp, 1 arguments\n[-kv]\n");
    EXPECT_EQ(run("@echo off\r\nGONE.BAT\r\n"), "Bad command or file name\n");
}

// The runner processes working in `directory`.
std::vector<pid_t> runnersIn(const std::string& directory)
{
    std::vector<pid_t> runners;
    const std::string runner = test::BinDir() + "/vortalis-batch";
    // Each process has a folder in /proc named by its pid; names with anything but digits are
    // something else.
    for (const std::string& name : test::FileNames("/proc")) {
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // readlink does not end its text with a zero. The zeroed arrays and the size less one make
        // sure that there is one.
        char exe[4096] = {};
        char cwd[4096] = {};
        const std::string base = "/proc/" + name;
        // readlink fails for a process that has just ended or may not be looked at, and that one
        // is skipped. Comparing the directory too leaves out runners of other tests.
        if (::readlink((base + "/exe").c_str(), exe, sizeof exe - 1) > 0 &&
            ::readlink((base + "/cwd").c_str(), cwd, sizeof cwd - 1) > 0 && runner == exe && directory == cwd)
            runners.push_back(std::stoi(name));
    }
    return runners;
}

// VORTALIS.BAT that names itself loops in one runner, as in DOS, where it
// once started a nested runner per round until memory ran out.
TEST_F(BatchRunnerTest, ABatchFileNamingItselfNeverRunsASecondRunner)
{
    // This loop has no end, so the test has to kill the runner itself.
    WriteFile(dir + "/VORTALIS.BAT", "@echo off\r\nVORTALIS\r\n");
    const std::string runner = test::BinDir() + "/vortalis-batch";
    const pid_t child = ::fork();
    // The child leaves only through exec or _exit, so the copy of the test program never runs on
    // into other tests or exit handlers.
    if (child == 0) {
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        ::execl(runner.c_str(), runner.c_str(), "VORTALIS.BAT", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    // Until exec has happened the child still shows the test program as its exe, so the looks
    // below must wait for the runner to appear.
    ASSERT_TRUE(test::WaitFor([&] { return runnersIn(dir).size() == 1; }));
    // Twenty looks 25 ms apart cover at least half a second. Each must find exactly the child: a
    // nested runner would add a pid, and a loop that ended would leave the list empty.
    for (int look = 0; look < 20; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_EQ(runnersIn(dir), std::vector<pid_t>{child});
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(BatchLines, SplitsDosText)
{
    // Both line ends count, and a last line without one is still a line.
    EXPECT_EQ(BatchLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // The empty line in the middle is kept, but the final line end does not begin another one;
    // empty text has no lines at all.
    EXPECT_EQ(BatchLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(BatchLines(""), std::vector<std::string>{});
}

} // namespace
} // namespace vortalis
