#include "pgp/CommandWords.h"
#include "pgp/Composition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortalis {
namespace {

struct PieceCase {
    const char* what;
    std::string written;
    std::string expected;
};

// Pieces without a blank, tab, quote, "|", "<" or ">" are written exactly as they read.
TEST(Composition, PlainPiecesAreWrittenAsTheyRead)
{
    const std::vector<PieceCase> cases = {
        {"command start", CommandStart("-kx"), "PGP -kx "},
        {"switch standing alone", CommandStandingAlone("-kg"), "PGP -kg"},
        {"help", CommandStandingAlone("-h"), "PGP -h"},
        {"key by Key ID", KeyIdPiece("1A2B3C4D"), "0x1A2B3C4D"},
        {"key by User ID", UserIdPiece("Jane Roe <jane@example.org>"), "\"Jane Roe <jane@example.org>\""},
        {"Key ID wins", KeyPiece("1A2B3C4D", "Jane Roe"), "0x1A2B3C4D"},
        {"User ID when no Key ID", KeyPiece("", "Jane Roe"), "\"Jane Roe\""},
        {"no key at all", KeyPiece("", ""), ""},
        {"signing key by Key ID", SigningKeyPiece("89ABCDEF", "Me"), "-u 0x89ABCDEF"},
        {"signing key by User ID", SigningKeyPiece("", "John Doe"), "-u \"John Doe\""},
        {"no signing key", SigningKeyPiece("", ""), ""},
        {"file", FilePiece("/home/jane/letter.txt"), "/home/jane/letter.txt"},
        {"file with blank", FilePiece("/home/jane/my letter.txt"), "\"/home/jane/my letter.txt\""},
        {"file with shell characters", FilePiece("/tmp/$(id);a&b`c`%PATH%"), "/tmp/$(id);a&b`c`%PATH%"},
        {"own ID bare", BarePiece("Jane"), "Jane"},
        {"own ID with blank", BarePiece("Jane Roe"), "\"Jane Roe\""},
        {"User ID with quote", UserIdPiece("say \"hi\""), "\"say \\\"hi\\\"\""},
        {"User ID ending in backslash", UserIdPiece("back\\"), "\"back\\\\\""},
        {"backslashes not before a quote stay single", UserIdPiece("a\\b"), "\"a\\b\""},
    };
    for (const PieceCase& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.what;
}

TEST(Composition, AppendBeyond255KeepsTheFirst255)
{
    CommandBuffer buffer;
    buffer = CommandStart("-e");
    AppendPiece(buffer, FilePiece(std::string(300, 'f')));
    EXPECT_EQ(buffer.length(), 255u);
    EXPECT_EQ(buffer.view().substr(0, 7), "PGP -e ");
}

// Whatever a piece holds, the C runtime's reading gives it back as one word.
TEST(Composition, HostilePiecesReadBackAsOneWordUnchanged)
{
    const std::vector<std::string> pieces = {
        "plain",       "two words",      "tab\there",     "a\"b",         "a\\\"b",     "ends\\",
        "ends\\\\",    "\\\\server\\x",  "\"",            "\\\"",         "|more",      ">out",
        "<in",         ">>log",          "$(rm -rf ~)",   "`id`",         "a;b&c",      "%PATH%",
        "-rf",         "line\nbreak",    "cr\rhere",      " lead",        "trail ",     "\\",
    };
    for (const std::string& piece : pieces) {
        for (const std::string& written : {FilePiece(piece), UserIdPiece(piece), BarePiece(piece)}) {
            const std::vector<CommandWord> words = SplitCommandWords(written, Operators::Redirections);
            ASSERT_EQ(words.size(), 1u) << "[" << piece << "] written as [" << written << "]";
            EXPECT_EQ(words[0].kind, WordKind::Text);
            EXPECT_EQ(words[0].text, piece) << "written as [" << written << "]";
        }
    }
}

struct SplitCase {
    std::string line;
    std::vector<CommandWord> words;
};

TEST(CommandWords, SplitsByTheRuntimeRulesAndOperatorsOutsideQuotes)
{
    using K = WordKind;
    const std::vector<SplitCase> cases = {
        {"PGP -kv | more", {{K::Text, "PGP"}, {K::Text, "-kv"}, {K::Pipe, "|"}, {K::Text, "more"}}},
        {"a>b", {{K::Text, "a"}, {K::OutputTo, ">"}, {K::Text, "b"}}},
        {"a >> \"c d\"", {{K::Text, "a"}, {K::AppendTo, ">>"}, {K::Text, "c d"}}},
        {"x<in|y", {{K::Text, "x"}, {K::InputFrom, "<"}, {K::Text, "in"}, {K::Pipe, "|"}, {K::Text, "y"}}},
        {"\"a|b>c\"", {{K::Text, "a|b>c"}}},
        {"a\\\"|b", {{K::Text, "a\""}, {K::Pipe, "|"}, {K::Text, "b"}}},
        {"  spaced\t\tout  ", {{K::Text, "spaced"}, {K::Text, "out"}}},
        {"\"\" empty", {{K::Text, ""}, {K::Text, "empty"}}},
        {"ab\"c d\"ef", {{K::Text, "abc def"}}},
        {"\\\\\\\\\"x y\"", {{K::Text, "\\\\x y"}}},
        {"\"unclosed rest", {{K::Text, "unclosed rest"}}},
        {"", {}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommandWords(c.line, Operators::Redirections), c.words) << "[" << c.line << "]";
    EXPECT_EQ(SplitArguments("PGP -kv | more"), (std::vector<std::string>{"PGP", "-kv", "|", "more"}));
}

} // namespace
} // namespace vortalis
