// IdDatabase::Load and IdDatabase::Save: VORIDREC.DTA in the program directory.

#include "ids/IdDatabase.h"
#include "ids/IdFileFormat.h"

#include "files/SearchFile.h"
#include "text/TextOps.h"
#include "files/DosFile.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"
#include "ui/ReportFileError.h"

namespace vortalis {

namespace {

constexpr const char* kIdFileName = "VORIDREC.DTA";

// The rest of an open file, as it is.
std::string restOf(DosReadFile& file)
{
    std::string rest;
    char buffer[4096];
    std::size_t got;
    // Only the bytes actually read are appended, so a last block shorter than the buffer is kept
    // exactly.
    while ((got = file.read(buffer, sizeof buffer)) > 0)
        rest.append(buffer, got);
    return rest;
}

// Shown at most once per Load, which leaves its loop right afterwards. The promise that the others
// stay in the file rests on Save writing m_unloadedTail back.
void tellRecordsLeftInFile(Platform& platform, const std::string& path)
{
    platform.Beep();
    platform.ShowMessage({},
                         path + " holds more than " + textops::decimalText(MaxIdRecords)
                             + " User ID records.  The first " + textops::decimalText(MaxIdRecords)
                             + " were loaded; the others stay in the file as they are.",
                         "User ID Message....", MB_ICONEXCLAMATION);
}

} // namespace

std::string IdFilePath(std::string_view directory)
{
    // Where file names differ by case, an existing voridrec.dta is found and used again, instead
    // of a second file being made beside it.
    std::string existing = FindFileIgnoringCase(directory, kIdFileName);
    if (!existing.empty())
        return existing;
    return directory.empty() ? std::string(kIdFileName) : JoinPath(directory, kIdFileName);
}

// Meant for an empty list: the records are appended to whatever is there, in the file's order and
// unsorted.
bool IdDatabase::Load(std::string_view directory, Platform& platform, FileErrorCode& fileError)
{
    const std::string path = IdFilePath(directory);
    DosReadFile file(fileError);
    file.open(path);
    if (ReportFileError(platform, fileError, path))
        return true;
    char bytes[kIdRecordBytes];
    bool outOfMemory = false;
    // Every read either moves on or ends the loop: a short or failed read is the end.
    for (;;) {
        const std::size_t got = file.read(bytes, sizeof bytes);
        if (got == 0)
            break;
        // The file must be a row of whole 61-byte records. A file of 130 bytes gives two records
        // and 8 bytes over, which are reported as a read error and not decoded.
        if (got < sizeof bytes) {
            fileError.fail(kDosReadError);
            ReportFileError(platform, fileError, path);
            break;
        }
        const std::optional<IdRecord> record = DecodeIdRecord(std::string_view(bytes, sizeof bytes));
        // A record without a User ID is skipped before the count is tested, so it takes up none of
        // the 100 places.
        if (!record)
            continue;
        // Tested only once a further record has been read and decoded, so a file of exactly 100
        // records leaves no tail and brings no message.
        if (Count() >= MaxIdRecords) {
            // Saving only what was loaded would destroy the rest without a word.
            m_unloadedTail.assign(bytes, sizeof bytes);
            // The record just read already lies behind the read position, so it opens the tail and
            // the unread rest follows it.
            m_unloadedTail += restOf(file);
            tellRecordsLeftInFile(platform, path);
            break;
        }
        if (!append(*record)) {
            outOfMemory = true;
            break;
        }
    }
    ReportFileError(platform, fileError, path);
    if (outOfMemory)
        platform.ShowMessage({}, "Not Enough Memory to Retrieve All ID Records!", "Memory Allocation Error!",
                             MB_ICONEXCLAMATION);
    file.close();
    return ReportFileError(platform, fileError, path);
}

bool IdDatabase::Save(std::string_view directory, Platform& platform, FileErrorCode& fileError)
{
    const std::string path = IdFilePath(directory);
    SafeSave file(fileError);
    file.create(path);
    if (ReportFileError(platform, fileError, path))
        return true;
    for (const IdRecord& stored : m_records) {
        // A record without a Key ID is kept too: the user chose to add it.
        IdRecord record;
        // Works on a copy, so the trimming changes what is written but not the list in memory.
        record.userId = textops::trimmedTrailing(textops::trimmedLeading(stored.userId.view()));
        record.keyId = textops::trimmedTrailing(textops::trimmedLeading(stored.keyId.view()));
        file.write(EncodeIdRecord(record));
    }
    // The tail goes behind the records byte for byte. If 100 of 120 records were loaded and 5 were
    // then deleted, 95 + 20 = 115 are written, and the next Load takes the first 100 of those.
    file.write(m_unloadedTail);
    file.commit();
    return ReportFileError(platform, fileError, path);
}

} // namespace vortalis
