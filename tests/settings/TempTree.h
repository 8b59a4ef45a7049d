#pragma once
// Real folders for the settings tests: a temporary tree removed afterwards,
// a scoped change of the current directory, and whole-file reads and writes.

#include <filesystem>
#include <string>
#include <vector>

namespace vortalis::test {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& path() const { return m_path; }
    // Makes the folder (and those on the way) and returns its path.
    std::string folder(const std::string& relative) const;

private:
    std::string m_path;
};

class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& directory);
    ~CurrentDirectoryScope();
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    std::filesystem::path m_previous;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> FileNames(const std::string& directory);
// Lines joined, each ended by carriage return and line feed.
std::string DosLines(const std::vector<std::string>& lines);

} // namespace vortalis::test
