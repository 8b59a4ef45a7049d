/*
 * Runs the commands that show keys and the one that rechecks the trust database. Both validate
 * their operands first, select a named key ring on the Context, and only then ask it for keys.
 * RunKeyView narrows the list with MatchKeys and prints blocks from FormatKeyBlock, while
 * RunKeyMaintenance reduces the list to four counts. Their return values become the command's
 * outcome.
 */
#include "gnupg-pgp/KeyViewCommands.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

namespace vortalis::pgpcli {

namespace {

bool hasRingExtension(const std::string& operand)
{
    // The size must be strictly greater, so an operand that is only ".pgp" does not count as a
    // ring name. Case matters: "KEYS.PGP" does not match.
    for (const std::string suffix : {".pgp", ".gpg", ".kbx"})
        if (operand.size() > suffix.size() && operand.compare(operand.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

// The shell writes a key ring as a full path; a missing one is then reported
// as a missing ring rather than searched for as a User ID.
bool looksLikeKeyRing(const std::string& operand)
{
    // An existing file needs either a slash or a ring extension; a missing one needs both. So a
    // file called "jane" in the current folder does not stop "jane" from being a User ID, while
    // "/tmp/old.pgp" is a ring even when absent.
    const bool path = operand.find('/') != std::string::npos;
    if (IsRegularFile(operand))
        return path || hasRingExtension(operand);
    return path && hasRingExtension(operand);
}

} // namespace

NameAndRing SplitNameAndRing(const std::vector<std::string>& operands)
{
    NameAndRing result;
    // With two operands the order alone decides; the guess is needed only for a single one.
    if (operands.size() >= 2) {
        result.name = operands[0];
        result.ring = operands[1];
    } else if (operands.size() == 1) {
        (looksLikeKeyRing(operands[0]) ? result.ring : result.name) = operands[0];
    }
    return result;
}

int RunKeyView(const PgpCommand& command, Context& context)
{
    if (command.operands.size() > 2) {
        context.complain("Too many arguments: give at most a User ID and a key ring file.");
        return kBadCommandLine;
    }
    const NameAndRing operands = SplitNameAndRing(command.operands);
    if (!operands.ring.empty()) {
        const std::string ring = KeyRingPath(operands.ring);
        if (!IsRegularFile(ring)) {
            context.complain(Msg::RingMissing, {EscapeUntrusted(ring)});
            return kFailure;
        }
        context.setKeyRing(ring);
    }
    // Here detail selects the lines printed and kind what is requested from the Context.
    // Fingerprints keep the Public kind because every key record already carries its fingerprint.
    ListingDetail detail = ListingDetail::Keys;
    KeyListKind kind = KeyListKind::Public;
    if (command.action == Action::KeyViewSignatures) {
        detail = ListingDetail::Signatures;
        kind = KeyListKind::Signatures;
    } else if (command.action == Action::KeyViewFingerprints) {
        detail = ListingDetail::Fingerprints;
    } else if (command.action == Action::KeyCheck) {
        detail = ListingDetail::CheckedSignatures;
        kind = KeyListKind::CheckedSignatures;
    }
    const KeyList list = context.listKeys(kind, false, operands.name);
    if (!list.ok) {
        context.complain(Msg::RingUnreadable, {context.ringDescription()});
        return kFailure;
    }
    // The name also went to listKeys, but this match decides what is shown and counted. The
    // indexes are valid only for list.keys.
    const std::vector<std::size_t> matches = MatchKeys(list.keys, operands.name);
    if (!context.keyRing().empty())
        context.say("Key ring: '" + EscapeUntrusted(context.keyRing()) + "'");
    std::string text = kListingHeader;
    text += "\n";
    for (std::size_t index : matches)
        for (const std::string& line : FormatKeyBlock(list.keys[index], detail))
            text += line + "\n";
    text += FormatMatchCount(matches.size());
    context.say(text);
    if (command.action == Action::KeyCheck) {
        // Counted after the listing is printed, so the user sees which signatures failed. Only '-'
        // counts: two '-' and one '?' report 2 bad signatures.
        std::size_t bad = 0;
        for (std::size_t index : matches)
            for (const UserIdRecord& userId : list.keys[index].userIds)
                for (const SignatureRecord& signature : userId.signatures)
                    bad += signature.check == '-' ? 1 : 0;
        if (bad > 0) {
            context.complain(std::to_string(bad) + " bad signature(s) found.");
            return kFailure;
        }
    }
    // Finding nothing is a failure only when a name was asked for; an empty ring listed without a
    // name succeeds.
    return matches.empty() && !operands.name.empty() ? kFailure : kSuccess;
}

} // namespace vortalis::pgpcli

namespace vortalis::pgpcli {

int RunKeyMaintenance(const PgpCommand& command, Context& context)
{
    // A single operand is taken as the ring without SplitNameAndRing, since no User ID is accepted
    // here.
    if (command.operands.size() > 1) {
        context.complain("Too many arguments: -km takes at most a key ring file.");
        return kBadCommandLine;
    }
    if (!command.operands.empty()) {
        const std::string ring = KeyRingPath(command.operands[0]);
        if (!IsRegularFile(ring)) {
            context.complain(Msg::RingMissing, {EscapeUntrusted(ring)});
            return kFailure;
        }
        context.setKeyRing(ring);
    }
    GpgRequest request;
    // The trust check runs before the keys are listed, so the counts below describe the state
    // after it.
    request.arguments = {"--batch", "--check-trustdb"};
    request.output = GpgOutput::Discarded;
    const GpgResult result = context.runGpg(request, false);
    if (!result.started || result.exitCode != 0) {
        context.explainFailure(result);
        return Context::failureCode(result);
    }
    const KeyList list = context.listKeys(KeyListKind::Public);
    std::size_t valid = 0, expired = 0, revoked = 0;
    for (const KeyRecord& key : list.keys) {
        // The counts need not add up to the total: a key that is neither revoked, expired nor of
        // validity 'f' or 'u' (full or ultimate) appears in the total alone. KeyExpired leaves out
        // revoked keys, so those two never overlap.
        revoked += key.revoked ? 1 : 0;
        expired += KeyExpired(key) ? 1 : 0;
        valid += key.validity == 'f' || key.validity == 'u' ? 1 : 0;
    }
    context.say(Msg::MaintenanceDone, {std::to_string(list.keys.size()), std::to_string(valid),
                                       std::to_string(expired), std::to_string(revoked)});
    // The summary is printed even when the listing failed; the return value then carries the
    // failure.
    return list.ok ? kSuccess : kFailure;
}

} // namespace vortalis::pgpcli
