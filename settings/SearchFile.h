#pragma once
// Finding a file by name: first as given (relative to the current directory),
// then in each directory of a list. Names are compared without regard to case,
// and a found file is named as it exists.

#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

// The path of the file `name` in `directory` ("" for the current directory),
// the exact name preferred, else one that differs only in case; empty when
// there is none. Directories do not count as files.
std::string FindFileIgnoringCase(std::string_view directory, std::string_view name);

// `list` holds directories separated by the host's list separator; an absent
// list is an empty one. Empty when nothing was found.
std::string SearchFile(std::string_view name, std::string_view list);

// The same with one directory as the whole list, so a list separator inside
// the directory's name stays part of it.
std::string SearchFileInDirectory(std::string_view name, std::string_view directory);

std::vector<std::string_view> SplitPathList(std::string_view list);

} // namespace vortalis
