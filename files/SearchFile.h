#pragma once
// Finding a file by name: first as given (relative to the current directory),
// then in each directory of a list. Names are compared without regard to case,
// and a found file is named as it exists.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vortalis {

// Folder listings kept for a run of searches, so a folder named twice, or
// under two names as /bin and /usr/bin often are, is read only once.
class DirectoryListings {
public:
    // The names in `folder` ("" for the current directory); none when it cannot be read.
    const std::vector<std::string>& namesIn(const std::string& folder);

private:
    std::map<std::pair<unsigned long long, unsigned long long>, std::vector<std::string>> m_byIdentity;
    std::vector<std::string> m_none;
};

// The path of the file `name` in `directory` ("" for the current directory),
// the exact name preferred, else one that differs only in case; empty when
// there is none. Directories do not count as files.
std::string FindFileIgnoringCase(std::string_view directory, std::string_view name,
                                 DirectoryListings* listings = nullptr);

// `list` holds directories separated by the host's list separator; an absent
// list is an empty one. Empty when nothing was found.
std::string SearchFile(std::string_view name, std::string_view list, DirectoryListings* listings = nullptr);

// The same with one directory as the whole list, so a list separator inside
// the directory's name stays part of it.
std::string SearchFileInDirectory(std::string_view name, std::string_view directory,
                                  DirectoryListings* listings = nullptr);

std::vector<std::string_view> SplitPathList(std::string_view list);

} // namespace vortalis
