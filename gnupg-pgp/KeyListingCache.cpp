/*
 * Keeps the text of gpg's key listings in files in the GnuPG home, so that listing an unchanged
 * ring again need not run gpg. A kept listing is used while its source files show the same
 * identity and its time limit has not passed. The caller gathers the sources, tries
 * ReadCachedListing, and on a miss calls TakeSourceState before running gpg and WriteCachedListing
 * after it. Failures here are silent: a listing that cannot be read or kept merely has to be made
 * again. ListingOfKeys works on the text alone and cuts out chosen keys.
 */
#include "gnupg-pgp/KeyListingCache.h"

#include "files/ReadWholeFile.h"
#include "gnupg-pgp/FileNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortalis::pgpcli {

namespace {

// Compared first when a file is read. A change to the file layout needs a new number here, so that
// files in the old layout no longer match.
constexpr char kMagic[] = "vortalis-pgp-listing 1\n";
// Shared by cachePath, which builds names with it, and removeStaleListings, which deletes by it.
// Files under a former prefix would no longer be tidied away.
constexpr char kPrefix[] = "vortalis-pgp-listing-";
// Coarser than any file system clock in use: a file changed this close to the
// listing may change again without its times showing it.
constexpr long long kGranularityNs = 1'000'000'000;

long long nanoseconds(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

long long nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// One line per source; the newest change time in `newest`.
std::string identities(const ListingSources& sources, long long& newest)
{
    // The change time (ctime) is recorded beside the modification time because a program can set
    // the latter back. A missing file gets a line of its own, so its later appearance counts as a
    // change. The path is added outside the fixed buffer, so its length does not matter.
    std::string text;
    newest = 0;
    for (const std::string& file : sources.files) {
        struct stat info {};
        char line[512];
        if (stat(file.c_str(), &info) != 0) {
            std::snprintf(line, sizeof line, "missing\n");
        } else {
            std::snprintf(line, sizeof line, "%llu %llu %lld %lld %lld\n",
                          static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                          static_cast<long long>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim));
            newest = std::max({newest, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)});
        }
        text += file + "\n" + line;
    }
    return text;
}

std::string cacheKey(const ListingSources& sources, const std::vector<std::string>& arguments,
                     const std::string& variant)
{
    // The separators keep different lists apart: without them the arguments "ab", "c" and "a",
    // "bc" would give the same key.
    std::string key = variant.empty() ? std::string() : variant + '\x1d';
    for (const std::string& argument : arguments)
        key += argument + '\x1f';
    for (const std::string& file : sources.files)
        key += file + '\x1e';
    return key;
}

std::string cachePath(const std::string& key)
{
    // The hash only picks the file name. Two keys with the same hash would share a file, but the
    // full key stored inside shows whose listing it is, so the other merely misses.
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : key)
        hash = (hash ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "/%s%016llx", kPrefix, static_cast<unsigned long long>(hash));
    return GnuPgHome() + name;
}

// The trust database's next check (big-endian seconds at offset 16); 0: none.
long long trustNextCheck()
{
    const std::string path = GnuPgHome() + "/trustdb.gpg";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned char head[20] = {};
    const bool read20 = pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
    close(fd);
    // A short file, or one with another first byte, is treated as having no next check.
    if (!read20 || head[0] != 1)
        return 0;
    // The bytes 0, 0, 14, 16 give 14 * 256 + 16 = 3600. The first byte is widened before its
    // shift, since a value of 128 or more would overflow an int.
    return (static_cast<long long>(head[16]) << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
}

// The first moment the listing may read differently without any file changing:
// a key, subkey or User ID expiring, or the trust database's next check.
long long validUntil(const std::string& listing)
{
    const long long now = std::time(nullptr);
    // 0 stands for no limit throughout. A check already due returns the present time, which makes
    // WriteCachedListing drop the listing.
    long long until = trustNextCheck();
    if (until != 0 && until <= now)
        return now;  // a check is already due
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        // Steps over six colons to reach field 7, the expiry time in gpg's colon format. A line
        // with fewer fields is skipped.
        std::size_t field = 1, at = start;
        while (field < 7 && at < end) {
            const std::size_t colon = listing.find(':', at);
            if (colon == std::string::npos || colon >= end)
                break;
            at = colon + 1;
            ++field;
        }
        if (field == 7) {
            const long long expires = std::strtoll(listing.c_str() + at, nullptr, 10);
            // An empty field reads as 0 and a past expiry changes nothing more, so both are
            // ignored. At time 100, lines with no expiry, 500 and 300 take `until` from 0 to 500
            // and then to 300.
            if (expires > now && (until == 0 || expires < until))
                until = expires;
        }
        start = end + 1;
    }
    return until;
}

// Kept listings written before the sources' newest change can no longer be
// used (and a writer's leftover temporary file never): without this, every
// name ever looked up would leave a file in the home. One of another ring
// that is still good only costs a listing.
void removeStaleListings(const std::string& current, long long newestChange)
{
    const std::string home = GnuPgHome();
    DIR* directory = opendir(home.c_str());
    if (!directory)
        return;
    while (const dirent* entry = readdir(directory)) {
        if (std::strncmp(entry->d_name, kPrefix, sizeof kPrefix - 1) != 0)
            continue;
        const std::string path = home + "/" + entry->d_name;
        struct stat info {};
        // The listing just written is spared. lstat with S_ISREG leaves links and directories
        // alone, even when their names carry the prefix.
        if (path != current && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
            && nanoseconds(info.st_mtim) < newestChange)
            unlink(path.c_str());
    }
    closedir(directory);
}

} // namespace

