/*
 * Starts a program from a command line and reports only whether the start worked, not how the
 * program ended. StartProgram splits the line, finds the program and branches by its kind: an
 * executable is started directly, a batch file is handed to the batch runner in a terminal, and a
 * program-information file is first read for its batch file, title and terminal. These paths meet
 * in startDetached, which takes a filled-in Launch. Failures come back as DOS codes, and
 * ProgramStartEnvironment carries the settings taken from the process.
 */
#include "pgp/ProgramStart.h"

#include "files/DosFile.h"
#include "files/FileErrorCode.h"
#include "files/SearchFile.h"
#include "pgp/CommandWords.h"
#include "pgp/ProgramInformation.h"
#include "pgp/ProgramLookup.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace vortalis {

namespace {

enum class Display { FullScreen, Window };

struct Launch {
    std::string program;               // full path
    std::vector<std::string> arguments; // argv, program name first
    std::string logPath;               // not empty: stdin empty, output appended here
};

unsigned dosCodeForErrno(int error)
{
    return static_cast<unsigned>(DosErrorFromErrno(error, FileOperation::Start));
}

std::string directoryOf(const std::string& path)
{
    // "/home/pgp/RUN.BAT" gives "/home/pgp", "/RUN.BAT" gives "/", and a bare "RUN.BAT" gives ".".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Between fork and exec only async-signal-safe calls: everything is prepared first.
unsigned startDetached(const Launch& launch)
{
    // The pointers lead into launch.arguments, which must stay unchanged until the exec; execve
    // also needs the closing null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : launch.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int inputFd = -1;
    int outputFd = -1;
    if (!launch.logPath.empty()) {
        inputFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        outputFd = ::open(launch.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (inputFd < 0 || outputFd < 0) {
            // Saved before the closes, which could overwrite errno.
            const int error = errno;
            if (inputFd >= 0)
                ::close(inputFd);
            if (outputFd >= 0)
                ::close(outputFd);
            return dosCodeForErrno(error);
        }
    }

    int report[2];
    // The pipe tells the caller how the exec went. Both ends close on exec, so a successful exec
    // ends the pipe without a byte, while a failed one sends its errno first.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        if (inputFd >= 0)
            ::close(inputFd);
        if (outputFd >= 0)
            ::close(outputFd);
        // Running out of file descriptors is reported as running out of memory.
        return dosCodeForErrno(error == EMFILE || error == ENFILE ? ENOMEM : error);
    }

    // Two forks: the middle process starts a new session, forks the real child and exits at once.
    // The caller can then reap the middle one without waiting for the program, and the program is
    // left as no child of the shell, so it leaves no zombie there.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            if (inputFd >= 0) {
                ::dup2(inputFd, STDIN_FILENO);
                ::dup2(outputFd, STDOUT_FILENO);
                ::dup2(outputFd, STDERR_FILENO);
            }
            // Nothing of the shell's (lock files, sockets) goes along.
            if (report[1] > 3)
                ::close_range(3, static_cast<unsigned>(report[1]) - 1, 0);
            ::close_range(static_cast<unsigned>(report[1]) + 1, ~0u, 0);
            ::execve(launch.program.c_str(), argv.data(), environ);
            // Reached only when execve failed, since on success it does not return.
            const int error = errno;
            WriteAll(report[1], std::string_view(reinterpret_cast<const char*>(&error), sizeof error));
            ::_exit(127);
        }
        // If the second fork fails, there is no child to report it, so the middle process sends
        // the errno itself.
        if (child < 0) {
            const int error = errno;
            WriteAll(report[1], std::string_view(reinterpret_cast<const char*>(&error), sizeof error));
        }
        ::_exit(0);
    }
    // Taken before the closes below; it has a meaning only when the fork failed. The write end
    // must be closed here too, or the read further down would never see the end of the pipe.
    const int forkError = errno;
    ::close(report[1]);
    if (inputFd >= 0)
        ::close(inputFd);
    if (outputFd >= 0)
        ::close(outputFd);
    if (middle < 0) {
        ::close(report[0]);
        return dosCodeForErrno(forkError);
    }
    // A signal may interrupt the wait; without the retry the middle process could stay behind as a
    // zombie.
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes at the exec; an errno arrives only when it failed.
    int error = 0;
    // Blocks only until the exec succeeds or fails, not for as long as the program runs.
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // Zero bytes mean that the exec closed the pipe, which is the successful case.
    if (got == static_cast<ssize_t>(sizeof error))
        return dosCodeForErrno(error);
    return kStarted;
}

