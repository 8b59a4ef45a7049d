#pragma once
// What gpg did, read from its status lines (--status-fd): signatures found,
// decryption results, imports. Its human messages are never read.

#include <string>
#include <string_view>
#include <vector>

namespace vortalis::pgpcli {

struct SignatureReport {
    enum class Result { Good, Bad, NoKey, Error } result = Result::Error;
    std::string keyId;               // 16 hex digits of the signing key or subkey
    std::string primaryFingerprint;  // from VALIDSIG, when checked
    long long made = 0;              // seconds since 1970
    bool keyExpired = false;
    bool keyRevoked = false;
    bool trusted = false;            // TRUST_FULLY or TRUST_ULTIMATE
};

struct ImportCounts {
    bool reported = false;
    long considered = 0, imported = 0, unchanged = 0, userIds = 0, subkeys = 0, signatures = 0, revocations = 0;
};

struct GpgReport {
    std::vector<SignatureReport> signatures;
    std::vector<std::string> encryptedTo;  // 16 hex digits each
    bool decryptionOkay = false;
    bool decryptionFailed = false;
    bool badPassphrase = false;
    bool noSecretKey = false;
    bool noData = false;
    bool invalidRecipient = false;
    bool invalidSigner = false;
    std::string plaintextName;  // the file name stored in the message
    bool plaintextSeen = false;
    ImportCounts imports;
    std::vector<std::string> importedFingerprints;  // keys new or changed
};

GpgReport ReadStatusLines(const std::vector<std::string>& lines);

// Undoes the %XX escaping of a status line's text.
std::string UnescapePercent(std::string_view text);

} // namespace vortalis::pgpcli
