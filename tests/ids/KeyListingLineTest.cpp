// ParseKeyListingLine: what a pasted key listing line gives the two fields.

#include "ids/KeyListingLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vortalis {
namespace {

// An absent field and an empty one are different results: no value means the line gave nothing for
// that field, while "" means it gave an empty text.
struct LineCase {
    const char* name;
    std::string text;
    bool pubLine;
    std::optional<std::string> keyId;
    std::optional<std::string> userId;
};

class KeyListingLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(KeyListingLineTest, GivesTheKeyIdAndTheUserId)
{
    const LineCase& c = GetParam();
    const KeyListingLine line = ParseKeyListingLine(c.text);
    EXPECT_EQ(line.isPubLine, c.pubLine);
    // The texts are converted only when present, so that an absent field is never compared as if
    // it were empty.
    EXPECT_EQ(line.keyId ? std::optional<std::string>(line.keyId->str()) : std::nullopt, c.keyId);
    EXPECT_EQ(line.userId ? std::optional<std::string>(line.userId->str()) : std::nullopt, c.userId);
}

// 38 characters, with the User ID starting after the first 30. Joined with the 57 of the second
// line this makes 95, still under the limit of 100, so in the joined case it is the 51 bytes of
// the User ID that cut the text.
const std::string kLine = "pub  1024/1A2B3C4D 1994/05/12 Jane Roe";
const std::string kSecond = "pub  2048/89ABCDEF 1995/01/31 John Doe <john@example.org>";
// Behind the 30 characters before it this gives a line of 90, so only the User ID limit applies
// and not the one for the whole line.
const std::string kSixty = "Sixty Characters Of User ID Text For A Listing Line Test 123";

// The first slash leads to the Key ID and the third to the day, with the User ID after it; a
// missing slash leaves that field absent. In the case that ends at one hundred, 19 + 70 + 11
// characters bring the line exactly to the end of the date, so the User ID is there but empty.
// Control characters go even when they are valid UTF-8, such as U+0085 and U+202E, but the
// printable "[31m" after an escape stays. Cuts drop a whole character: 50 bytes plus a 2-byte
// letter would make 52, so 50 are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyListingLineTest,
    ::testing::Values(
        LineCase{"ListingLine", kLine, true, "1A2B3C4D", "Jane Roe"},
        LineCase{"LeadingBlanks", "    " + kLine, true, "1A2B3C4D", "Jane Roe"},
        LineCase{"LineEnd", kLine + "\r\n", true, "1A2B3C4D", "Jane Roe"},
        LineCase{"UpperCasePubIsOtherText", "PUB  1024/1A2B3C4D 1994/05/12 Jane Roe", false, std::nullopt,
                 "PUB  1024/1A2B3C4D 1994/05/12 Jane Roe"},
        // The line break goes and the second line joins on, to 100 characters.
        LineCase{"TwoLinesJoin", kLine + "\r\n" + kSecond, true, "1A2B3C4D",
                 "Jane Roepub  2048/89ABCDEF 1995/01/31 John Doe <joh"},
        LineCase{"WorkTextEndsAtOneHundred", "pub  1024/1A2B3C4D " + std::string(70, 'x') + " 1994/05/12 Jane Roe",
                 true, "1A2B3C4D", ""},
        LineCase{"SixtyCharacterUserIdKeepsFiftyOne", "pub  1024/1A2B3C4D 1994/05/12 " + kSixty, true, "1A2B3C4D",
                 kSixty.substr(0, 51)},
        LineCase{"OtherTextKeepsFiftyOne", std::string(60, 'a') + std::string(60, 'b'), false, std::nullopt,
                 std::string(51, 'a')},
        LineCase{"BlanksOnly", "      ", false, std::nullopt, ""},
        LineCase{"NothingAtAll", "", false, std::nullopt, ""},
        // Bytes of a DOS code page are not UTF-8 and go; UTF-8 letters stay.
        LineCase{"CodesFrom128Go", "pub  1024/1A2B3C4D 1994/05/12 Ren\x80\xE9\x81 M\xFC\xFFller", true, "1A2B3C4D",
                 "Ren M" "ller"},
        LineCase{"Utf8LettersStay", "pub  1024/1A2B3C4D 1994/05/12 J\xC3\xBCrgen M\xC3\xBCller \xE6\x9D\x8E", true,
                 "1A2B3C4D", "J\xC3\xBCrgen M\xC3\xBCller \xE6\x9D\x8E"},
        LineCase{"TabsBecomeBlanks", "pub\t1024/1A2B3C4D\t1994/05/12\tJane\tRoe", true, "1A2B3C4D", "Jane Roe"},
        LineCase{"ControlCharactersGo",
                 "pub  1024/1A2B3C4D 1994/05/12 Ja\x01ne\x7F \xC2\x85R\xE2\x80\xAEoe\xE2\x81\xA6\x1B[31m", true,
                 "1A2B3C4D", "Jane Roe[31m"},
        LineCase{"NoSlashGivesNeitherField", "pub  1024 Jane Roe", true, std::nullopt, std::nullopt},
        LineCase{"OneSlashGivesTheKeyIdOnly", "pub  1024/1A2B3C4D Jane Roe", true, "1A2B3C4D", std::nullopt},
        LineCase{"TwoSlashesGiveTheKeyIdOnly", "pub  1024/1A2B3C4D 1994/05", true, "1A2B3C4D", std::nullopt},
        LineCase{"ShortKeyIdAtTheEnd", "pub  1024/1A2B", true, "1A2B", std::nullopt},
        // Cuts at 8 and 51 bytes never keep half a character.
        LineCase{"UserIdCutInsideACharacter",
                 "pub  1024/1A2B3C4D 1994/05/12 " + std::string(50, 'a') + "\xC3\xA9" + "z", true, "1A2B3C4D",
                 std::string(50, 'a')},
        LineCase{"OtherTextCutInsideACharacter", std::string(49, 'b') + "\xE6\x9D\x8E" + "z", false, std::nullopt,
                 std::string(49, 'b')},
        LineCase{"KeyIdCutInsideACharacter", "pub  1024/1A2B3C4\xC3\xA9 1994/05/12 Jane Roe", true, "1A2B3C4",
                 "Jane Roe"},
        // A marker line under a key is no key.
        LineCase{"MarkerLineIsOtherText", "*** KEY EXPIRED ***", false, std::nullopt, "*** KEY EXPIRED ***"},
        LineCase{"SecretKeyLineIsOtherText", "sec  1024/1A2B3C4D 1994/05/12 Jane Roe", false, std::nullopt,
                 "sec  1024/1A2B3C4D 1994/05/12 Jane Roe"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vortalis
