#pragma once
// A PGP 2.x command line, read: which action, its letters, -o/-u, the
// +name=value overrides and the remaining operands in order.

#include <optional>
#include <string>
#include <vector>

namespace vortalis::pgpline {

enum class Action {
    Decrypt,  // a file given alone: decrypt and/or check a signature
    Encrypt,
    SignEncrypt,
    Sign,
    Conventional,
    Help,
    KeyGenerate,
    KeyAdd,
    KeyExtract,
    KeyView,
    KeyViewSignatures,
    KeyViewFingerprints,
    KeyCheck,
    KeyEdit,
    KeyRemove,
    KeySign,
    KeyRemoveSignatures,
    KeyDisableOrRevoke,
    KeyMaintenance,
};

struct PlusOption {
    std::string name;  // lower case
    std::string value; // empty for a bare +name
    bool bare = false; // no "=" at all
};

// One option word as typed, in the order of the line; -o and -u with their
// value. The value of -z is never kept.
struct TypedOption {
    std::string word;
    std::optional<std::string> value;
};

struct PgpCommand {
    Action action = Action::Decrypt;
    bool armor = false;
    bool textMode = false;
    bool wipe = false;
    bool detached = false;          // -b: the signature in a file of its own
    bool filter = false;            // -f: standard input to standard output
    bool more = false;              // -m: the plaintext shown page by page
    bool keepName = false;          // -p: the file name stored in the message
    bool passphraseOnLine = false;  // -z: refused, never used
    std::optional<std::string> outputName;
    std::optional<std::string> signer;
    std::vector<PlusOption> plusOptions;
    std::vector<std::string> operands;
    std::vector<TypedOption> options;
};

struct ParseResult {
    std::optional<PgpCommand> command;
    std::string error;  // what was not understood, when command is empty
};

// argv without the program name. A word beginning with "-" that is no known
// option is a value once the first operand has been seen (a User ID such as
// "-jane-"); before that it is an error. "--" ends the options.
ParseResult ParseCommandLine(const std::vector<std::string>& words);

// The switch that names a key command after "-k": "vv" for KeyViewSignatures;
// empty for the file commands.
const char* KeyCommandLetters(Action action);
bool IsKeyCommand(Action action);

} // namespace vortalis::pgpline
