#pragma once
// Key listing lines as PGP 2.x printed them, e.g.
//   pub  2048/1A2B3C4D 2026/12/22 Jane Roe <jane@example.org>
// so a line copied from the terminal pastes into the shell's User ID dialog.

#include "gnupg-pgp/ColonListing.h"

#include <string>
#include <vector>

namespace vortalis::pgpcli {

enum class ListingDetail { Keys, Signatures, Fingerprints, CheckedSignatures };

extern const char kListingHeader[];  // "Type bits/keyID    Date       User ID"
// Lines of their own under a key (or the User ID they mark), indented to the
// User ID column.
extern const char kKeyRevokedMarker[];
extern const char kKeyExpiredMarker[];
extern const char kKeyDisabledMarker[];
extern const char kUserIdRevokedMarker[];

// Expired and not revoked (a revoked key shows only that).
bool KeyExpired(const KeyRecord& key);

// yyyy/mm/dd in UTC; with the time "yyyy/mm/dd hh:mm GMT".
std::string FormatDate(long long secondsSinceEpoch, bool withTime = false);

// The "pub" line of a key, its first User ID escaped.
std::string FormatPubLine(const KeyRecord& key);

// "          Key fingerprint = 1A2B 3C4D ... " in groups of four, as GnuPG groups them.
std::string FormatFingerprintLine(const std::string& fingerprint);

// The whole block of one key: pub line, further User IDs under the date
// column, and per `detail` the signature or fingerprint lines.
std::vector<std::string> FormatKeyBlock(const KeyRecord& key, ListingDetail detail);

// "1 matching key found." / "2 matching keys found."
std::string FormatMatchCount(std::size_t count);

} // namespace vortalis::pgpcli
