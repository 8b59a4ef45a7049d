/*
 * Turns signature results and key records into messages for the user. ReportSignatures lists the
 * public keys once, looks each signer up with KeyOfId and names it by short key ID and first user
 * ID, or by the ID in the signature when no key matches. User IDs pass through EscapeUntrusted on
 * their way into a message.
 */
#include "gnupg-pgp/Reports.h"

#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/SafeText.h"


namespace vortalis::pgpcli {

namespace {

// An empty suffix matches nothing here; otherwise a missing ID would match the first fingerprint
// compared.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return !suffix.empty() && text.size() >= suffix.size()
           && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Shortens a long key ID to its last eight digits: 0123456789ABCDEF becomes 89ABCDEF.
std::string lastEight(const std::string& id)
{
    return id.size() > 8 ? id.substr(id.size() - 8) : id;
}

} // namespace

std::string ShownUserId(const KeyRecord& key)
{
    return key.userIds.empty() ? std::string() : EscapeUntrusted(key.userIds.front().text);
}

// Also takes a full fingerprint, since a text ends with itself. A subkey match returns the key
// that owns it, and the first match in list order wins. The result points into keys, so it is
// valid only while that vector lives unchanged.
const KeyRecord* KeyOfId(const std::vector<KeyRecord>& keys, const std::string& keyId)
{
    for (const KeyRecord& key : keys) {
        if (endsWith(key.fingerprint, keyId) || key.keyId == keyId)
            return &key;
        for (const std::string& sub : key.subkeyIds)
            if (sub == keyId)
                return &key;
        for (const std::string& sub : key.subkeyFingerprints)
            if (endsWith(sub, keyId))
                return &key;
    }
    return nullptr;
}

void DescribeKeyFacts(const KeyRecord& key, const Context& context)
{
    context.say(Msg::KeyForUserId, {ShownUserId(key)});
    context.say(Msg::KeyFacts, {std::to_string(key.bits), key.shortKeyId(), FormatDate(key.created)});
}

bool ReportSignatures(const GpgReport& report, const Context& context)
{
    if (report.signatures.empty())
        return true;
    // Must outlive the loop, because key points into it.
    const KeyList keys = context.listKeys(KeyListKind::Public, true);
    bool allGood = true;
    for (const SignatureReport& signature : report.signatures) {
        // The primary fingerprint is preferred when the report has one, as it is longer and so
        // more exact than the key ID.
        const KeyRecord* key = signature.primaryFingerprint.empty() ? KeyOfId(keys.keys, signature.keyId)
                                                                     : KeyOfId(keys.keys, signature.primaryFingerprint);
        const std::string keyId = key ? key->shortKeyId() : lastEight(signature.keyId);
        const std::string userId = key ? ShownUserId(*key) : std::string();
        switch (signature.result) {
        case SignatureReport::Result::Good:
            context.say(Msg::GoodSignature, {userId});
            context.say(Msg::SignatureMade,
                        {FormatDate(signature.made, true), key ? std::to_string(key->bits) : std::string("?"), keyId});
            // At most one of these warnings follows a good signature, the first that applies. They
            // leave allGood alone, which tells only whether the signatures themselves verified.
            if (signature.keyRevoked)
                context.complain(Msg::SignerRevoked, {userId, keyId});
            else if (signature.keyExpired)
                context.complain(Msg::SignerExpired, {userId, keyId});
            else if (!signature.trusted)
                context.complain(Msg::UncertifiedSigner, {userId});
            break;
        case SignatureReport::Result::Bad:
            allGood = false;
            context.complain(Msg::BadSignature);
            context.complain(Msg::BadSignatureFrom, {userId});
            break;
        case SignatureReport::Result::NoKey:
        case SignatureReport::Result::Error:
            allGood = false;
            context.complain(Msg::SignerKeyNotFound, {keyId, "'" + EscapeUntrusted(context.ringFile()) + "'"});
            context.complain(Msg::SignatureUnchecked);
            // A time of zero means there is none to show, so the line is left out.
            if (signature.made)
                context.complain(Msg::SignatureMade, {FormatDate(signature.made, true), "?", keyId});
            break;
        }
    }
    return allGood;
}

} // namespace vortalis::pgpcli
