/*
 * Runs a DOS batch file line by line on a POSIX system. runFile splits the text and gives each
 * line to runLine, which handles echo, pause and rem itself and passes other lines to runCommand.
 * That parses the line into stages, finds their programs and lets runStages start them joined by
 * pipes. m_echo lasts from line to line, and m_chainTo tells runFile that another batch file takes
 * over. A command that fails prints a message, and the next line still runs.
 */
#include "batchrunner/BatchRunner.h"

#include "files/DosFile.h"
#include "files/ReadWholeFile.h"
#include "pgp/CommandWords.h"
#include "pgp/ProgramLookup.h"
#include "pgpline/ExitCodes.h"
#include "text/TextOps.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

extern char** environ;

namespace vortalis {

namespace {

void say(std::string_view text)
{
    // A closed terminal cannot be told that it is closed.
    (void)WriteAll(STDOUT_FILENO, text);
}

void sayLine(std::string_view text)
{
    std::string line(text);
    line += '\n';
    say(line);
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The internal command `name` starts the line: it ends there or at a blank,
// tab or dot; `rest` is what follows that one character.
bool startsWithCommand(std::string_view line, std::string_view name, std::string_view& rest)
{
    if (line.size() < name.size() || !EqualsIgnoringCase(line.substr(0, name.size()), name))
        return false;
    if (line.size() == name.size()) {
        rest = {};
        return true;
    }
    // For "echo", the line "ECHO.hi" matches and leaves "hi", while "echoes" does not match and is
    // later looked up as a program.
    const char after = line[name.size()];
    if (after != ' ' && after != '\t' && after != '.')
        return false;
    rest = line.substr(name.size() + 1);
    return true;
}

void waitKey()
{
    char key = 0;
    termios saved {};
    // Only a terminal has a mode to change; from a file or pipe, one byte is simply consumed.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        // Without ICANON the read returns at a single key instead of waiting for Enter, and
        // without ECHO the key is not shown. ISIG is left as it was, so Ctrl+C keeps its effect.
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    // One key, or the end of input, goes on.
    while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    // Restored at once, or the programs started next would inherit a terminal without line editing
    // and echo.
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// The project's pgp, however the line spelled it: "PGP", "pgp.exe", a path.
bool isPgp(const std::string& program)
{
    std::string_view name = program;
    const auto slash = name.rfind('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Cuts at the first dot, so "/bin/PGP.exe" is compared as "PGP"; with no dot the whole name is
    // kept.
    const auto dot = name.find('.');
    return EqualsIgnoringCase(name.substr(0, dot), "pgp");
}

// How a failing PGP ended, before the batch file's pause; nothing on success.
void reportPgpEnd(int status)
{
    // Death by a signal is shown as 128 plus its number, as shells do: signal 9 gives 137.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 0;
    if (code != 0)
        sayLine("PGP ended with exit code " + std::to_string(code) + ": " + pgpline::ExitCodeMeaning(code));
}

} // namespace

std::vector<std::string> BatchLines(std::string_view text)
{
    // Ctrl+Z marks the end of a DOS text file, so what follows it is not run.
    const auto end = text.find('\x1a');
    if (end != std::string_view::npos)
        text = text.substr(0, end);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto feed = text.find('\n', start);
        // A last line without a line feed still counts, and a closing one adds no empty line:
        // "a\r\nb" and "a\r\nb\r\n" both give "a" and "b".
        if (feed == std::string_view::npos)
            feed = text.size();
        std::string_view line = text.substr(start, feed - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = feed + 1;
    }
    return lines;
}

BatchRunner::BatchRunner(std::string pathVariable) : m_path(std::move(pathVariable)) {}

bool BatchRunner::runFile(const std::string& path)
{
    std::string current = path;
    // A batch file named as a command replaces the running one, as in DOS:
    // a file that names itself loops in this one process, never nests.
    for (;;) {
        std::string text;
        int error = 0;
        // A chained file is read here as well, so false can also come after earlier files have
        // run.
        if (!ReadWholeFile(current, text, error)) {
            sayLine("Batch file missing");
            return false;
        }
        // Must be emptied for each file, or the old request would end the new file after its first
        // line.
        m_chainTo.clear();
        for (const std::string& line : BatchLines(text)) {
            runLine(line);
            if (!m_chainTo.empty())
                break;
        }
        if (m_chainTo.empty())
            return true;
        current = m_chainTo;
    }
}

void BatchRunner::runLine(std::string_view line)
{
    line = withoutLeadingBlanks(line);
    bool quiet = false;
    // The mark hides this one line and leaves m_echo alone.
    if (!line.empty() && line.front() == '@') {
        quiet = true;
        line = withoutLeadingBlanks(line.substr(1));
    }
    // Labels do nothing when reached, just as blank lines, and neither is displayed.
    if (line.empty() || line.front() == ':')
        return;
    // Shown before it runs, so an "echo off" without the mark still appears itself.
    if (m_echo && !quiet)
        sayLine(CurrentDirectory() + ">" + std::string(line));

    std::string_view rest;
    // line[4] is the character after "echo", and the size test guards a bare "echo". A dot makes
    // the rest plain text: "echo.off" prints "off" and changes nothing.
    if (startsWithCommand(line, "echo", rest))
        echo(rest, line.size() > 4 && line[4] == '.');
    else if (startsWithCommand(line, "pause", rest))
        pause();
    else if (startsWithCommand(line, "rem", rest))
        return;
    else
        runCommand(line);
}

void BatchRunner::echo(std::string_view rest, bool dotted)
{
    const std::string_view word = withoutTrailingBlanks(withoutLeadingBlanks(rest));
    if (dotted) {
        sayLine(rest);
    } else if (EqualsIgnoringCase(word, "off")) {
        m_echo = false;
    } else if (EqualsIgnoringCase(word, "on")) {
        m_echo = true;
    } else if (word.empty() && rest.empty()) {
        // Here rest itself must be empty: "echo" reports the state, but "echo" with three blanks
        // after it prints two blanks.
        sayLine(m_echo ? "ECHO is on" : "ECHO is off");
    } else {
        sayLine(rest);
    }
}

void BatchRunner::pause()
{
    say("Press any key to continue . . .");
    waitKey();
    // A terminal did not echo the key, so the prompt's line is ended here.
    say("\n");
}

void BatchRunner::runCommand(std::string_view line)
{
    std::vector<CommandStage> parsed;
    if (!ParseCommandStages(line, parsed)) {
        sayLine("Syntax error");
        return;
    }
    std::vector<Stage> stages;
    for (CommandStage& command : parsed) {
        stages.push_back({std::move(command), {}});
        // Read the stage from here on, since command has been moved from. The reference holds only
        // until the next push_back, which may relocate the stages.
        Stage& stage = stages.back();
        const FoundProgram found = FindProgram(stage.arguments.front(), m_path);
        // Every stage is looked up before any starts, so an unknown name late in a pipe runs
        // nothing. A program information file is refused like a missing one.
        if (!found.ok() || KindOfProgram(found.path) == ProgramKind::ProgramInformationFile) {
            sayLine("Bad command or file name");
            return;
        }
        if (KindOfProgram(found.path) == ProgramKind::BatchFile) {
            // Nothing on this line is started; runFile sees the path and goes on with that file.
            m_chainTo = found.path;
            return;
        }
        stage.program = found.path;
    }
    runStages(stages);
}

void BatchRunner::runStages(std::vector<Stage>& stages)
{
    // Every file is opened before anything starts, so a missing one runs nothing.
    std::vector<int> inputs(stages.size(), -1);
    // Here -1 means that the stage has no redirection, and closeAll skips it.
    std::vector<int> outputs(stages.size(), -1);
    auto closeAll = [&] {
        for (int fd : inputs)
            if (fd >= 0)
                ::close(fd);
        for (int fd : outputs)
            if (fd >= 0)
                ::close(fd);
    };
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i].inputFrom.empty()) {
            inputs[i] = ::open(stages[i].inputFrom.c_str(), O_RDONLY | O_CLOEXEC);
            if (inputs[i] < 0) {
                closeAll();
                sayLine("File not found");
                return;
            }
        }
        if (!stages[i].outputTo.empty()) {
            const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (stages[i].append ? O_APPEND : O_TRUNC);
            outputs[i] = ::open(stages[i].outputTo.c_str(), mode, 0666);
            if (outputs[i] < 0) {
                closeAll();
                sayLine("File creation error");
                return;
            }
        }
    }

