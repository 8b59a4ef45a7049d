// gpg's status lines as pgp reads them: any lines give a report without a
// crash, and text %XX-escaped as gpg escapes it comes back exactly.

#include "fuzz/FuzzCheck.h"
#include "gnupg-pgp/GpgStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace vortalis::pgpcli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines(1);
    for (char c : bytes) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    const GpgReport report = ReadStatusLines(lines);
    for (const SignatureReport& signature : report.signatures)
        FUZZ_CHECK(signature.keyId.find(' ') == std::string::npos);

    std::string escaped;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == '%' || c == ' ' || c >= 0x7f) {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            escaped += buffer;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    FUZZ_CHECK(UnescapePercent(escaped) == bytes);
    const GpgReport named = ReadStatusLines({"PLAINTEXT 62 1798000000 " + escaped});
    FUZZ_CHECK(named.plaintextSeen && named.plaintextName == bytes);
    return 0;
}
