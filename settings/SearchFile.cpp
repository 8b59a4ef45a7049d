/*
 * Looks for a file in one directory after another, taking the exact name first and then one that
 * differs only in ASCII case. Both search functions end in searchEntries, which tries the name as
 * given and then each entry, stopping at the first hit. Paths are built from the directory as it
 * was passed, so a relative directory gives a relative result.
 */
#include "settings/SearchFile.h"

#include "ui/DosFile.h"

#include <dirent.h>
#include <sys/stat.h>

namespace vortalis {

namespace {

bool isFile(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a file counts, while a dangling link or one to a
    // directory does not.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

char lowerAscii(char c)
{
    // Only A to Z are folded, whatever the locale; other bytes must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

std::string joined(std::string_view directory, std::string_view name)
{
    return directory.empty() ? std::string(name) : JoinPath(directory, name);
}

std::string searchEntries(std::string_view name, const std::vector<std::string_view>& entries)
{
    if (name.empty())
        return {};
    std::string found = FindFileIgnoringCase({}, name);
    if (!found.empty())
        return found;
    for (std::string_view entry : entries) {
        // The current directory was tried first already.
        if (entry.empty())
            continue;
        found = FindFileIgnoringCase(entry, name);
        if (!found.empty())
            return found;
    }
    return {};
}

} // namespace

std::string FindFileIgnoringCase(std::string_view directory, std::string_view name)
{
    // A name may carry directories of its own; only its last part is matched loosely.
    const std::size_t slash = name.rfind(kPathSeparator);
    std::string folder(directory);
    if (slash != std::string_view::npos) {
        // The separator stays with the folder: for "/pgp" the folder is "/", where an empty one
        // would mean the current directory.
        folder = joined(directory, name.substr(0, slash + 1));
        name.remove_prefix(slash + 1);
    }
    if (name.empty())
        return {};
    const std::string exact = joined(folder, name);
    if (isFile(exact))
        return exact;

    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    // A directory that cannot be opened counts as one without a match.
    if (!listing)
        return {};
    // Holds its own copy, as the next readdir may overwrite the entry's name. Of "Config.txt" and
    // "CONFIG.TXT", the second wins for "config.txt", because capitals sort first.
    std::string best;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view entryName(entry->d_name);
        // The smallest matching name wins, so the choice never depends on the listing order.
        if (!equalIgnoringCase(entryName, name) || (!best.empty() && entryName >= best))
            continue;
        if (isFile(joined(folder, entryName)))
            best = entryName;
    }
    ::closedir(listing);
    return best.empty() ? std::string() : joined(folder, best);
}

std::vector<std::string_view> SplitPathList(std::string_view list)
{
    // The entries are views into `list` and last no longer than its text. With ":" as separator,
    // "a::b" gives "a", "" and "b", while "a:" gives only "a".
    std::vector<std::string_view> entries;
    while (!list.empty()) {
        const std::size_t separator = list.find(kPathListSeparator);
        entries.push_back(list.substr(0, separator));
        if (separator == std::string_view::npos)
            break;
        list.remove_prefix(separator + 1);
    }
    return entries;
}

std::string SearchFile(std::string_view name, std::string_view list)
{
    return searchEntries(name, SplitPathList(list));
}

std::string SearchFileInDirectory(std::string_view name, std::string_view directory)
{
    return searchEntries(name, {directory});
}

} // namespace vortalis
