#pragma once
// In-place text operations on ShortString and the positional rules every part
// relies on (Copy, Delete, Pos). Positions count from 1; 0 means "not found".

#include "text/ShortString.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vortalis {

namespace textops {
// Core routines on plain views; the ShortString wrappers below keep capacities.
std::size_t posFrom(std::string_view s, std::string_view sub, std::size_t start);
std::string_view copy(std::string_view s, long index, long count);
std::string deleted(std::string_view s, long index, long count);
std::string trimmedLeading(std::string_view s);
std::string trimmedTrailing(std::string_view s);
std::string withoutChar(std::string_view s, char c);
std::string withoutCharRange(std::string_view s, std::uint8_t a, std::uint8_t b);
std::string upperCasedAscii(std::string_view s);
std::string lowerCasedAscii(std::string_view s);
std::string decimalText(long value);
} // namespace textops

// Smallest position not below `start` at which `sub` occurs; 0 when none.
template <std::size_t N, std::size_t M>
std::size_t PosFrom(const ShortString<N>& s, const ShortString<M>& sub, std::size_t start)
{
    return textops::posFrom(s.view(), sub.view(), start);
}
template <std::size_t N>
std::size_t PosFrom(const ShortString<N>& s, std::string_view sub, std::size_t start)
{
    return textops::posFrom(s.view(), sub, start);
}

template <std::size_t N>
std::size_t Pos(std::string_view sub, const ShortString<N>& s)
{
    return textops::posFrom(s.view(), sub, 1);
}

template <std::size_t N>
ShortString<N> Copy(const ShortString<N>& s, long index, long count)
{
    return ShortString<N>(textops::copy(s.view(), index, count));
}

template <std::size_t N>
void Delete(ShortString<N>& s, long index, long count) { s = textops::deleted(s.view(), index, count); }

template <std::size_t N>
void TrimLeading(ShortString<N>& s) { s = textops::trimmedLeading(s.view()); }
template <std::size_t N>
void TrimTrailing(ShortString<N>& s) { s = textops::trimmedTrailing(s.view()); }
template <std::size_t N>
void RemoveChar(ShortString<N>& s, char c) { s = textops::withoutChar(s.view(), c); }
template <std::size_t N>
void RemoveCharRange(ShortString<N>& s, std::uint8_t a, std::uint8_t b)
{
    s = textops::withoutCharRange(s.view(), a, b);
}
template <std::size_t N>
void UpperCaseAscii(ShortString<N>& s) { s = textops::upperCasedAscii(s.view()); }
template <std::size_t N>
void LowerCaseAscii(ShortString<N>& s) { s = textops::lowerCasedAscii(s.view()); }

// Decimal text of an integer, cut to the target's capacity.
template <std::size_t N>
ShortString<N> DecimalText(long value) { return ShortString<N>(textops::decimalText(value)); }

// Equal but for the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The part before the first dot, in place; at most 255 characters survive.
void CutAtFirstDot(char* text);

} // namespace vortalis
