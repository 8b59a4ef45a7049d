#include "ids/IdFileFormat.h"

#include "ids/Utf8Characters.h"

#include <algorithm>
#include <cassert>

namespace vortalis {

namespace {

constexpr std::size_t kKeyIdLengthOffset = 1 + kUserIdCapacity;

template <std::size_t N>
void encodeField(std::string& out, const ShortString<N>& text)
{
    out.push_back(static_cast<char>(text.length()));
    out.append(text.view());
    out.append(N - text.length(), '\0');
}

// A field whose length byte claims more than it holds was cut at its capacity:
// a character split by that cut is left out whole.
std::string_view decodeField(std::string_view bytes, std::size_t capacity)
{
    const std::size_t claimed = static_cast<unsigned char>(bytes[0]);
    std::string_view text = bytes.substr(1, std::min(claimed, capacity));
    if (claimed > capacity)
        text = WithoutSplitLastCharacter(text);
    return text;
}

} // namespace

std::string EncodeIdRecord(const IdRecord& record)
{
    std::string out;
    out.reserve(kIdRecordBytes);
    encodeField(out, record.userId);
    encodeField(out, record.keyId);
    assert(out.size() == kIdRecordBytes);
    return out;
}

std::optional<IdRecord> DecodeIdRecord(std::string_view bytes)
{
    assert(bytes.size() == kIdRecordBytes);
    if (bytes[0] == '\0')
        return std::nullopt;
    IdRecord record;
    record.userId = decodeField(bytes.substr(0, kKeyIdLengthOffset), kUserIdCapacity);
    record.keyId = decodeField(bytes.substr(kKeyIdLengthOffset), kKeyIdCapacity);
    return record;
}

} // namespace vortalis
