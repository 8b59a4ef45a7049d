/*
 * Joins lines into DOS text: "a" and "b" give "a\r\nb\r\n", no lines nothing.
 */
#include "tests/settings/SettingsTestFiles.h"

namespace vortalis::test {

std::string DosLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace vortalis::test
