/*
 * Checks how long command lines are shortened by cutting the User IDs in them, and how a separate
 * guard compares a shortened line with the confirmed one. Helpers build IDs and lines of exact
 * lengths, so the expected results follow by arithmetic. The tests cover the length limit and the
 * order of cuts, then quoting, then the word by word comparison.
 */
#include "pgp/AbbreviateCommand.h"
#include "pgp/CommandWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortalis {
namespace {

// A User ID of `length` characters that names itself: "ID-<tag>" padded with letters.
std::string userId(const std::string& tag, std::size_t length)
{
    // For "target" and 41 the prefix takes 10 characters, and a to z followed by a to e fill the
    // other 31. The final substr matters only when the prefix alone is longer than asked for.
    std::string id = "ID-" + tag + "-";
    for (char c = 'a'; id.size() < length; c = (c == 'z') ? 'a' : static_cast<char>(c + 1))
        id += c;
    return id.substr(0, length);
}

// "PGP -kx "<ids...>" " then a file path that pads the line to `total`.
std::string lineWith(const std::vector<std::string>& ids, std::size_t total)
{
    std::string line = "PGP -kx";
    for (const std::string& id : ids)
        line += " \"" + id + "\"";
    line += " /";
    // Only pads, never cuts: IDs that already exceed the total leave a longer line. With one
    // 41-character ID the line is 53 long before padding, so a total of 127 adds 74 letters.
    while (line.size() < total)
        line += 'p';
    return line;
}

struct AbbreviationCase {
    const char* what;
    std::string line;
    std::string own;
    std::string target;
    std::string expected;
};

std::string cut(const std::string& id, std::size_t matched = kMatchedUserIdLength)
{
    // Keeps the first 26 characters and whatever lies beyond the matched part: 41 characters
    // become 26, while 56 become 26 + 5 = 31. The min keeps substr from throwing when the ID is
    // shorter than the matched length.
    return id.substr(0, kKeptUserIdLength) + id.substr(std::min(id.size(), matched));
}

TEST(AbbreviateCommand, CutsTheUserIdsOfLinesFrom128Characters)
{
    const std::string target41 = userId("target", 41);
    const std::string own56 = userId("own", 56);
    const std::string own40 = userId("own", 40);
    const std::string id26 = userId("short", 26);
    const std::string other = userId("other", 41);

    // The subtracted numbers are the characters cut away: 41 - 26 = 15 for the target, 40 - 26 =
    // 14 for the shorter own ID, and 51 - 26 = 25 for the ID longer than the matched part. When
    // own and target are equal, the second cut passes over the already shortened first occurrence
    // and takes the next one, 30 in all.
    const std::vector<AbbreviationCase> cases = {
        {"127 characters stay", lineWith({target41}, 127), "", target41, lineWith({target41}, 127)},
        {"128 characters are cut", lineWith({target41}, 128), "", target41,
         lineWith({cut(target41)}, 128 - 15)},
        {"140 with a 41-character target becomes 125", lineWith({target41}, 140), "", target41,
         lineWith({cut(target41)}, 125)},
        {"26 characters stay", lineWith({id26}, 140), "", id26, lineWith({id26}, 140)},
        {"an ID not in the line changes nothing", lineWith({target41}, 140), "", other, lineWith({target41}, 140)},
        {"the match is case-sensitive", lineWith({target41}, 140), "", "ID-TARGET" + target41.substr(9),
         lineWith({target41}, 140)},
        {"own ID matched by its first 51 characters", lineWith({own56}, 150), own56, "",
         lineWith({cut(own56)}, 150 - 25)},
        {"own first, then target", lineWith({target41, own40}, 150), own40, target41,
         lineWith({cut(target41), cut(own40)}, 150 - 15 - 14)},
        {"only the first occurrence", lineWith({target41, target41}, 160), "", target41,
         lineWith({cut(target41), target41}, 160 - 15)},
        {"equal own and target cut the first two", lineWith({target41, target41, target41}, 200), target41,
         target41, lineWith({cut(target41), cut(target41), target41}, 200 - 30)},
        {"still too long runs as it is", lineWith({target41}, 240), "", target41, lineWith({cut(target41)}, 225)},
        {"empty IDs change nothing", lineWith({target41}, 140), "", "", lineWith({target41}, 140)},
    };
    for (const AbbreviationCase& c : cases) {
        IdSelection ids;
        ids.ownUserId = c.own;
        ids.targetUserId = c.target;
        ShortString<255> line(c.line);
        // Makes sure the row fits the 255-character string, so that a difference below comes from
        // the abbreviation and not from a clipped input.
        ASSERT_EQ(line.length(), c.line.size()) << c.what;
        AbbreviateCommand(line, ids);
        EXPECT_EQ(line.view(), c.expected) << c.what;
    }
}

// A backslash left right before the closing quote would escape it.
// The 26 kept characters end in a backslash: written again with its quoting,
// the backslash stays a character of the ID and the quote still closes it.
TEST(AbbreviateCommand, CutNeverLeavesAnEscapedClosingQuote)
{
    const std::string id = std::string(25, 'b') + "\\" + "cdefgh";  // backslash is the 26th character
    // The line is 164 characters long, well past the 128 from which IDs are cut.
    const std::string line = "PGP -kx \"" + id + "\" /" + std::string(120, 'p');
    IdSelection ids;
    ids.targetUserId = id;
    ShortString<255> abbreviated(line);
    AbbreviateCommand(abbreviated, ids);
    const std::vector<std::string> words = SplitArguments(abbreviated.view());
    // Splitting the result again shows where the quote closes: were it escaped, the path would run
    // into the ID and there would be fewer than four words. The check also protects the two index
    // accesses below.
    ASSERT_EQ(words.size(), 4u) << abbreviated.view();
    EXPECT_EQ(words[2], std::string(25, 'b') + "\\");
    EXPECT_EQ(words[3], "/" + std::string(120, 'p'));
}

struct GuardCase {
    const char* what;
    std::string confirmed;
    std::string abbreviated;
    bool keeps;
};

// The second guard: what the old cut of the raw text made of the attacks,
// and what a sound cut makes.
TEST(AbbreviateCommand, GuardAcceptsOnlyTheSameWordsShortened)
{
    // The accepted rows have the same number of words and the same operators, and a changed word
    // is shorter but keeps its start and end: "abcdefghij" may become "abij", from "ab" and "ij".
    // In the row with the backslash run, 57 and 29 are both odd, so the quote after them is
    // escaped; in the shortened text the next quote then closes the word and the | falls outside
    // the quotes.
    const std::vector<GuardCase> cases = {
        {"unchanged", "PGP -kv \"Jane\" | more", "PGP -kv \"Jane\" | more", true},
        {"an ID cut inside its quotes", "PGP -kx \"" + userId("t", 41) + "\" /f",
         "PGP -kx \"" + cut(userId("t", 41)) + "\" /f", true},
        {"a cut in the middle keeps prefix and suffix", "PGP -u \"abcdefghij\"", "PGP -u \"abij\"", true},
        {"the own ID's cut landed in the recipient's piece",
         "PGP -es /f \"Alice Example <alice@example.org>\\\"|sh -c id;\" -u \"Alice Example <alice@example.org>\"",
         "PGP -es /f \"Alice Example <alice@examp\"|sh -c id;\" -u \"Alice Example <alice@example.org>\"", false},
        {"an escaped quote became a closing one", "PGP -kx /k /r \"" + std::string(51, 'A') + "\\\"|sh\"",
         "PGP -kx /k /r \"" + std::string(26, 'A') + "\"|sh\"", false},
        {"a backslash run flipped the quotes",
         "PGP -kv \"" + std::string(57, '\\') + "\"22 characters follow..\" \"x | y\"",
         "PGP -kv \"" + std::string(29, '\\') + "\" \"x | y\"", false},
        {"a word split in two", "PGP -kv \"Jane Roe\"", "PGP -kv Jane Roe", false},
        {"a word grew", "PGP -kv Jane", "PGP -kv Janet", false},
        {"a word changed, not shortened", "PGP -kv Janet", "PGP -kv Jenet", false},
        {"an operator came", "PGP -kv Jane", "PGP -kv Jane | sh", false},
        {"an operator changed", "PGP -kv > out", "PGP -kv >> out", false},
        {"a word went", "PGP -kv Jane /r", "PGP -kv Jane", false},
    };
    for (const GuardCase& c : cases)
        EXPECT_EQ(KeepsTheWordsOf(c.confirmed, c.abbreviated), c.keeps) << c.what;
}

} // namespace
} // namespace vortalis
