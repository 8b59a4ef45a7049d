// VORIDREC.DTA: the record bytes, the load and the save, against real files.

#include "ids/IdDatabase.h"
#include "ids/IdFileFormat.h"
#include "tests/ids/IdTestFiles.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "files/DosFile.h"
#include "files/FileErrorCode.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace vortalis {
namespace {

using test::ReadFile;
using test::RecordBytes;
using test::WriteFile;
using Records = std::vector<std::pair<std::string, std::string>>;

// Positions in an IdDatabase run from 1 to Count(), so the loop starts at 1. The pairs come out in
// the database's present order, which lets a test compare order and content at once.
Records recordsOf(const IdDatabase& database)
{
    Records records;
    for (int position = 1; position <= database.Count(); ++position)
        records.emplace_back(database.At(position).userId.str(), database.At(position).keyId.str());
    return records;
}

// Each test gets its own directory, scripted platform and empty database. Load and Save return
// true on failure, so EXPECT_FALSE(load()) is the check for success throughout.
class IdFileTest : public ::testing::Test {
protected:
    std::string path() const { return m_dir.file("VORIDREC.DTA"); }
    bool load() { return m_database.Load(m_dir.path(), m_platform, m_fileError); }
    bool save() { return m_database.Save(m_dir.path(), m_platform, m_fileError); }
    void add(const std::string& userId, const std::string& keyId)
    {
        // ASSERT_EQ leaves only this helper, not the calling test; the User ID is streamed so that
        // a failure inside a loop shows which record it was.
        ASSERT_EQ(m_database.Add(m_platform, userId, keyId).kind, IdAddOutcome::Added) << userId;
    }

