#pragma once
// A line of a PGP 2.x key listing, as "Paste ID" reads it from the clipboard:
//   pub  1024/1A2B3C4D 1994/05/12 Jane Roe
// Only the word "pub" at the start and the first three slashes count.

#include "ids/IdRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace vortalis {

constexpr std::size_t kPastedTextCapacity = 100;

struct KeyListingLine {
    bool isPubLine = false;
    std::optional<KeyIdText> keyId;    // a "pub" line with a first slash
    std::optional<UserIdText> userId;  // none for a "pub" line with fewer than three slashes
};

KeyListingLine ParseKeyListingLine(std::string_view text);

// Pasted text as the ID fields take it: well-formed UTF-8 characters stay;
// control characters (C0, DEL, C1), bidirectional controls and bytes that are
// not UTF-8 go, line breaks joining the lines; a tab becomes a blank.
std::string CleanPastedText(std::string_view text);

} // namespace vortalis
