#pragma once

#include <cstddef>
#include <string>

namespace vortalis {

// Reads a file's bytes, at most `limit` of them. False when it cannot be
// opened or a read fails part way; `error` then holds errno and `text` is
// empty, so a failure never passes for a shorter file.
bool ReadWholeFile(const std::string& path, std::string& text, int& error,
                   std::size_t limit = static_cast<std::size_t>(-1));

} // namespace vortalis
