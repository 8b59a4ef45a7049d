#pragma once

#include "ids/IdSelection.h"
#include "text/ShortString.h"

#include <string_view>

namespace vortalis {

constexpr std::size_t kTooLongForPgp = 128;   // a line this long is too long to pass to PGP
constexpr std::size_t kMatchedUserIdLength = 51;
constexpr std::size_t kKeptUserIdLength = 26;

// Shortens a line of 128 characters or more by cutting the first word that
// is the own User ID, then the first that is the target User ID: the first 26
// of its first 51 characters stay, with whatever followed the 51st. The word
// is written again with the quoting it had, so no other word changes; a cut
// that would not write it shorter is not made.
void AbbreviateCommand(ShortString<255>& line, const IdSelection& ids);

// True when `abbreviated` has the words and operators of `confirmed`, in the
// same order, each word equal to its original or its original with one run
// of characters taken out.
bool KeepsTheWordsOf(std::string_view confirmed, std::string_view abbreviated);

} // namespace vortalis
