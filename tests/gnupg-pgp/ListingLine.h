#pragma once
// Reads a PGP 2.x "pub" listing line field by field, as the shell's paste
// rule relies on it: "pub", blanks, the size, a slash, eight hex digits, a
// blank, yyyy/mm/dd, a blank, the User ID.

#include <optional>
#include <string>

namespace vortalis::test {

struct PubLineFields {
    unsigned bits = 0;
    std::string keyId;
    int year = 0, month = 0, day = 0;
    std::string userId;
};

// Empty when any field is not of its form.
std::optional<PubLineFields> ReadPubLine(const std::string& line);

} // namespace vortalis::test
