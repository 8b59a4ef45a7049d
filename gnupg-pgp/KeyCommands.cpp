#include "gnupg-pgp/KeyCommands.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

#include <cerrno>
#include <cstring>

namespace vortalis::pgpcli {

namespace {

std::string shown(const std::string& path)
{
    return "'" + EscapeUntrusted(path) + "'";
}

bool needOperands(const PgpCommand& command, std::size_t count, const char* what, Context& context)
{
    if (command.operands.size() >= count)
        return true;
    context.complain(std::string("Missing ") + what + ". For a summary of commands, type:  pgp -h");
    return false;
}

bool needTerminal(const char* what, Context& context)
{
    if (context.interactive())
        return true;
    context.complain(std::string(what) + " asks its questions at a terminal, and there is none.");
    return false;
}

} // namespace

bool UseKeyRingOperand(const PgpCommand& command, std::size_t index, Context& context, bool mustExist)
{
    if (command.operands.size() <= index)
        return true;
    const std::string ring = KeyRingPath(command.operands[index]);
    if (mustExist && !IsRegularFile(ring)) {
        context.complain("Key ring file " + shown(ring) + " does not exist.");
        return false;
    }
    context.setKeyRing(ring);
    return true;
}

std::optional<KeyRecord> FindSingleKey(const std::string& name, KeyListKind kind, Context& context)
{
    const KeyList list = context.listKeys(kind, name);
    if (!list.ok) {
        context.complain("Cannot read " + context.ringDescription() + ".");
        return std::nullopt;
    }
    const SingleKey match = MatchSingleKey(list.keys, name, context.ringDescription());
    if (!match.key) {
        context.complain(match.error);
        return std::nullopt;
    }
    return *match.key;
}

std::optional<KeyRecord> KeyNamedOnTheLine(const PgpCommand& command, std::size_t operands, const char* missing,
                                           KeyListKind kind, Context& context, int& failure)
{
    failure = kBadCommandLine;
    if (!needOperands(command, operands, missing, context))
        return std::nullopt;
    failure = kFailure;
    if (!UseKeyRingOperand(command, operands, context, true))
        return std::nullopt;
    return FindSingleKey(command.operands[0], kind, context);
}

bool HasSecretKey(const KeyRecord& key, Context& context)
{
    const KeyList secret = context.listKeys(KeyListKind::Secret, "0x" + key.fingerprint);
    for (const KeyRecord& candidate : secret.keys)
        if (candidate.fingerprint == key.fingerprint)
            return true;
    return false;
}

std::string DescribeKey(const KeyRecord& key)
{
    return FormatPubLine(key);
}

int RunKeyAdd(const PgpCommand& command, Context& context)
{
    if (!needOperands(command, 1, "key file", context))
        return kBadCommandLine;
    const std::string& keyFile = command.operands[0];
    if (!IsRegularFile(keyFile)) {
        context.complain("Key file " + shown(keyFile) + " does not exist.");
        return kFailure;
    }
    // Words after the key ring are its owner's User ID, as the shell writes it;
    // adding keys needs no owner, so they are only noted.
    if (!UseKeyRingOperand(command, 1, context, false))
        return kFailure;
    if (command.operands.size() > 2 && context.options().verbose >= 2)
        context.complain("Key ring owner named on the line is not needed and was ignored.");
    context.say("Looking for new keys in " + shown(keyFile) + ", adding to " + context.ringDescription() + ".");
    GpgRequest request;
    request.arguments = {"--batch", "--import", "--", keyFile};
    const GpgResult result = context.runGpg(request, false);
    return Context::exitCodeOf(result);
}

int RunKeyExtract(const PgpCommand& command, Context& context)
{
    int failure = kFailure;
    const std::optional<KeyRecord> key =
        KeyNamedOnTheLine(command, 2, "User ID or key file", KeyListKind::Public, context, failure);
    if (!key)
        return failure;
    const bool armor = command.armor || context.options().armor;
    const std::string keyFile = WithDefaultExtension(command.operands[1], armor ? ".asc" : ".pgp");
    if (IsRegularFile(keyFile) && !context.options().force
        && !context.confirm("Key file " + shown(keyFile) + " already exists.  Overwrite", false)) {
        context.complain("Key file " + shown(keyFile) + " already exists; nothing was written.");
        return kFailure;
    }
    OutputFile output;
    if (!output.open(keyFile)) {
        context.complain("Cannot create " + shown(keyFile) + ": " + std::strerror(errno));
        return kFailure;
    }
    GpgRequest request;
    request.arguments = {"--batch", "--export"};
    if (armor)
        request.arguments.push_back("--armor");
    request.arguments.insert(request.arguments.end(), {"--", key->fingerprint});
    request.output = GpgOutput::ToFile;
    request.outputFd = output.fd();
    const GpgResult result = context.runGpg(request, false);
    if (!result.started || result.exitCode != 0) {
        context.complain("Nothing was written.");
        return Context::failureCode(result);
    }
    if (!output.commit()) {
        context.complain("Cannot write " + shown(keyFile) + ": " + std::strerror(errno));
        return kFailure;
    }
    context.say("Extracting from " + context.ringDescription() + " userid:");
    context.say(DescribeKey(*key));
    context.say("Key extracted to file " + shown(keyFile) + ".");
    return kSuccess;
}

int RunKeyRemove(const PgpCommand& command, Context& context)
{
    int failure = kFailure;
    const std::optional<KeyRecord> key =
        KeyNamedOnTheLine(command, 1, "User ID", KeyListKind::Public, context, failure);
    if (!key)
        return failure;
    context.say(DescribeKey(*key));
    const bool secret = HasSecretKey(*key, context);
    if (!context.confirm("Are you sure you want this key removed", true))
        return kFailure;
    GpgRequest request;
    if (secret) {
        // A secret key is gone for good: only a person at a terminal may say so.
        if (!context.interactive()) {
            context.complain("This key is also your secret key; remove it at a terminal, where you are asked.");
            return kFailure;
        }
        if (!context.confirm("Key is also present in the secret key ring.  Do you also want to remove it from the "
                             "secret key ring", false))
            return kFailure;
        request.arguments = {"--batch", "--yes", "--delete-secret-and-public-key", "--", key->fingerprint};
    } else {
        request.arguments = {"--batch", "--yes", "--delete-keys", "--", key->fingerprint};
    }
    const GpgResult result = context.runGpg(request, false);
    if (!result.started || result.exitCode != 0)
        return Context::failureCode(result);
    context.say("Key removed from " + context.ringDescription() + ".");
    return kSuccess;
}

int RunKeyEdit(const PgpCommand& command, Context& context)
{
    int failure = kFailure;
    const std::optional<KeyRecord> key =
        KeyNamedOnTheLine(command, 1, "User ID", KeyListKind::Public, context, failure);
    if (!key)
        return failure;
    if (!needTerminal("Editing a key", context))
        return kFailure;
    context.say(DescribeKey(*key));
    context.say("GnuPG's key editor follows: \"adduid\" adds a User ID, \"passwd\" changes the pass phrase, "
                "\"save\" ends.");
    GpgRequest request;
    request.arguments = {"--edit-key", "--", key->fingerprint};
    request.output = GpgOutput::Terminal;
    const GpgResult result = context.runGpg(request, false, true);
    return Context::exitCodeOf(result);
}

int RunKeyGenerate(const PgpCommand& command, Context& context)
{
    if (!command.operands.empty()) {
        context.complain("-kg takes no arguments; it asks for what it needs.");
        return kBadCommandLine;
    }
    if (!needTerminal("Key generation", context))
        return kFailure;
    GpgRequest request;
    request.arguments = {"--full-generate-key"};
    request.output = GpgOutput::Terminal;
    const GpgResult result = context.runGpg(request, false);
    return Context::exitCodeOf(result);
}

int RunKeySign(const PgpCommand& command, Context& context)
{
    int failure = kFailure;
    const std::optional<KeyRecord> key =
        KeyNamedOnTheLine(command, 1, "User ID", KeyListKind::Public, context, failure);
    if (!key)
        return failure;
    GpgRequest request;
    request.arguments = {"--batch"};
    const std::string signerName = command.signer.value_or(context.options().myName);
    if (!signerName.empty()) {
        const std::optional<KeyRecord> signer = FindSingleKey(signerName, KeyListKind::Secret, context);
        if (!signer)
            return kFailure;
        request.arguments.insert(request.arguments.end(), {"--local-user", signer->fingerprint});
    }
    context.say(DescribeKey(*key));
    context.say(FormatFingerprintLine(key->fingerprint));
    if (!context.confirm("Are you sure you want to certify this public key with your key", true))
        return kFailure;
    request.arguments.insert(request.arguments.end(), {"--quick-sign-key", key->fingerprint});
    const GpgResult result = context.runGpg(request, true, true);
    if (!result.started || result.exitCode != 0)
        return Context::failureCode(result);
    context.say("Key signature certificate added.");
    return kSuccess;
}

} // namespace vortalis::pgpcli
