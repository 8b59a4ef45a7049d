#pragma once
// A faster way to the same key listing: gpg's colon listing kept in the GnuPG
// home, keyed by the identity of every file it came from (key rings, trust
// database, secret key folder, gpg.conf: device, inode, size, modification
// and change times in nanoseconds). It is used only while all of them are
// unchanged, no key or trust check has come due since, and none of them had
// changed within the clock's granularity of the listing. Making a whole
// listing anew removes the kept ones its files have outdated.

#include "gnupg-pgp/ColonListing.h"

#include <optional>
#include <string>
#include <vector>

namespace vortalis::pgpcli {

// $GNUPGHOME, else ~/.gnupg.
std::string GnuPgHome();

struct ListingSources {
    std::vector<std::string> files;
};

// The files a listing of `keyRing` (empty: GnuPG's own) depends on.
ListingSources ListingSourcesFor(const std::string& keyRing, bool defaultRingToo, bool withSecret);

// The listing gpg gave for `arguments` when the sources were as they are now.
// A `variant` keeps a part of it apart: the keys one name matched.
std::optional<std::string> ReadCachedListing(const ListingSources& sources, const std::vector<std::string>& arguments,
                                             const std::string& variant = {});

// Keeps a listing made just now; `started` is the wall clock (ns) taken before
// gpg was started, `before` the sources' identities taken then.
struct SourceState {
    std::string identities;
    long long takenAt = 0;
};
SourceState TakeSourceState(const ListingSources& sources);
void WriteCachedListing(const ListingSources& sources, const std::vector<std::string>& arguments,
                        const SourceState& before, const std::string& listing, const std::string& variant = {});

// The text of the keys at `indexes` of a colon listing (their "pub" or "sec"
// line and all that follows up to the next key).
std::string ListingOfKeys(const std::string& listing, const std::vector<std::size_t>& indexes);

} // namespace vortalis::pgpcli
