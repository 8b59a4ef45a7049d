/*
 * Runs programs in child processes and builds throw-away GnuPG homes on top of that. Both runners
 * fork and hand the child to execInChild; one collects output in temporary files, the other talks
 * to the child over a pseudo-terminal. Each GpgTestHome method that needs gpg goes through gpg(),
 * which adds the batch and pass phrase options and points GNUPGHOME at the home's own directory. A
 * key must be generated or imported in a home before it can be certified or listed there.
 */
#include "tests/gnupg-pgp/GpgTestHome.h"

#include <cstdlib>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vortalis::test {

namespace fs = std::filesystem;

namespace {

// In a forked child: the environment changed, the directory entered, the program run.
[[noreturn]] void execInChild(const std::vector<std::string>& argv, const std::string& directory,
                              const Environment& environment)
{
    // This happens after the fork, so the test process keeps its own environment.
    for (const auto& [name, value] : environment) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    // _exit, not exit: the child is a copy of the test process and must not run its exit handlers
    // or flush its buffers a second time.
    if (!directory.empty() && chdir(directory.c_str()) != 0)
        _exit(126);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // execvp finds the end of the arguments by this null pointer. It returns only on failure,
    // which then shows as exit code 127.
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

} // namespace

// Output goes to files rather than pipes, so the child can write any amount while the parent just
// waits, and an agent it leaves running cannot hold up the reading.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& directory,
                         const Environment& environment)
{
    char outName[] = "/tmp/vortalis-out.XXXXXX";
    char errName[] = "/tmp/vortalis-err.XXXXXX";
    const int out = mkstemp(outName);
    const int err = mkstemp(errName);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execInChild(argv, directory, environment);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(out);
    close(err);
    ProgramResult result;
    // A program ended by a signal gets 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(outName);
    result.err = ReadFile(errName);
    unlink(outName);
    unlink(errName);
    return result;
}

ProgramResult RunProgramAtTerminal(const std::vector<std::string>& argv, const std::string& directory,
                                   const Environment& environment, const std::vector<std::string>& typed,
                                   const std::string& prompt)
{
    int terminal = -1;
    // The child gets the new terminal as standard input, output and error, so result.err stays
    // empty and out holds everything.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        execInChild(argv, directory, environment);
    }
    ProgramResult result;
    // searchedUpTo lies just behind the last prompt answered, so no prompt is answered twice: the
    // 7 characters of "(y/N)? " found at 50 move it to 57. Searching the collected text, not the
    // buffer, also finds a prompt split between two reads.
    std::size_t answered = 0, searchedUpTo = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd fd{terminal, POLLIN, 0};
        // The short timeout brings the loop back to its deadline even when the program is silent.
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break;  // the program ended and closed the terminal
        result.out.append(buffer, static_cast<std::size_t>(got));
        const std::size_t at = result.out.find(prompt, searchedUpTo);
        if (at != std::string::npos && answered < typed.size()) {
            const std::string line = typed[answered++] + "\n";
            (void)!write(terminal, line.data(), line.size());
            searchedUpTo = at + prompt.size();
        }
    }
    // Closed before the wait: a program still running at the deadline gets a hangup from this,
    // which normally ends it.
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

GpgTestHome::GpgTestHome()
{
    // gpg() uses loopback pinentry, and the agent reads this file when it starts, so it is written
    // before the first gpg call.
    WriteFile(path() + "/gpg-agent.conf", "allow-loopback-pinentry\n");
}

GpgTestHome::~GpgTestHome()
{
    // gpg starts an agent that outlives it. It is stopped here, in the destructor's body, because
    // m_dir is destroyed only afterwards.
    RunProgram({"gpgconf", "--kill", "all"}, {}, environment());
}

ProgramResult GpgTestHome::gpg(const std::vector<std::string>& arguments, const std::string& passphrase) const
{
    std::vector<std::string> argv = {"gpg", "--batch", "--pinentry-mode", "loopback", "--passphrase", passphrase};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv, path(), environment());
}

std::string GpgTestHome::generateKey(const std::string& userId, const std::string& passphrase)
{
    // The "--" keeps a User ID that begins with a dash from being read as an option.
    gpg({"--quick-gen-key", "--", userId, "ed25519", "sign", "never"}, passphrase);
    const std::string listing = colonListing({"--list-secret-keys"});
    // The newest key is last.
    std::string fingerprint;
    // Subkeys have fpr lines too, so only the first one after each sec line is taken. Later keys
    // overwrite earlier ones, which leaves the last key's fingerprint.
    std::istringstream lines(listing);
    std::string line;
    bool afterPrimary = false;
    while (std::getline(lines, line)) {
        if (line.rfind("sec:", 0) == 0)
            afterPrimary = true;
        else if (afterPrimary && line.rfind("fpr:", 0) == 0) {
            // The fingerprint is the tenth field: "fpr" and nine colons make 12 characters, and 40
            // hex digits follow.
            fingerprint = line.substr(12, 40);
            afterPrimary = false;
        }
    }
    // The ed25519 primary key can only sign; encrypting to this user needs the added subkey.
    gpg({"--quick-add-key", fingerprint, "cv25519", "encr", "never"}, passphrase);
    return fingerprint;
}

void GpgTestHome::copyFrom(const GpgTestHome& other)
{
    // Both files must exist in the other home, or copy_file throws. The trust database goes along
    // so that the copied keys keep their owner trust.
    for (const char* name : {"pubring.kbx", "trustdb.gpg"})
        fs::copy_file(other.path() + "/" + name, path() + "/" + name, fs::copy_options::overwrite_existing);
    fs::copy(other.path() + "/private-keys-v1.d", path() + "/private-keys-v1.d",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void GpgTestHome::importFrom(const GpgTestHome& other, const std::string& fingerprint)
{
    const std::string file = path() + "/import.asc";
    // --export gives public keys only, and armor keeps them plain text on the way through the
    // captured output.
    const ProgramResult exported = other.gpg({"--armor", "--export", fingerprint});
    WriteFile(file, exported.out);
    gpg({"--import", file});
    unlink(file.c_str());
}

void GpgTestHome::certifyLocally(const std::string& fingerprint, const std::string& signer,
                                 const std::string& passphrase)
{
    gpg({"--local-user", signer, "--quick-lsign-key", fingerprint}, passphrase);
}

std::string GpgTestHome::colonListing(const std::vector<std::string>& extra) const
{
    std::vector<std::string> arguments = {"--with-colons", "--fixed-list-mode"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return gpg(arguments).out;
}

} // namespace vortalis::test
