// pgp's escaping of outside text for the terminal: whatever the bytes (a
// User ID read from any colon listing among them), what is shown holds no
// control, no invalid UTF-8 and nothing that reorders a line; and a stream
// escaped piece by piece, cut where CompletePrefixLength says, reads as the
// whole escaped at once.

#include "fuzz/FuzzCheck.h"
#include "gnupg-pgp/ColonListing.h"
#include "gnupg-pgp/SafeText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using namespace vortalis::pgpcli;

namespace {

void checkEscaped(std::string_view raw, TextKind kind)
{
    const std::string shown = EscapeUntrusted(raw, kind);
    for (std::size_t i = 0; i < shown.size();) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        FUZZ_CHECK((c >= 0x20 && c != 0x7f) || (c == '\n' && kind == TextKind::Messages));
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Only whole UTF-8 characters, none of them a control or a reordering one.
        const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
        FUZZ_CHECK(c >= 0xc2 && c <= 0xf4 && i + length <= shown.size());
        std::uint32_t codePoint = c & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            FUZZ_CHECK((static_cast<unsigned char>(shown[i + k]) & 0xc0) == 0x80);
            codePoint = (codePoint << 6) | (shown[i + k] & 0x3f);
        }
        FUZZ_CHECK(codePoint >= (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u));
        FUZZ_CHECK(codePoint <= 0x10ffff && (codePoint < 0xd800 || codePoint > 0xdfff));
        FUZZ_CHECK(codePoint > 0x9f && codePoint != 0x061c && codePoint != 0x200e && codePoint != 0x200f);
        FUZZ_CHECK((codePoint < 0x202a || codePoint > 0x202e) && (codePoint < 0x2066 || codePoint > 0x2069));
        FUZZ_CHECK(codePoint != 0x2028 && codePoint != 0x2029);
        i += length;
    }
}

void checkStream(std::string_view raw, std::size_t split, TextKind kind)
{
    const std::size_t head = CompletePrefixLength(raw.substr(0, split));
    FUZZ_CHECK(head <= split);
    FUZZ_CHECK(EscapeUntrusted(raw.substr(0, head), kind) + EscapeUntrusted(raw.substr(head), kind) ==
               EscapeUntrusted(raw, kind));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        for (const KeyRecord& key : ParseColonListing(input.ConsumeRemainingBytesAsString()))
            for (const UserIdRecord& userId : key.userIds) {
                checkEscaped(userId.text, TextKind::Field);
                for (const SignatureRecord& signature : userId.signatures)
                    checkEscaped(signature.signerUserId, TextKind::Field);
            }
        return 0;
    }
    const std::size_t split = input.ConsumeIntegral<std::uint16_t>();
    const std::string raw = input.ConsumeRemainingBytesAsString();
    for (TextKind kind : {TextKind::Field, TextKind::Messages}) {
        checkEscaped(raw, kind);
        checkStream(raw, std::min(split, raw.size()), kind);
    }
    return 0;
}
