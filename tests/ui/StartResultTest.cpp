/*
 * Checks at the edges of the code range that a failed program start gives one beep and one fitting
 * message, and that a successful start stays silent.
 */
#include "tests/support/ScriptedPlatform.h"
#include "ui/MessageStyle.h"
#include "ui/StartResult.h"

#include <gtest/gtest.h>

#include <string>

namespace vortalis {
namespace {

struct StartCase {
    unsigned code;
    const char* message;  // null: nothing is reported
};

class ReportFailedStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(ReportFailedStartTest, ReportsEveryCodeBelow32AndNothingFrom32On)
{
    const StartCase c = GetParam();
    test::ScriptedPlatform platform;
    // The message is scripted before the call, since the platform must have its answer ready when
    // the report arrives.
    if (c.message)
        platform.expectMessage(c.message, "Program Execution Error!", MB_OK | MB_ICONEXCLAMATION);
    ReportFailedStart(platform, {}, StartResult(c.code), "PGP -kv", "Out of memory for it");
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_EQ(platform.beeps(), c.message ? 1 : 0);
    EXPECT_EQ(StartResult(c.code).started(), c.message == nullptr);
}

// 31 and 32 lie on either side of the border between failure and success. Code 8 shows the
// caller's own memory text in place of the general one.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ReportFailedStartTest,
    ::testing::Values(StartCase{0, "Unable to run PGP -kv.  Have you set VORTALIS directories?"},
                      StartCase{2, "Unable to run PGP -kv.  Have you set VORTALIS directories?"},
                      StartCase{8, "Out of memory for it"},
                      StartCase{31, "Unable to run PGP -kv.  Have you set VORTALIS directories?"},
                      StartCase{32, nullptr}, StartCase{33, nullptr}));

} // namespace
} // namespace vortalis
