#pragma once
// Where a text may be cut at a capacity: never inside a UTF-8 character. Bytes
// that are not well-formed UTF-8 (Latin-1 text, say) are single characters.

#include <cstddef>
#include <string_view>

namespace vortalis {

namespace utf8 {
inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the character a lead byte starts; 0 for a byte that starts none.
inline std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}
} // namespace utf8

// The length of the longest start of `text` that has at most `capacity` bytes
// and splits no well-formed UTF-8 character.
inline std::size_t CharacterCut(std::string_view text, std::size_t capacity)
{
    if (text.size() <= capacity)
        return text.size();
    // The character the cut falls in starts at most three bytes before the cut.
    std::size_t start = capacity;
    while (start > 0 && capacity - start < 3 && utf8::isContinuation(static_cast<unsigned char>(text[start])))
        --start;
    const std::string_view character = text.substr(start, utf8::sequenceLength(static_cast<unsigned char>(text[start])));
    if (start == capacity || character.size() <= capacity - start)
        return capacity;
    for (std::size_t i = 1; i < character.size(); ++i) {
        if (!utf8::isContinuation(static_cast<unsigned char>(character[i])))
            return capacity;
    }
    return character.size() == utf8::sequenceLength(static_cast<unsigned char>(character[0])) ? start : capacity;
}

} // namespace vortalis
