// The desktop helpers run for real, with stand-in editors, word processors and
// desktop openers on a PATH that holds nothing else.
#include "tests/support/DesktopHelperTools.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace vortalis::test {
namespace {

// The exit code stays at -1 for a helper ended by a signal, which no regular exit code can equal.
struct HelperRun {
    int exitCode = -1;
    std::string stderrText;
};

class HelperSandbox {
public:
    HelperSandbox()
    {
        fs::create_directories(stubs());
        MakeBareToolFolder(tools());
        fs::create_directories(temp());
    }

    std::string root() const { return m_root.path(); }
    std::string stubs() const { return m_root.file("stubs"); }
    std::string tools() const { return m_root.file("tools"); }
    std::string temp() const { return m_root.file("tmp"); }
    std::string log() const { return m_root.file("log"); }

    // A program that writes its name and its arguments, in brackets, to the log.
    // A name ending in "!" makes one that fails after writing, as a broken desktop opener does.
    void addStandIn(std::string name)
    {
        // For "xdg-open!" the file is named xdg-open, and the script logs its call before it exits
        // with 3. The name must not be empty.
        const bool fails = name.back() == '!';
        if (fails)
            name.pop_back();
        // A call becomes one line, such as "xterm [-T] [Notepad] [-e] [editor]", so the brackets
        // show where each argument begins and ends. The script appends, so two programs started
        // one after the other leave two lines in that order. The name and the log path stand in
        // single quotes and must not contain one.
        WriteFile(stubs() + "/" + name,
                  "#!/bin/sh\n{ printf '%s' '" + name + "'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; "
                  "printf '\\n'; } >>'" + log() + "'\n" + (fails ? "exit 3\n" : ""),
                  0755);
    }

    // xdg-mime that names a handler for every type, or none.
    void addXdgMime(const std::string& handler)
    {
        // An empty handler prints nothing, which is the answer of a desktop that knows no program
        // for the type. That differs from having no xdg-mime at all.
        WriteFile(stubs() + "/xdg-mime",
                  "#!/bin/sh\ncase \"$2\" in\n  filetype) echo text/plain ;;\n  default) printf '%s' '" + handler +
                      "' ;;\nesac\n",
                  0755);
    }

