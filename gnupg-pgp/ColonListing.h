#pragma once
// GnuPG's machine-readable key listing (--with-colons --fixed-list-mode), read
// into keys with their User IDs and signatures.

#include <string>
#include <string_view>
#include <vector>

namespace vortalis::pgpcli {

struct SignatureRecord {
    std::string keyId;  // 16 hex digits of the signer
    std::string signerUserId;
    char check = ' ';   // '!' good, '-' bad, '?' no key, '%' error; ' ' not checked
    std::string sigClass;  // as gpg gives it, e.g. "13x", "10x", "30x"
    bool revocation = false;
};

struct UserIdRecord {
    std::string text;  // unescaped: raw bytes as stored in the key
    bool revoked = false;
    bool expired = false;
    std::vector<SignatureRecord> signatures;
};

struct KeyRecord {
    std::string fingerprint;  // upper-case hex
    std::string keyId;        // 16 hex digits
    unsigned bits = 0;
    long long created = 0;    // seconds since 1970, UTC
    char validity = ' ';
    bool revoked = false;
    bool disabled = false;
    bool secret = false;      // a "sec" record, or --with-secret found it
    bool canEncrypt = false;  // the key as a whole (its subkeys) can encrypt
    bool canSign = false;
    long long expires = 0;    // 0: never
    std::vector<std::string> keygrips;  // primary first, then the subkeys'
    std::vector<UserIdRecord> userIds;
    std::vector<std::string> subkeyIds;
    std::vector<std::string> subkeyFingerprints;
    std::vector<unsigned> subkeyBits;

    // The eight hex digits PGP 2.x shows: the last eight of the key's identity.
    std::string shortKeyId() const;
};

std::vector<KeyRecord> ParseColonListing(std::string_view listing);

// Undoes gpg's escaping of a colon-listing field: \xHH and the C escapes
// \n \r \t \f \v \b \0 \\ it writes for control characters.
std::string UnescapeColonField(std::string_view field);

} // namespace vortalis::pgpcli
