#include "tests/settings/SettingsTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vortalis::test {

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

std::vector<std::string> FileNames(const std::string& directory)
{
    std::vector<std::string> names;
    std::error_code ignored;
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
