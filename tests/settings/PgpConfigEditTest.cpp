// The CONFIG.TXT edit over bytes: the keyword rules on single lines, and
// whole files whose every untouched byte must come back as it was read.

#include "settings/PgpConfigEdit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vortalis {
namespace {

// A rebuilt line begins with one of these. In the expected results keepbinary=on is followed by
// five spaces before the "#", the other two by six.
const PgpConfigLines kLines{"keepbinary=on", "verbose=1", "showpass=off"};

struct LineCase {
    const char* name;
    std::string line;
    std::string expected;  // empty: the line stays as it was
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

class PgpConfigLineTest : public ::testing::TestWithParam<LineCase> {};

// A line is rebuilt only if it holds a keyword, in any case, and a "#" at its third character or
// later, both within the first 128 characters. The setting replaces what stands before that "#",
// and the comment is lower-cased up to the same limit.
TEST_P(PgpConfigLineTest, AppliesTheKeywordRules)
{
    const LineCase& c = GetParam();
    const std::optional<std::string> edited = EditPgpConfigLine(c.line, kLines);
    // The message reads *edited only when the assertion has failed, which is when a value exists.
    if (c.expected.empty())
        EXPECT_FALSE(edited.has_value()) << *edited;
    else
        EXPECT_EQ(edited.value_or("<unchanged>"), c.expected);
}

// Long enough to push what follows past the limit: "MyName = " is 9 characters, so the keyword
// behind it starts after character 128.
const std::string k120(120, 'x');

// The keepbinary rule runs before the verbose rule, which sees its result. "verbose keepbinary =
// on # verbose too" first becomes "keepbinary=on     # verbose too"; the word in the comment then
// triggers the verbose rule. In "keepbinary verbose = on # both" the first rewrite removes the
// word verbose, so nothing more happens. After 124 y's only "verb" lies inside the limit.
INSTANTIATE_TEST_SUITE_P(
    Rules, PgpConfigLineTest,
    ::testing::Values(
        LineCase{"VerboseWithComment", "Verbose = 2 # Level Of Detail", "verbose=1      # level of detail"},
        LineCase{"KeepBinaryWithComment", "KeepBinary = off # Keep The Output",
                 "keepbinary=on     # keep the output"},
        LineCase{"ShowPassWithComment", "showpass=on # echo", "showpass=off      # echo"},
        LineCase{"CommentNamingAKeywordStays", "# Verbose output level", ""},
        LineCase{"CommentedOutSettingWithSecondCommentBecomesActive", "# showpass = off # echo the pass phrase",
                 "showpass=off      # echo the pass phrase"},
        LineCase{"TwoKeywordsTheFirstRuleWins", "keepbinary verbose = on # both", "keepbinary=on     # both"},
        LineCase{"LaterRuleSeesTheEarlierResult", "verbose keepbinary = on # verbose too",
                 "verbose=1      # verbose too"},
        LineCase{"SettingWithoutCommentStays", "KeepBinary = Off", ""},
        LineCase{"HashInSecondPlaceIsNotTaken", "a#verbose", ""},
        LineCase{"HashInThirdPlaceIsTaken", "ab#Verbose", "verbose=1      #verbose"},
        LineCase{"HashBeforeTheKeywordCounts", "xx # note\tVERBOSE", "verbose=1      # note\tverbose"},
        LineCase{"NoKeywordStaysWhateverItsCase", "PubRing = /Home/Jane/PubRing.PGP # Mine", ""},
        LineCase{"EmptyLine", "", ""},
        // The rules see the first 128 characters; the rest follows the rebuilt line as it was.
        LineCase{"LongLineKeepsItsRest", "Verbose = 2 # " + k120 + "Tail Kept", "verbose=1      # " + k120 + "Tail Kept"},
        LineCase{"KeywordBeyond128IsNotSeen", "MyName = " + k120 + " verbose # x", ""},
        LineCase{"HashBeyond128IsNotSeen", "Verbose = " + k120 + " # x", ""},
        LineCase{"KeywordCutAt128IsNotSeen", std::string(124, 'y') + "verbose # x", ""}),
    [](const auto& info) { return std::string(info.param.name); });

std::string dataFile(const std::string& name)
{
    const std::string bytes = test::ReadFile(test::TestDataPath("settings/" + name));
    // An empty text edits to an empty text, so two empty reads would compare equal; this check
    // turns that into a failure.
    EXPECT_FALSE(bytes.empty()) << "the golden file tests/data/settings/" << name << " is missing";
    return bytes;
}

// Mixed line ends, a last line without one, UTF-8, text after the end mark.
TEST(PgpConfigText, HandEditedFileMatchesItsGoldenEdit)
{
    EXPECT_EQ(EditPgpConfigText(dataFile("config-hand-edited.txt"), kLines),
              dataFile("config-hand-edited.edited.txt"));
}

TEST(PgpConfigText, FilesNoRuleChangesComeBackByteForByte)
{
    // Keywords without a usable "#" change nothing, and editing stops at the \x1a byte: the
    // Verbose line behind it would otherwise be rewritten. The explicit length keeps the last
    // string from ending at its embedded NUL.
    for (const std::string& text : {
             std::string(),
             std::string("PubRing = /Home/Jane/PubRing.PGP\nMyName = \"Jane\"\n"),
             std::string("Armor = On\r\rTextMode = Off\r\n\n\r\nno line end"),
             std::string("keepbinary = on\r\nVERBOSE = 2\r\n# ShowPass output\r\n"),
             std::string("\x1a", 1),
             std::string("a\r\x1a\nVerbose = 2 # after the mark\r\n"),
             std::string("nul \0 inside\r\n", 15),
         })
        EXPECT_EQ(EditPgpConfigText(text, kLines), text);
}

// Its header says the shell changes only these three lines: hold it to that.
TEST(PgpConfigText, TheReadyHomesFileChangesOnlyItsThreeSettingLines)
{
    const std::string shipped = test::ReadFile(test::SourceDir() + "/resources/home/PGP/CONFIG.TXT");
    ASSERT_FALSE(shipped.empty());
    const std::string edited = EditPgpConfigText(shipped, kLines);
    std::string expected = shipped;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"KeepBinary = off     #", "keepbinary=on     #"},
                                   {"Verbose = 1          #", "verbose=1      #"},
                                   {"ShowPass = off       #", "showpass=off      #"}}) {
        // The leading CR LF ties the match to the start of a line, and at + 2 keeps it in place.
        // Only the part up to "#" is swapped, so the test also relies on the comments behind it
        // being lower case in the shipped file.
        const std::size_t at = expected.find("\r\n" + from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at + 2, from.size(), to);
    }
    EXPECT_EQ(edited, expected);
}

TEST(PgpConfigText, LongFileComesBackWholeWithEveryRuleLineEdited)
{
    std::string text;
    std::string expected;
    for (int n = 1; n <= 300; ++n) {
        const std::string plain = "Line " + std::to_string(n) + " = Value\r\n";
        text += plain;
        expected += plain;
    }
    const std::string long200 = "Comment = " + std::string(190, 'Z') + "\r\n";
    text += long200;
    expected += long200;
    text += "Verbose = 2 # Late In The File\r\n";
    expected += "verbose=1      # late in the file\r\n";
    // The prefix takes 14 characters, so 128 - 14 = 114 of the Q's fall inside the limit and are
    // lower-cased; the other 186 - 114 = 72 keep their case.
    text += "Verbose = 2 # " + std::string(186, 'Q') + "\r\n";
    expected += "verbose=1      # " + std::string(114, 'q') + std::string(72, 'Q') + "\r\n";

    EXPECT_EQ(EditPgpConfigText(text, kLines), expected);
}

} // namespace
} // namespace vortalis
