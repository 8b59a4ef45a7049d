#pragma once
// What an interrupted save leaves: its temporary file, "<name>.saving-" and
// six letters or digits beside the file it was to replace.

#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

constexpr std::string_view kSaveTemporaryInfix = ".saving-";

// True when `fileName` is a save's temporary file for `savedName`, in any case.
bool IsSaveTemporaryOf(std::string_view fileName, std::string_view savedName);

// Removes from `directory` the temporary files that saves of `savedNames`
// left behind: only regular files of this user with exactly that name.
// Returns how many went.
int RemoveStaleSaveTemporaries(const std::string& directory, const std::vector<std::string_view>& savedNames);

} // namespace vortalis
