// Any pasted text through ParseKeyListingLine: the fields get at most their
// capacities of well-formed UTF-8, with no control character of any kind.

#include "fuzz/FuzzCheck.h"
#include "ids/KeyListingLine.h"
#include "ids/Utf8Characters.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace vortalis;

namespace {

// Walks the text one character at a time and demands that each is well formed and neither a
// control nor a mark that reorders the line.
void checkClean(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();) {
        const Utf8Character c = Utf8CharacterAt(text, position);
        // The loop header has no increment, so a length of zero would repeat the same position for
        // ever; it has to be ruled out before the step at the end.
        FUZZ_CHECK(c.bytes > 0);
        FUZZ_CHECK(c.codePoint >= 0x20 && !(c.codePoint >= 0x7F && c.codePoint <= 0x9F));
        // These are Unicode's invisible direction marks, embeddings, overrides and isolates, which
        // could make a field show in another order than its characters have.
        FUZZ_CHECK(c.codePoint != 0x200E && c.codePoint != 0x200F && !(c.codePoint >= 0x202A && c.codePoint <= 0x202E)
                   && !(c.codePoint >= 0x2066 && c.codePoint <= 0x2069) && c.codePoint != 0x061C);
        position += c.bytes;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const KeyListingLine line = ParseKeyListingLine(text);
    if (line.keyId) {
        FUZZ_CHECK(line.isPubLine);
        FUZZ_CHECK(line.keyId->length() <= kKeyIdCapacity);
        checkClean(line.keyId->view());
    }
    if (line.userId) {
        FUZZ_CHECK(line.userId->length() <= kUserIdCapacity);
        checkClean(line.userId->view());
        // An empty User ID passes here, since substr(0, 1) of it is empty too.
        if (!line.isPubLine) {
            FUZZ_CHECK(line.userId->view().substr(0, 1) != " ");
        }
    }
    // Text that is no pub line must still give a User ID, even when the input is empty, and no key
    // ID; a pub line may lack either.
    FUZZ_CHECK(line.isPubLine || (!line.keyId && line.userId));
    // Only the first 100 bytes count.
    if (size > kPastedTextCapacity + 4) {
        // At least two bytes are dropped here, so any difference between the two results means
        // that something past the cut was read.
        const KeyListingLine cut = ParseKeyListingLine(text.substr(0, kPastedTextCapacity + 3));
        FUZZ_CHECK(cut.isPubLine == line.isPubLine);
        FUZZ_CHECK(cut.userId.has_value() == line.userId.has_value());
        if (cut.userId)
            FUZZ_CHECK(cut.userId->view() == line.userId->view());
    }
    return 0;
}
