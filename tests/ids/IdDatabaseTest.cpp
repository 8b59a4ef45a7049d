// The ID list: Add's checks and messages in their order, the duplicate rule,
// the sort as the list has always sorted, Remove.

#include "ids/IdDatabase.h"
#include "tests/ids/IdTestFiles.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "files/FileErrorCode.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortalis {
namespace {

// Positions in the database count from 1 to Count(), not from 0.
std::vector<std::string> userIdsOf(const IdDatabase& database)
{
    std::vector<std::string> ids;
    for (int position = 1; position <= database.Count(); ++position)
        ids.push_back(database.At(position).userId.str());
    return ids;
}

// A list in exactly this order, as a file edited by other means gives it.
void loadInOrder(IdDatabase& database, const std::vector<std::string>& userIds)
{
    // The list is loaded from a file because Add would sort it. Every record gets the same key ID,
    // as only the user IDs matter here.
    test::TempDir dir;
    std::string bytes;
    for (const std::string& userId : userIds)
        bytes += test::RecordBytes(userId, "0000AAAA");
    test::WriteFile(dir.file("VORIDREC.DTA"), bytes);
    test::ScriptedPlatform platform;
    FileErrorCode fileError;
    ASSERT_FALSE(database.Load(dir.path(), platform, fileError));
    // Makes sure that loading kept the order, or the sort tests would start from the wrong list. A
    // failed ASSERT ends only this helper, and the calling test goes on.
    ASSERT_EQ(userIdsOf(database), userIds);
}

const char* kDuplicateCaption = "User ID Message...";

// GoogleTest makes a new fixture for each test, so each one starts with an empty list and a
// platform with nothing queued.
class IdDatabaseTest : public ::testing::Test {
protected:
    IdAddOutcome add(const std::string& userId, const std::string& keyId = "1A2B3C4D")
    {
        return m_database.Add(m_platform, userId, keyId);
    }
    // To be called before the Add that should report the duplicate. It takes the text as stored,
    // not as typed in the new entry.
    void expectDuplicate(const std::string& stored)
    {
        m_platform.expectMessage("The User Id, \"" + stored + "\" is already on file!", kDuplicateCaption,
                                 MB_ICONINFORMATION);
    }

    test::ScriptedPlatform m_platform;
    IdDatabase m_database;
};

TEST_F(IdDatabaseTest, AddStoresTheTextsTrimmedAsTheyWillBeSaved)
{
    EXPECT_EQ(add("  Bob Smith  ", " 1A2B3C ").kind, IdAddOutcome::Added);
    ASSERT_EQ(m_database.Count(), 1);
    EXPECT_EQ(m_database.At(1).userId.str(), "Bob Smith");
    // Only the leading blank goes from the key ID at this point, whereas the user ID loses its
    // blanks at both ends.
    EXPECT_EQ(m_database.At(1).keyId.str(), "1A2B3C ");  // the save trims the end
    EXPECT_TRUE(m_platform.messages().empty());
    EXPECT_EQ(m_platform.beeps(), 0);
}

struct DuplicateCase {
    const char* stored;
    const char* added;
    bool duplicate;
};

// IdDatabaseTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DuplicateRuleTest : public IdDatabaseTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateRuleTest, IgnoresCaseOfAtoZAndEveryBlankAndNamesTheStoredId)
{
    const DuplicateCase& c = GetParam();
    ASSERT_EQ(add(c.stored).kind, IdAddOutcome::Added);
    if (c.duplicate)
        expectDuplicate(c.stored);
    // The key ID differs from the stored one, so a duplicate is recognised by the user ID alone.
    // The outcome and the message both give the stored spelling: adding "bob smith" names "Bob
    // Smith".
    const IdAddOutcome outcome = add(c.added, "99999999");
    EXPECT_EQ(outcome.kind, c.duplicate ? IdAddOutcome::Duplicate : IdAddOutcome::Added);
    EXPECT_EQ(m_database.Count(), c.duplicate ? 1 : 2);
    if (c.duplicate) {
        EXPECT_EQ(outcome.matchedUserId.str(), c.stored);
        EXPECT_TRUE(m_platform.messages().back().afterBeep);
        EXPECT_TRUE(m_platform.messages().back().owner.isNull());
    }
    EXPECT_TRUE(m_platform.allAnswered());
}

// Blanks are dropped wherever they stand, but a tab or a hyphen counts as a character. The
// literals are split before "ez" because e is a hex digit and would otherwise be read as part of
// the escape \xB1.
INSTANTIATE_TEST_SUITE_P(Cases, DuplicateRuleTest,
                         ::testing::Values(DuplicateCase{"Bob Smith", "bob smith", true},
                                           DuplicateCase{"Bob Smith", "BobSmith", true},
                                           DuplicateCase{"Bob Smith", "  Bob Smith  ", true},
                                           DuplicateCase{"Bob Smith", "B o b S m i t h", true},
                                           DuplicateCase{"Bob Smith", "Bob-Smith", false},
                                           DuplicateCase{"Bob Smith", "Bob\tSmith", false},
                                           DuplicateCase{"Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez",
                                                         "jos\xC3\xA9 n\xC3\xBA\xC3\xB1" "ez", true},
                                           // Only a to z change case: É is not é.
                                           DuplicateCase{"JOS\xC3\x89", "jos\xC3\xA9", false},
                                           DuplicateCase{"\xE6\x9D\x8E Wei", "\xE6\x9D\x8E" "wei", true},
                                           DuplicateCase{"\xE6\x9D\x8E Wei", "\xE6\x9D\x8F Wei", false}));

TEST_F(IdDatabaseTest, TheDuplicateMessageNamesTheLastStoredMatch)
{
    // The first and the third entry both match "Bob Smith". The message must name the third, so a
    // search that stopped at its first match would fail here.
    loadInOrder(m_database, {"bob smith", "Alice", "BOB SMITH"});
    expectDuplicate("BOB SMITH");
    EXPECT_EQ(add("Bob Smith").kind, IdAddOutcome::Duplicate);
    EXPECT_TRUE(m_platform.allAnswered());
}

TEST_F(IdDatabaseTest, ABlankUserIdChangesNothingAndSaysNothing)
{
    for (const char* blank : {"", " ", "      "})
        EXPECT_EQ(add(blank).kind, IdAddOutcome::Blank);
    EXPECT_EQ(m_database.Count(), 0);
    EXPECT_TRUE(m_platform.messages().empty());
    EXPECT_EQ(m_platform.beeps(), 0);
}

TEST_F(IdDatabaseTest, AFullListRefusesEveryTextWithItsMessage)
{
    // Fills the list with "User 0" to "User 99", which all differ under the duplicate rule.
    for (int i = 0; i < MaxIdRecords; ++i)
        ASSERT_EQ(add("User " + std::to_string(i)).kind, IdAddOutcome::Added);
    const std::string full = "User ID database is full!  The maximum number of User Id records is 100.";
    // An empty text and a stored ID are refused as Full too, so the check for a full list must
    // come before those for blanks and duplicates.
    for (const char* text : {"Someone New", "", "User 1"}) {
        m_platform.expectMessage(full, "User ID Message....", MB_ICONEXCLAMATION);
        EXPECT_EQ(add(text).kind, IdAddOutcome::Full) << text;
        EXPECT_TRUE(m_platform.messages().back().afterBeep);
    }
    EXPECT_EQ(m_database.Count(), MaxIdRecords);
    EXPECT_TRUE(m_platform.allAnswered());
}

TEST_F(IdDatabaseTest, TheFirstAddDoesNotSortAndTheSecondSortsTheWholeList)
{
    loadInOrder(m_database, {"Carol"});
    // "Bob" is appended after "Carol" and the sort then puts it first.
    add("Bob");  // a list of one before this Add: sorted now
    EXPECT_EQ(userIdsOf(m_database), (std::vector<std::string>{"Bob", "Carol"}));

    IdDatabase fresh;
    ASSERT_EQ(fresh.Add(m_platform, "Zed", "").kind, IdAddOutcome::Added);
    ASSERT_EQ(fresh.Add(m_platform, "amy", "").kind, IdAddOutcome::Added);
    // The order ignores case: in plain bytes "Zed" would come before "amy", since Z is 0x5A and a
    // is 0x61.
    EXPECT_EQ(userIdsOf(fresh), (std::vector<std::string>{"amy", "Zed"}));
}

struct SortCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

class SortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTest, ComparesUpperCasedBytesWithTheDiminishingGaps)
{
    IdDatabase database;
    loadInOrder(database, GetParam().before);
    database.Sort();
    EXPECT_EQ(userIdsOf(database), GetParam().after);
}

