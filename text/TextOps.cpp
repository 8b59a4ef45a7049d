/*
 * Searches, cuts and rewrites text without changing the input, CutAtFirstDot excepted. The textops
 * routines take views and return a position, a view or a new string; the header's templates assign
 * the strings back to a ShortString, whose capacity then cuts them. Callers count positions from
 * 1, and each routine subtracts 1 to get the offset.
 */
#include "text/TextOps.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vortalis::textops {

std::size_t posFrom(std::string_view s, std::string_view sub, std::size_t start)
{
    if (s.empty() || sub.empty() || start < 1 || sub.size() > s.size())
        return 0;
    // The last start that still leaves room for `sub`: 2 bytes in a text of 5 start at 4 at the
    // latest. The size check above keeps this unsigned subtraction from wrapping.
    if (start > s.size() - sub.size() + 1)
        return 0;
    const std::size_t found = s.find(sub, start - 1);
    return found == std::string_view::npos ? 0 : found + 1;
}

// The result points into `s`, so it lives only as long as those bytes. An index below 1 becomes 1
// without shortening the count: index -2 with count 3 gives the first three bytes.
std::string_view copy(std::string_view s, long index, long count)
{
    if (index < 1)
        index = 1;
    if (count < 0)
        count = 0;
    if (static_cast<std::size_t>(index) > s.size())
        return {};
    return s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

// Unlike copy, an index below 1 changes nothing. A count that runs past the end deletes up to the
// end.
std::string deleted(std::string_view s, long index, long count)
{
    std::string result(s);
    if (index < 1 || count <= 0 || static_cast<std::size_t>(index) > s.size())
        return result;
    result.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
    return result;
}

std::string trimmedLeading(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string trimmedTrailing(std::string_view s)
{
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string withoutChar(std::string_view s, char c)
{
    std::string result;
    std::copy_if(s.begin(), s.end(), std::back_inserter(result), [c](char x) { return x != c; });
    return result;
}

// Both bounds are included and may come in either order. Bytes compare unsigned, so 0x80 and above
// rank after ASCII even where char is signed.
std::string withoutCharRange(std::string_view s, std::uint8_t a, std::uint8_t b)
{
    const std::uint8_t low = std::min(a, b);
    const std::uint8_t high = std::max(a, b);
    std::string result;
    for (char c : s) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code < low || code > high)
            result.push_back(c);
    }
    return result;
}

std::string upperCasedAscii(std::string_view s)
{
    std::string result(s);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string lowerCasedAscii(std::string_view s)
{
    std::string result(s);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string decimalText(long value)
{
    return std::to_string(value);
}

} // namespace vortalis::textops

namespace vortalis {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lowered = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lowered(a[i]) != lowered(b[i]))
            return false;
    }
    return true;
}

// Needs a writable, zero-terminated text. The result is never longer than the input, so it fits
// the caller's buffer.
void CutAtFirstDot(char* text)
{
    ShortString<kLongestShortString> work(text);
    const std::size_t dot = work.view().find('.');
    if (dot != std::string_view::npos)
        work.truncate(dot);
    std::memcpy(text, work.c_str(), work.length() + 1);
}

} // namespace vortalis
