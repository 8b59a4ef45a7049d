/*
 * Checks the search from a given position and the operations that change a text in place:
 * trimming, removing characters, changing case and cutting at a dot. The in-place tests hand their
 * operation to one helper, which runs it on a fresh 255-character string for each row and compares
 * the whole result. CutAtFirstDot works on a plain character buffer instead, so its tests supply
 * writable memory.
 */
#include "text/TextOps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace vortalis {
namespace {

using Text = ShortString<255>;

// The result counts from the beginning of the text, not from the start position: in "ab# c # d" a
// search from 4 finds the second "#" at 7. A match exactly at the start position counts, and 0
// means none.
TEST(PosFrom, FindsTheFirstOccurrenceNotBeforeStart)
{
    struct Case {
        const char* s;
        const char* sub;
        std::size_t start;
        std::size_t expected;
    };
    const Case cases[] = {
        {"#x", "#", 3, 0},            // "#" only in position 1
        {"a#x", "#", 3, 0},           // only in position 2
        {"ab#", "#", 3, 3},
        {"ab# c # d", "#", 3, 3},
        {"ab# c # d", "#", 4, 7},
        {"aab", "ab", 1, 2},          // right after a partial match
        {"abab", "ab", 2, 3},
        {"abc", "abc", 1, 1},
        {"abc", "bc", 2, 2},
        {"abc", "bc", 3, 0},          // Sub longer than what is left from Start
        {"abc", "abcd", 1, 0},
        {"abc", "c", 3, 3},
        {"abc", "c", 4, 0},           // Start beyond the end
        {"abc", "c", 200, 0},
        {"", "a", 1, 0},
        {"abc", "", 1, 0},
        {"aaaa", "aa", 2, 2},
        {"keepbinary = off # x", "keepbinary", 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PosFrom(Text(c.s), c.sub, c.start), c.expected)
            << "PosFrom(\"" << c.s << "\", \"" << c.sub << "\", " << c.start << ")";
}

TEST(PosFrom, ReadsNothingBeyondTheText)
{
    // The text sits at the end of its storage, so a read past it would be caught by the sanitizer.
    ShortString<3> s("xab");
    // From position 2, "a" and "b" match and the text ends where "c" would be compared, so the
    // search must give up by length.
    EXPECT_EQ(PosFrom(s, "abc", 2), 0u);
    // The last position is still searched: a one-character text fits there, so 3 is found and not
    // 0.
    EXPECT_EQ(PosFrom(s, ShortString<3>("b"), 3), 3u);
}

// Both sides are std::string, so that a row can carry a zero byte within its text.
struct InPlaceCase {
    std::string in;
    std::string out;
};

// `operation` receives the string by reference and its changed content is the result. `name` only
// labels a failure.
template <typename Operation>
void expectInPlace(const char* name, Operation operation, std::initializer_list<InPlaceCase> cases)
{
    for (const InPlaceCase& c : cases) {
        Text s(c.in);
        operation(s);
        EXPECT_EQ(s.str(), c.out) << name << "(\"" << c.in << "\")";
    }
}

// Only the space counts as a blank. A tab stops the trimming, so " \t a" loses its first space and
// keeps "\t a".
TEST(Trim, RemovesBlanksOnlyAtTheirEnd)
{
    expectInPlace("TrimLeading", [](Text& s) { TrimLeading(s); },
                  {{"", ""}, {"   ", ""}, {"  ab c ", "ab c "}, {"abc", "abc"}, {"\tabc", "\tabc"},
                   {" \t a", "\t a"}, {"a  ", "a  "}});
    expectInPlace("TrimTrailing", [](Text& s) { TrimTrailing(s); },
                  {{"", ""}, {"   ", ""}, {"  ab c  ", "  ab c"}, {"abc", "abc"}, {"abc\t", "abc\t"},
                   {"a \t ", "a \t"}, {"  a", "  a"}});
}

// The match is by exact character: removing 'x' leaves "X" alone.
TEST(RemoveChar, RemovesEveryOccurrenceKeepingOrder)
{
    expectInPlace("RemoveChar blank", [](Text& s) { RemoveChar(s, ' '); },
                  {{"X Y Z", "XYZ"}, {"XYZ", "XYZ"}, {"   ", ""}, {"", ""}, {" a\tb ", "a\tb"}});
    expectInPlace("RemoveChar x", [](Text& s) { RemoveChar(s, 'x'); }, {{"xaxbx", "ab"}, {"X", "X"}});
}

// The bounds belong to the range and may come in either order: 13, 10 removes the same codes as
// 10, 13.
TEST(RemoveCharRange, RemovesCodesBetweenBothBoundsAsUnsignedBytes)
{
    // The literal is split before "b" because b is a hex digit and would otherwise become part of
    // the escape \x0e.
    const std::string controls = "a\x09\x0a\x0b\x0c\x0d\x0e" "b";
    expectInPlace("RemoveCharRange 13 10", [](Text& s) { RemoveCharRange(s, 13, 10); },
                  {{controls, "a\x09\x0e" "b"}, {"line\r\n", "line"}, {"plain", "plain"}});
    expectInPlace("RemoveCharRange 10 13", [](Text& s) { RemoveCharRange(s, 10, 13); },
                  {{controls, "a\x09\x0e" "b"}});
    // 0x80 is 128, just below the range, and stays; 0x81 to 0xFF go. Compared as signed
    // characters, these bytes would be negative and miss the range.
    expectInPlace("RemoveCharRange 129 255", [](Text& s) { RemoveCharRange(s, 129, 255); },
                  {{"a\x80\x81\xc3\xa9\xff" "b", "a\x80" "b"}, {"\x7f\x80", "\x7f\x80"}, {"\xff\xfe", ""}});
    // The length 3 is given because a literal converted without it would end at the zero byte, and
    // the row would test only "a".
    expectInPlace("RemoveCharRange 0 0", [](Text& s) { RemoveCharRange(s, 0, 0); },
                  {{std::string("a\0b", 3), "ab"}});
}

TEST(CaseChange, TurnsOnlyAsciiLetters)
{
    // Holds the neighbours of both letter ranges, '@', '[', '`' and '{', which a bound wrong by
    // one would change, and bytes from 0x80 up, which must pass untouched.
    const std::string others = "09 !@[`{~\x80\xc4\xe4\xff";
    expectInPlace("UpperCaseAscii", [](Text& s) { UpperCaseAscii(s); },
                  {{"abcxyz", "ABCXYZ"}, {"MiXeD 1a", "MIXED 1A"}, {others, others}, {"", ""}});
    expectInPlace("LowerCaseAscii", [](Text& s) { LowerCaseAscii(s); },
                  {{"ABCXYZ", "abcxyz"}, {"MiXeD 1A", "mixed 1a"}, {others, others},
                   {"KeepBinary = OFF # Keep", "keepbinary = off # keep"}});
}

TEST(OperationsInPlace, NeverGrowBeyondTheirCapacity)
{
    // Four characters fill the capacity exactly, and the three operations run one after another on
    // the same string, so each one must leave it fit for the next.
    ShortString<4> s(" ab ");
    TrimLeading(s);
    EXPECT_EQ(s.view(), "ab ");
    UpperCaseAscii(s);
    EXPECT_EQ(s.view(), "AB ");
    TrimTrailing(s);
    EXPECT_EQ(s.view(), "AB");
}

// The first dot counts wherever it stands, even in a folder's name: "/a/b.c/d" becomes "/a/b". A
// leading dot leaves nothing.
TEST(CutAtFirstDot, KeepsThePartBeforeTheFirstDot)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"letter.txt", "letter"}, {"one.two.three", "one"}, {"nodot", "nodot"}, {"", ""},
        {".hidden", ""},          {"trailing.", "trailing"}, {"/a/b.c/d", "/a/b"},
    };
    for (const Case& c : cases) {
        // The row's literal must not be written to, so each one is copied into a buffer first.
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%s", c.in);
        CutAtFirstDot(buffer);
        EXPECT_STREQ(buffer, c.out) << c.in;
    }
}

TEST(CutAtFirstDot, KeepsAtMost255Characters)
{
    // The cut writes a zero into the buffer, while the std::string keeps its size of 300. That is
    // why strlen measures the result.
    std::string longText(300, 'n');
    CutAtFirstDot(longText.data());
    EXPECT_EQ(std::strlen(longText.c_str()), 255u);

    // The dot comes after 260 characters, beyond the limit, so the length of 255 decides and not
    // the dot.
    std::string dotLate = std::string(260, 'n') + ".ext";
    CutAtFirstDot(dotLate.data());
    EXPECT_EQ(std::strlen(dotLate.c_str()), 255u);
}

} // namespace
} // namespace vortalis
