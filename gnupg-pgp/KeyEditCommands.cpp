/*
 * Removes other people's signatures from a key, revokes it, or switches it between disabled and
 * enabled, by driving gpg's key editor. Each command finds the key, puts its questions to the
 * user, and only then builds a KeyEditorScript, which runEditor connects to gpg's prompts. The
 * script's counters only move forward, so each run needs a new one. Afterwards the key is listed
 * again, and success is judged by comparing that record with the earlier one, not by gpg's exit
 * code alone.
 */
#include "gnupg-pgp/KeyEditCommands.h"

#include "gnupg-pgp/KeyCommands.h"
#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

namespace vortalis::pgpcli {

namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A signature by the key itself is no certification, nor is a revocation. Counting and choosing
// both use this test; if they differed, the check after the removal would compare unlike numbers.
bool isCertification(const SignatureRecord& signature, const KeyRecord& key)
{
    return !signature.revocation && signature.keyId != key.keyId;
}

// Counts signatures, not signers: one person who signed two User IDs counts twice.
std::size_t countCertifications(const KeyRecord& key)
{
    std::size_t count = 0;
    for (const UserIdRecord& userId : key.userIds)
        for (const SignatureRecord& signature : userId.signatures)
            count += isCertification(signature, key) ? 1 : 0;
    return count;
}

GpgResult runEditor(const KeyRecord& key, KeyEditorScript& script, Context& context, bool withPassphrase)
{
    GpgRequest request;
    // --no-tty is put in front of this list because gpg reads no options after "--".
    request.arguments = {"--batch", "--edit-key", "--", key.fingerprint};
    // The editor talks to this program only; a pass phrase still comes from GnuPG's own prompt.
    if (!withPassphrase)
        request.arguments.insert(request.arguments.begin(), "--no-tty");
    request.output = GpgOutput::Captured;  // the editor's chatter; the outcome is checked afterwards
    // The script is captured by reference, since its counters have to carry on from one prompt to
    // the next. It must outlive the run, which it does as the caller's local variable.
    request.answerer = [&script](std::string_view line) { return script.answer(line); };
    return context.runGpg(request, withPassphrase, true);
}

std::optional<KeyRecord> relisted(const KeyRecord& key, KeyListKind kind, Context& context)
{
    // Looks the key up by fingerprint, because the name first typed might not lead to the same
    // key. The caller must pass a kind that lists what it will compare: signatures are counted
    // with KeyListKind::Signatures.
    return FindSingleKey("0x" + key.fingerprint, kind, context);
}

int revoke(const KeyRecord& key, Context& context)
{
    // A key may be listed without any User ID; its key ID then stands in the question.
    const std::string who = EscapeUntrusted(key.userIds.empty() ? key.keyId : key.userIds.front().text);
    if (!context.confirm("Do you want to permanently revoke your public key by issuing a secret key compromise "
                         "certificate for \"" + who + "\"",
                         true))
        return kFailure;
    KeyEditorScript script({"revkey", "save"});
    const GpgResult result = runEditor(key, script, context, true);
    const std::optional<KeyRecord> after = relisted(key, KeyListKind::Public, context);
    if (!result.started || !after || !after->revoked) {
        context.complain("The key was not revoked.");
        return Context::failureCode(result);
    }
    context.say("Key compromise certificate created; the key is revoked.");
    context.say("Send it with -kx to those who have your key, so that they learn of it.");
    return kSuccess;
}

int toggleDisabled(const KeyRecord& key, Context& context)
{
    const bool enable = key.disabled;
    const std::string question =
        enable ? "Key is already disabled.  Do you want to enable this key again" : "Disable this key";
    if (!context.confirm(question, true))
        return kFailure;
    KeyEditorScript script({enable ? "enable" : "disable", "save"});
    const GpgResult result = runEditor(key, script, context, false);
    const std::optional<KeyRecord> after = relisted(key, KeyListKind::Public, context);
    // Compared with the state before the run, so one test serves both directions. A key that was
    // enabled must now read as disabled, and the other way round.
    if (!result.started || !after || after->disabled == key.disabled) {
        context.complain("The key was not changed.");
        return Context::failureCode(result);
    }
    context.say(enable ? "Key enabled." : "Key disabled.");
    return kSuccess;
}

} // namespace

