/*
 * Checks how a command line is turned into a running program: the lookup by name, the error codes,
 * the splitting of arguments, and the way batch files reach a log or a terminal. Each test builds
 * small shell scripts and batch files in temporary directories and starts them through the
 * fixture's environment. A result of 33 or more means started, and the smaller codes tell why not.
 * Started programs run on their own, so the tests wait for files to appear instead of for a
 * process to end.
 */
#include "pgp/ProgramLookup.h"
#include "pgp/ProgramStart.h"
#include "tests/pgp/PipelineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vortalis {
namespace {

using test::FileExists;
using test::ReadFile;
using test::WaitFor;
using test::WriteFile;

constexpr const char* kPauseText = "Press any key to continue . . .";

class ProgramStartTest : public ::testing::Test {
protected:
    ProgramStartTest()
    {
        work = root.makeDir("work");
        onPath = root.makeDir("onpath");
        test::ChangeDir(work);
        // The environment is filled in by hand, so the tests do not depend on the path or terminal
        // of the machine they run on.
        environment.binDir = test::BinDir();
        environment.path = onPath;
        // With "none" a batch file writes to VORTALIS.LOG; the terminal test clears this value to
        // have one chosen.
        environment.terminal = "none";
    }

    // A shell script that writes its arguments whole, then waits for `go` before it says it ran.
    std::string slowScript(const std::string& name)
    {
        // The rename makes args appear in one step, so a test that sees the file can read it at
        // once. Polling for go keeps the script running until the test allows it to end.
        WriteFile(work + "/" + name,
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.new\nmv args.new args\nwhile [ ! -e go ]; do sleep 0.01; done\ntouch done\n",
                  0755);
        return name;
    }

