/*
 * Recognizes the temporary files of saves by name and deletes those found in a directory. The name
 * is tested first, then the type and owner of the entry itself. Entries that fail a test or cannot
 * be removed are passed over uncounted. A save still under way looks the same as an abandoned one,
 * so none should be running.
 */
#include "files/StaleSaves.h"

#include "text/TextOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace vortalis {

namespace {

constexpr std::size_t kUniqueLetters = 6;  // what mkstemp fills in

bool isLetterOrDigit(char c)
{
    // isalnum is undefined for negative values, which a plain char may hold.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool IsSaveTemporaryOf(std::string_view fileName, std::string_view savedName)
{
    // For "A.TXT" the length must be 5 + 8 + 6 = 19, which also keeps every substr below in range.
    const std::size_t stem = savedName.size() + kSaveTemporaryInfix.size();
    if (fileName.size() != stem + kUniqueLetters)
        return false;
    if (!EqualsIgnoringCase(fileName.substr(0, savedName.size()), savedName) ||
        fileName.substr(savedName.size(), kSaveTemporaryInfix.size()) != kSaveTemporaryInfix)
        return false;
    const std::string_view unique = fileName.substr(stem);
    return std::all_of(unique.begin(), unique.end(), isLetterOrDigit);
}

int RemoveStaleSaveTemporaries(const std::string& directory, const std::vector<std::string_view>& savedNames)
{
    DIR* folder = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!folder)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (std::none_of(savedNames.begin(), savedNames.end(),
                         [&](std::string_view saved) { return IsSaveTemporaryOf(name, saved); }))
            continue;
        struct stat info {};
        // Links are not followed, so a symbolic link is judged as itself and skipped.
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        if (::unlinkat(::dirfd(folder), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

} // namespace vortalis
