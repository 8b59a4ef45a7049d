#pragma once
// One entry of the ID list: a correspondent's User ID and, where known, Key ID.

#include "text/ShortString.h"

namespace vortalis {

constexpr std::size_t kUserIdCapacity = 51;
constexpr std::size_t kKeyIdCapacity = 8;

using UserIdText = ShortString<kUserIdCapacity>;
using KeyIdText = ShortString<kKeyIdCapacity>;  // without "0x"; may be empty

struct IdRecord {
    UserIdText userId;
    KeyIdText keyId;
};

} // namespace vortalis