std::string findOnPath(const std::string& name, const ProgramStartEnvironment& environment)
{
    // A name with a slash is taken as a path and not searched for along PATH.
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    for (std::string_view entry : SplitPathList(environment.path)) {
        if (entry.empty())
            continue;
        const std::string candidate = JoinPath(entry, name);
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// xterm, or one of the wrappers of its package that hand their options on to
// it, by its own name or as the program a link such as x-terminal-emulator names.
bool isXterm(const std::string& program)
{
    const auto xtermName = [](const std::string& path) {
        const std::string name = baseNameOf(path);
        return name == "xterm" || name == "uxterm" || name == "lxterm" || name == "koi8rxterm";
    };
    if (xtermName(program))
        return true;
    // With a null buffer realpath allocates the result, which has to be freed here. Following the
    // link shows what x-terminal-emulator stands for, so that xterm's own options are given only
    // to a program that knows them.
    char* resolved = ::realpath(program.c_str(), nullptr);
    if (!resolved)
        return false;
    const bool xterm = xtermName(resolved);
    std::free(resolved);
    return xterm;
}

// The terminal chosen for a display: the environment's, else the PIF's; by
// default x-terminal-emulator then xterm in a window, and xterm, which can
// fill the screen, first for full screen.
std::string chooseTerminal(Display display, const std::string& pifTerminal, const ProgramStartEnvironment& environment)
{
    // A terminal named explicitly but not found gives an empty result; the PIF's terminal and the
    // defaults are not tried in its place.
    if (!environment.terminal.empty())
        return findOnPath(environment.terminal, environment);
    if (!pifTerminal.empty())
        return findOnPath(pifTerminal, environment);
    const char* order[2] = {"x-terminal-emulator", "xterm"};
    if (display == Display::FullScreen)
        std::swap(order[0], order[1]);
    for (const char* name : order) {
        std::string found = findOnPath(name, environment);
        if (!found.empty())
            return found;
    }
    return {};
}

unsigned startBatchFile(const std::string& batchFile, Display display, const std::string& title,
                        const std::string& pifTerminal, const ProgramStartEnvironment& environment)
{
    std::string runner = environment.binDir;
    if (!runner.empty() && runner.back() != '/')
        runner += '/';
    runner += kBatchRunnerName;
    // Checked before a terminal is chosen, so a missing runner comes back as a code and not as a
    // terminal that opens and closes.
    if (::access(runner.c_str(), X_OK) != 0)
        return 2;

    Launch launch;
    // Without a terminal there is no window to show output, so it is appended to a log beside the
    // batch file.
    if (environment.terminal == "none") {
        launch.program = runner;
        launch.arguments = {runner, batchFile};
        launch.logPath = JoinPath(directoryOf(batchFile), kBatchLogName);
        return startDetached(launch);
    }
    launch.program = chooseTerminal(display, pifTerminal, environment);
    if (launch.program.empty())
        return 2;
    launch.arguments.push_back(launch.program);
    if (isXterm(launch.program)) {
        if (display == Display::FullScreen)
            launch.arguments.emplace_back("-fullscreen");
        // PGP's output (its -h alone) is longer than xterm's window, and xterm
        // shows no scroll bar unless asked.
        launch.arguments.emplace_back("-sb");
    }
    // "-e" takes the rest of the line as the command to run, so the runner and its batch file must
    // come last and other options before it.
    for (const std::string& argument : {std::string("-T"), title, std::string("-e"), runner, batchFile})
        launch.arguments.push_back(argument);
    return startDetached(launch);
}

unsigned startProgramInformation(const std::string& pifPath, const ProgramStartEnvironment& environment)
{
    ProgramInformation information;
    int dosError = 0;
    if (!ReadProgramInformation(pifPath, information, dosError))
        return static_cast<unsigned>(dosError);
    std::string batchFile = information.batchFile;
    // A relative name belongs to the PIF's own directory, not the current one, and is matched
    // whatever its case. If nothing matches, the joined path is kept so that the check below
    // yields the error code.
    if (batchFile.front() != '/') {
        const std::string directory = directoryOf(pifPath);
        const std::string found = FindFileIgnoringCase(directory, batchFile);
        batchFile = found.empty() ? JoinPath(directory, batchFile) : found;
    }
    if (::access(batchFile.c_str(), R_OK) != 0)
        return dosCodeForErrno(errno);
    return startBatchFile(batchFile, Display::Window, information.title, information.terminal, environment);
}

} // namespace

ProgramStartEnvironment ProgramStartEnvironment::fromProcess()
{
    ProgramStartEnvironment environment;
    if (const char* binDir = std::getenv("VORTALIS_BIN_DIR"); binDir && *binDir) {
        environment.binDir = binDir;
    } else {
        char self[PATH_MAX];
        // readlink adds no terminating zero, so the string is built from the returned length. If
        // the link cannot be read, binDir stays empty.
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length > 0)
            environment.binDir = directoryOf(std::string(self, static_cast<std::size_t>(length)));
    }
    if (const char* path = std::getenv("PATH"))
        environment.path = path;
    if (const char* terminal = std::getenv("VORTALIS_TERMINAL"))
        environment.terminal = terminal;
    return environment;
}

unsigned StartProgram(std::string_view line, const ProgramStartEnvironment& environment)
{
    std::vector<std::string> words = SplitArguments(line);
    // A blank line has no program name, which counts as not found.
    if (words.empty())
        return 2;
    const FoundProgram found = FindProgram(words.front(), environment.path);
    if (!found.ok())
        return static_cast<unsigned>(found.dosError);

    switch (KindOfProgram(found.path)) {
    case ProgramKind::BatchFile:
        return startBatchFile(found.path, Display::FullScreen, "VORTALIS", {}, environment);
    case ProgramKind::ProgramInformationFile:
        return startProgramInformation(found.path, environment);
    case ProgramKind::Executable:
        break;
    }
    Launch launch;
    launch.program = found.path;
    // The first word stays as typed, so the program sees "pgp" as its name even when
    // "/usr/bin/pgp" was started.
    launch.arguments = std::move(words);
    return startDetached(launch);
}

} // namespace vortalis
