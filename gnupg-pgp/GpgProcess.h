#pragma once
// Runs gpg with an argument vector (never through a shell) and talks to it
// through pipes: the pass phrase on its own descriptor, its status lines
// always (what it did is read there, never from its messages), answers to its
// prompts, and its own messages kept for the detailed log.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortalis::pgpcli {

enum class GpgOutput {
    Escaped,   // gpg's standard output reaches ours through EscapeUntrusted
    Captured,  // kept in GpgResult::output
    ToFile,    // written to GpgRequest::outputFd
    Terminal,  // gpg's own dialog with the user: stdout and stderr untouched
    Discarded, // nothing wanted from standard output
};

// Answers one status line of gpg ("[GNUPG:] GET_BOOL keyedit.delsig.valid");
// std::nullopt for a prompt ends the dialog (gpg then sees end of input).
// Other status lines are passed too; their answer is ignored.
using PromptAnswerer = std::function<std::optional<std::string>(std::string_view statusLine)>;

struct GpgRequest {
    std::string program = "gpg";         // found on PATH
    std::vector<std::string> arguments;  // without the program name
    GpgOutput output = GpgOutput::Escaped;
    int outputFd = -1;
    std::optional<std::string> passphrase;  // given on a pipe, with loopback pinentry
    PromptAnswerer answerer;                // set: --command-fd on a pipe too
    // Runs as soon as gpg has started, before its output is read: work done
    // here overlaps gpg's own start-up (gpg waits at its first prompt).
    std::function<void()> whileStarting;
};

struct GpgResult {
    bool started = false;
    int exitCode = -1;
    std::string output;
    std::vector<std::string> statusLines;   // without the "[GNUPG:] " prefix
    std::string messages;                   // gpg's standard error
    std::string startError;
};

// gpg is found on PATH.
GpgResult RunGpg(const GpgRequest& request);

// The arguments as they would be written, for the detailed (verbose 2) log.
std::string DescribeArguments(const std::vector<std::string>& arguments);

} // namespace vortalis::pgpcli
