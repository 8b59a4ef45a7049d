#pragma once

#include <string>
#include <string_view>

namespace vortalis {

// The name part of an input path, without directory and extension: the text
// after the last "/" up to its first dot, or the whole name when that is
// empty (".notes.txt"). PGP adds the extension of the file it writes.
std::string ProposeOutputName(std::string_view inputPath);

// Where the output question starts: the proposal in the input's directory.
std::string ProposeOutputPath(std::string_view inputPath);

} // namespace vortalis
