#pragma once
// For the settings tests: DOS lines.

#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace vortalis::test {

// Lines joined, each ended by carriage return and line feed.
std::string DosLines(const std::vector<std::string>& lines);

} // namespace vortalis::test
