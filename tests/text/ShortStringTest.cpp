/*
 * Checks a string of fixed capacity and the functions that copy, delete, search and format with
 * it, mostly through tables whose rows build fresh strings. Positions count from 1, and a search
 * answers 0 when nothing is found. Text that doesn't fit is cut without an error, and the cut
 * keeps a UTF-8 character whole. The copying and deleting functions accept an index or count
 * outside the text, while direct access by position stops the program in checked builds.
 */
#include "text/ShortString.h"
#include "text/TextOps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vortalis {
namespace {

// Takes each value in by three ways, from a C string, a std::string and a wider ShortString,
// because each must cut alike: "abcdef" into capacity 5 gives "abcde".
TEST(ShortString, AssignmentKeepsTheFirstCharactersOfItsCapacity)
{
    struct Case {
        const char* value;
        const char* kept;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"abcde", "abcde"},
        {"abcdef", "abcde"},
        {"abcdefghijklmnop", "abcde"},
    };
    for (const Case& c : cases) {
        ShortString<5> text(c.value);
        EXPECT_EQ(text.view(), c.kept) << c.value;
        // strlen agrees with length() only if the zero follows the last kept character directly,
        // also when the string is full: "abcdef" gives 5 both ways.
        EXPECT_EQ(std::strlen(text.c_str()), text.length()) << "terminator after " << c.value;
        ShortString<5> assigned;
        assigned = std::string(c.value);
        EXPECT_EQ(assigned.view(), c.kept) << c.value;
        ShortString<5> fromWider;
        fromWider = ShortString<255>(c.value);
        EXPECT_EQ(fromWider.view(), c.kept) << c.value;
    }
    ShortString<1> single("xy");
    EXPECT_EQ(single.view(), "x");
    // The variable gives the null pointer the type const char*, so the C string constructor is
    // meant. Null counts as empty text.
    const char* none = nullptr;
    EXPECT_TRUE(ShortString<5>(none).empty());
}

// A cut falls back only when it would split a real character. "abcd" and a two-byte character make
// 6 bytes; stopping at 5 would leave half of it, so 4 remain. In "abc\xE2\x82x" the byte after the
// cut is a plain "x", so nothing is split and 5 bytes stay. Six stray continuation bytes have no
// lead byte to fall back to, so 5 of them stay.
TEST(ShortString, ACutBacksOffToTheStartOfAUtf8Character)
{
    struct Case {
        const char* what;
        std::string value;
        std::string kept;
    };
    // Capacity 5; each text passes it inside or just after a character.
    const Case cases[] = {
        {"two bytes split", "abcd\xC3\xA9", "abcd"},
        {"two bytes whole", "abc\xC3\xA9x", "abc\xC3\xA9"},
        {"three bytes split after one", "abcd\xE2\x82\xAC", "abcd"},
        {"three bytes split after two", "abc\xE2\x82\xAC", "abc"},
        {"four bytes split after three", "ab\xF0\x9F\x94\x91", "ab"},
        {"four bytes split after one", "abcd\xF0\x9F\x94\x91", "abcd"},
        {"Latin-1 bytes are characters", "abc\xE9\xFCx", "abc\xE9\xFC"},
        {"a lone lead byte is a character", "abcd\xC3x", "abcd\xC3"},
        {"a lead byte without its continuation", "abc\xE2\x82x", "abc\xE2\x82"},
        {"stray continuation bytes", "\xA9\xA9\xA9\xA9\xA9\xA9", "\xA9\xA9\xA9\xA9\xA9"},
        {"only a character too long", "\xF0\x9F\x94\x91\xF0\x9F\x94\x91", "\xF0\x9F\x94\x91"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortString<5>(c.value).view(), c.kept) << c.what;
        // Rows beginning with 'a' run again with that letter already in place and the rest
        // appended, so append() must find the same cut. Other rows can't start from "a" and are
        // left out.
        if (c.value[0] != 'a')
            continue;
        ShortString<5> appended("a");
        appended.append(c.value.substr(1));
        EXPECT_EQ(appended.view(), c.kept) << c.what << " (appended)";
    }
    // Capacity 1 can't hold a two-byte character, so the result is empty and not half a character.
    ShortString<1> single("\xC3\xA9");
    EXPECT_TRUE(single.empty());
}

// 100 and 200 characters would make 300; the sum stops at 255, so 155 of the second text remain.
TEST(ShortString, ConcatenationStopsAt255BeforeTheTargetCapacity)
{
    const std::string hundred(100, 'a');
    ShortString<255> a(hundred);
    ShortString<255> b(std::string(200, 'b'));
    const ShortString<255> both = a + b;
    ASSERT_EQ(both.length(), 255u);
    EXPECT_EQ(both.view().substr(0, 100), hundred);
    EXPECT_EQ(both.view().substr(100), std::string(155, 'b'));

    // The sum isn't bound to the 3 characters of its left side: "abc" and 13 more make 16, and
    // only the target of 10 cuts them.
    ShortString<10> target = ShortString<3>("abc") + "defghijklmnop";
    EXPECT_EQ(target.view(), "abcdefghij");

    ShortString<6> appended("abcd");
    appended.append("xyz");
    EXPECT_EQ(appended.view(), "abcdxy");
    // The string is full with 6 characters, so one more is dropped and the text stays as it was.
    appended += 'q';
    EXPECT_EQ(appended.view(), "abcdxy");
}

