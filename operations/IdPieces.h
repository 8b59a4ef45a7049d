#pragma once
// The IDs as they enter a line. Blanks around an ID do not count; a "0x"
// typed before a Key ID is dropped; a Key ID that is not hex digits is no Key
// ID (the User ID is used instead).

#include "ids/IdSelection.h"

#include <string>
#include <string_view>

namespace vortalis {

struct KeyIds {
    std::string keyId;   // hex digits only, at most 8; empty when none usable
    std::string userId;  // trimmed
    bool empty() const { return keyId.empty() && userId.empty(); }
};

KeyIds TargetIds(const IdSelection& ids);
KeyIds OwnIds(const IdSelection& ids);
KeyIds CleanIds(std::string_view keyId, std::string_view userId);

std::string TrimmedId(std::string_view id);

} // namespace vortalis
