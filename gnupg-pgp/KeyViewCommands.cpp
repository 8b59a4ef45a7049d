#include "gnupg-pgp/KeyViewCommands.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

namespace vortalis::pgpcli {

namespace {

bool hasRingExtension(const std::string& operand)
{
    for (const std::string suffix : {".pgp", ".gpg", ".kbx"})
        if (operand.size() > suffix.size() && operand.compare(operand.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

// The shell writes a key ring as a full path; a missing one is then reported
// as a missing ring rather than searched for as a User ID.
bool looksLikeKeyRing(const std::string& operand)
{
    const bool path = operand.find('/') != std::string::npos;
    if (IsRegularFile(operand))
        return path || hasRingExtension(operand);
    return path && hasRingExtension(operand);
}

} // namespace

NameAndRing SplitNameAndRing(const std::vector<std::string>& operands)
{
    NameAndRing result;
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
            context.complain("Key ring file '" + EscapeUntrusted(ring) + "' does not exist.");
            return kFailure;
        }
        context.setKeyRing(ring);
    }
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
    const KeyList list = context.listKeys(kind, operands.name);
    if (!list.ok) {
        context.complain("Cannot read " + context.ringDescription() + ".");
        return kFailure;
    }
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
    return matches.empty() && !operands.name.empty() ? kFailure : kSuccess;
}

} // namespace vortalis::pgpcli
