#pragma once

#include "text/ShortString.h"

namespace vortalis {

// The one PGP command line (also the launch line of the editors), 255 characters.
using CommandBuffer = ShortString<255>;

} // namespace vortalis