std::string GnuPgHome()
{
    const char* home = std::getenv("GNUPGHOME");
    // An empty GNUPGHOME counts as not set.
    if (home && *home)
        return home;
    const char* user = std::getenv("HOME");
    return std::string(user ? user : "") + "/.gnupg";
}

ListingSources ListingSourcesFor(const std::string& keyRing, bool defaultRingToo, bool withSecret)
{
    const std::string home = GnuPgHome();
    ListingSources sources;
    if (!keyRing.empty())
        sources.files.push_back(keyRing);
    if (keyRing.empty() || defaultRingToo) {
        // Both ring formats are named whether they exist or not, so that a ring created later in
        // either one is noticed.
        sources.files.push_back(home + "/pubring.kbx");
        sources.files.push_back(home + "/pubring.gpg");
    }
    // Trust values and gpg's own options can alter a listing with no change to the ring, so both
    // files count as sources.
    sources.files.push_back(home + "/trustdb.gpg");
    sources.files.push_back(home + "/gpg.conf");
    if (withSecret)
        sources.files.push_back(home + "/private-keys-v1.d");
    return sources;
}

SourceState TakeSourceState(const ListingSources& sources)
{
    SourceState state;
    // The clock is read before the files, so a change made while they are examined is not older
    // than takenAt.
    state.takenAt = nowNs();
    long long newest = 0;
    state.identities = identities(sources, newest);
    return state;
}

std::optional<std::string> ReadCachedListing(const ListingSources& sources, const std::vector<std::string>& arguments,
                                             const std::string& variant)
{
    const std::string key = cacheKey(sources, arguments, variant);
    std::string text;
    int error = 0;
    if (!ReadWholeFile(cachePath(key), text, error))
        return std::nullopt;
    // kMagic, the key, the identities, "until N\n", then the listing.
    std::string head = std::string(kMagic) + key + "\n";
    long long newest = 0;
    head += identities(sources, newest);
    // One comparison covers the layout, the full key and the present state of the sources. Since
    // it matched, `at` is within the text and the next compare cannot throw.
    if (text.compare(0, head.size(), head) != 0)
        return std::nullopt;
    std::size_t at = head.size();
    if (text.compare(at, 6, "until ") != 0)
        return std::nullopt;
    char* end = nullptr;
    const long long until = std::strtoll(text.c_str() + at + 6, &end, 10);
    if (!end || *end != '\n' || (until != 0 && std::time(nullptr) >= until))
        return std::nullopt;
    return text.substr(static_cast<std::size_t>(end - text.c_str()) + 1);
}

void WriteCachedListing(const ListingSources& sources, const std::vector<std::string>& arguments,
                        const SourceState& before, const std::string& listing, const std::string& variant)
{
    long long newest = 0;
    const std::string now = identities(sources, newest);
    // If the state was taken at 10.0 s, a source changed at 9.4 s is too recent and nothing is
    // kept; one changed at 8.5 s is old enough.
    if (now != before.identities || newest >= before.takenAt - kGranularityNs)
        return;  // changed during the listing, or too recently to tell a later change apart
    const long long until = validUntil(listing);
    if (until != 0 && until <= std::time(nullptr))
        return;
    const std::string key = cacheKey(sources, arguments, variant);
    const std::string text =
        std::string(kMagic) + key + "\n" + now + "until " + std::to_string(until) + "\n" + listing;
    const std::string path = cachePath(key);
    // Made in the same directory as the final file, so that rename replaces it in one step and a
    // reader finds the old listing or the whole new one.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        ok = written > 0;
        // write may take only part of the data, so the loop goes on from where it stopped.
        done += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    // close stands first in the condition so that it runs even after a failed write; a late error
    // it reports also discards the file.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return;
    }
    // A whole listing is made again only after a change: the moment to tidy.
    if (variant.empty())
        removeStaleListings(path, newest);
}

std::string ListingOfKeys(const std::string& listing, const std::vector<std::size_t>& indexes)
{
    // A key's block runs from its pub or sec line to the next such line. With keys starting at 20
    // and 70 in a text of 110 bytes, the blocks are 20 to 70 and 70 to 110. Lines before the first
    // key belong to none and are left out.
    std::vector<std::pair<std::size_t, std::size_t>> blocks;  // begin, end of each key's lines
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        end = end == std::string::npos ? listing.size() : end + 1;
        if (listing.compare(start, 4, "pub:") == 0 || listing.compare(start, 4, "sec:") == 0) {
            if (!blocks.empty())
                blocks.back().second = start;
            blocks.emplace_back(start, listing.size());
        }
        start = end;
    }
    std::string text;
    // The output follows the order of `indexes`, repeats included; an index past the last key is
    // skipped.
    for (std::size_t index : indexes)
        if (index < blocks.size())
            text.append(listing, blocks[index].first, blocks[index].second - blocks[index].first);
    return text;
}

} // namespace vortalis::pgpcli
