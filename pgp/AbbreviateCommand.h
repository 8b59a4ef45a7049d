#pragma once

#include "ids/IdSelection.h"
#include "text/ShortString.h"

namespace vortalis {

constexpr std::size_t kTooLongForPgp = 128;   // a line this long is too long to pass to PGP
constexpr std::size_t kMatchedUserIdLength = 51;
constexpr std::size_t kKeptUserIdLength = 26;

// Shortens a line of 128 characters or more by cutting the first occurrence
// of the own User ID, then of the target User ID, to 26 characters.
void AbbreviateCommand(ShortString<255>& line, const IdSelection& ids);

} // namespace vortalis
