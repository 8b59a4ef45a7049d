#pragma once
// The hand-over from the User ID dialog to the operations.

#include "text/ShortString.h"

namespace vortalis {

struct IdSelection {
    ShortString<51> targetUserId;
    ShortString<8> targetKeyId;
    ShortString<56> ownUserId;   // 51 as typed, up to 56 from the settings file
    ShortString<13> ownKeyId;    // 8 as typed, up to 13 from the settings file
    bool cancelled = false;
};

} // namespace vortalis
