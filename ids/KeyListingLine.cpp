/*
 * Turns pasted text into a Key ID and a User ID for the dialog's fields. CleanPastedText walks the
 * text one character at a time, and ParseKeyListingLine cleans and trims before it looks at the
 * layout, so a tab or control character in front of "pub" does not hide it. An optional left empty
 * tells the caller that the line says nothing about that field.
 */
#include "ids/KeyListingLine.h"

#include "ids/Utf8Characters.h"
#include "text/TextOps.h"

namespace vortalis {

namespace {

bool isBidirectionalControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
           || (c >= 0x2066 && c <= 0x2069);
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isBidirectionalControl(c);
}

std::string trimmed(std::string_view text)
{
    return textops::trimmedTrailing(textops::trimmedLeading(text));
}

} // namespace

std::string CleanPastedText(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const Utf8Character character = Utf8CharacterAt(text, position);
        // Moving on by a single byte lets a valid character right after a broken one still be
        // found.
        if (character.bytes == 0) {
            ++position;  // not UTF-8: left out
            continue;
        }
        if (character.codePoint == '\t')
            clean.push_back(' ');
        else if (!isControl(character.codePoint))
            clean.append(text.substr(position, character.bytes));
        position += character.bytes;
    }
    return clean;
}

KeyListingLine ParseKeyListingLine(std::string_view text)
{
    // Every cut at a capacity keeps whole characters.
    const ShortString<kPastedTextCapacity> work(text);
    const std::string line = trimmed(CleanPastedText(work.view()));
    KeyListingLine result;
    // Text without "pub" is taken as a User ID as a whole; an empty text gives an empty User ID,
    // not none.
    if (line.compare(0, 3, "pub") != 0) {
        result.userId = UserIdText(line);
        return result;
    }
    result.isPubLine = true;
    const std::size_t p1 = textops::posFrom(line, "/", 1);
    if (p1 == 0)
        return result;
    // posFrom counts from 1 and gives 0 for no match. In "pub  1024/1A2B3C4D 1994/05/12 Jane Roe"
    // the first slash is at 10, so the copy starts at 11 and the capacity of 8 ends it after
    // 1A2B3C4D.
    result.keyId = KeyIdText(textops::copy(line, static_cast<long>(p1) + 1, 255));
    const std::size_t p2 = textops::posFrom(line, "/", p1 + 1);
    const std::size_t p3 = p2 == 0 ? 0 : textops::posFrom(line, "/", p2 + 1);
    if (p3 == 0)
        return result;  // no date: the User ID field keeps what it has
    // Skipping the day may land inside a character: clean the piece again.
    const std::string_view after = textops::copy(line, static_cast<long>(p3) + 3, 255);
    // In that line the third slash is at 27, so the piece starts at 30, behind the day's two
    // digits, and the trim takes off the blank before the name.
    result.userId = UserIdText(textops::trimmedLeading(CleanPastedText(after)));
    return result;
}

} // namespace vortalis