// An index below 1 counts as 1 without shortening the count: Copy(-5, 2) gives "ab". A count past
// the end stops there, so Copy(4, 10) gives "def". An index past the end or a count of 0 or less
// gives empty text.
TEST(ShortString, CopyClampsItsIndexAndCount)
{
    struct Case {
        long index;
        long count;
        const char* expected;
    };
    const ShortString<20> s("abcdef");
    const Case cases[] = {
        {1, 3, "abc"},  {0, 2, "ab"},   {-5, 2, "ab"},  {4, 10, "def"}, {6, 1, "f"},
        {7, 1, ""},     {100, 1, ""},   {2, 0, ""},     {2, -3, ""},    {1, 6, "abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Copy(s, c.index, c.count).view(), c.expected) << "Copy(" << c.index << ", " << c.count << ")";
    EXPECT_EQ(Copy(ShortString<5>(), 1, 1).view(), "");
}

// An index past the end and a count of 0 or less leave the text alone. Delete(5, 10) takes only
// the two characters left from position 5, and Delete(1, 6) empties the string.
TEST(ShortString, DeleteRemovesWithinTheTextOnly)
{
    struct Case {
        long index;
        long count;
        const char* expected;
    };
    const Case cases[] = {
        {1, 2, "cdef"}, {3, 2, "abef"}, {5, 10, "abcd"}, {6, 1, "abcde"}, {7, 1, "abcdef"},
        {2, 0, "abcdef"}, {2, -1, "abcdef"}, {1, 6, ""},
    };
    for (const Case& c : cases) {
        ShortString<20> s("abcdef");
        Delete(s, c.index, c.count);
        EXPECT_EQ(s.view(), c.expected) << "Delete(" << c.index << ", " << c.count << ")";
    }
}

// The answer is a position from 1, which leaves 0 free for "not found". An empty search text also
// gives 0, unlike std::string::find, which finds it at the start.
TEST(ShortString, PosFindsTheFirstOccurrence)
{
    struct Case {
        const char* sub;
        const char* s;
        std::size_t expected;
    };
    const Case cases[] = {
        {"b", "abcb", 2}, {"cb", "abcb", 3}, {"abcb", "abcb", 1}, {"abcbx", "abcb", 0},
        {"z", "abcb", 0}, {"", "abcb", 0},   {"a", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pos(c.sub, ShortString<20>(c.s)), c.expected) << "Pos(" << c.sub << ", " << c.s << ")";
}

TEST(ShortString, ComparesAsUnsignedBytesAndShorterPrefixFirst)
{
    struct Case {
        const char* a;
        const char* b;
        int order;  // -1 a < b, 0 equal, 1 a > b
    };
    const Case cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"", "a", -1}, {"", "", 0},
        {"\x80", "a", 1},  {"\xff", "\x7f", 1}, {"a\xe9", "az", 1}, {"B", "a", -1},  {"abc", "ABC", 1},
    };
    for (const Case& c : cases) {
        // The capacities differ on purpose of the comparison: only content and length count, so
        // "abc" in 10 equals "abc" in 20.
        const ShortString<10> a(c.a);
        const ShortString<20> b(c.b);
        const int order = a < b ? -1 : (a > b ? 1 : 0);
        EXPECT_EQ(order, c.order) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(a == b, c.order == 0);
        EXPECT_EQ(a != b, c.order != 0);
        // The zero-terminated copies compare the same way.
        const int bytes = std::strcmp(a.c_str(), b.c_str());
        // strcmp promises only the sign of its result, so it is brought to -1, 0 or 1 before it is
        // compared with the table.
        EXPECT_EQ((bytes > 0) - (bytes < 0), c.order);
    }
    // Equal content but different length is not equal.
    EXPECT_FALSE(ShortString<5>("ab") == ShortString<5>("ab "));
}

// The cut keeps the leading characters, and the minus sign takes one place: -12345 in capacity 4
// becomes "-123". A cut number reads as a different one, so the capacity must suit the value's
// range.
TEST(ShortString, DecimalTextIsCutToTheTargetCapacity)
{
    struct Case {
        long value;
        const char* in4;
        const char* in255;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {-7, "-7", "-7"},
        {1234, "1234", "1234"},
        {12345, "1234", "12345"},
        {-12345, "-123", "-12345"},
        {2147483647, "2147", "2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalText<4>(c.value).view(), c.in4) << c.value;
        EXPECT_EQ(DecimalText<255>(c.value).view(), c.in255) << c.value;
    }
    EXPECT_EQ(DecimalText<1>(-5).view(), "-");
}

TEST(ShortString, ZeroTerminatedTextKeepsAtMost255Characters)
{
    const std::string longText(300, 'x');
    const ShortString<255> s(longText.c_str());
    EXPECT_EQ(s.length(), 255u);
    EXPECT_EQ(std::strlen(s.c_str()), 255u);

    // The z's show whether the copy brings its own terminator: four bytes are the three letters
    // and the zero, and the "z" left behind them must not be read back.
    char buffer[6] = "zzzzz";
    std::memcpy(buffer, ShortString<255>("abc").c_str(), 4);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(ShortString<255>(buffer).view(), "abc");
    EXPECT_EQ(ShortString<255>("").c_str()[0], '\0');
}

#if !defined(NDEBUG) || defined(VORTALIS_CHECKED)
// A position outside the text is a fault of the caller, stopped where it happens.
TEST(ShortStringDeathTest, PositionsOutsideTheTextStopTheProgram)
{
    // Capacity 5 has room for position 4, but the limit is the length, 3. Position 0 fails too,
    // because counting starts at 1.
    ShortString<5> text("abc");
    EXPECT_EQ(text.at(3), 'c');
    EXPECT_DEATH(text.at(4), "assertion failed");
    EXPECT_DEATH(text.at(0), "assertion failed");
    EXPECT_DEATH(text.setAt(4, 'x'), "assertion failed");
}
#endif

} // namespace
} // namespace vortalis
