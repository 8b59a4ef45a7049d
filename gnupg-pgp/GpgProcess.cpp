/*
 * Runs a child program with its streams tied to pipes and gathers the outcome in a GpgResult.
 * RunGpg builds the arguments, opens the pipes, forks, and then serves output, messages and status
 * lines in one poll loop until all three have ended; only then does it wait for the child. Status
 * lines reach the answerer as they arrive, and its replies go back through the command pipe. In
 * the child, execChild moves the descriptors to their agreed numbers and starts the program.
 */
#include "gnupg-pgp/GpgProcess.h"

#include "gnupg-pgp/SafeText.h"
#include "gnupg-pgp/SignalCleanup.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vortalis::pgpcli {

namespace {

// These numbers are used twice, in the options given to gpg and as dup2 targets in the child, so
// both must agree. They must also stay below 20, where execChild parks its sources.
constexpr int kPassphraseFd = 3;
constexpr int kStatusFd = 4;
constexpr int kCommandFd = 5;

// Close-on-exec keeps the child program from inheriting pipe ends it was not given. An end that is
// not open is -1, which closeFd and the poll loop skip.
struct Pipe {
    int read = -1;
    int write = -1;
    bool open() { int fds[2]; if (pipe2(fds, O_CLOEXEC) != 0) return false; read = fds[0]; write = fds[1]; return true; }
};

void closeFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Continues after short writes and gives up silently on an error, for example when the reader is
// gone.
void writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Escapes a stream piece by piece, holding back a character cut by a read.
class EscapingWriter {
public:
    explicit EscapingWriter(int fd) : m_fd(fd) {}
    void add(std::string_view data)
    {
        // What CompletePrefixLength does not count as complete stays in m_pending and is joined
        // with the next piece.
        m_pending.append(data);
        const std::size_t complete = CompletePrefixLength(m_pending);
        writeAll(m_fd, EscapeUntrusted(std::string_view(m_pending).substr(0, complete), TextKind::Messages));
        m_pending.erase(0, complete);
    }
    // At the end of the stream nothing more can complete the remainder, so it is written as it is;
    // without this call it would be lost.
    void finish()
    {
        writeAll(m_fd, EscapeUntrusted(m_pending, TextKind::Messages));
        m_pending.clear();
    }

private:
    int m_fd;
    std::string m_pending;
};

[[noreturn]] void execChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::pair<int, int>>& moves, int errorFd)
{
    // Lift every source above the targets first, so no dup2 overwrites another source.
    std::vector<std::pair<int, int>> lifted;
    // F_DUPFD takes the lowest free number from 20 up. A source can therefore never equal its
    // target, a case in which dup2 would do nothing and leave close-on-exec set.
    for (const auto& [source, target] : moves)
        lifted.emplace_back(fcntl(source, F_DUPFD, 20), target);
    for (const auto& [source, target] : lifted) {
        // The copy made by dup2 has no close-on-exec flag, so it stays open in the new program.
        dup2(source, target);
        close(source);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    const int error = errno;
    writeAll(errorFd, std::string_view(reinterpret_cast<const char*>(&error), sizeof error));
    // Unlike exit, _exit runs no exit handlers and does not flush stdio buffers copied from the
    // parent, which could print their text twice.
    _exit(127);
}

} // namespace

// An argument that is empty or has a blank, quote or backslash is put in quotes: -u and my key
// become gpg -u "my key". The text is for reading; RunGpg passes the vector itself.
std::string DescribeArguments(const std::vector<std::string>& arguments)
{
    std::string text = "gpg";
    for (const std::string& argument : arguments) {
        const bool plain = !argument.empty() && argument.find_first_of(" \"'\\") == std::string::npos;
        text += plain ? " " + argument : " \"" + argument + "\"";
    }
    return EscapeUntrusted(text);
}

