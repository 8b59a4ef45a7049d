/*
 * Carries out the key ring commands by running gpg and turning its results into messages and exit
 * codes. A command on one existing key first goes through KeyNamedOnTheLine, which checks the
 * operands, selects the ring and resolves the typed name to a single record; gpg is then given
 * that record's fingerprint, not the name. The Context carries the state they share, above all the
 * ring in use, so the ring has to be set before anything is listed or changed. Adding and
 * generating keys skip the name lookup, since there is no existing key to choose.
 */
#include "gnupg-pgp/KeyCommands.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/Reports.h"
#include "gnupg-pgp/SafeText.h"
#include "pgpline/OutputName.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vortalis::pgpcli {

namespace {

// For messages only: the result is escaped and quoted, so opening a file or passing it to gpg
// needs the raw path.
std::string shown(const std::string& path)
{
    return "'" + EscapeUntrusted(path) + "'";
}

// The count is a minimum, so further operands pass here and are left to the caller. With count 2,
// a line giving just a User ID has one operand and is refused.
bool needOperands(const PgpCommand& command, std::size_t count, const char* what, Context& context)
{
    if (command.operands.size() >= count)
        return true;
    context.complain(std::string("Missing ") + what + ". For a summary of commands, type:  pgp -h");
    return false;
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
// RunKeyAdd relies on this to leave such a link alone when it cleans up.
bool FileExists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Asked before gpg is started, so a run without a terminal ends with a plain message instead of a
// dialog nobody can answer.
bool needTerminal(const char* what, Context& context)
{
    if (context.interactive())
        return true;
    context.complain(std::string(what) + " asks its questions at a terminal, and there is none.");
    return false;
}

} // namespace

// A missing operand is no error: the ring already in use stays. `index` is the number of operands
// that come before the ring, 2 for -kx (User ID, key file) and 1 for -kr.
bool UseKeyRingOperand(const PgpCommand& command, std::size_t index, Context& context, bool mustExist)
{
    if (command.operands.size() <= index)
        return true;
    const std::string ring = KeyRingPath(command.operands[index]);
    // The check is made on the path from KeyRingPath, not on the word as typed. RunKeyAdd passes
    // false for mustExist, so it accepts a ring that is not there yet. On failure the context
    // keeps its earlier ring.
    if (mustExist && !IsRegularFile(ring)) {
        context.complain(Msg::RingMissing, {EscapeUntrusted(ring)});
        return false;
    }
    context.setKeyRing(ring);
    return true;
}

std::optional<KeyRecord> FindSingleKey(const std::string& name, KeyListKind kind, Context& context)
{
    const KeyList list = context.listKeys(kind, false, name);
    // A listing that failed is reported apart from a name without a match; otherwise an unreadable
    // ring would look like a missing key.
    if (!list.ok) {
        context.complain(Msg::RingUnreadable, {context.ringDescription()});
        return std::nullopt;
    }
    const SingleKey match = MatchSingleKey(list.keys, name, context.ringDescription());
    if (!match.key) {
        context.complain(match.error);
        return std::nullopt;
    }
    // Returned by value, so the record stays valid after the local listing is gone.
    return *match.key;
}

std::optional<KeyRecord> KeyNamedOnTheLine(const PgpCommand& command, std::size_t operands, const char* missing,
                                           KeyListKind kind, Context& context, int& failure)
{
    // `failure` is set ahead of each check, so the caller can return it as it stands: a bad
    // command line for missing operands, a plain failure for the ring or the lookup. It has no
    // meaning when a key is returned.
    failure = kBadCommandLine;
    if (!needOperands(command, operands, missing, context))
        return std::nullopt;
    failure = kFailure;
    // `operands` serves as the ring's index too, since the ring follows the required words. This
    // must come before the lookup, which searches the ring in use.
    if (!UseKeyRingOperand(command, operands, context, true))
        return std::nullopt;
    return FindSingleKey(command.operands[0], kind, context);
}

// The secret key `name` names, among the keys that have one.
std::optional<KeyRecord> FindSecretKey(const std::string& name, Context& context)
{
    KeyList list = context.listKeys(KeyListKind::WithSecret, true, name);
    std::vector<KeyRecord> secret;
    // Keys without a secret part are dropped before matching, so they cannot make a name
    // ambiguous. If "smith" fits three keys and one of them has a secret key, that one is found.
    for (KeyRecord& key : list.keys)
        if (key.secret)
            secret.push_back(std::move(key));
    const SingleKey match = MatchSingleKey(secret, name, "the secret keys");
    if (!match.key) {
        context.complain(match.error);
        return std::nullopt;
    }
    // Checked after matching, so that the message can name the key that was found and say why it
    // will not do.
    if (!match.key->canSign) {
        context.complain(Msg::KeyCannotSign, {ShownUserId(*match.key), match.key->shortKeyId()});
        return std::nullopt;
    }
    return *match.key;
}

bool HasSecretKey(const KeyRecord& key, Context& context)
{
    const KeyList listed = context.listKeys(KeyListKind::WithSecret, true, "0x" + key.fingerprint);
    // The whole fingerprint is compared again instead of trusting that the listing holds just the
    // key asked for. A key that is not listed counts as having no secret part. RunKeyRemove and
    // RunKeyDisableOrRevoke choose their course by this answer.
    for (const KeyRecord& candidate : listed.keys)
        if (candidate.fingerprint == key.fingerprint)
            return candidate.secret;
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
    context.note(Msg::LookingForKeys, {EscapeUntrusted(keyFile), context.ringDescription()});
    // gpg keeps a backup beside a ring file it changes: none is left behind
    // unless one was there already.
    const std::string backup = context.keyRing().empty() ? std::string() : context.keyRing() + "~";
    // Has to be looked up before gpg runs; afterwards an older backup could not be told from the
    // one gpg has just made. With GnuPG's own ring the path is empty and no backup is touched.
    const bool backupWasThere = !backup.empty() && FileExists(backup);
    GpgRequest request;
    request.arguments = {"--batch", "--import", "--", keyFile};
    request.output = GpgOutput::Discarded;
    const GpgResult result = context.runGpg(request, false);
    if (!backup.empty() && !backupWasThere)
        unlink(backup.c_str());
    const ImportCounts counts = ReadStatusLines(result.statusLines).imports;
    // The import summary, not the exit code, tells whether gpg got as far as reading keys. Without
    // it there are no counts to show, so the run is a failure.
    if (!counts.reported) {
        context.explainFailure(result, keyFile);
        context.complain(Msg::NothingChanged);
        return Context::failureCode(result);
    }
    const std::vector<std::string> changed = ReadStatusLines(result.statusLines).importedFingerprints;
    // The ring is listed once for all changed keys, and not at all when nothing changed. A
    // fingerprint that the new listing does not contain is passed over silently.
    if (!changed.empty()) {
        const KeyList keys = context.listKeys(KeyListKind::Public);
        for (const std::string& fingerprint : changed)
            if (const KeyRecord* key = KeyOfId(keys.keys, fingerprint))
                context.say(DescribeKey(*key));
    }
    // Subkeys count in this sum although the message has no number for them: an update that brings
    // one subkey gives 1 and is not reported as nothing new. A file of five keys, all unchanged,
    // gives 0.
    if (counts.imported + counts.userIds + counts.subkeys + counts.signatures + counts.revocations == 0)
        context.say(Msg::NoNewKeys);
    else
        context.say(Msg::KeysAdded, {std::to_string(counts.imported), std::to_string(counts.userIds),
                                     std::to_string(counts.signatures), std::to_string(counts.revocations)});
    // Counts may be reported even though gpg failed on part of the file, so the exit code still
    // comes from the run itself.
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
    const std::string keyFile = pgpline::OutputFileOf(command, armor).name;
    // The order of the tests matters: the question is put only when a regular file is in the way
    // and +force was not given.
    if (IsRegularFile(keyFile) && !context.options().force
        && !context.confirm("Key file " + shown(keyFile) + " already exists.  Overwrite", false)) {
        context.complain("Key file " + shown(keyFile) + " already exists; nothing was written.");
        return kFailure;
    }
    // Opened before gpg starts, since gpg writes to its descriptor. commit() is reached only after
    // gpg has started and ended with 0, so a failed export returns without it.
    OutputFile output;
    if (!output.open(keyFile)) {
        context.complain("Cannot create " + shown(keyFile) + ": " + std::strerror(errno));
        return kFailure;
    }
    context.note(Msg::ExtractingFrom, {EscapeUntrusted(context.ringFile()), EscapeUntrusted(command.operands[0])});
    DescribeKeyFacts(*key, context);
    GpgRequest request;
    request.arguments = {"--batch", "--export"};
    if (armor)
        request.arguments.push_back("--armor");
    // "--" ends gpg's options, and the fingerprint exports the very key that was matched, even if
    // the typed name would fit others in gpg's own search.
    request.arguments.insert(request.arguments.end(), {"--", key->fingerprint});
    request.output = GpgOutput::ToFile;
    request.outputFd = output.fd();
    const GpgResult result = context.runGpg(request, false);
    if (!result.started || result.exitCode != 0) {
        context.explainFailure(result);
        context.complain(Msg::NothingWritten);
        return Context::failureCode(result);
    }
    if (!output.commit()) {
        context.complain("Cannot write " + shown(keyFile) + ": " + std::strerror(errno));
        return kFailure;
    }
    context.say(Msg::KeyExtracted, {EscapeUntrusted(keyFile)});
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
    // Found out before the first question, because it decides whether a second question follows
    // and which gpg command is run.
    const bool secret = HasSecretKey(*key, context);
    if (!context.confirm(Message(Msg::RemoveKey), true)) {
        context.say(Msg::KeyNotRemoved);
        return kFailure;
    }
    GpgRequest request;
    if (secret) {
        // A secret key is gone for good: only a person at a terminal may say so.
        if (!context.interactive()) {
            context.complain("This key is also your secret key; remove it at a terminal, where you are asked.");
            context.complain(Msg::NothingChanged);
            return kFailure;
        }
        if (!context.confirm("Key is also present in the secret key ring.  Do you also want to remove it from the "
                             "secret key ring", false)) {
            context.say(Msg::KeyNotRemoved);
            return kFailure;
        }
        // Both parts go in one command, as gpg refuses to delete a public key while its secret key
        // is still there. In batch mode gpg wants a fingerprint for deleting a secret key, so a
        // User ID would not do here.
        request.arguments = {"--batch", "--yes", "--delete-secret-and-public-key", "--", key->fingerprint};
    } else {
        request.arguments = {"--batch", "--yes", "--delete-keys", "--", key->fingerprint};
    }
    request.output = GpgOutput::Discarded;
    const GpgResult result = context.runGpg(request, false);
    if (!result.started || result.exitCode != 0) {
        context.explainFailure(result);
        context.complain(Msg::NothingChanged);
        return Context::failureCode(result);
    }
    context.say(Msg::KeyRemoved, {context.ringDescription()});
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
    // No --batch here, unlike the other commands on a single key: the user types the editor's
    // commands at the terminal. What was changed is not checked afterwards; the exit code comes
    // from gpg's run.
    request.arguments = {"--edit-key", "--", key->fingerprint};
    request.output = GpgOutput::Terminal;
    const GpgResult result = context.runGpg(request, false, true);
    return Context::exitCodeOf(result);
}

int RunKeyGenerate(const PgpCommand& command, Context& context)
{
    // Operands are refused rather than ignored, so nobody takes a word on the line for the new
    // key's name or ring.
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
    // -u on the command line wins over the configured myName. If both are empty, no --local-user
    // is passed and gpg takes its default key.
    const std::string signerName = command.signer.value_or(context.options().myName);
    if (!signerName.empty()) {
        const std::optional<KeyRecord> signer = FindSecretKey(signerName, context);
        if (!signer)
            return kFailure;
        request.arguments.insert(request.arguments.end(), {"--local-user", signer->fingerprint});
    }
    context.say(DescribeKey(*key));
    // The fingerprint is shown before the question, so that the user can compare it with the
    // owner's before vouching for the key.
    context.say(FormatFingerprintLine(key->fingerprint));
    if (!context.confirm("Are you sure you want to certify this public key with your key", true))
        return kFailure;
    // Added after --local-user because gpg stops reading options at the first plain argument. With
    // no User ID after the fingerprint, gpg certifies all the usable ones on the key.
    request.arguments.insert(request.arguments.end(), {"--quick-sign-key", key->fingerprint});
    request.output = GpgOutput::Discarded;
    const GpgResult result = context.runGpg(request, true, true);
    if (!result.started || result.exitCode != 0) {
        context.explainFailure(result);
        context.complain(Msg::NothingChanged);
        return Context::failureCode(result);
    }
    context.say("Key signature certificate added.");
    return kSuccess;
}

} // namespace vortalis::pgpcli
