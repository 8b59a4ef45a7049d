#pragma once
// Text from outside (User IDs of received keys, GnuPG's messages quoting
// them) made harmless for a terminal: controls and characters that reorder or
// break lines become visible escapes such as \x1b or \u202e.

#include <string>
#include <string_view>

namespace vortalis::pgpcli {

// A field (a User ID, a file name) is escaped wholly; GnuPG's messages keep
// their line feeds and their own backslashes (gpg writes \x1b itself).
enum class TextKind { Field, Messages };

// C0 controls and DEL as \xNN, bytes that are no valid UTF-8 (raw C1 among
// them) as \xNN, C1 controls written as UTF-8, bidi controls and U+2028/U+2029
// as \uNNNN, and in a field the line feed as \x0a and the backslash as \\.
std::string EscapeUntrusted(std::string_view text, TextKind kind = TextKind::Field);

// Length of the longest prefix of `text` that ends on a UTF-8 character
// boundary, so a stream can be escaped piece by piece.
std::size_t CompletePrefixLength(std::string_view text);

} // namespace vortalis::pgpcli
