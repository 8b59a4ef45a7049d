#pragma once

#include <cstddef>

namespace vortalis {

// Regular User IDs the ID list holds, besides the user's own.
constexpr std::size_t kMostIds = 100;

} // namespace vortalis
