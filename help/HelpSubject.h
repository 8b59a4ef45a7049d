#pragma once
// The nine help subjects as the dialog shows them, rebuilt at each opening.

#include "text/ShortString.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vortalis {

constexpr int kHelpSubjectCount = 9;
constexpr std::size_t kHelpLineCapacity = 70;
constexpr std::size_t kMostHelpLines = 29;

using HelpLine = ShortString<kHelpLineCapacity>;

struct HelpSubject {
    ShortString<40> title;
    std::vector<HelpLine> lines;
};

using HelpSubjectTable = std::array<HelpSubject, kHelpSubjectCount>;

// Process-wide help state, held by the shell's context: the subject to show
// first (set by every opener), the table the dialog fills, and the ID list's
// capacity that "Selecting PGP ID's" tells, handed in by the owner of that list.
struct HelpState {
    explicit HelpState(long idListCapacity) : idListCapacity(idListCapacity) {}

    std::int16_t firstSubject = 0;
    HelpSubjectTable subjects;
    long idListCapacity;
};

} // namespace vortalis
