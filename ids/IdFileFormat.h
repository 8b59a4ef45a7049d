#pragma once
// VORIDREC.DTA as bytes: records of 61 bytes with no header, each a length byte
// and 51 User ID characters, then a length byte and 8 Key ID characters.

#include "ids/IdRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vortalis {

constexpr std::size_t kIdRecordBytes = 1 + kUserIdCapacity + 1 + kKeyIdCapacity;  // 61

// The bytes of one record; those beyond a text's length are zero.
std::string EncodeIdRecord(const IdRecord& record);

// One record from exactly kIdRecordBytes bytes; none when its User ID length is
// 0. A length byte beyond the capacity reads the whole field.
std::optional<IdRecord> DecodeIdRecord(std::string_view bytes);

} // namespace vortalis
