#pragma once
// What gpg's status lines say about signatures, in PGP 2.x's words: the
// signer named as the listing names it (eight-digit Key ID and User ID).

#include "gnupg-pgp/Context.h"

namespace vortalis::pgpcli {

// Says every signature found; true when there was none or all were good.
bool ReportSignatures(const GpgReport& report, const Context& context);

// The primary key a 16-digit key or subkey ID belongs to, or null.
const KeyRecord* KeyOfId(const std::vector<KeyRecord>& keys, const std::string& keyId);

// "Key for user ID: ..." and "N-bit key, key ID ..., created ..." lines.
void DescribeKeyFacts(const KeyRecord& key, const Context& context);

// The User ID a message shows for a key: its first, escaped.
std::string ShownUserId(const KeyRecord& key);

} // namespace vortalis::pgpcli
