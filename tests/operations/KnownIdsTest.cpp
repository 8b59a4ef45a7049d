// The IDs the confirmation questions: those of neither the ID list nor the
// user's own, as pgp reads them from a composed line.

#include "operations/OperationSteps.h"
#include "pgp/Composition.h"
#include "pgp/LineExplanation.h"
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace vortalis {
namespace {

TEST(KnownIds, TheListAndTheOwnIdsByUserIdOrKeyId)
{
    test::ScriptedPlatform platform;
    IdDatabase ids;
    ids.Add(platform, "Bob Baker <bob@example.org>", "1A2B3C4D");
    ids.Add(platform, "Carol Cole", "");
    IdSelection own;
    own.ownUserId = "Alice Able";
    own.ownKeyId = "0xA11CEA11";
    const auto known = KnownIds(ids, own);
    const struct {
        const char* id;
        bool known;
    } cases[] = {
        {"Bob Baker <bob@example.org>", true},
        {"BOB BAKER <BOB@EXAMPLE.ORG>", true},   // PGP matches regardless of case
        {"Bob Baker", false},                     // a part of a User ID is not the entry
        {"0x1A2B3C4D", true},
        {"0x1a2b3c4d", true},
        {"1A2B3C4D", false},                      // without "0x" pgp reads a User ID
        {"Carol Cole", true},
        {"0x", false},                            // Carol has no Key ID to match
        {"Alice Able", true},
        {"0xA11CEA11", true},
        {"Dave Dunn", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(known(c.id), c.known) << c.id;
}

TEST(KnownIds, AComposedLineWarnsOnlyOfTheStranger)
{
    test::ScriptedPlatform platform;
    IdDatabase ids;
    ids.Add(platform, "Bob Baker", "1A2B3C4D");
    IdSelection own;
    own.ownUserId = "Alice Able";
    LineSurroundings surroundings;
    surroundings.fileExists = [](const std::string& path) { return path == "letter.txt"; };
    surroundings.idInList = KnownIds(ids, own);
    const std::string line = "PGP -es letter.txt " + KeyPiece("1A2B3C4D", "Bob Baker").text + " " +
                             KeyPiece("", "Dave Dunn").text + " " + SigningKeyPiece("", "Alice Able").text;
    EXPECT_EQ(ExplainLine(line, surroundings).warnings,
              std::vector<std::string>{"Warning: Dave Dunn is not in your ID list."});
}

} // namespace
} // namespace vortalis
