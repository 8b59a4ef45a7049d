// gpg's colon listing as pgp reads it. Any bytes give keys without a crash;
// and a User ID of any bytes, escaped as gpg escapes it, comes back exactly.

#include "fuzz/FuzzCheck.h"
#include "gnupg-pgp/ColonListing.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace vortalis::pgpcli;

namespace {

// gpg's escaping of a colon-listing field, written apart from the reader:
// the C escapes for some controls, \xHH for the others, the colon and the backslash.
std::string escapedAsGpg(const std::string& raw, bool cEscapes)
{
    std::string out;
    for (unsigned char c : raw) {
        const char* simple = nullptr;
        if (cEscapes) {
            switch (c) {
            case '\n': simple = "\\n"; break;
            case '\r': simple = "\\r"; break;
            case '\f': simple = "\\f"; break;
            case '\v': simple = "\\v"; break;
            case '\b': simple = "\\b"; break;
            case '\0': simple = "\\0"; break;
            default: break;
            }
        }
        if (simple) {
            out += simple;
        } else if (c < 0x20 || c == 0x7f || c == ':' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const KeyRecord& key : ParseColonListing(bytes))
        FUZZ_CHECK(key.shortKeyId().size() <= 8);

    for (const bool cEscapes : {false, true}) {
        const std::string field = escapedAsGpg(bytes, cEscapes);
        FUZZ_CHECK(UnescapeColonField(field) == bytes);
        const std::string listing = "pub:f:255:22:1122334455667788:1798000000:::u:::scESC::::::ed25519:::0:\n"
                                    "fpr:::::::::AAAABBBBCCCCDDDDEEEEFFFF1122334455667788:\n"
                                    "uid:f::::1798000000::0000::" + field + "::::::::::0:\n";
        const std::vector<KeyRecord> keys = ParseColonListing(listing);
        FUZZ_CHECK(keys.size() == 1 && keys[0].userIds.size() == 1 && keys[0].userIds[0].text == bytes);
        FUZZ_CHECK(keys[0].shortKeyId() == "55667788");
    }
    return 0;
}
