/*
 * Checks two helpers of the operations through tables: one derives an output name and path from an
 * input path, the other builds the version arguments appended to a command line. The suffix
 * depends on the settings and on how long the line already is, and a lack of room is reported by a
 * beep and a message. The platform's messages are queued before the call and compared with the
 * beeps after it.
 */
#include "operations/BuildVersionSuffix.h"
#include "operations/ProposeOutputName.h"
#include "tests/operations/OperationScript.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

namespace vortalis::test {
namespace {

struct NameCase {
    const char* input;
    const char* proposed;
    const char* start;  // where the output question starts
};

class OutputName : public testing::TestWithParam<NameCase> {};

// Both results cut at the first dot of the file name, but the path keeps its folder:
// /data/archive.tar.gz gives "archive" and "/data/archive". A name that begins with a dot is kept
// whole.
TEST_P(OutputName, IsTheNameUpToItsFirstDot)
{
    EXPECT_EQ(ProposeOutputName(GetParam().input), GetParam().proposed);
    EXPECT_EQ(ProposeOutputPath(GetParam().input), GetParam().start);
}

// The rows also fix the edges: a path without a folder stays without one, a file in the root keeps
// its slash, and a colon is an ordinary character.
INSTANTIATE_TEST_SUITE_P(Table, OutputName,
                         testing::Values(NameCase{"/home/jo/mail/letter.txt", "letter", "/home/jo/mail/letter"},
                                         NameCase{"/data/document1.txt", "document1", "/data/document1"},
                                         NameCase{"/data/README", "README", "/data/README"},
                                         NameCase{"/data/archive.tar.gz", "archive", "/data/archive"},
                                         NameCase{"/home/jo/.notes.txt", ".notes.txt", "/home/jo/.notes.txt"},
                                         NameCase{"/home/jo/c:drive.txt", "c:drive", "/home/jo/c:drive"},
                                         NameCase{"/home/jo/Grüße an Zoë.txt", "Grüße an Zoë", "/home/jo/Grüße an Zoë"},
                                         NameCase{"letter.txt", "letter", "letter"},
                                         NameCase{"/letter.txt", "letter", "/letter"}));

// The messages are listed in the order they must appear; an empty list means that no beep may
// sound either.
struct SuffixCase {
    const char* name;
    std::size_t lineLength;
    const char* versionByte;
    const char* armorVersion;
    const char* suffix;
    std::vector<const char*> messages;
};

constexpr const char* kBoth =
    "Command line string is too long to add additional pgp arguments for +version_byte or +armor_version!";
constexpr const char* kArmor = "Command line string is too long to add additional pgp arguments for +armor_version!";

class VersionSuffix : public testing::TestWithParam<SuffixCase> {};

TEST_P(VersionSuffix, AddsWhatDiffersWhileTheLineHasRoom)
{
    const SuffixCase& c = GetParam();
    Settings settings;
    settings.versionByteArg = c.versionByte;
    settings.armorVersionArg = c.armorVersion;
    ScriptedPlatform platform;
    // Queued in table order before the call, since the helper shows its messages while it builds
    // the suffix.
    for (const char* message : c.messages)
        platform.expectMessage(message, "Command Is Too Long!", MB_ICONINFORMATION);
    EXPECT_EQ(BuildVersionSuffix(platform, {}, settings, c.lineLength).view(), c.suffix);
    EXPECT_EQ(platform.beeps(), static_cast<int>(c.messages.size()));
    // The count above could match with the beeps in the wrong places, so each message is also
    // checked for a beep ahead of it.
    for (const AskedMessage& asked : platform.messages())
        EXPECT_TRUE(asked.afterBeep);
}

// Room is measured even for default values that add nothing, hence messages beside an empty
// suffix. The version byte still fits after 112 characters but not after 113, while the armor
// version already fails at 111. In the last row +version_byte=33333333 is 7 characters longer than
// the default; measured as written it would not fit after 111 either, but it counts as the
// default, so only the armor message comes.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionSuffix,
    testing::Values(SuffixCase{"defaults add nothing", 40, "+version_byte=2", "+armor_version=2.6", "", {}},
                    SuffixCase{"version byte alone", 40, "+version_byte=3", "+armor_version=2.6", " +version_byte=3", {}},
                    SuffixCase{"armor version alone", 40, "+version_byte=2", "+armor_version=2.4", " +armor_version=2.4",
                               {}},
                    SuffixCase{"both, version byte first", 40, "+version_byte=3", "+armor_version=2.6ui",
                               " +version_byte=3 +armor_version=2.6ui", {}},
                    SuffixCase{"L 111 shows only the armor message", 111, "+version_byte=2", "+armor_version=2.6", "",
                               {kArmor}},
                    SuffixCase{"L 113 shows both", 113, "+version_byte=2", "+armor_version=2.6", "", {kBoth, kArmor}},
                    SuffixCase{"L 112 keeps the version byte", 112, "+version_byte=3", "+armor_version=2.6ui",
                               " +version_byte=3", {kArmor}},
                    SuffixCase{"unknown values count as the defaults", 40, "+version_byte=3 >x", "a>",
                               "", {}},
                    SuffixCase{"unknown values are measured as the defaults", 111, "+version_byte=33333333",
                               "+armor_version=2.6; x", "", {kArmor}}),
    [](const testing::TestParamInfo<SuffixCase>& info) { return ParameterName(info.param.name); });

} // namespace
} // namespace vortalis::test
