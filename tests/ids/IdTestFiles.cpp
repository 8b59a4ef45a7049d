/*
 * Builds the bytes of single records, each text as a length byte and a fixed-width area, and reads
 * golden files from the source tree, or from the current directory if the environment variable is
 * unset.
 */
#include "tests/ids/IdTestFiles.h"

#include "tests/support/TempDir.h"

#include <cstdlib>

namespace vortalis::test {

namespace {

std::string field(std::string_view text, std::size_t capacity, char fill, int length)
{
    std::string bytes(1, static_cast<char>(length < 0 ? static_cast<int>(text.size()) : length));
    bytes.append(text.substr(0, capacity));
    // The size is capped first: for a text longer than the capacity the unsigned subtraction would
    // wrap round.
    bytes.append(capacity - std::min(text.size(), capacity), fill);
    return bytes;
}

} // namespace

std::string RecordBytes(std::string_view userId, std::string_view keyId, char fill, int userIdLength,
                        int keyIdLength)
{
    return field(userId, 51, fill, userIdLength) + field(keyId, 8, fill, keyIdLength);
}

std::string IdDataFile(const std::string& name)
{
    const char* source = std::getenv("VORTALIS_SOURCE_DIR");
    return ReadFile(std::string(source ? source : ".") + "/tests/data/ids/" + name);
}

} // namespace vortalis::test
