/*
 * Checks how PGP command lines are put together and how they are split again. Piece functions turn
 * an ID, a key or a path into text, or into a refusal message where PGP would misread it.
 * CommandComposer writes pieces into a CommandBuffer after a start, cuts at 255 characters and
 * reports a refusal through the platform. The start comes first and resets both the cut mark and
 * the refusal. One test joins the two halves by splitting what the piece functions wrote.
 */
#include "pgp/CommandWords.h"
#include "pgp/Composition.h"
#include "tests/support/ScriptedPlatform.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortalis {
namespace {

// One row: a label for the failure output, the text the function returned while the table was
// being built, and the text wanted.
struct PieceCase {
    const char* what;
    std::string written;
    std::string expected;
};

// Pieces without a blank, tab, quote, "|", "<" or ">" are written exactly as they read.
TEST(Composition, PlainPiecesAreWrittenAsTheyRead)
{
    // User IDs are quoted by default even without a blank, while paths and IDs with
    // Quoting::WhereNeeded get quotes on demand. A leading dash or plus in a path is defused with
    // "./", which goes inside the quotes when the path also holds a blank. A Key ID takes
    // precedence over a User ID and gets the prefix 0x.
    const std::vector<PieceCase> cases = {
        {"command start", CommandStart("-kx"), "PGP -kx "},
        {"switch standing alone", CommandStandingAlone("-kg"), "PGP -kg"},
        {"help", CommandStandingAlone("-h"), "PGP -h"},
        {"key by Key ID", KeyIdPiece("1A2B3C4D").text, "0x1A2B3C4D"},
        {"key by User ID", UserIdPiece("Jane Roe <jane@example.org>").text, "\"Jane Roe <jane@example.org>\""},
        {"Key ID wins", KeyPiece("1A2B3C4D", "Jane Roe").text, "0x1A2B3C4D"},
        {"User ID when no Key ID", KeyPiece("", "Jane Roe").text, "\"Jane Roe\""},
        {"no key at all", KeyPiece("", "").text, ""},
        {"signing key by Key ID", SigningKeyPiece("89ABCDEF", "Me").text, "-u 0x89ABCDEF"},
        {"signing key by User ID", SigningKeyPiece("", "John Doe").text, "-u \"John Doe\""},
        {"no signing key", SigningKeyPiece("", "").text, ""},
        {"file", FilePiece("/home/jane/letter.txt").text, "/home/jane/letter.txt"},
        {"file with blank", FilePiece("/home/jane/my letter.txt").text, "\"/home/jane/my letter.txt\""},
        {"file with shell characters", FilePiece("/tmp/$(id);a&b`c`%PATH%").text, "/tmp/$(id);a&b`c`%PATH%"},
        {"file named like an option", FilePiece("-rf").text, "./-rf"},
        {"file named like a setting", FilePiece("+pubring=x").text, "./+pubring=x"},
        {"file named like an option, with blank", FilePiece("-a b").text, "\"./-a b\""},
        {"own ID bare", UserIdPiece("Jane", Quoting::WhereNeeded).text, "Jane"},
        {"own ID with blank", UserIdPiece("Jane Roe", Quoting::WhereNeeded).text, "\"Jane Roe\""},
        {"User ID with quote", UserIdPiece("say \"hi\"").text, "\"say \\\"hi\\\"\""},
        {"User ID ending in backslash", UserIdPiece("back\\").text, "\"back\\\\\""},
        {"backslashes not before a quote stay single", UserIdPiece("a\\b").text, "\"a\\b\""},
        {"a dash inside an ID is kept", UserIdPiece("Jean-Luc -x").text, "\"Jean-Luc -x\""},
    };
    for (const PieceCase& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.what;
}

TEST(Composition, AppendBeyond255KeepsTheFirst255)
{
    CommandBuffer buffer;
    test::ScriptedPlatform platform;
    CommandComposer line(buffer, platform, {});
    line.start(CommandStart("-e"));
    EXPECT_FALSE(line.wasCut());
    // "PGP -e " takes 7 characters, so 248 of the 300 fit. A piece that is cut still returns true;
    // the caller learns of the cut from wasCut.
    EXPECT_TRUE(line.appendPiece(FilePiece(std::string(300, 'f'))));
    EXPECT_EQ(buffer.length(), 255u);
    EXPECT_EQ(buffer.view().substr(0, 7), "PGP -e ");
    EXPECT_TRUE(line.wasCut()) << "the cut lies inside the path";
    line.start(CommandStart("-e"));
    // 7 + 248 = 255 fills the buffer exactly and loses nothing; the single blank appended next is
    // the first character without room.
    line.appendText(std::string(248, 't'));
    EXPECT_FALSE(line.wasCut()) << "exactly 255 characters, and a new start forgets the cut";
    line.appendText(" ");
    EXPECT_TRUE(line.wasCut());
}

struct RefusalCase {
    const char* what;
    Piece piece;
    std::string message;
};

// An ID that PGP would read as an option ends the operation with a message
// naming it; nothing after it is written.
TEST(Composition, IdsThatReadAsOptionsAreRefusedByName)
{
    // Starts with the quote that closes the quoted dash or plus, so a row using it ends its own
    // text with that sign.
    const std::string tail = "\": PGP would take it for an option, not for a key.  Choose the key by another ID, "
                             "or correct this one in the ID list.";
    const std::vector<RefusalCase> cases = {
        {"User ID with dash", UserIdPiece("-rf"), "The User ID \"-rf\" begins with \"-" + tail},
        {"User ID with plus", UserIdPiece("+pubring=/etc/passwd"),
         "The User ID \"+pubring=/etc/passwd\" begins with \"+" + tail},
        {"bare own User ID", UserIdPiece("-kg", Quoting::WhereNeeded), "The User ID \"-kg\" begins with \"-" + tail},
        {"Key ID", KeyIdPiece("-1234567"), "The Key ID \"-1234567\" begins with \"-" + tail},
        {"key by User ID", KeyPiece("", "-o /etc/x"), "The User ID \"-o /etc/x\" begins with \"-" + tail},
        {"key by Key ID", KeyPiece("+abc", "Jane"), "The Key ID \"+abc\" begins with \"+" + tail},
        {"signing key", SigningKeyPiece("", "-u"), "The User ID \"-u\" begins with \"-" + tail},
        {"User ID that reads as a Key ID", UserIdPiece("0XdeadBEEF"),
         "The User ID \"0XdeadBEEF\" reads as a Key ID: PGP would take it for the key with that ID, not for this "
         "User ID.  Choose the key by another ID, or correct this one in the ID list."},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new buffer and platform for each row, so the log compared at the end holds this row's
        // entries alone.
        CommandBuffer buffer;
        test::ScriptedPlatform platform;
        platform.expectMessage(c.message, kUnusableIdCaption, MB_ICONEXCLAMATION);
        CommandComposer line(buffer, platform, {});
        line.start(CommandStart("-kv"));
        EXPECT_FALSE(line.appendPiece(c.piece));
        line.appendText(kBlank);
        // This path would be accepted on its own, but after a refusal both it and the blank before
        // it are dropped. The log, with one beep and one message, shows that the second false
        // comes without another message.
        EXPECT_FALSE(line.appendPiece(FilePiece("/ring.pgp")));
        EXPECT_TRUE(line.refused());
        EXPECT_EQ(buffer.view(), "PGP -kv ");
        EXPECT_TRUE(platform.allAnswered());
        EXPECT_EQ(platform.log(), (std::vector<std::string>{"beep", std::string("message ") + kUnusableIdCaption}));
    }
}

TEST(Composition, ANewStartClearsARefusal)
{
    CommandBuffer buffer;
    test::ScriptedPlatform platform;
    // The wanted text is taken from the piece's own refusal field, so this test does not depend on
    // the wording.
    platform.expectMessage(UserIdPiece("-x").refusal, kUnusableIdCaption, MB_ICONEXCLAMATION);
    CommandComposer line(buffer, platform, {});
    line.start(CommandStart("-kv"));
    EXPECT_FALSE(line.appendPiece(UserIdPiece("-x")));
    line.start(CommandStart("-kv"));
    EXPECT_TRUE(line.appendPiece(UserIdPiece("Jane")));
    EXPECT_EQ(buffer.view(), "PGP -kv \"Jane\"");
}

// Whatever a piece holds, the C runtime's reading gives it back as one word.
TEST(Composition, HostilePiecesReadBackAsOneWordUnchanged)
{
    // None of these begins with a dash or plus or reads as a Key ID, since FilePiece would add
    // "./" and UserIdPiece would refuse. The backslash rows matter because a backslash before a
    // quote changes the quote's meaning: in quotes, a final backslash must be doubled or the
    // closing quote would be read as text.
    const std::vector<std::string> pieces = {
        "plain",       "two words",      "tab\there",     "a\"b",         "a\\\"b",     "ends\\",
        "ends\\\\",    "\\\\server\\x",  "\"",            "\\\"",         "|more",      ">out",
        "<in",         ">>log",          "$(rm -rf ~)",   "`id`",         "a;b&c",      "%PATH%",
        "a -rf",       "line\nbreak",    "cr\rhere",      " lead",        "trail ",     "\\",
    };
    for (const std::string& piece : pieces) {
        for (const std::string& written :
             {FilePiece(piece).text, UserIdPiece(piece).text, UserIdPiece(piece, Quoting::WhereNeeded).text}) {
            const std::vector<CommandWord> words = SplitCommandWords(written, Operators::Redirections);
            // Ends the test on a wrong count, because words[0] below does not exist when the split
            // gives nothing.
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
    // Operators split words even without blanks around them, but not inside quotes. An odd
    // backslash makes the quote after it plain text, so in a\"|b the bar is still an operator.
    // Four backslashes before a quote become two and the quote opens a quoted stretch. A missing
    // closing quote runs to the end of the line, and "" gives an empty word rather than none.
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
    // SplitArguments knows no operators: the bar comes back as an ordinary word.
    EXPECT_EQ(SplitArguments("PGP -kv | more"), (std::vector<std::string>{"PGP", "-kv", "|", "more"}));
}

} // namespace
} // namespace vortalis