    HelperRun run(const std::string& helper, const std::vector<std::string>& arguments,
            const std::vector<std::string>& extraEnvironment)
    {
        // A bare name is looked up among the real helpers, while a name with a slash is run as it
        // stands, which lets a test run a copy from another folder.
        const std::string program = helper.find('/') == std::string::npos ? HelperDir() + "/" + helper : helper;
        const std::string errPath = m_root.file("stderr");
        // Message boxes come out on standard error, as in every run without a person.
        std::vector<std::string> env = {"PATH=" + stubs() + ":" + tools(), "HOME=" + m_root.path(), "TMPDIR=" + temp(),
                                        "VORTALIS_UNATTENDED=1"};
        env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
        // execve takes pointers to non-const characters, hence the casts. They point into program
        // and arguments, which have to stay unchanged until the call.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        // The pointers are taken only after the last insertion, because a growing vector may move
        // its strings.
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        // The child leaves through _exit on every failure, so it neither goes on with the tests
        // nor flushes output buffers copied from the parent. It ends with 126 when its set-up
        // fails and with 127 when the helper cannot be executed.
        const pid_t child = ::fork();
        if (child == 0) {
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in = ::open("/dev/null", O_RDONLY);
            if (err < 0 || in < 0 || ::chdir(m_root.path().c_str()) != 0)
                ::_exit(126);
            ::dup2(err, 2);
            ::dup2(in, 0);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        HelperRun result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.stderrText = ReadFile(errPath);
        return result;
    }

private:
    TempDir m_root;
};

// In a case, "@" stands for the sandbox folder.
std::string expand(std::string text, const std::string& root)
{
    // The search goes on behind the inserted folder, so an "@" in the folder's own name is not
    // expanded again and the loop ends. With /tmp/x as the folder, "@/stubs/myedit" becomes
    // /tmp/x/stubs/myedit.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + root.size()))
        text.replace(at, 1, root);
    return text;
}

enum class Document { None, Text, Binary, Missing, DashText };

// The logged field decides what is expected: with text, the helper must succeed and start exactly
// that; with nullptr, it must fail and start nothing. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct HelperCase {
    const char* name;
    const char* helper;
    Document document;
    std::vector<std::string> standIns;
    const char* handler;  // nullptr: no xdg-mime at all
    const char* editorVariable;
    const char* logged;   // what the started program wrote; nullptr when nothing may start
    const char* complaint;  // part of the message on standard error, nullptr for none
};

// GoogleTest finds this function by the parameter's type and prints the case name on a failure,
// where it would otherwise show the raw bytes of the struct.
void PrintTo(const HelperCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesktopHelpers : public ::testing::TestWithParam<HelperCase> {};

TEST_P(DesktopHelpers, StartTheRightProgramOrSayWhyNot)
{
    const HelperCase& c = GetParam();
    HelperSandbox box;
    for (const std::string& name : c.standIns)
        box.addStandIn(name);
    if (c.handler)
        box.addXdgMime(c.handler);

    std::vector<std::string> arguments;
    switch (c.document) {
    case Document::None:
        break;
    case Document::Text:
        WriteFile(box.root() + "/pgpdoc1.doc", "The guide, in plain text.\r\n");
        arguments.push_back(box.root() + "/pgpdoc1.doc");
        break;
    case Document::Binary:
        // The length is given because the text holds zero bytes. Without it the string would end
        // after two characters.
        WriteFile(box.root() + "/pgpdoc1.wri", std::string("\x31\xbe\0\0\0\xab", 6) + "Write");
        arguments.push_back(box.root() + "/pgpdoc1.wri");
        break;
    case Document::Missing:
        arguments.push_back(box.root() + "/pgpdoc2.doc");
        break;
    case Document::DashText:
        // Only a relative name can begin with a dash. It works here because the child changes to
        // the sandbox folder first, and the helper is expected to pass it on as ./-notes.txt.
        WriteFile(box.root() + "/-notes.txt", "text\n");
        arguments.push_back("-notes.txt");
        break;
    }
    std::vector<std::string> environment;
    if (c.editorVariable)
        environment.push_back("VORTALIS_EDITOR=" + expand(c.editorVariable, box.root()));

    const HelperRun run = box.run(c.helper, arguments, environment);
    const std::string logged = ReadFile(box.log());
    if (c.logged) {
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(logged, expand(c.logged, box.root()) + "\n");
    } else {
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(logged, "");
    }
    // A case without a complaint demands complete silence, so a stray warning from a tool inside
    // the helper fails it too.
    if (c.complaint)
        EXPECT_NE(run.stderrText.find(c.complaint), std::string::npos) << run.stderrText;
    else
        EXPECT_EQ(run.stderrText, "");
    // What opens nothing says so in a message box, not only on standard error.
    const bool messageShown = run.stderrText.find("VORTALIS message [") != std::string::npos;
    EXPECT_EQ(messageShown, c.logged == nullptr) << run.stderrText;
    // TMPDIR points to this folder, so temporary files a helper forgets to remove are found here.
    EXPECT_TRUE(fs::is_empty(box.temp())) << "a helper left a file behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopHelpers,
    ::testing::Values(
        HelperCase{"NotepadUsesTheChosenEditor", "notepad", Document::None, {"myedit", "gedit"}, nullptr,
                   "@/stubs/myedit", "myedit", nullptr},
        HelperCase{"NotepadTakesTheFirstEditorOfItsList", "notepad", Document::None, {"geany", "mousepad"},
                   nullptr, nullptr, "mousepad", nullptr},
        HelperCase{"NotepadSaysWhenTheChosenEditorIsMissing", "notepad", Document::None, {"kate"}, nullptr,
                   "@/stubs/nothing-here", "kate", "VORTALIS_EDITOR"},
        HelperCase{"NotepadWithoutAnyProgramSaysSo", "notepad", Document::None, {"xdg-open"}, "", nullptr, nullptr,
                   "No text editor was found"},
        HelperCase{"NotepadRunsDebiansEditorInATerminalWindow", "notepad", Document::None,
                   {"editor", "x-terminal-emulator", "xterm", "xdg-open"}, "", nullptr,
                   "x-terminal-emulator [-T] [Notepad] [-e] [editor]", nullptr},
        HelperCase{"NotepadTakesXtermWhenNoTerminalIsChosen", "notepad", Document::None, {"editor", "xterm"},
                   nullptr, nullptr, "xterm [-T] [Notepad] [-e] [editor]", nullptr},
        HelperCase{"NotepadGivesTheTerminalsEditorTheFiles", "notepad", Document::Text, {"editor", "xterm"},
                   nullptr, nullptr, "xterm [-T] [pgpdoc1.doc - Notepad] [-e] [editor] [@/pgpdoc1.doc]", nullptr},
        HelperCase{"NotepadPrefersAGuiEditorToTheTerminal", "notepad", Document::None,
                   {"editor", "xterm", "mousepad"}, nullptr, nullptr, "mousepad", nullptr},
        HelperCase{"NotepadWithAnEditorButNoTerminalSaysSo", "notepad", Document::None, {"editor"}, nullptr,
                   nullptr, nullptr, "no terminal window"},
        HelperCase{"WriteWithoutDocumentOpensAWordProcessor", "write", Document::None, {"libreoffice", "mousepad"},
                   nullptr, nullptr, "libreoffice [--writer]", nullptr},
        HelperCase{"WriteWithoutDocumentTakesAbiword", "write", Document::None, {"abiword", "gedit"}, nullptr,
                   nullptr, "abiword", nullptr},
        HelperCase{"WriteWithoutDocumentFallsBackToTheEditor", "write", Document::None, {"pluma"}, nullptr, nullptr,
                   "pluma", nullptr},
        HelperCase{"WriteWithoutAnyProgramSaysSo", "write", Document::None, {}, nullptr, nullptr, nullptr,
                   "No text editor was found"},
        HelperCase{"WriteOpensADocumentWithTheDesktopsProgram", "write", Document::Text, {"xdg-open", "gedit"},
                   "org.example.Reader.desktop", nullptr, "xdg-open [@/pgpdoc1.doc]", nullptr},
        HelperCase{"WriteOpensATextDocumentWithoutHandlerInTheEditor", "write", Document::Text,
                   {"xdg-open", "gedit", "abiword"}, "", nullptr, "gedit [@/pgpdoc1.doc]", nullptr},
        HelperCase{"WriteOpensATextDocumentWithoutDesktopInTheEditor", "write", Document::Text, {"myedit"},
                   nullptr, "@/stubs/myedit", "myedit [@/pgpdoc1.doc]", nullptr},
        HelperCase{"WriteFallsBackWhenTheDesktopsProgramFails", "write", Document::Text, {"xdg-open!", "mousepad"},
                   "vim.desktop", nullptr, "xdg-open [@/pgpdoc1.doc]\nmousepad [@/pgpdoc1.doc]", nullptr},
        HelperCase{"WriteGivesABinaryDocumentWithoutHandlerToAWordProcessor", "write", Document::Binary,
                   {"xdg-open", "gedit", "abiword"}, "", nullptr, "abiword [@/pgpdoc1.wri]", nullptr},
        HelperCase{"WriteNeverGivesABinaryDocumentToTheEditor", "write", Document::Binary, {"gedit"}, nullptr,
                   nullptr, nullptr, "No program found to open"},
        HelperCase{"WriteSaysWhenTheDocumentIsMissing", "write", Document::Missing, {"xdg-open", "gedit"}, "x",
                   nullptr, nullptr, "no such document"},
        HelperCase{"WriteKeepsADocumentNamedLikeAnOptionAFile", "write", Document::DashText, {"gedit"}, nullptr,
                   nullptr, "gedit [./-notes.txt]", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopHelpers, NotepadRunsTheEditorInTheTerminalOfThePgpRuns)
{
    struct Case {
        const char* what;
        const char* pifTerminal;  // nullptr: no VORTALIS.PIF
        const char* variable;     // VORTALIS_TERMINAL, nullptr for none
        const char* logged;
    };
    // The rows run from a terminal named in the PIF, through one in the environment that overrides
    // it, to the default.
    const Case cases[] = {
        {"the PIF's terminal", "myterm", nullptr, "myterm [-T] [Notepad] [-e] [editor]"},
        {"the environment before the PIF", "myterm", "otherterm", "otherterm [-T] [Notepad] [-e] [editor]"},
        {"an empty PIF line takes the default", "", nullptr, "x-terminal-emulator [-T] [Notepad] [-e] [editor]"},
        {"no PIF takes the default", nullptr, nullptr, "x-terminal-emulator [-T] [Notepad] [-e] [editor]"},
    };
    for (const Case& c : cases) {
        HelperSandbox box;
        // All four programs exist in every row, so only the settings can decide the terminal. No
        // graphical editor is among them, because notepad would prefer it and never open a
        // terminal.
        for (const char* name : {"editor", "myterm", "otherterm", "x-terminal-emulator"})
            box.addStandIn(name);
        // Laid out as the ready home: the helper in WINDOWS/, the PIF above it.
        fs::create_directories(box.root() + "/home/WINDOWS");
        // The real helper is copied so that the PIF of this row lies one folder above it. The copy
        // keeps the permissions, so it can be executed.
        fs::copy_file(HelperDir() + "/notepad", box.root() + "/home/WINDOWS/notepad");
        // The PIF has DOS line ends, a comment and other keys around the terminal line. A carriage
        // return left on the value would name a program "myterm\r", which does not exist, and
        // would make the empty value look filled.
        if (c.pifTerminal)
            WriteFile(box.root() + "/home/VORTALIS.PIF",
                      std::string("# comment\r\nBatch=VORTALIS.BAT\r\nTitle=PGP\r\nterminal=") + c.pifTerminal + "\r\n");
        std::vector<std::string> environment;
        if (c.variable)
            environment.push_back(std::string("VORTALIS_TERMINAL=") + c.variable);
        const HelperRun run = box.run(box.root() + "/home/WINDOWS/notepad", {}, environment);
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.stderrText;
        EXPECT_EQ(ReadFile(box.log()), std::string(c.logged) + "\n") << c.what;
    }
}

TEST(DesktopHelpers, AreInstalledExecutableAndNotOnThePath)
{
    for (const char* helper : {"notepad", "write"}) {
        const std::string path = HelperDir() + "/" + helper;
        EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path;
    }
    // getenv gives a null pointer for an unset variable, and a string must not be built from one,
    // so an empty text takes its place.
    const char* path = std::getenv("PATH");
    EXPECT_EQ(std::string(path ? path : "").find(HelperDir()), std::string::npos);
}

} // namespace
} // namespace vortalis::test
