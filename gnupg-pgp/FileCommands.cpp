/*
 * Carries out the commands that work on a file or, in filter mode, on standard input: encrypting,
 * signing, decrypting and checking detached signatures. Names, keys and most questions are settled
 * first; then a Destination is opened, gpg writes into its descriptor, and the output is committed
 * only after gpg's exit code has been looked at. RunFileCommand sends Decrypt to decrypt, which
 * passes pure signature files on to checkDetachedSignature, and everything else to encryptOrSign.
 * A name the message itself stores is known only after gpg has run, so that one path asks about
 * overwriting late.
 */
#include "gnupg-pgp/FileCommands.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyCommands.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/Pager.h"
#include "gnupg-pgp/Reports.h"
#include "gnupg-pgp/SafeText.h"
#include "pgpline/OutputName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace vortalis::pgpcli {

namespace {

// For message text only; file calls and gpg get the path unescaped.
std::string shown(const std::string& path)
{
    return "'" + EscapeUntrusted(path) + "'";
}

// Looks at the first 64 bytes only and skips leading blanks. The 15 is the length of the marker,
// up to and including the space after PGP. A file that cannot be opened yields no bytes and counts
// as not armored.
bool isArmored(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string head(64, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string::npos && head.compare(first, 15, "-----BEGIN PGP ") == 0;
}

// Whether the output may be written: a new name, or an existing file the user
// lets go (at a terminal, or +force). Never the input itself.
bool outputAllowed(const std::string& output, const std::string& input, Context& context)
{
    // Tested ahead of `force`, so +force does not lift this rule.
    if (!input.empty() && SameFile(output, input)) {
        context.complain("Output file " + shown(output) + " is the input file; give another name with -o.");
        return false;
    }
    if (!IsRegularFile(output) || context.options().force)
        return true;
    // The false makes an unattended run keep the existing file.
    if (context.confirm("Output file " + shown(output) + " already exists.  Overwrite", false))
        return true;
    context.complain("Output file " + shown(output) + " already exists; nothing was written.");
    return false;
}

// The refusals no answer can lift come first and the question last, so nobody is asked about a key
// that would be turned down anyway. `needsTrustOverride` is only ever set to true here, so one
// flag can be carried through the calls for several recipients.
bool keyUsable(const KeyRecord& key, Context& context, bool& needsTrustOverride)
{
    const std::string who = key.userIds.empty() ? key.shortKeyId() : ShownUserId(key);
    if (key.revoked) {
        context.complain(Msg::KeyRevoked, {who});
        return false;
    }
    if (key.disabled) {
        context.complain(Msg::KeyDisabled, {who});
        return false;
    }
    if (key.validity == 'e') {
        context.complain(Msg::KeyExpired, {who});
        return false;
    }
    if (!key.canEncrypt) {
        context.complain(Msg::KeyCannotEncrypt, {who, key.shortKeyId()});
        return false;
    }
    // Only these two letters pass without a question; any other, such as 'm', '-' or the blank of
    // an empty field, leads to it.
    if (key.validity == 'f' || key.validity == 'u')
        return true;
    context.complain(Msg::UncertifiedRecipient, {who});
    if (!context.confirm(Message(Msg::UseKeyAnyway), false)) {
        context.complain(Msg::KeyNotUsed);
        return false;
    }
    needsTrustOverride = true;
    return true;
}

// trustOverride says that the user accepted at least one key that is not certified. The
// fingerprints are in the order the names were given.
struct Recipients {
    bool ok = false;
    bool trustOverride = false;
    std::vector<std::string> fingerprints;
};

// Each name must give exactly one usable key; every question is asked here,
// before gpg starts.
Recipients resolveRecipients(const std::vector<std::string>& names, Context& context)
{
    Recipients chosen;
    for (const std::string& name : names) {
        const KeyList list = context.listKeys(KeyListKind::Public, false, name);
        if (!list.ok) {
            context.complain(Msg::RingUnreadable, {context.ringDescription()});
            // An empty result has `ok` false and no fingerprints, so one bad name stops the whole
            // command rather than encrypting to the others alone.
            return {};
        }
        const SingleKey match = MatchSingleKey(list.keys, name, context.ringDescription());
        if (!match.key) {
            context.complain(match.error);
            return {};
        }
        if (!keyUsable(*match.key, context, chosen.trustOverride))
            return {};
        // The fingerprint is kept rather than the name, so that gpg cannot settle on a different
        // key by its own search.
        chosen.fingerprints.push_back(match.key->fingerprint);
    }
    chosen.ok = true;
    return chosen;
}

// Where gpg's output goes: a careful file, or standard output in filter mode.
class Destination {
public:
    // Used in a fixed order: open, then fd for gpg, then commit or discard. In filter mode open
    // and commit succeed without touching a file and fd is standard output, which spares the
    // callers most of the distinction.
    Destination(Context& context, bool filter) : m_context(context), m_filter(filter) {}
    bool open(const std::string& name)
    {
        m_name = name;
        if (m_filter)
            return true;
        if (m_file.open(name))
            return true;
        // errno still has to be the one from the failed open, so no other call on the file may
        // come between.
        m_context.complain("Cannot create " + shown(name) + ": " + std::strerror(errno));
        return false;
    }
    int fd() const { return m_filter ? STDOUT_FILENO : m_file.fd(); }
    OutputFile& file() { return m_file; }
    void discard() { m_file.discard(); }
    bool commit()
    {
        // In filter mode the file was never opened, and the short circuit keeps commit from being
        // called on it.
        if (m_filter || m_file.commit())
            return true;
        m_context.complain("Cannot write " + shown(m_name) + ": " + std::strerror(errno));
        return false;
    }

private:
    Context& m_context;
    bool m_filter;
    OutputFile m_file;
    std::string m_name;
};

// Runs in three stages: check the command line and build the options, settle keys and output name,
// then run gpg and commit. Each refusal in the first two stages returns before any output has been
// opened.
int encryptOrSign(const PgpCommand& command, Context& context)
{
    const Action action = command.action;
    const bool encrypting = action == Action::Encrypt || action == Action::SignEncrypt;
    const bool signing = action == Action::Sign || action == Action::SignEncrypt;
    const bool filter = command.filter;
    if (command.operands.empty() && !filter) {
        context.complain("No input file given.");
        return kBadCommandLine;
    }
    const std::string input = filter ? std::string() : command.operands.front();
    // In filter mode there is no input operand, so every operand is a recipient. Otherwise
    // {"a.txt", "bob"} gives the input "a.txt" and the recipient "bob"; the check above makes sure
    // there is a first operand to step over.
    const std::vector<std::string> recipients(command.operands.begin() + (filter ? 0 : 1), command.operands.end());
    if (encrypting && recipients.empty()) {
        context.complain("No recipient given: name a User ID or Key ID after the input file.");
        return kBadCommandLine;
    }
    // Signing and conventional encryption take no names, so a surplus operand is refused rather
    // than ignored.
    if (!encrypting && !recipients.empty()) {
        context.complain("Too many arguments: " + shown(recipients.front()) + " is not understood here.");
        return kBadCommandLine;
    }
    if (!filter && !IsRegularFile(input)) {
        context.complain("File " + shown(input) + " does not exist.");
        return kFailure;
    }
    const bool armor = command.armor || context.options().armor;
    const bool text = command.textMode || context.options().textMode;
    const bool detached = command.detached;
    // Needs armor and text mode together, and signing alone: with SignEncrypt the same two
    // settings give an ordinary armored message.
    const bool clearSign = action == Action::Sign && armor && text && !detached;

    std::vector<std::string> arguments;
    // --clearsign stands for signing, armor and text in one, so the options of the other branch
    // are left out.
    if (clearSign) {
        arguments.push_back("--clearsign");
    } else {
        if (encrypting)
            arguments.push_back("--encrypt");
        if (signing)
            arguments.push_back(detached ? "--detach-sign" : "--sign");
        if (action == Action::Conventional)
            arguments.push_back("--symmetric");
        if (armor)
            arguments.push_back("--armor");
        if (text)
            arguments.push_back("--textmode");
        if (command.more && encrypting)
            arguments.push_back("--for-your-eyes-only");
    }

    if (encrypting) {
        const Recipients chosen = resolveRecipients(recipients, context);
        if (!chosen.ok)
            return kFailure;
        // The option holds for the whole gpg run, not for one key. It is added only after a
        // confirmed question, and the other recipients have been through keyUsable as well.
        if (chosen.trustOverride)
            arguments.insert(arguments.begin(), {"--trust-model", "always"});
        for (const std::string& fingerprint : chosen.fingerprints)
            arguments.insert(arguments.end(), {"--recipient", fingerprint});
    }
    // A signer named on the command line wins over the configured name. If the result is empty, no
    // --local-user is passed and gpg picks its default key.
    const std::string signer = command.signer.value_or(context.options().myName);
    if (signing && !signer.empty()) {
        const std::optional<KeyRecord> key = FindSecretKey(signer, context);
        if (!key)
            return kFailure;
        arguments.insert(arguments.end(), {"--local-user", key->fingerprint});
    }

    std::string outputName;
    if (!filter) {
        // The name depends on `armor`, so it is worked out after command line and settings have
        // been combined.
        outputName = pgpline::OutputFileOf(command, armor).name;
        if (!outputAllowed(outputName, input, context))
            return kFailure;
    }
    // The order decides: a clear signature is armored as well, and an armored detached signature
    // is still called a signature file. A plain binary signature falls through to the last label.
    const std::string announcement = clearSign ? "Clear signature file: "
                                     : detached ? "Signature file: "
                                     : armor    ? "Transport armor file: "
                                     : encrypting || action == Action::Conventional ? "Ciphertext file: "
                                                                                    : "Signature file: ";
    Destination output(context, filter);
    if (!output.open(outputName))
        return kFailure;
    GpgRequest request;
    request.arguments = arguments;
    // gpg writes to its standard output, which is tied to the descriptor below, so gpg itself
    // never creates or overwrites the named file.
    request.arguments.insert(request.arguments.end(), {"--output", "-"});
    // The "--" makes a name such as "-notes.txt" a file instead of an option. In filter mode no
    // name is given, and gpg reads standard input.
    if (!filter)
        request.arguments.insert(request.arguments.end(), {"--", input});
    request.output = GpgOutput::ToFile;
    request.outputFd = output.fd();
    // Encrypting to public keys alone needs no pass phrase, so the agent's cache is not cleared
    // for it. The last argument keeps the default ring in reach when signing, even if another ring
    // was named.
    const bool needsPassphrase = signing || action == Action::Conventional;
    const GpgResult result = context.runGpg(request, needsPassphrase, signing);
    if (!result.started || result.exitCode != 0) {
        output.discard();
        context.explainFailure(result, input);
        context.complain(Msg::NothingWritten);
        return Context::failureCode(result);
    }
    if (!output.commit())
        return kFailure;
    if (!filter)
        context.note(announcement + shown(outputName));
    // Comes after the commit, so the input is destroyed only once the output stands under its own
    // name. If wiping fails, the command reports failure but the output stays.
    if (command.wipe && !filter) {
        if (!WipeFile(input)) {
            context.complain("Could not wipe " + shown(input) + ": " + std::strerror(errno));
            return kFailure;
        }
        context.note("File " + shown(input) + " wiped and deleted.");
    }
    return kSuccess;
}

// The signed file is the second operand or, without one, the signature's name less its extension.
// gpg then checks the pair, and the result needs both a good signature report and exit code 0.
int checkDetachedSignature(const PgpCommand& command, Context& context)
{
    const std::string& signature = command.operands.front();
    std::string data = command.operands.size() > 1 ? command.operands[1] : WithoutExtension(signature);
    context.say(Msg::DetachedSignatureFile, {EscapeUntrusted(signature)});
    // The two names are equal when there was no extension to take off; the signature would then be
    // checked against itself.
    if (data == signature || !IsRegularFile(data)) {
        // PGP asks for the signed file when it is not beside the signature.
        if (const std::optional<std::string> answer = context.ask(Message(Msg::SignedFileName))) {
            data = *answer;
        }
        // The same test again for the answer. Without an answer `data` is unchanged, so it fails
        // here as it did above.
        if (data == signature || !IsRegularFile(data)) {
            context.complain(Msg::SignedFileMissing,
                             {EscapeUntrusted(signature), data == signature ? std::string("cannot be named from it")
                                                                            : shown(data) + " is not there"});
            return kFailure;
        }
    }
    context.say(Msg::TextAssumedIn, {EscapeUntrusted(data)});
    GpgRequest request;
    // The order matters: gpg takes the first name as the signature and the next as the signed
    // data.
    request.arguments = {"--batch", "--verify", "--", signature, data};
    request.output = GpgOutput::Discarded;
    const GpgResult result = context.runGpg(request, false, true);
    const GpgReport report = ReadStatusLines(result.statusLines);
    const bool good = ReportSignatures(report, context);
    // Without a single reported signature the user has been told nothing about the cause yet, so
    // gpg's own failure is explained.
    if (report.signatures.empty())
        context.explainFailure(result, signature);
    // If gpg ends with 0 but the report is not good, failureCode turns that 0 into kFailure.
    return good && result.started && result.exitCode == 0 ? kSuccess : Context::failureCode(result);
}

// The stored name, when it can name a file here: its last part, no folder.
std::optional<std::string> storedName(const std::string& name)
{
    // "docs/plan.txt" gives "plan.txt", and a name ending in a slash gives an empty part, which is
    // refused next. The sender chose this name, so its folders must not decide where the file
    // goes.
    const std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (base.empty() || base == "." || base == ".." || base == "_CONSOLE")
        return std::nullopt;
    // Read as unsigned, so that the bytes of UTF-8 letters, 0x80 and above, are not negative and
    // taken for control characters.
    for (unsigned char c : base)
        if (c < 0x20 || c == 0x7f)
            return std::nullopt;
    return base;
}

// Who can read a message this key ring cannot: each by its listing's Key ID.
void sayRecipients(const std::vector<std::string>& keyIds, Context& context)
{
    // One listing serves all the identifiers; the default ring is included because the user's own
    // key may be there.
    const KeyList keys = context.listKeys(KeyListKind::Public, true);
    for (const std::string& keyId : keyIds) {
        const KeyRecord* key = KeyOfId(keys.keys, keyId);
        // For an unknown key the identifier itself is cut to its last eight characters, the same
        // form shortKeyId gives; a shorter one is kept whole.
        const std::string id = key ? key->shortKeyId() : keyId.substr(keyId.size() > 8 ? keyId.size() - 8 : 0);
        context.complain(Msg::EncryptedFor, {id, key ? " " + ShownUserId(*key) : std::string()});
    }
}

// Makes an extra copy after the plaintext has been saved, so nothing here changes the outcome of
// the decryption. An existing file is kept unless +force is given, and no question is asked.
void keepBinaryForm(const std::string& input, Context& context)
{
    const std::string binary = WithExtensionReplaced(input, ".pgp");
    if (IsRegularFile(binary) && !context.options().force) {
        context.complain("Binary file " + shown(binary) + " already exists; it was kept as it is.");
        return;
    }
    OutputFile file;
    if (!file.open(binary))
        return;
    GpgRequest request;
    request.arguments = {"--batch", "--dearmor", "--output", "-", "--", input};
    request.output = GpgOutput::ToFile;
    request.outputFd = file.fd();
    const GpgResult result = context.runGpg(request, false);
    // The commit is reached only if gpg succeeded, so a half-converted file does not get the final
    // name.
    if (result.started && result.exitCode == 0 && file.commit())
        context.note("Binary file: " + shown(binary));
}

// The plaintext has three ways to go: standard output in filter mode, the screen, or a file. gpg
// writes to a Destination in each case, and what becomes of that is decided only after the status
// lines have been read.
int decrypt(const PgpCommand& command, Context& context)
{
    const bool filter = command.filter;
    if (command.operands.empty() && !filter) {
        context.complain("No command given. For a summary of commands, type:  pgp -h");
        return kBadCommandLine;
    }
    const std::string input = filter ? std::string() : command.operands.front();
    if (!filter && !IsRegularFile(input)) {
        context.complain("File " + shown(input) + " does not exist.");
        return kFailure;
    }
    // Must come before the operand count, since a detached signature may be followed by the name
    // of its signed file.
    if (!filter && IsDetachedSignatureFile(input))
        return checkDetachedSignature(command, context);
    // Filter mode allows no operand and a file run allows one; the message names the first one too
    // many.
    if (command.operands.size() > (filter ? 0u : 1u)) {
        context.complain("Too many arguments: " + shown(command.operands[filter ? 0 : 1]) +
                         " is not understood here.");
        return kBadCommandLine;
    }
    const bool toScreen = command.more;
    std::string outputName;
    if (!filter && !toScreen) {
        const pgpline::OutputFile named = pgpline::OutputFileOf(command, false);
        if (named.kind == pgpline::OutputKind::Unnamed) {
            context.complain("Cannot name the output after " + shown(input) + ", which has no extension; give -o.");
            return kBadCommandLine;
        }
        outputName = named.name;
        // With keepName the final name is not known before gpg has read the message, so the
        // question about overwriting waits until then.
        if (!command.keepName && !outputAllowed(outputName, input, context))
            return kFailure;
    }
    Destination output(context, filter);
    if (toScreen) {
        // Shown, never kept: an unnamed file in the temporary folder holds it.
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. This output is not committed on the screen
        // path: it is shown through its descriptor and then discarded.
        if (!output.open(std::string(tmp && *tmp ? tmp : "/tmp") + "/pgp-screen"))
            return kFailure;
    } else if (!output.open(outputName)) {
        return kFailure;
    }
    GpgRequest request;
    request.arguments = {"--decrypt", "--output", "-"};
    if (!filter)
        request.arguments.insert(request.arguments.end(), {"--", input});
    request.output = GpgOutput::ToFile;
    request.outputFd = output.fd();
    const GpgResult result = context.runGpg(request, true, true);
    const GpgReport report = ReadStatusLines(result.statusLines);
    // Reported before the exit code is judged, so the user hears about the signatures of a failed
    // run too.
    const bool signaturesGood = ReportSignatures(report, context);
    // gpg also exits with a non-zero code for a bad signature, so in that case the plaintext is
    // dropped and not saved.
    if (!result.started || result.exitCode != 0) {
        output.discard();
        // When signatures were reported, the reason is usually told already; a wrong pass phrase
        // or a missing secret key still needs its own words.
        if (report.signatures.empty() || report.badPassphrase || report.noSecretKey)
            context.explainFailure(result, input);
        // Naming the recipients helps only if the message stayed closed for want of a key. After a
        // wrong pass phrase the key is there, and after a successful decryption the list would
        // mislead.
        if (!report.badPassphrase && !report.decryptionOkay && !report.encryptedTo.empty())
            sayRecipients(report.encryptedTo, context);
        context.complain(Msg::NothingWritten);
        return Context::failureCode(result);
    }
    // "_CONSOLE" in place of a file name is the OpenPGP mark for a message meant for the screen
    // only. It overrides a requested output file, but not filter mode, where the plaintext has
    // already gone to standard output.
    const bool eyesOnly = report.plaintextSeen && report.plaintextName == "_CONSOLE";
    if (toScreen || (eyesOnly && !filter)) {
        if (eyesOnly)
            context.say("This message is marked \"For your eyes only\": it is shown, never saved.");
        // Shown before the discard below, as the pager reads from the still open descriptor.
        // Paging depends on whether standard output is a terminal.
        const bool shownOk = ShowPaged(output.fd(), isatty(STDOUT_FILENO) != 0);
        output.discard();
        return shownOk && signaturesGood ? kSuccess : kFailure;
    }
    if (command.keepName && !filter) {
        const std::optional<std::string> name = storedName(report.plaintextName);
        if (name) {
            // Only the last part is replaced: "out/letter" with the stored name "plan.txt" gives
            // "out/plan.txt", so the file stays in the folder first chosen.
            const std::size_t slash = outputName.rfind('/');
            outputName = (slash == std::string::npos ? std::string() : outputName.substr(0, slash + 1)) + *name;
        } else if (!HasExtension(input) && !command.outputName) {
            // Reached when the message stores no usable name, the input has no extension to drop
            // and -o was not given. If either of the latter two holds, outputName stays as it was.
            output.discard();
            context.complain("The message stores no usable file name; give -o.");
            return kFailure;
        }
        // The question put off above, now that the real name is known. gpg has already written the
        // plaintext, so a refusal has to discard it.
        if (!outputAllowed(outputName, input, context)) {
            output.discard();
            return kFailure;
        }
        // Has to come before the commit, which gives the file its final name.
        output.file().retarget(outputName);
    }
    if (!output.commit())
        return kFailure;
    if (!filter) {
        context.note("Plaintext filename: " + shown(outputName));
        if (context.options().keepBinary && isArmored(input))
            keepBinaryForm(input, context);
    }
    return signaturesGood ? kSuccess : kFailure;
}

// Walks the packet headers of a binary OpenPGP file.
bool onlySignaturePackets(const std::string& bytes)
{
    std::size_t at = 0;
    bool any = false;
    while (at < bytes.size()) {
        const unsigned char head = static_cast<unsigned char>(bytes[at++]);
        // OpenPGP sets the top bit in every packet header, so ordinary text fails at its first
        // byte.
        if (!(head & 0x80))
            return false;
        unsigned tag;
        std::size_t length = 0;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        // This bit marks the newer header format, with the tag in the low six bits: 0xC2 gives tag
        // 2, a signature.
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
                // Two-octet lengths start where the one-octet ones end, at 192. The octets 193 and
                // 10 give (1 << 8) + 10 + 192 = 458.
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
            // The older format has four tag bits and two for the length type: 0x88 gives tag 2 and
            // type 0, one length octet.
            tag = (head >> 2) & 0x0f;
            const unsigned type = head & 3;
            // Type 3 states no length at all, so there would be no way to find the next header.
            if (type == 3)
                return false;
            const std::size_t octets = type == 0 ? 1 : type == 1 ? 2 : 4;
            if (at + octets > bytes.size())
                return false;
            for (std::size_t i = 0; i < octets; ++i)
                length = (length << 8) | byte(at++);
        }
        // Compared with what is left rather than added to `at`, so a huge stated length cannot
        // overflow the sum. `at` is never beyond the size here.
        if (tag != 2 || length > bytes.size() - at)
            return false;
        at += length;
        any = true;
    }
    return any;
}

} // namespace

// Armored files are judged by their first line, binary ones by their packet headers. A file that
// cannot be read gives no bytes and so the answer no.
bool IsDetachedSignatureFile(const std::string& path)
{
    // Signatures are small; a larger file holds data, so only its start is read.
    constexpr std::size_t kEnough = 65536;
    std::ifstream file(path, std::ios::binary);
    // One byte more than the limit, so that a full buffer shows the file to be larger than
    // kEnough.
    std::string bytes(kEnough + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // The marker counts only as the first thing that is not blank; further down it would be part
    // of some text.
    const std::size_t begin = bytes.find("-----BEGIN PGP ");
    // The whole 29-character line is compared, so "-----BEGIN PGP SIGNED MESSAGE-----" does not
    // match and a clear-signed text goes on to decrypt. The size limit below does not apply to
    // armored files.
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