    std::vector<pid_t> children;
    pid_t pgp = -1;
    int previousRead = -1;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        int pipeFds[2] = {-1, -1};
        const bool last = i + 1 == stages.size();
        // Pipes lie only between stages, so three stages need two.
        if (!last && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
            sayLine("Out of memory");
            break;
        }
        // The pointers refer to the strings in stages, which must stay unchanged until the fork;
        // execve needs the closing null.
        std::vector<char*> argv;
        for (std::string& argument : stages[i].arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        const pid_t child = ::fork();
        if (child == 0) {
            // A redirection wins over the pipe. If both are -1, as for the input of a plain first
            // stage, the stream is inherited.
            const int in = inputs[i] >= 0 ? inputs[i] : previousRead;
            const int out = outputs[i] >= 0 ? outputs[i] : pipeFds[1];
            // The copies made by dup2 lack the close-on-exec flag, so the program keeps its
            // standard streams while the descriptors opened here vanish at execve.
            if (in >= 0)
                ::dup2(in, STDIN_FILENO);
            if (out >= 0)
                ::dup2(out, STDOUT_FILENO);
            ::execve(stages[i].program.c_str(), argv.data(), environ);
            // Reached only when execve failed. write and _exit avoid flushing buffers and running
            // exit handlers copied from the parent.
            static const char message[] = "Bad command or file name\n";
            (void)!::write(STDOUT_FILENO, message, sizeof message - 1);
            ::_exit(127);
        }
        if (child > 0)
            children.push_back(child);
        // Only the first pgp of the line is remembered for the report.
        if (child > 0 && pgp < 0 && isPgp(stages[i].program))
            pgp = child;
        if (previousRead >= 0)
            ::close(previousRead);
        // The parent must drop its write end, or the next stage would never see the end of its
        // input.
        if (pipeFds[1] >= 0)
            ::close(pipeFds[1]);
        // Becomes the next stage's input; after the last stage it is -1.
        previousRead = pipeFds[0];
        if (child < 0) {
            sayLine("Out of memory");
            break;
        }
    }
    // Still open only if the loop broke off early. Closing it keeps the stage that writes to it
    // from blocking on a pipe nobody reads.
    if (previousRead >= 0)
        ::close(previousRead);
    closeAll();
    int pgpStatus = 0;
    // All started stages are awaited, so the next batch line begins after the whole pipe has
    // ended; only pgp's status is kept.
    for (pid_t child : children) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (child == pgp)
            pgpStatus = status;
    }
    if (pgp > 0)
        reportPgpEnd(pgpStatus);
}

} // namespace vortalis
