#include "gnupg-pgp/FileCommands.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vortalis::pgpcli {

namespace {

std::string shown(const std::string& path)
{
    return "'" + EscapeUntrusted(path) + "'";
}

// Whether the output may be written: a new name, or an existing file the user
// lets go (at a terminal, or +force). Never the input itself.
bool outputAllowed(const std::string& output, const std::string& input, Context& context)
{
    if (SameFile(output, input)) {
        context.complain("Output file " + shown(output) + " is the input file; give another name with -o.");
        return false;
    }
    if (!IsRegularFile(output) || context.options().force)
        return true;
    if (context.confirm("Output file " + shown(output) + " already exists.  Overwrite", false))
        return true;
    context.complain("Output file " + shown(output) + " already exists; nothing was written.");
    return false;
}

bool keyUsable(const KeyRecord& key, Context& context, bool& needsTrustOverride)
{
    const std::string who = "\"" + EscapeUntrusted(key.userIds.empty() ? key.keyId : key.userIds.front().text) + "\"";
    if (key.revoked) {
        context.complain("Key for " + who + " has been revoked and cannot be used.");
        return false;
    }
    if (key.disabled) {
        context.complain("Key for " + who + " is disabled; enable it with -kd first.");
        return false;
    }
    if (key.validity == 'e') {
        context.complain("Key for " + who + " has expired.");
        return false;
    }
    if (key.validity == 'f' || key.validity == 'u')
        return true;
    context.complain("WARNING:  Because this public key is not certified with a trusted signature, it is not "
                     "known with high confidence that this public key actually belongs to: " + who + ".");
    if (!context.confirm("Are you sure you want to use this public key", false)) {
        context.complain("Key not used. Certify it with -ks once you have checked its fingerprint (-kvc).");
        return false;
    }
    needsTrustOverride = true;
    return true;
}

struct Recipients {
    bool ok = false;
    bool trustOverride = false;
    std::vector<std::string> fingerprints;
};

// Each name must give exactly one usable key.
Recipients resolveRecipients(const std::vector<std::string>& names, Context& context)
{
    Recipients chosen;
    for (const std::string& name : names) {
        const KeyList list = context.listKeys(KeyListKind::Public, name);
        if (!list.ok) {
            context.complain("Cannot read " + context.ringDescription() + ".");
            return {};
        }
        const SingleKey match = MatchSingleKey(list.keys, name, context.ringDescription());
        if (!match.key) {
            context.complain(match.error);
            return {};
        }
        if (!keyUsable(*match.key, context, chosen.trustOverride))
            return {};
        chosen.fingerprints.push_back(match.key->fingerprint);
    }
    chosen.ok = true;
    return chosen;
}

struct Plan {
    std::vector<std::string> gpgArguments;
    std::string outputName;
    std::string announcement;  // "Ciphertext file: "
    bool needsPassphrase = false;
};

int encryptOrSign(const PgpCommand& command, Context& context)
{
    const Action action = command.action;
    const bool encrypting = action == Action::Encrypt || action == Action::SignEncrypt;
    const bool signing = action == Action::Sign || action == Action::SignEncrypt;
    if (command.operands.empty()) {
        context.complain("No input file given.");
        return kBadCommandLine;
    }
    const std::string& input = command.operands.front();
    const std::vector<std::string> recipients(command.operands.begin() + 1, command.operands.end());
    if (encrypting && recipients.empty()) {
        context.complain("No recipient given: name a User ID or Key ID after the input file.");
        return kBadCommandLine;
    }
    if (!encrypting && !recipients.empty()) {
        context.complain("Too many arguments: " + shown(recipients.front()) + " is not understood here.");
        return kBadCommandLine;
    }
    if (!IsRegularFile(input)) {
        context.complain("File " + shown(input) + " does not exist.");
        return kFailure;
    }
    const bool armor = command.armor || context.options().armor;
    const bool text = command.textMode || context.options().textMode;
    const bool clearSign = action == Action::Sign && armor && text;

    Plan plan;
    plan.needsPassphrase = signing || action == Action::Conventional;
    if (clearSign)
        plan.gpgArguments.push_back("--clearsign");
    else {
        if (encrypting)
            plan.gpgArguments.push_back("--encrypt");
        if (signing)
            plan.gpgArguments.push_back("--sign");
        if (action == Action::Conventional)
            plan.gpgArguments.push_back("--symmetric");
        if (armor)
            plan.gpgArguments.push_back("--armor");
        if (text)
            plan.gpgArguments.push_back("--textmode");
    }

    // Unsigned encryption asks gpg for its recipients over the command
    // descriptor, so finding them overlaps gpg's start-up; the others find
    // them first, since their pass phrase may need gpg's batch mode.
    const bool recipientsByPrompt = action == Action::Encrypt;
    Recipients chosen;
    if (encrypting && !recipientsByPrompt) {
        chosen = resolveRecipients(recipients, context);
        if (!chosen.ok)
            return kFailure;
        if (chosen.trustOverride)
            plan.gpgArguments.insert(plan.gpgArguments.begin(), {"--trust-model", "always"});
        for (const std::string& fingerprint : chosen.fingerprints)
            plan.gpgArguments.insert(plan.gpgArguments.end(), {"--recipient", fingerprint});
    }
    std::string signer = command.signer.value_or(context.options().myName);
    if (signing && !signer.empty()) {
        const KeyList secret = context.listKeys(KeyListKind::Secret, signer);
        const SingleKey match = MatchSingleKey(secret.keys, signer, "the secret keys");
        if (!match.key) {
            context.complain(match.error);
            return kFailure;
        }
        plan.gpgArguments.insert(plan.gpgArguments.end(), {"--local-user", match.key->fingerprint});
    }

    const std::string extension = armor ? ".asc" : ".pgp";
    plan.outputName = command.outputName ? WithDefaultExtension(*command.outputName, extension)
                                         : WithExtensionReplaced(input, extension);
    plan.announcement = clearSign ? "Clear signature file: "
                        : armor   ? "Transport armor file: "
                        : encrypting || action == Action::Conventional ? "Ciphertext file: "
                                                                       : "Signature file: ";
    if (!outputAllowed(plan.outputName, input, context))
        return kFailure;

    OutputFile output;
    if (!output.open(plan.outputName)) {
        context.complain("Cannot create " + shown(plan.outputName) + ": " + std::strerror(errno));
        return kFailure;
    }
    GpgRequest request;
    request.arguments = plan.gpgArguments;
    std::size_t given = 0;
    if (recipientsByPrompt) {
        request.arguments.insert(request.arguments.begin(), "--no-tty");
        request.whileStarting = [&] { chosen = resolveRecipients(recipients, context); };
        request.answerer = [&](std::string_view line) -> std::optional<std::string> {
            if (line == "[GNUPG:] GET_LINE pklist.user_id.enter") {
                if (!chosen.ok)
                    return std::nullopt;  // refused: gpg ends without encrypting anything
                return given < chosen.fingerprints.size() ? chosen.fingerprints[given++] : std::string();
            }
            if (line == "[GNUPG:] GET_BOOL untrusted_key.override" && chosen.ok && chosen.trustOverride)
                return std::string("y");
            return std::nullopt;
        };
    }
    request.arguments.insert(request.arguments.end(), {"--output", "-", "--", input});
    request.output = GpgOutput::ToFile;
    request.outputFd = output.fd();
    const GpgResult result = context.runGpg(request, plan.needsPassphrase, signing);
    if (recipientsByPrompt && !chosen.ok) {
        output.discard();
        return kFailure;
    }
    if (!result.started || result.exitCode != 0) {
        output.discard();
        context.complain("Nothing was written.");
        return Context::failureCode(result);
    }
    if (!output.commit()) {
        context.complain("Cannot write " + shown(plan.outputName) + ": " + std::strerror(errno));
        return kFailure;
    }
    context.say(plan.announcement + shown(plan.outputName));
    if (command.wipe) {
        if (!WipeFile(input)) {
            context.complain("Could not wipe " + shown(input) + ": " + std::strerror(errno));
            return kFailure;
        }
        context.say("File " + shown(input) + " wiped and deleted.");
    }
    return kSuccess;
}

int checkDetachedSignature(const PgpCommand& command, Context& context)
{
    const std::string& signature = command.operands.front();
    const std::string data = command.operands.size() > 1 ? command.operands[1] : WithoutExtension(signature);
    if (data == signature || !IsRegularFile(data)) {
        context.complain("File " + shown(signature) + " holds a signature but no text, and the signed file " +
                         (data == signature ? std::string("cannot be named from it") : shown(data) + " is not there") +
                         ". Give it after the signature file.");
        return kFailure;
    }
    context.say("File " + shown(signature) + " has signature, but with no text.");
    context.say("Text is assumed to be in file " + shown(data) + ".");
    GpgRequest request;
    request.arguments = {"--verify", "--", signature, data};
    const GpgResult result = context.runGpg(request, false);
    return Context::exitCodeOf(result);
}

int decrypt(const PgpCommand& command, Context& context)
{
    if (command.operands.empty()) {
        context.complain("No command given. For a summary of commands, type:  pgp -h");
        return kBadCommandLine;
    }
    const std::string& input = command.operands.front();
    if (!IsRegularFile(input)) {
        context.complain("File " + shown(input) + " does not exist.");
        return kFailure;
    }
    if (IsDetachedSignatureFile(input))
        return checkDetachedSignature(command, context);
    if (command.operands.size() > 1) {
        context.complain("Too many arguments: " + shown(command.operands[1]) + " is not understood here.");
        return kBadCommandLine;
    }
    const std::string outputName = command.outputName.value_or(WithoutExtension(input));
    if (!command.outputName && !HasExtension(input)) {
        context.complain("Cannot name the output after " + shown(input) + ", which has no extension; give -o.");
        return kBadCommandLine;
    }
    if (!outputAllowed(outputName, input, context))
        return kFailure;
    OutputFile output;
    if (!output.open(outputName)) {
        context.complain("Cannot create " + shown(outputName) + ": " + std::strerror(errno));
        return kFailure;
    }
    GpgRequest request;
    request.arguments = {"--decrypt", "--output", "-", "--", input};
    request.output = GpgOutput::ToFile;
    request.outputFd = output.fd();
    const GpgResult result = context.runGpg(request, true);
    if (!result.started || result.exitCode != 0) {
        output.discard();
        context.complain("Nothing was written.");
        return Context::failureCode(result);
    }
    if (!output.commit()) {
        context.complain("Cannot write " + shown(outputName) + ": " + std::strerror(errno));
        return kFailure;
    }
    context.say("Plaintext filename: " + shown(outputName));
    return kSuccess;
}

// Walks the packet headers of a binary OpenPGP file.
bool onlySignaturePackets(const std::string& bytes)
{
    std::size_t at = 0;
    bool any = false;
    while (at < bytes.size()) {
        const unsigned char head = static_cast<unsigned char>(bytes[at++]);
        if (!(head & 0x80))
            return false;
        unsigned tag;
        std::size_t length = 0;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        if (head & 0x40) {
            tag = head & 0x3f;
            if (at >= bytes.size())
                return false;
            const unsigned first = byte(at++);
            if (first < 192) {
                length = first;
            } else if (first < 224) {
                if (at >= bytes.size())
                    return false;
                length = ((first - 192) << 8) + byte(at++) + 192;
            } else if (first == 255) {
                if (at + 4 > bytes.size())
                    return false;
                length = (std::size_t(byte(at)) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
                at += 4;
            } else {
                return false;  // partial lengths: a data packet, not a signature
            }
        } else {
            tag = (head >> 2) & 0x0f;
            const unsigned type = head & 3;
            if (type == 3)
                return false;
            const std::size_t octets = type == 0 ? 1 : type == 1 ? 2 : 4;
            if (at + octets > bytes.size())
                return false;
            for (std::size_t i = 0; i < octets; ++i)
                length = (length << 8) | byte(at++);
        }
        if (tag != 2 || length > bytes.size() - at)
            return false;
        at += length;
        any = true;
    }
    return any;
}

} // namespace

bool IsDetachedSignatureFile(const std::string& path)
{
    // Signatures are small; a larger file holds data, so only its start is read.
    constexpr std::size_t kEnough = 65536;
    std::ifstream file(path, std::ios::binary);
    std::string bytes(kEnough + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    const std::size_t begin = bytes.find("-----BEGIN PGP ");
    if (begin != std::string::npos && bytes.find_first_not_of(" \t\r\n") == begin)
        return bytes.compare(begin, 29, "-----BEGIN PGP SIGNATURE-----") == 0;
    return bytes.size() <= kEnough && onlySignaturePackets(bytes);
}

int RunFileCommand(const PgpCommand& command, Context& context)
{
    if (command.action == Action::Decrypt)
        return decrypt(command, context);
    return encryptOrSign(command, context);
}

} // namespace vortalis::pgpcli
