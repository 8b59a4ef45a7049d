// pgp: the PGP 2.x command line, carried out by GnuPG.

#include "gnupg-pgp/Context.h"
#include "gnupg-pgp/FileCommands.h"
#include "gnupg-pgp/HelpText.h"
#include "gnupg-pgp/KeyCommands.h"
#include "gnupg-pgp/KeyEditCommands.h"
#include "gnupg-pgp/KeyViewCommands.h"
#include "gnupg-pgp/Options.h"
#include "gnupg-pgp/PgpCommand.h"
#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/Messages.h"
#include "gnupg-pgp/SafeText.h"
#include "gnupg-pgp/SignalCleanup.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace vortalis::pgpcli;

namespace {

// The current directory wins when it holds a configuration file or when PGPPATH is unset or empty;
// otherwise PGPPATH is used. If getcwd fails, "." stands for the current directory.
std::string configDirectory()
{
    char directory[PATH_MAX];
    std::string current = getcwd(directory, sizeof directory) ? directory : ".";
    const char* pgpPath = std::getenv("PGPPATH");
    if (pgpPath && *pgpPath && FindConfigFile(current).empty())
        return pgpPath;
    return current;
}

} // namespace

// Parse errors, a pass phrase on the command line and the help text all return before any setting
// is read or command run. After that the order matters: settings are complete before Context is
// built from them, and the key ring is settled before the command is dispatched.
int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(words);
    if (!parsed.command) {
        std::fprintf(stderr, "%s\nFor a summary of commands, type:  pgp -h\n", EscapeUntrusted(parsed.error).c_str());
        return kBadCommandLine;
    }
    const PgpCommand& command = *parsed.command;
    if (command.passphraseOnLine) {
        std::fprintf(stderr, "%s\n", Message(Msg::PassPhraseOnLine).c_str());
        return kBadCommandLine;
    }
    if (command.action == Action::Help) {
        std::fputs(kHelpText, stdout);
        return kSuccess;
    }
    // Done ahead of every Run function, so the handler is in place before a command starts its
    // work.
    InstallSignalCleanup();

    std::vector<std::string> warnings;
    Options options = ReadConfigFile(configDirectory(), warnings);
    // Applied after the file, so the command line wins: verbose 2 in the file and +verbose=0 give
    // 0.
    ApplyPlusOptions(options, command.plusOptions, warnings);
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "%s\n", EscapeUntrusted(warning).c_str());

    // The pass phrase goes to gpg on a pipe only; no child inherits it.
    std::optional<std::string> passphrase;
    if (const char* value = std::getenv("PGPPASS")) {
        // Copied before unsetenv, since the pointer from getenv need not stay valid after it. A
        // variable that is set but empty gives an empty pass phrase, which differs from having
        // none.
        passphrase = value;
        unsetenv("PGPPASS");
    }
    // In filter mode standard input is the data: questions go to the terminal itself.
    const int questionFd = command.filter ? STDERR_FILENO : STDIN_FILENO;
    const bool interactive = isatty(questionFd) != 0;
    // GPG_TTY tells GnuPG's pass phrase prompt which terminal to use. A value already in the
    // environment is kept.
    if (interactive && !std::getenv("GPG_TTY"))
        if (const char* tty = ttyname(questionFd))
            setenv("GPG_TTY", tty, 0);

    Context context(options, passphrase, interactive);
    context.setFilterMode(command.filter);
    // Without a pubring setting no ring is set here and the context keeps its own default.
    if (!options.pubRing.empty()) {
        // Only adding keys may make a key ring; everything else reads one that exists.
        const std::string ring = KeyRingPath(options.pubRing);
        const bool mayCreate = command.action == Action::KeyAdd || command.action == Action::KeyGenerate;
        // Checked before dispatch, so a mistyped ring name ends with a message instead of reaching
        // a command.
        if (!mayCreate && !IsRegularFile(ring)) {
            context.complain(Msg::RingMissing, {EscapeUntrusted(ring)});
            return kFailure;
        }
        context.setKeyRing(ring);
    }

    // What the chosen Run function returns becomes the exit code of the process. There is no
    // default label, so a compiler that warns about unhandled enumerators can point out a new
    // Action.
    switch (command.action) {
    case Action::Decrypt:
    case Action::Encrypt:
    case Action::SignEncrypt:
    case Action::Sign:
    case Action::Conventional: return RunFileCommand(command, context);
    case Action::KeyView:
    case Action::KeyViewSignatures:
    case Action::KeyViewFingerprints:
    case Action::KeyCheck: return RunKeyView(command, context);
    case Action::KeyAdd: return RunKeyAdd(command, context);
    case Action::KeyExtract: return RunKeyExtract(command, context);
    case Action::KeyRemove: return RunKeyRemove(command, context);
    case Action::KeyEdit: return RunKeyEdit(command, context);
    case Action::KeyGenerate: return RunKeyGenerate(command, context);
    case Action::KeySign: return RunKeySign(command, context);
    case Action::KeyRemoveSignatures: return RunKeyRemoveSignatures(command, context);
    case Action::KeyDisableOrRevoke: return RunKeyDisableOrRevoke(command, context);
    case Action::KeyMaintenance: return RunKeyMaintenance(command, context);
    // Help has already returned above; the label only completes the switch.
    case Action::Help: break;
    }
    return kSuccess;
}
