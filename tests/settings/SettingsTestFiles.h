#pragma once
// For the settings tests: a scoped change of the current directory, folder
// listings and DOS lines.

#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vortalis::test {

class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& directory);
    ~CurrentDirectoryScope();
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    std::filesystem::path m_previous;
};

// The names in a folder, sorted.
std::vector<std::string> FileNames(const std::string& directory);
// Lines joined, each ended by carriage return and line feed.
std::string DosLines(const std::vector<std::string>& lines);

} // namespace vortalis::test
