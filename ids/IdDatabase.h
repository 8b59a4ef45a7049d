#pragma once
// The ID list: at most 100 records, kept in order of the upper-cased User ID
// by every successful Add, addressed by positions 1 to Count. Its file
// VORIDREC.DTA is read once at start-up and written once at exit.

#include "ids/IdCapacity.h"
#include "ids/IdRecord.h"
#include "ui/WindowHandle.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

class FileErrorCode;
class Platform;

constexpr int MaxIdRecords = static_cast<int>(kMostIds);

struct IdAddOutcome {
    enum Kind { Added, Full, Blank, Duplicate, OutOfMemory };
    Kind kind = Added;
    UserIdText matchedUserId;  // the stored User ID that a duplicate matched
};

// The duplicate key: the User ID upper-cased (a to z only) without any blank.
std::string DuplicateKey(std::string_view userId);

class IdDatabase {
public:
    int Count() const { return static_cast<int>(m_records.size()); }
    const IdRecord& At(int position) const;

    // The checks and messages in their order: a full list, a blank User ID
    // (no message), a duplicate, no storage. The second and later Adds sort.
    IdAddOutcome Add(Platform& platform, std::string_view userIdText, std::string_view keyIdText);
    void Remove(int position);
    void Sort();
    void Release();

    // The file in `directory`; true when a failure was reported to the user.
    bool Load(std::string_view directory, Platform& platform, FileErrorCode& fileError);
    bool Save(std::string_view directory, Platform& platform, FileErrorCode& fileError);

    // Bytes after the 100th record of a fuller file, written back unread.
    const std::string& unloadedTail() const { return m_unloadedTail; }

private:
    bool append(const IdRecord& record);  // false when there was no storage

    std::vector<IdRecord> m_records;
    std::string m_unloadedTail;
};

// The ID file in `directory`: an existing one under the name it has, whatever
// its case, else a new VORIDREC.DTA.
std::string IdFilePath(std::string_view directory);

} // namespace vortalis