// Returns the reply to one status line, or none for a line it does not know. For "[GNUPG:]
// GET_LINE keyedit.prompt" the prefix is cut off, kind becomes "GET_LINE" and keyword
// "keyedit.prompt", and the next command is the reply. A line with no blank after its kind gets an
// empty keyword.
std::optional<std::string> KeyEditorScript::answer(std::string_view statusLine)
{
    constexpr std::string_view kPrefix = "[GNUPG:] ";
    if (!startsWith(statusLine, kPrefix))
        return std::nullopt;
    std::string_view rest = statusLine.substr(kPrefix.size());
    const std::size_t blank = rest.find(' ');
    const std::string_view kind = rest.substr(0, blank);
    const std::string_view keyword = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    if (kind == "GET_LINE" && keyword == "keyedit.prompt") {
        // Once the commands are used up, each further prompt gets "quit", so the dialog cannot go
        // on for ever.
        if (m_nextCommand < m_commands.size())
            return m_commands[m_nextCommand++];
        return "quit";
    }
    if (kind == "GET_BOOL" && startsWith(keyword, "keyedit.delsig.")) {
        // Refused without using up an entry of m_signatureAnswers; moving the counter here would
        // shift every later answer to the wrong signature.
        if (keyword == "keyedit.delsig.selfsig")
            return "n";
        // A signature beyond the end of the answers is kept, so one the user was not asked about
        // is not deleted.
        const bool remove = m_nextSignature < m_signatureAnswers.size() && m_signatureAnswers[m_nextSignature];
        ++m_nextSignature;
        return remove ? "y" : "n";
    }
    if (kind == "GET_BOOL" && startsWith(keyword, "keyedit.revoke."))
        return "y";
    if (kind == "GET_LINE" && keyword == "ask_revocation_reason.code")
        return "1";  // the key is compromised, as PGP 2.x's certificate said
    // An empty string is a real reply, the empty line that ends gpg's description text. It differs
    // from nullopt, which gives no reply.
    if (kind == "GET_LINE" && keyword == "ask_revocation_reason.text")
        return "";
    if (kind == "GET_BOOL" && keyword == "ask_revocation_reason.okay")
        return "y";
    if (kind == "GET_BOOL" && keyword == "keyedit.save.okay")
        return "y";
    return std::nullopt;  // anything else: end the dialog rather than guess
}

int RunKeyRemoveSignatures(const PgpCommand& command, Context& context)
{
    int failure = kFailure;
    const std::optional<KeyRecord> key =
        KeyNamedOnTheLine(command, 1, "User ID", KeyListKind::Signatures, context, failure);
    if (!key)
        return failure;
    context.say(DescribeKey(*key));
    const std::size_t before = countCertifications(*key);
    if (before == 0) {
        context.say("Key has no signatures from other keys to remove.");
        return kSuccess;
    }
    // Needs one entry for every listed signature, the key's own and revocations included, because
    // the answers are matched to the editor's questions by position. For a self-signature, Bob's
    // and Carol's, with Carol's to go, it holds false, false, true and the replies are n, n, y.
    std::vector<bool> answers;
    std::size_t chosen = 0;
    for (const UserIdRecord& userId : key->userIds) {
        for (const SignatureRecord& signature : userId.signatures) {
            bool remove = false;
            if (isCertification(signature, *key)) {
                const std::string signer = signature.signerUserId.empty() ? "(Unknown signator)"
                                                                          : EscapeUntrusted(signature.signerUserId);
                // Shows the last eight digits of the key ID: from position 8 for one of 16 digits,
                // and the whole ID if it is shorter.
                context.say("sig       " + signature.keyId.substr(signature.keyId.size() >= 8 ? signature.keyId.size() - 8 : 0) +
                            "            " + signer);
                remove = context.confirm("Remove this signature", true);
            }
            chosen += remove ? 1 : 0;
            answers.push_back(remove);
        }
    }
    if (chosen == 0)
        return kSuccess;
    // "uid *" selects all User IDs first, so that delsig goes through the same signatures as the
    // loop above.
    KeyEditorScript script({"uid *", "delsig", "save"}, answers);
    const GpgResult result = runEditor(*key, script, context, false);
    const std::optional<KeyRecord> after = relisted(*key, KeyListKind::Signatures, context);
    // With five certifications before and two chosen, exactly three must remain. Any other number
    // means that the wrong signatures, or not all of them, were removed.
    if (!result.started || !after || countCertifications(*after) != before - chosen) {
        context.complain("The signatures were not removed as asked.");
        return Context::failureCode(result);
    }
    context.say(std::to_string(chosen) + (chosen == 1 ? " key signature removed." : " key signatures removed."));
    return kSuccess;
}

int RunKeyDisableOrRevoke(const PgpCommand& command, Context& context)
{
    int failure = kFailure;
    const std::optional<KeyRecord> key =
        KeyNamedOnTheLine(command, 1, "User ID", KeyListKind::Public, context, failure);
    if (!key)
        return failure;
    context.say(DescribeKey(*key));
    // Comes before the choice below, so a revoked key is neither revoked a second time nor
    // disabled.
    if (key->revoked) {
        context.complain("This key has already been revoked.");
        return kFailure;
    }
    return HasSecretKey(*key, context) ? revoke(*key, context) : toggleDisabled(*key, context);
}

} // namespace vortalis::pgpcli
