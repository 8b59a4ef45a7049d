/*
 * Takes a listing line apart from left to right, each field found from where the one before it
 * ended, and gives up at the first that is not of its form, so a caller gets either complete
 * fields or nothing.
 */
#include "tests/gnupg-pgp/ListingLine.h"

#include <cctype>

namespace vortalis::test {

namespace {

// The length is checked first, so a line cut short fails instead of being read past its end.
bool digitsAt(const std::string& line, std::size_t at, std::size_t count, int& value)
{
    if (at + count > line.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
        value = value * 10 + (line[i] - '0');
    }
    return true;
}

} // namespace

std::optional<PubLineFields> ReadPubLine(const std::string& line)
{
    if (line.rfind("pub ", 0) != 0)
        return std::nullopt;
    std::size_t at = line.find_first_not_of(' ', 3);
    const std::size_t slash = line.find('/', at);
    // A slash right at the start of the field means the size is empty.
    if (at == std::string::npos || slash == std::string::npos || slash == at)
        return std::nullopt;
    PubLineFields fields;
    int bits = 0;
    if (!digitsAt(line, at, slash - at, bits))
        return std::nullopt;
    fields.bits = static_cast<unsigned>(bits);
    at = slash + 1;
    if (at + 8 > line.size())
        return std::nullopt;
    fields.keyId = line.substr(at, 8);
    for (char c : fields.keyId)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F'))
            return std::nullopt;
    at += 8;
    // With at on the blank before the date, " 1996/05/01 " has its slashes at offsets 5 and 8 and
    // its closing blank at 11.
    if (line.size() < at + 12 || line[at] != ' ' || line[at + 5] != '/' || line[at + 8] != '/' || line[at + 11] != ' ')
        return std::nullopt;
    if (!digitsAt(line, at + 1, 4, fields.year) || !digitsAt(line, at + 6, 2, fields.month)
        || !digitsAt(line, at + 9, 2, fields.day))
        return std::nullopt;
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 || fields.day > 31)
        return std::nullopt;
    fields.userId = line.substr(at + 12);
    if (fields.userId.empty())
        return std::nullopt;
    return fields;
}

} // namespace vortalis::test
