/*
 * Decodes single UTF-8 characters and trims a text that was cut inside one. Both functions rest on
 * leadOf, which gives a character's length and the range its second byte must lie in. A result of
 * 0 bytes means that no well-formed character starts there, and the caller must move on by itself.
 */
#include "ids/Utf8Characters.h"

namespace vortalis {

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Bytes of the character a lead byte starts and its allowed second byte.
struct Lead {
    std::size_t bytes;
    unsigned char secondLow;
    unsigned char secondHigh;
};

Lead leadOf(unsigned char c)
{
    if (c < 0x80)
        return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF)
        return {2, 0x80, 0xBF};
    if (c == 0xE0)
        return {3, 0xA0, 0xBF};  // no overlong forms
    if (c == 0xED)
        return {3, 0x80, 0x9F};  // no surrogates
    if (c >= 0xE1 && c <= 0xEF)
        return {3, 0x80, 0xBF};
    if (c == 0xF0)
        return {4, 0x90, 0xBF};
    if (c == 0xF4)
        return {4, 0x80, 0x8F};  // nothing above U+10FFFF
    if (c >= 0xF1 && c <= 0xF3)
        return {4, 0x80, 0xBF};
    // Left over are 80 to BF, which only continue a character, C0 and C1, which could only begin
    // overlong forms, and F5 to FF, which UTF-8 does not use.
    return {0, 0, 0};
}

} // namespace

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t position)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
    // The position must lie inside the text, as the lead byte is read before any length is
    // checked.
    const Lead lead = leadOf(byte(0));
    if (lead.bytes == 0 || position + lead.bytes > text.size())
        return {};
    if (lead.bytes == 1)
        return {byte(0), 1};
    if (byte(1) < lead.secondLow || byte(1) > lead.secondHigh)
        return {};
    // The shift keeps the lead byte's payload bits. For E2 82 AC, 0x7F >> 3 is 0x0F and leaves 2;
    // the next bytes make it 0x82 and then 0x20AC.
    char32_t codePoint = byte(0) & (0x7F >> lead.bytes);
    for (std::size_t i = 1; i < lead.bytes; ++i) {
        if (!isContinuation(byte(i)))
            return {};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    return {codePoint, lead.bytes};
}

std::string_view WithoutSplitLastCharacter(std::string_view text)
{
    // Three steps back are enough, since a cut character of at most four bytes has lost at least
    // one.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto c = static_cast<unsigned char>(text[text.size() - back]);
        if (isContinuation(c))
            continue;
        // For a text ending in E2 82 the lead is 2 back but needs 3 bytes, so both go; a whole E2
        // 82 AC is found 3 back and stays.
        const Lead lead = leadOf(c);
        // Only a character that really began there and lacks its end is dropped.
        if (lead.bytes > back)
            return text.substr(0, text.size() - back);
        return text;
    }
    return text;
}

} // namespace vortalis
