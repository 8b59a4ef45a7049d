/*
 * Rewrites text so that a terminal shows control characters instead of obeying them.
 * EscapeUntrusted walks the text once: ASCII is handled byte by byte, while bytes from 0x80 up go
 * through decodeUtf8, whose code point isRisky then judges. CompletePrefixLength lets a caller
 * with text in chunks hold back a character cut at the end, whose bytes would otherwise be escaped
 * as invalid.
 */
#include "gnupg-pgp/SafeText.h"

#include <cstdint>
#include <cstdio>

namespace vortalis::pgpcli {

namespace {

bool isRisky(std::uint32_t codePoint)
{
    return (codePoint >= 0x80 && codePoint <= 0x9f)           // C1
           || codePoint == 0x061c                             // Arabic letter mark
           || codePoint == 0x200e || codePoint == 0x200f      // LRM, RLM
           || (codePoint >= 0x202a && codePoint <= 0x202e)    // embeddings, overrides
           || (codePoint >= 0x2066 && codePoint <= 0x2069)    // isolates
           || codePoint == 0x2028 || codePoint == 0x2029;     // line, paragraph separator
}

// Length of the valid UTF-8 sequence at the start of `text` (0 when invalid)
// and its code point.
std::size_t decodeUtf8(std::string_view text, std::uint32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    std::uint32_t minimum;
    // Bytes 0x80 to 0xbf only continue a sequence, and 0xc0 and 0xc1 could only begin overlong
    // forms, so the first range starts at 0xc2.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2; codePoint = lead & 0x1f; minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3; codePoint = lead & 0x0f; minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4; codePoint = lead & 0x07; minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: e2 80 ae starts as 2, becomes 0x80 and ends as
        // 0x202e.
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    // Refuses overlong forms, values past the Unicode range and surrogates. For example e0 80 af
    // decodes to 0x2f, below the minimum of 0x800 for three bytes.
    if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 0;
    return length;
}

void appendEscape(std::string& out, const char* format, unsigned value)
{
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

} // namespace

std::string EscapeUntrusted(std::string_view text, TextKind kind)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Must come before the control test, which would otherwise escape the line feeds of
        // messages too.
        if ((c == '\n' || c == '\\') && kind == TextKind::Messages) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\\') {
            out += "\\\\";
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            appendEscape(out, "\\x%02x", c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            std::uint32_t codePoint = 0;
            const std::size_t length = decodeUtf8(text.substr(i), codePoint);
            if (length == 0) {
                appendEscape(out, "\\x%02x", c);
                // Skips just the one bad byte, so valid text right after it survives: e2 followed
                // by A gives \xe2 and then A.
                ++i;
            } else if (isRisky(codePoint)) {
                appendEscape(out, "\\u%04x", codePoint);
                i += length;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
        }
    }
    return out;
}

std::size_t CompletePrefixLength(std::string_view text)
{
    // A UTF-8 character is at most four bytes: look back at most three.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xc0) == 0x80)
            continue;  // continuation byte: keep looking for the lead
        // With a text ending in e2 82, the lead is found at back 2 but needs 3 bytes, so both
        // bytes are left for the next piece.
        const std::size_t needed = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
        return needed > back ? text.size() - back : text.size();
    }
    // Also reached by a complete four-byte character, whose last three bytes are all
    // continuations.
    return text.size();
}

} // namespace vortalis::pgpcli
