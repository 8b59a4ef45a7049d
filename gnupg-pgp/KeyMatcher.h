#pragma once
// Finds the keys a PGP 2.x key name means: "0x" and hex digits name a Key ID
// (matched against the end of each key's and subkey's identity); anything
// else is a part of a User ID, compared without regard to ASCII case, as
// stored or as the listing shows it (so a pasted, escaped User ID matches).

#include "gnupg-pgp/ColonListing.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortalis::pgpcli {

bool IsKeyIdName(std::string_view name);

// Indexes into `keys` of every key that `name` matches, in listing order.
// An empty name matches every key.
std::vector<std::size_t> MatchKeys(const std::vector<KeyRecord>& keys, std::string_view name);

struct SingleKey {
    const KeyRecord* key = nullptr;  // null when refused
    std::string error;               // the message for the user
};

// The one key `name` names; none or several are refused, several with the
// list of the matching keys and their fingerprints.
SingleKey MatchSingleKey(const std::vector<KeyRecord>& keys, std::string_view name,
                         std::string_view ringDescription);

} // namespace vortalis::pgpcli