    test::TempDir m_dir;
    test::ScriptedPlatform m_platform;
    FileErrorCode m_fileError;
    IdDatabase m_database;
};

// The list is in sorted order already, holds one record without a Key ID and one with UTF-8
// letters, and has a lower-case Key ID that must come back in lower case.
const Records kKnownRecords = {
    {"Alice Example <alice@example.org>", "1A2B3C4D"},
    {"Bob Smith", ""},
    {"Zo\xC3\xAB \xC3\x9Cnger", "89abcdef"},
};

TEST_F(IdFileTest, AFileOfKnownBytesLoadsItsRecordsIgnoringTheBytesBeyondEachText)
{
    WriteFile(path(), test::IdDataFile("known.DTA"));
    EXPECT_FALSE(load());
    EXPECT_EQ(recordsOf(m_database), kKnownRecords);
    EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(IdFileTest, SavingKnownRecordsGivesExactlyTheGoldenBytes)
{
    // Added in file order to an empty list; only the third Add sorts, and
    // the golden order is already sorted.
    for (const auto& [userId, keyId] : kKnownRecords)
        add(userId, keyId);
    EXPECT_FALSE(save());
    EXPECT_EQ(ReadFile(path()), test::IdDataFile("saved.DTA"));
}

// The path of the temporary directory is not known when the cases are built, so a case carries
// only a flag and the test puts the message together.
struct LoadCase {
    const char* name;
    std::string bytes;
    Records expected;
    bool readError;
};

class IdFileLoadTest : public IdFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(IdFileLoadTest, LoadsWhatTheFileHolds)
{
    const LoadCase& c = GetParam();
    WriteFile(path(), c.bytes);
    // The answer must be scripted before load(), because the message appears while the file is
    // being read.
    if (c.readError)
        m_platform.expectMessage("Disk Read Error at: " + path(), "System Error!", MB_ICONEXCLAMATION);
    // Only a file that cannot be opened fails the load: the rest is reported on the way.
    EXPECT_FALSE(load());
    EXPECT_EQ(recordsOf(m_database), c.expected);
    EXPECT_TRUE(m_platform.allAnswered());
    if (c.readError) {
        // Looked at only when a message was due: back() on an empty message list is undefined.
        EXPECT_TRUE(m_platform.messages().back().afterBeep);
    }
}

// Out of order on purpose, and 3 * 61 = 183 bytes long. Twenty more bytes are too few for a fourth
// record, which makes the read error case below.
const std::string kThree = RecordBytes("Carol", "33333333") + RecordBytes("alice", "11111111")
                           + RecordBytes("Bob", "22222222");

// Length bytes of 60 and 12 are beyond the capacities, so 51 and 8 bytes are taken instead. Where
// byte 51 is the first half of a character, 50 remain; the Key ID likewise drops from 8 to 7. A
// text within its length is not touched, even if it is not valid UTF-8 or ends in half a
// character. A User ID length of 0 skips the record although its text bytes are still there.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdFileLoadTest,
    ::testing::Values(
        LoadCase{"Empty", "", {}, false},
        LoadCase{"ThreeRecordsPlusTwentyBytes", kThree + std::string(20, 'x'),
                 {{"Carol", "33333333"}, {"alice", "11111111"}, {"Bob", "22222222"}}, true},
        LoadCase{"ZeroUserIdLengthSkipped",
                 RecordBytes("gone", "44444444", 'g', 0) + RecordBytes("Dave", "55555555"),
                 {{"Dave", "55555555"}}, false},
        LoadCase{"LengthBytesBeyondTheCapacities", RecordBytes(std::string(51, 'u'), "12345678", '\0', 60, 12),
                 {{std::string(51, 'u'), "12345678"}}, false},
        LoadCase{"ACutCharacterIsLeftOutWhole",
                 RecordBytes(std::string(50, 'u') + "\xC3", "1234567\xC3", '\0', 60, 12),
                 {{std::string(50, 'u'), "1234567"}}, false},
        LoadCase{"TextsWithinTheirLengthKeepTheirBytes",
                 RecordBytes(" Ren\xE9 \xFF ", " 0x1\xC3", 'j'),
                 {{" Ren\xE9 \xFF ", " 0x1\xC3"}}, false},
        LoadCase{"UnsortedFileKeepsItsOrder", kThree,
                 {{"Carol", "33333333"}, {"alice", "11111111"}, {"Bob", "22222222"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading keeps the order of the file and Add sorts the whole list, not just the new entry. Case
// does not count in the order: by plain byte values "alice" would come last.
TEST_F(IdFileTest, TheNextAddSortsAListLoadedUnsorted)
{
    WriteFile(path(), kThree);
    ASSERT_FALSE(load());
    add("Bobby", "66666666");
    EXPECT_EQ(recordsOf(m_database), (Records{{"alice", "11111111"},
                                             {"Bob", "22222222"},
                                             {"Bobby", "66666666"},
                                             {"Carol", "33333333"}}));
}

// Add trims both texts, so a Key ID of blanks becomes an empty one. Loading into a second database
// proves that the records come from the file and not from memory.
TEST_F(IdFileTest, ARecordWithoutKeyIdIsSavedTrimmedAndThereAtTheNextStart)
{
    add("  Bob Smith  ", "");
    add("Alice", " 1A2B3C4D");
    add("Carol", "   ");
    EXPECT_FALSE(save());
    EXPECT_EQ(ReadFile(path()),
              RecordBytes("Alice", "1A2B3C4D") + RecordBytes("Bob Smith", "") + RecordBytes("Carol", ""));
    IdDatabase next;
    EXPECT_FALSE(next.Load(m_dir.path(), m_platform, m_fileError));
    EXPECT_EQ(recordsOf(next), (Records{{"Alice", "1A2B3C4D"}, {"Bob Smith", ""}, {"Carol", ""}}));
}

TEST_F(IdFileTest, AnEmptyListSavesAnEmptyFile)
{
    EXPECT_FALSE(save());
    ASSERT_TRUE(test::FileExists(path()));
    EXPECT_EQ(ReadFile(path()), "");
}

TEST_F(IdFileTest, MoreThanAHundredRecordsLoadAHundredTellOnceAndKeepTheRestOnSave)
{
    std::string bytes;
    // Numbers from 1000 to 1129 have equal width, so sorting by text keeps them in numeric order
    // and position 100 is "User 1099". The 'x' filler would show if the records beyond the
    // hundredth were written anew, since Save fills with zero bytes.
    for (int i = 0; i < 130; ++i)
        bytes += RecordBytes("User " + std::to_string(1000 + i), std::to_string(10000000 + i), 'x');
    bytes += RecordBytes("", "", 'q', 0) + std::string(7, 't');  // what follows stays as it was
    WriteFile(path(), bytes);
    m_platform.expectMessage(path() + " holds more than 100 User ID records.  The first 100 were loaded; the "
                                      "others stay in the file as they are.",
                             "User ID Message....", MB_ICONEXCLAMATION);
    EXPECT_FALSE(load());
    ASSERT_EQ(m_database.Count(), MaxIdRecords);
    EXPECT_EQ(m_database.At(100).userId.str(), "User 1099");

    // Removing one leaves 99 loaded records, 99 * 61 = 6039 bytes. The untouched rest, which began
    // at byte 6100, must now follow at 6039: 30 records, the one with length 0 and the 7 loose
    // bytes.
    m_database.Remove(1);
    EXPECT_FALSE(save());
    const std::string saved = ReadFile(path());
    const std::size_t loaded = 100 * kIdRecordBytes;
    EXPECT_EQ(saved.substr(loaded - kIdRecordBytes), bytes.substr(loaded));
    // The file still holds 129 records, so a fresh load gives the message again, and the first
    // record of the rest moves up to position 100.
    IdDatabase next;
    m_platform.expectMessage(path() + " holds more than 100 User ID records.  The first 100 were loaded; the "
                                      "others stay in the file as they are.",
                             "User ID Message....", MB_ICONEXCLAMATION);
    EXPECT_FALSE(next.Load(m_dir.path(), m_platform, m_fileError));
    EXPECT_EQ(next.At(100).userId.str(), "User 1100");  // room made by the removal
    EXPECT_TRUE(m_platform.allAnswered());
}

// Where file names are case sensitive, writing to the upper-case name would leave two files. The
// check of the directory's names at the end rules that out.
TEST_F(IdFileTest, AnExistingFileIsReadAndRewrittenUnderTheNameItHas)
{
    const std::string lower = m_dir.file("voridrec.dta");
    WriteFile(lower, RecordBytes("Bob", "22222222"));
    EXPECT_EQ(IdFilePath(m_dir.path()), lower);
    ASSERT_FALSE(load());
    add("Alice", "11111111");
    ASSERT_FALSE(save());
    EXPECT_EQ(ReadFile(lower), RecordBytes("Alice", "11111111") + RecordBytes("Bob", "22222222"));
    EXPECT_EQ(test::FileNames(m_dir.path()), (std::set<std::string>{"voridrec.dta"}));
}

// With no existing file to take a name from, the upper-case name is used. The root already ends in
// a separator and must not get a second.
TEST(IdFilePath, JoinsTheDirectoryAndTheNameWithOneSeparator)
{
    EXPECT_EQ(IdFilePath("/"), "/VORIDREC.DTA");
    EXPECT_EQ(IdFilePath("/nonexistent-tools"), "/nonexistent-tools/VORIDREC.DTA");
    EXPECT_EQ(IdFilePath("/nonexistent-tools/"), "/nonexistent-tools/VORIDREC.DTA");
}

TEST_F(IdFileTest, AFileThatCannotBeOpenedIsReportedAndLoadsNothing)
{
    test::TempDir other;
    // A directory with the file's name is there but cannot be opened as a file, which makes the
    // open fail without changing permissions.
    other.makeDir("VORIDREC.DTA");
    m_platform.expectMessage("Access to the file " + other.file("VORIDREC.DTA") + " was denied!", "System Error!",
                             MB_ICONEXCLAMATION);
    EXPECT_TRUE(m_database.Load(other.path(), m_platform, m_fileError));
    EXPECT_EQ(m_database.Count(), 0);
    EXPECT_TRUE(m_platform.allAnswered());
}

TEST_F(IdFileTest, AFailedSaveLeavesTheOldFileWholeAndNamesIt)
{
    WriteFile(path(), kThree);
    ASSERT_FALSE(load());
    add("Dave", "44444444");
    struct FailingWrites {
        // The four records need 244 bytes, so the limit of 100 is passed whether they are written
        // at once or one by one: 61 fits, 122 does not. The lambda captures nothing, so its
        // running total is a static.
        FailingWrites()
        {
            SafeSave::setWriteFunctionForTesting([](int, const void*, unsigned long size) -> long {
                static unsigned long written = 0;
                if ((written += size) > 100) {
                    errno = ENOSPC;
                    return -1;
                }
                return static_cast<long>(size);
            });
        }
        // Puts the normal write function back when the test ends, also when an assertion leaves it
        // early.
        ~FailingWrites() { SafeSave::setWriteFunctionForTesting(nullptr); }
    } failing;
    m_platform.expectMessage("Disk Write Error at: " + path(), "System Error!", MB_ICONEXCLAMATION);
    EXPECT_TRUE(save());
    EXPECT_EQ(ReadFile(path()), kThree);
    // No half-written second file may stay behind.
    EXPECT_EQ(test::FileNames(m_dir.path()), (std::set<std::string>{"VORIDREC.DTA"}));
}

} // namespace
} // namespace vortalis