    // A file that does not exist gives an empty list, which lets waiting code call this before the
    // file is there.
    std::vector<std::string> linesOf(const std::string& path)
    {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // A member and not a local of the constructor, so it exists before ChangeDir runs and lasts as
    // long as the fixture.
    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    std::string work;
    std::string onPath;
    ProgramStartEnvironment environment;
};

TEST_F(ProgramStartTest, BareNamesAreFoundAsDosFoundThem)
{
    WriteFile(work + "/pgp", "#!/bin/sh\n", 0755);
    WriteFile(work + "/NOTEPAD", "#!/bin/sh\n", 0755);
    WriteFile(work + "/VORTALIS.BAT", "@echo off\r\n");
    WriteFile(work + "/data.txt", "text");
    // The same name also lies on the path, so finding the copy in work shows that the current
    // directory comes first.
    test::WriteFile(onPath + "/pgp", "#!/bin/sh\n", 0755);
    WriteFile(onPath + "/tool", "#!/bin/sh\n", 0755);
    WriteFile(onPath + "/plain", "not a program");
    WriteFile(onPath + "/Edit", "#!/bin/sh\n", 0755);
    // Capitals sort before small letters in ASCII, so EDIT is smaller than Edit at its second
    // character.
    WriteFile(onPath + "/EDIT", "#!/bin/sh\n", 0755);
    test::TempDir other;
    WriteFile(other.file("tool"), "#!/bin/sh\n", 0755);

    struct Case {
        std::string name;
        int dosError;
        std::string path;
    };
    // Case is ignored and .exe or .com may be left over from DOS: PGP.EXE finds pgp, and VORTALIS
    // without an ending finds VORTALIS.BAT. The codes separate a missing name (2), a missing
    // directory (3) and a file that is no program (11).
    const std::vector<Case> cases = {
        {"pgp", 0, work + "/pgp"},
        {"PGP", 0, work + "/pgp"},
        {"pgp.exe", 0, work + "/pgp"},
        {"PGP.EXE", 0, work + "/pgp"},
        {"notepad", 0, work + "/NOTEPAD"},
        {"tool", 0, onPath + "/tool"},
        {"Tool.com", 0, onPath + "/tool"},
        {"edit", 0, onPath + "/EDIT"},  // the smallest of the names that differ in case alone
        {"vortalis.bat", 0, work + "/VORTALIS.BAT"},
        {"VORTALIS", 0, work + "/VORTALIS.BAT"},
        {other.file("TOOL"), 0, other.file("tool")},
        {"data.txt", 11, ""},
        {"plain", 11, ""},
        {"missing", 2, ""},
        {"", 2, ""},
        {"no-such-dir/tool", 3, ""},
    };
    for (const Case& c : cases) {
        // The last path entry does not exist and must do no harm. The directory of other is not
        // searched itself, so its tool is found only by the case that names the directory.
        const FoundProgram found = FindProgram(c.name, environment.path + ":" + other.path() + "/nowhere");
        EXPECT_EQ(found.dosError, c.dosError) << c.name;
        EXPECT_EQ(found.path, c.path) << c.name;
    }
}

TEST_F(ProgramStartTest, FailuresGiveDosCodes)
{
    WriteFile(work + "/data.txt", "text");
    // Marked executable but with no format the system can run, so permission alone must not count
    // as a start.
    WriteFile(work + "/garbage", std::string("\x01\x02\x03\x04 not a program"), 0755);
    struct Case {
        std::string line;
        unsigned code;
    };
    const std::vector<Case> cases = {
        {"missing-program", 2},
        {"", 2},
        {"   ", 2},
        {"no-such-dir/program", 3},
        {"data.txt", 11},
        {"garbage", 11},
    };
    // The brackets make the empty and the blank line visible in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(StartProgram(c.line, environment), c.code) << "[" << c.line << "]";
}

TEST_F(ProgramStartTest, StartReturnsBeforeTheProgramEndsAndSplitsAsDos)
{
    slowScript("my program");
    // The name is the quoted "my program". Quotes group two words into one argument, a backslash
    // before a quote keeps the quote, and $(x) and ; arrive as plain text because no shell reads
    // the line.
    const unsigned result = StartProgram("\"my program\" one \"two words\" a\\\"b $(x) ;", environment);
    EXPECT_GE(result, 33u);
    ASSERT_TRUE(WaitFor([&] { return FileExists(work + "/args"); }));
    // The script cannot have written done before go exists, so this holds however slow the test
    // is.
    EXPECT_FALSE(FileExists(work + "/done"));
    EXPECT_EQ(linesOf(work + "/args"), (std::vector<std::string>{"one", "two words", "a\"b", "$(x)", ";"}));
    WriteFile(work + "/go", "");
    EXPECT_TRUE(WaitFor([&] { return FileExists(work + "/done"); }));
}

TEST_F(ProgramStartTest, BatchFileRunsWithoutTerminalIntoTheLog)
{
    WriteFile(work + "/VORTALIS.BAT", "@echo off\r\necho * * *\r\nPGP -h\r\necho * * *\r\npause\r\n");
    test::InstallFakePgp(work);
    EXPECT_GE(StartProgram("VORTALIS.BAT", environment), 33u);
    const std::string log = work + "/VORTALIS.LOG";
    ASSERT_TRUE(test::WaitForBatchEnd(log));
    EXPECT_EQ(ReadFile(log), "* * *\nstand-in pgp, 1 arguments\n[-h]\n* * *\n" + std::string(kPauseText) + "\n");

    // A second run appends.
    EXPECT_GE(StartProgram("vortalis.bat", environment), 33u);
    // One run writes five lines: the stars, two from pgp, the stars again and the pause. Ten lines
    // therefore mean that the second run kept the first one's text.
    ASSERT_TRUE(WaitFor([&] { return linesOf(log).size() == 10; }));
}

TEST_F(ProgramStartTest, ProgramInformationFileNamesTheBatchFile)
{
    // The key is in capitals with spaces round the equals sign, and other.bat differs in case from
    // the file on disk; both must still match.
    WriteFile(work + "/VORTALIS.PIF", "# comment\r\nBATCH = other.bat\r\nTitle=x\r\n");
    WriteFile(work + "/OTHER.BAT", "@echo off\r\necho from other\r\n");
    EXPECT_GE(StartProgram("VORTALIS.PIF", environment), 33u);
    ASSERT_TRUE(WaitFor([&] { return ReadFile(work + "/VORTALIS.LOG") == "from other\n"; }));

    WriteFile(work + "/EMPTY.PIF", "");
    EXPECT_EQ(StartProgram("EMPTY.PIF", environment), 2u) << "its VORTALIS.BAT is missing";
    WriteFile(work + "/VORTALIS.BAT", "@echo off\r\necho default batch\r\n");
    EXPECT_GE(StartProgram("EMPTY.PIF", environment), 33u);
    // Both lines are expected because the second batch file appends to the same log.
    EXPECT_TRUE(WaitFor([&] { return ReadFile(work + "/VORTALIS.LOG") == "from other\ndefault batch\n"; }));
}

// A terminal that records how it was called and runs what follows -e.
void installFakeTerminal(const std::string& directory, const std::string& name)
{
    // The arguments are renamed into place before the command is run, so once terminal-output
    // holds its text they can be read whole. Everything up to -e is skipped, and the rest replaces
    // the script.
    WriteFile(directory + "/" + name,
              "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$(basename \"$0\")\" \"$@\" > \"$d/terminal-args.new\"\n"
              "mv \"$d/terminal-args.new\" \"$d/terminal-args\"\n"
              "while [ \"$1\" != -e ]; do shift; done\nshift\nexec \"$@\" < /dev/null > \"$d/terminal-output\" 2>&1\n",
              0755);
}

TEST_F(ProgramStartTest, TerminalChoiceByDisplay)
{
    WriteFile(work + "/VORTALIS.BAT", "@echo off\r\necho * * *\r\n");
    WriteFile(work + "/VORTALIS.PIF", "Batch=VORTALIS.BAT\nTitle=PGP window\n");
    WriteFile(work + "/CHOSEN.PIF", "Terminal=my-term\n");
    const std::string runner = test::BinDir() + "/vortalis-batch";
    const std::string batch = work + "/VORTALIS.BAT";
    environment.terminal.clear();
    installFakeTerminal(onPath, "x-terminal-emulator");
    installFakeTerminal(onPath, "xterm");
    installFakeTerminal(onPath, "my-term");
    installFakeTerminal(onPath, "forced");

    struct Case {
        std::string line;
        std::string forcedTerminal;
        std::vector<std::string> arguments;
    };
    // An information file opens a window with its title, a bare batch file a full-screen xterm.
    // CHOSEN.PIF names only a terminal and so gets VORTALIS.BAT and the title PGP, and a terminal
    // forced by the environment wins over the default choice.
    const std::vector<Case> cases = {
        {"VORTALIS.PIF", "", {"x-terminal-emulator", "-T", "PGP window", "-e", runner, batch}},
        {"VORTALIS.BAT", "", {"xterm", "-fullscreen", "-sb", "-T", "VORTALIS", "-e", runner, batch}},
        {"CHOSEN.PIF", "", {"my-term", "-T", "PGP", "-e", runner, batch}},
        {"VORTALIS.PIF", "forced", {"forced", "-T", "PGP window", "-e", runner, batch}},
    };
    for (const Case& c : cases) {
        // The files of the case before are removed, as the wait below would otherwise be met by
        // old output.
        environment.terminal = c.forcedTerminal;
        ::unlink((onPath + "/terminal-output").c_str());
        ::unlink((onPath + "/terminal-args").c_str());
        EXPECT_GE(StartProgram(c.line, environment), 33u) << c.line;
        ASSERT_TRUE(WaitFor([&] { return ReadFile(onPath + "/terminal-output") == "* * *\n"; })) << c.line;
        EXPECT_EQ(linesOf(onPath + "/terminal-args"), c.arguments) << c.line;
    }

    environment.terminal.clear();
    // The desktop's default terminal may be xterm under another name.
    ::unlink((onPath + "/x-terminal-emulator").c_str());
    // The link keeps the called name x-terminal-emulator, yet -sb is expected, which shows that
    // the choice looks at the link's target.
    ASSERT_EQ(::symlink("xterm", (onPath + "/x-terminal-emulator").c_str()), 0);
    ::unlink((onPath + "/terminal-output").c_str());
    ::unlink((onPath + "/terminal-args").c_str());
    EXPECT_GE(StartProgram("VORTALIS.PIF", environment), 33u);
    ASSERT_TRUE(WaitFor([&] { return ReadFile(onPath + "/terminal-output") == "* * *\n"; }));
    EXPECT_EQ(linesOf(onPath + "/terminal-args"),
              (std::vector<std::string>{"x-terminal-emulator", "-sb", "-T", "PGP window", "-e", runner, batch}));

    ::unlink((onPath + "/x-terminal-emulator").c_str());
    ::unlink((onPath + "/terminal-args").c_str());
    EXPECT_GE(StartProgram("VORTALIS.PIF", environment), 33u);
    // Waits for the arguments and not the output, because terminal-output still holds the text of
    // the start before.
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<std::string> arguments = linesOf(onPath + "/terminal-args");
        return !arguments.empty() && arguments.front() == "xterm";
    }));
    ::unlink((onPath + "/xterm").c_str());
    // my-term and forced are still on the path, but neither is tried unless it is named.
    EXPECT_EQ(StartProgram("VORTALIS.PIF", environment), 2u) << "no terminal at all";
}

TEST_F(ProgramStartTest, MissingBatchRunnerIsNotFound)
{
    WriteFile(work + "/VORTALIS.BAT", "@echo off\r\n");
    // Nothing was created under this name. The batch file itself exists, so the code 2 comes from
    // the runner.
    environment.binDir = root.file("empty");
    EXPECT_EQ(StartProgram("VORTALIS.BAT", environment), 2u);
}

} // namespace
} // namespace vortalis