// Upper-casing decides where signs go: '[' is 0x5B and follows Z, though it precedes z. After
// "BOB" a blank (0x20) comes before B (0x42) and '_' (0x5F), which gives "Bob Smith", "BOBBY",
// "Bob_Smith". Bytes compare as unsigned, so 0xC3 comes after Z. In the four-entry case "bob" and
// "alice" change places three apart, giving alice, BOB, Bob, bob, which needs no further exchange.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortTest,
    ::testing::Values(
        SortCase{"ByteOrderOfUpperCase",
                 {"[Zoe]", "Bob_Smith", "BOBBY", "Zoe", "Bob Smith", "alice", "Bob"},
                 {"alice", "Bob", "Bob Smith", "BOBBY", "Bob_Smith", "Zoe", "[Zoe]"}},
        SortCase{"AccentedLettersByTheirBytes", {"\xC3\x89mile", "Zed", "emil"}, {"emil", "Zed", "\xC3\x89mile"}},
        // Equal keys are never exchanged with each other, but a wider gap
        // may carry one past another: the order the list has always had.
        SortCase{"EqualKeysAsTheGapsLeaveThem", {"bob", "BOB", "Bob", "alice"}, {"alice", "BOB", "Bob", "bob"}},
        SortCase{"EqualKeysSideBySideStay", {"Bob", "bob", "BOB"}, {"Bob", "bob", "BOB"}},
        SortCase{"One", {"only"}, {"only"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdDatabaseSort, AHundredRecordsComeOutInOrder)
{
    std::vector<std::string> ids;
    // 37 and 100 share no factor, so i * 37 % 100 takes each value from 0 to 99 once, in mixed
    // order: id100, id137, id174, id111. Adding 100 gives every number three digits, so text order
    // is also number order.
    for (int i = 0; i < MaxIdRecords; ++i)
        ids.push_back("id" + std::to_string((i * 37) % MaxIdRecords + 100));
    IdDatabase database;
    loadInOrder(database, ids);
    database.Sort();
    std::vector<std::string> sorted = ids;
    // Plain std::sort can serve as the reference because the IDs share one prefix in one case and
    // are all different; neither case nor equal keys can make the results differ.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(userIdsOf(database), sorted);
}

TEST(IdDatabaseRemove, RemovingPositionTwoOfFiveMovesTheRestUp)
{
    IdDatabase database;
    loadInOrder(database, {"e1", "e2", "e3", "e4", "e5"});
    // The position counts from 1, so 2 takes out "e2". The others keep their order, and the old
    // position 3 becomes 2.
    database.Remove(2);
    EXPECT_EQ(userIdsOf(database), (std::vector<std::string>{"e1", "e3", "e4", "e5"}));
}

} // namespace
} // namespace vortalis