GpgResult RunGpg(const GpgRequest& request)
{
    // A gpg that ends early must not take this process with it through SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    GpgResult result;
    std::vector<std::string> arguments;
    // Loopback mode makes gpg take the pass phrase from the descriptor instead of opening a
    // pinentry window. The options added here precede the caller's, which may end in a command and
    // file names.
    if (request.passphrase) {
        arguments.insert(arguments.end(), {"--batch", "--pinentry-mode", "loopback", "--passphrase-fd",
                                           std::to_string(kPassphraseFd)});
    }
    // Another program is not given --status-fd, but the status pipe is still opened and read, so
    // the loop below is the same for both.
    const bool isGpg = request.program == "gpg";
    if (isGpg)
        arguments.insert(arguments.end(), {"--status-fd", std::to_string(kStatusFd)});
    if (request.answerer)
        arguments.insert(arguments.end(), {"--command-fd", std::to_string(kCommandFd)});
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());

    Pipe out, err, passphrase, status, command, execError;
    const bool pipeOut = request.output == GpgOutput::Escaped || request.output == GpgOutput::Captured
                         || request.output == GpgOutput::Discarded;
    const bool pipeErr = request.output != GpgOutput::Terminal;
    if (!execError.open() || (pipeOut && !out.open()) || (pipeErr && !err.open())
        || (request.passphrase && !passphrase.open())
        || !status.open() || (request.answerer && !command.open())) {
        result.startError = std::strerror(errno);
        for (int* fd : {&out.read, &out.write, &err.read, &err.write, &passphrase.read, &passphrase.write,
                        &status.read, &status.write, &command.read, &command.write, &execError.read,
                        &execError.write})
            closeFd(*fd);
        return result;
    }

    std::vector<std::pair<int, int>> moves;
    if (pipeOut)
        moves.emplace_back(out.write, STDOUT_FILENO);
    else if (request.output == GpgOutput::ToFile)
        moves.emplace_back(request.outputFd, STDOUT_FILENO);
    if (pipeErr)
        moves.emplace_back(err.write, STDERR_FILENO);
    if (request.passphrase)
        moves.emplace_back(passphrase.read, kPassphraseFd);
    moves.emplace_back(status.write, kStatusFd);
    if (request.answerer)
        moves.emplace_back(command.read, kCommandFd);

    const pid_t child = fork();
    if (child == 0)
        execChild(request.program, arguments, moves, execError.write);
    SetRunningChild(child > 0 ? child : 0);
    // The parent must drop its copies of the child's ends. As long as it held a write end itself,
    // reading that pipe would never reach the end and the loop would not finish.
    for (int* fd : {&out.write, &err.write, &passphrase.read, &status.write, &command.read, &execError.write})
        closeFd(*fd);
    if (child < 0) {
        result.startError = std::strerror(errno);
        for (int* fd : {&out.read, &err.read, &passphrase.write, &status.read, &command.write, &execError.read})
            closeFd(*fd);
        return result;
    }

    if (request.passphrase) {
        // A pass phrase is far below the pipe's capacity, so this never blocks.
        writeAll(passphrase.write, *request.passphrase + "\n");
        closeFd(passphrase.write);
    }

    if (request.whileStarting)
        request.whileStarting();

    EscapingWriter escapedOut(STDOUT_FILENO);
    std::string statusBuffer;
    char buffer[65536];
    // Ends when each of the three pipes is closed or was never opened. All are served together,
    // because gpg would stall on a full pipe while this side waited on another.
    while (out.read >= 0 || err.read >= 0 || status.read >= 0) {
        pollfd fds[3];
        int* sources[3];
        nfds_t count = 0;
        for (int* fd : {&out.read, &err.read, &status.read}) {
            if (*fd >= 0) {
                fds[count] = {*fd, POLLIN, 0};
                // Points at the pipe's own variable, so closing through it sets -1 and drops the
                // pipe from the next round.
                sources[count++] = fd;
            }
        }
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            // A hang-up without data also leads to a read, which returns 0 and closes the pipe
            // below.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t got = read(*sources[i], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            const std::string_view data(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
            // Discarded output is still read, then dropped, so that gpg can go on writing.
            if (sources[i] == &out.read) {
                if (request.output == GpgOutput::Captured)
                    result.output.append(data);
                else if (request.output == GpgOutput::Escaped)
                    escapedOut.add(data);
            } else if (sources[i] == &err.read) {
                result.messages.append(data);
            } else {
                statusBuffer.append(data);
                std::size_t end;
                // Only whole lines are handled; a line cut by a read waits in statusBuffer for its
                // rest.
                while ((end = statusBuffer.find('\n')) != std::string::npos) {
                    std::string line = statusBuffer.substr(0, end);
                    statusBuffer.erase(0, end + 1);
                    const bool prompt = line.rfind("[GNUPG:] GET_", 0) == 0;
                    if (request.answerer && prompt && command.write >= 0) {
                        const std::optional<std::string> answer = request.answerer(line);
                        // No answer closes the command pipe. Later prompts then find command.write
                        // at -1 and no longer reach the answerer.
                        if (answer)
                            writeAll(command.write, *answer + "\n");
                        else
                            closeFd(command.write);
                    } else if (request.answerer && !prompt) {
                        request.answerer(line);
                    }
                    if (line.rfind("[GNUPG:] ", 0) == 0)
                        result.statusLines.push_back(line.substr(9));
                }
            }
            if (got <= 0)
                closeFd(*sources[i]);
        }
    }
    escapedOut.finish();
    // Closed before the wait, since a gpg still reading commands needs the end of input to finish.
    closeFd(command.write);

    int execErrno = 0;
    const bool execFailed = read(execError.read, &execErrno, sizeof execErrno) == sizeof execErrno;
    closeFd(execError.read);
    int waitStatus = 0;
    while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    // Cleared once the child is reaped, as the system may give its number to another process.
    SetRunningChild(0);
    if (execFailed) {
        result.startError = std::strerror(execErrno);
        return result;
    }
    result.started = true;
    // A death by signal is reported as the shell does it: signal 15 gives 128 + 15 = 143.
    result.exitCode = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    return result;
}

} // namespace vortalis::pgpcli
