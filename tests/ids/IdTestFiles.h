#pragma once
// Bytes of VORIDREC.DTA records written by hand, and the golden files.

#include <string>
#include <string_view>

namespace vortalis::test {

// One 61-byte record; length bytes other than the texts' own may be given,
// and `fill` stands in the bytes beyond each text.
std::string RecordBytes(std::string_view userId, std::string_view keyId, char fill = '\0', int userIdLength = -1,
                        int keyIdLength = -1);

// A file of tests/data/ids.
std::string IdDataFile(const std::string& name);

} // namespace vortalis::test
