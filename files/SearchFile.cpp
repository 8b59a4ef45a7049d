/*
 * Looks for a file under the name as given, then in each list entry that is not empty, and stops
 * at the first hit. Each try takes the exact spelling if it exists and otherwise scans the
 * folder's listing for a name differing only in case. Listings are shared between tries, and
 * between searches when the caller passes its own. They are never refreshed, so a file created
 * later is found only by its exact spelling.
 */
#include "files/SearchFile.h"

#include "files/DosFile.h"
#include "text/TextOps.h"

#include <dirent.h>
#include <sys/stat.h>

namespace vortalis {

namespace {

std::string searchEntries(std::string_view name, const std::vector<std::string_view>& entries,
                          DirectoryListings* listings)
{
    if (name.empty())
        return {};
    DirectoryListings ownListings;
    if (!listings)
        listings = &ownListings;
    std::string found = FindFileIgnoringCase({}, name, listings);
    if (!found.empty())
        return found;
    for (std::string_view entry : entries) {
        // The current directory was tried first already.
        if (entry.empty())
            continue;
        found = FindFileIgnoringCase(entry, name, listings);
        if (!found.empty())
            return found;
    }
    return {};
}

} // namespace

// The returned reference survives later calls, because a std::map does not move its values when
// others are added.
const std::vector<std::string>& DirectoryListings::namesIn(const std::string& folder)
{
    const std::string path = folder.empty() ? std::string(".") : folder;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return m_none;
    const auto identity = std::make_pair(static_cast<unsigned long long>(info.st_dev),
                                         static_cast<unsigned long long>(info.st_ino));
    const auto known = m_byIdentity.find(identity);
    if (known != m_byIdentity.end())
        return known->second;
    // The entry is made before the folder is opened, so an unreadable folder is remembered as
    // empty and not tried again.
    std::vector<std::string>& names = m_byIdentity[identity];
    if (DIR* listing = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(listing))
            names.emplace_back(entry->d_name);
        ::closedir(listing);
    }
    return names;
}

std::string FindFileIgnoringCase(std::string_view directory, std::string_view name, DirectoryListings* listings)
{
    // A name may carry directories of its own; only its last part is matched loosely.
    const std::size_t slash = name.rfind(kPathSeparator);
    std::string folder(directory);
    if (slash != std::string_view::npos) {
        // The slash stays with the folder: "/x" must give "/", as an empty folder would mean the
        // current directory.
        folder = JoinPath(directory, name.substr(0, slash + 1));
        name.remove_prefix(slash + 1);
    }
    if (name.empty())
        return {};
    const std::string exact = JoinPath(folder, name);
    if (IsExistingFile(exact))
        return exact;

    DirectoryListings ownListings;
    std::string best;
    for (const std::string& entryName : (listings ? *listings : ownListings).namesIn(folder)) {
        // The smallest matching name wins, so the choice never depends on the listing order.
        if (!EqualsIgnoringCase(entryName, name) || (!best.empty() && entryName >= best))
            continue;
        // Only a name that would win is looked up on disk. With README and Readme both present,
        // "readme" finds README, since capitals sort first.
        if (IsExistingFile(JoinPath(folder, entryName)))
            best = entryName;
    }
    return best.empty() ? std::string() : JoinPath(folder, best);
}

// The entries are views into `list`, whose text must outlive them. "a::b" gives "a", "" and "b",
// while "a:" gives just "a".
std::vector<std::string_view> SplitPathList(std::string_view list)
{
    std::vector<std::string_view> entries;
    while (!list.empty()) {
        const std::size_t separator = list.find(kPathListSeparator);
        entries.push_back(list.substr(0, separator));
        // Without this stop, npos + 1 would wrap to 0, remove nothing and loop forever.
        if (separator == std::string_view::npos)
            break;
        list.remove_prefix(separator + 1);
    }
    return entries;
}

std::string SearchFile(std::string_view name, std::string_view list, DirectoryListings* listings)
{
    return searchEntries(name, SplitPathList(list), listings);
}

std::string SearchFileInDirectory(std::string_view name, std::string_view directory, DirectoryListings* listings)
{
    return searchEntries(name, {directory}, listings);
}

} // namespace vortalis
