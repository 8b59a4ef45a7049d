/*
 * Gives a test a real folder under TMPDIR or /tmp and removes it when the TempTree goes out of
 * scope, with helpers to fill, read and list it. A CurrentDirectoryScope pointing into the tree
 * should end first, so that the process has left the folder before it is removed. A folder or file
 * that cannot be made fails the running test, while errors during the cleanup are dropped.
 */
#include "tests/settings/TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vortalis::test {

TempTree::TempTree()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vortalis-settings-XXXXXX";
    // mkdtemp replaces the six X in the string itself, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    m_path = pattern;
}

TempTree::~TempTree()
{
    // Errors are collected here instead of thrown, since an exception leaving a destructor ends
    // the program.
    std::error_code ignored;
    // Folders a test made read-only must be writable again to be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempTree::folder(const std::string& relative) const
{
    const std::filesystem::path made = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(made);
    return made.string();
}

CurrentDirectoryScope::CurrentDirectoryScope(const std::string& directory)
    : m_previous(std::filesystem::current_path())
{
    std::filesystem::current_path(directory);
}

CurrentDirectoryScope::~CurrentDirectoryScope()
{
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

std::vector<std::string> FileNames(const std::string& directory)
{
    std::vector<std::string> names;
    std::error_code ignored;
    // With the error code a missing folder gives an empty list, just as an empty folder does.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string DosLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace vortalis::test
