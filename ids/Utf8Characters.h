#pragma once
// UTF-8 as the ID texts meet it: User IDs from GnuPG, terminals and old files.

#include <cstddef>
#include <string_view>

namespace vortalis {

// One well-formed UTF-8 character at `position`: its code point and bytes.
// Bytes 0 when none starts there (a stray, overlong or surrogate sequence).
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t bytes = 0;
};
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t position);

// `text` without a last character that a cut left incomplete.
std::string_view WithoutSplitLastCharacter(std::string_view text);

} // namespace vortalis
