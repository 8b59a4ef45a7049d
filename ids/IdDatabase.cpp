/*
 * Keeps the ID list in memory as a vector whose records callers address by positions from 1. Add
 * runs its checks before it touches the list, so a refused record leaves the list as it was; a new
 * one is appended and then moved into place by Sort. Positions and references from At therefore
 * hold only until the list next changes. Release also drops the unread tail of the file, so a Save
 * after it would write neither records nor tail.
 */
#include "ids/IdDatabase.h"

#include "text/TextOps.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

#include <cassert>
#include <new>
#include <utility>

namespace vortalis {

namespace {

bool sortsAfter(const IdRecord& a, const IdRecord& b)
{
    // char_traits<char> compares bytes as unsigned: the order the list keeps.
    return textops::upperCasedAscii(a.userId.view()) > textops::upperCasedAscii(b.userId.view());
}

} // namespace

// The key serves comparison only: "Jane Roe" and "janeroe" both give "JANEROE", while the list is
// sorted with the blanks still in.
std::string DuplicateKey(std::string_view userId)
{
    return textops::upperCasedAscii(textops::withoutChar(userId, ' '));
}

// The assert is the only range check, so a caller must know that the position lies from 1 to
// Count().
const IdRecord& IdDatabase::At(int position) const
{
    assert(position >= 1 && position <= Count());
    return m_records[static_cast<std::size_t>(position - 1)];
}

// push_back has no effect when it throws, so false means that the old list is intact.
bool IdDatabase::append(const IdRecord& record)
{
    try {
        m_records.push_back(record);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

IdAddOutcome IdDatabase::Add(Platform& platform, std::string_view userIdText, std::string_view keyIdText)
{
    if (Count() >= MaxIdRecords) {
        platform.Beep();
        platform.ShowMessage({},
                             "User ID database is full!  The maximum number of User Id records is "
                                 + textops::decimalText(MaxIdRecords) + ".",
                             "User ID Message....", MB_ICONEXCLAMATION);
        return {IdAddOutcome::Full, {}};
    }
    // A text of blanks alone gives an empty key and is refused before any comparison.
    const std::string probe = DuplicateKey(userIdText);
    if (probe.empty())
        return {IdAddOutcome::Blank, {}};
    const IdRecord* match = nullptr;
    for (const IdRecord& record : m_records)
        if (DuplicateKey(record.userId.view()) == probe)
            match = &record;  // the last match is the one named
    if (match) {
        platform.Beep();
        platform.ShowMessage({}, "The User Id, \"" + match->userId.str() + "\" is already on file!",
                             "User ID Message...", MB_ICONINFORMATION);
        return {IdAddOutcome::Duplicate, match->userId};
    }
    IdRecord record;
    record.userId = textops::trimmedTrailing(textops::trimmedLeading(userIdText));
    record.keyId = textops::trimmedLeading(keyIdText);  // the save trims the end
    // Taken before the append: a list that was empty has one record afterwards and needs no
    // sorting.
    const bool sortAfterwards = Count() > 0;
    if (!append(record)) {
        platform.ShowMessage({}, "Not Enough Memory to Add Another ID Record!", "Memory Allocation Error!",
                             MB_ICONEXCLAMATION);
        return {IdAddOutcome::OutOfMemory, {}};
    }
    if (sortAfterwards)
        Sort();
    return {IdAddOutcome::Added, {}};
}

void IdDatabase::Remove(int position)
{
    assert(position >= 1 && position <= Count());
    // Repeats the assert's test for builds where NDEBUG removes it; a bad position then removes
    // nothing.
    if (position < 1 || position > Count())
        return;
    m_records.erase(m_records.begin() + (position - 1));
}

void IdDatabase::Sort()
{
    // A diminishing-gap exchange sort: gaps 2^k - 1 down to 1, each repeated
    // until a pass exchanges nothing. Equal records never change places.
    const std::size_t n = m_records.size();
    // With 5 records the gap doubles to 8, then (8 - 1) / 2 gives 3 and (3 - 1) / 2 gives 1, whose
    // passes are the last.
    std::size_t gap = 1;
    while (gap <= n)
        gap *= 2;
    while (gap > 1) {
        gap = (gap - 1) / 2;
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (std::size_t i = 0; i + gap < n; ++i) {
                if (sortsAfter(m_records[i], m_records[i + gap])) {
                    std::swap(m_records[i], m_records[i + gap]);
                    exchanged = true;
                }
            }
        }
    }
}

void IdDatabase::Release()
{
    m_records.clear();
    // clear alone keeps the capacity; this asks for the memory back.
    m_records.shrink_to_fit();
    m_unloadedTail.clear();
}

} // namespace vortalis
