#include "pgp/AbbreviateCommand.h"

#include "text/TextOps.h"

namespace vortalis {

namespace {

void cutFirstOccurrence(ShortString<255>& line, std::string_view userId)
{
    const ShortString<kMatchedUserIdLength> matched(userId);
    const std::size_t position = Pos(matched.view(), line);
    if (position == 0 || matched.length() <= kKeptUserIdLength)
        return;
    const std::size_t keptEnd = position + kKeptUserIdLength;  // first position after the kept part
    Delete(line, static_cast<long>(keptEnd), static_cast<long>(matched.length() - kKeptUserIdLength));
    // Backslashes left right before a closing quote would escape it and run the
    // rest of the line into the ID; they go with the cut.
    std::size_t start = keptEnd;
    while (start > position && line.at(start - 1) == '\\')
        --start;
    std::size_t end = keptEnd;
    while (end <= line.length() && line.at(end) == '\\')
        ++end;
    if (end > start && end <= line.length() && line.at(end) == '"')
        Delete(line, static_cast<long>(start), static_cast<long>(end - start));
}

} // namespace

void AbbreviateCommand(ShortString<255>& line, const IdSelection& ids)
{
    if (line.length() < kTooLongForPgp)
        return;
    cutFirstOccurrence(line, ids.ownUserId.view());
    cutFirstOccurrence(line, ids.targetUserId.view());
}

} // namespace vortalis
