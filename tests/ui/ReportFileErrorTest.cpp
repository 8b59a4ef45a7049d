/*
 * Checks how a file error travels from its code to the user. FileErrorMessage turns a number and a
 * path into text, ReportFileError shows that text through a scripted platform, and FileErrorCode
 * holds the failure in between. Reporting uses the failure up, so one failure gives one message
 * however often it is asked about.
 */
#include "tests/support/ScriptedPlatform.h"
#include "ui/MessageStyle.h"
#include "ui/ReportFileError.h"

#include <gtest/gtest.h>

namespace vortalis {
namespace {

struct MessageCase {
    int code;
    const char* expected;
};

class FileErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FileErrorMessageTest, BuildsTheMessageOfItsCode)
{
    EXPECT_EQ(FileErrorMessage(GetParam().code, "/pgp/x.txt").str(), GetParam().expected);
}

// Codes 8, 15 and 242 give a text without the path, and 157 and 162 share one wording. Numbers
// without a wording of their own, such as 7, are shown as a number.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, FileErrorMessageTest,
    ::testing::Values(
        MessageCase{2, "/pgp/x.txt Not Found!"},
        MessageCase{3, "/pgp/x.txt is an invalid path!  Have you set locations for important files with the "
                       "VORTALIS Controller, Set Directories option?"},
        MessageCase{4, "The file /pgp/x.txt is reported not open!"},
        MessageCase{5, "Access to the file /pgp/x.txt was denied!"},
        MessageCase{8, "Out of System Memory!"},
        MessageCase{15, "Invalid Drive Number!"},
        MessageCase{18, "No files found on drive at: /pgp/x.txt"},
        MessageCase{100, "Disk Read Error at: /pgp/x.txt"},
        MessageCase{101, "Disk Write Error at: /pgp/x.txt"},
        MessageCase{152, "Drive NOT Ready at: /pgp/x.txt"},
        MessageCase{156, "Disk Seek Error at: /pgp/x.txt"},
        MessageCase{157, "General Error Reading Disk at: /pgp/x.txt"},
        MessageCase{158, "Disk Sector Not Found at: /pgp/x.txt"},
        MessageCase{162, "General Error Reading Disk at: /pgp/x.txt"},
        MessageCase{241, "Directory Full at: /pgp/x.txt"},
        MessageCase{242, "File Size Overflow!"},
        // The number is cut to four characters.
        MessageCase{12345, "Unknown System Error #1234"},
        MessageCase{7, "Unknown System Error #7"}));

TEST(FileErrorMessage, IsCutTo255Characters)
{
    // The 21 characters before the name and its 300 make 321. The cut falls at the end, so the
    // reason stays readable and only the name loses characters.
    const std::string longName(300, 'n');
    const auto message = FileErrorMessage(101, longName);
    EXPECT_EQ(message.length(), 255u);
    EXPECT_EQ(message.view().substr(0, 20), "Disk Write Error at:");
}

TEST(ReportFileError, ShowsNothingAfterSuccess)
{
    test::ScriptedPlatform platform;
    // A new code holds no failure, so the report returns false and the platform neither beeps nor
    // shows a message.
    FileErrorCode code;
    EXPECT_FALSE(ReportFileError(platform, code, "/x"));
    EXPECT_EQ(platform.beeps(), 0);
}

TEST(ReportFileError, ReportsOneFailureOnceAfterABeep)
{
    test::ScriptedPlatform platform;
    platform.expectMessage("Access to the file /etc/x was denied!", "System Error!", MB_ICONEXCLAMATION);
    FileErrorCode code;
    code.fail(kDosAccessDenied);
    EXPECT_TRUE(ReportFileError(platform, code, "/etc/x"));
    // The first call took the failure out of `code`, so the second finds success and shows nothing
    // more.
    EXPECT_FALSE(ReportFileError(platform, code, "/etc/x"));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].afterBeep);
    EXPECT_TRUE(platform.messages()[0].owner.isNull());
}

TEST(FileErrorCode, TheFirstFailureSticksUntilTaken)
{
    FileErrorCode code;
    code.fail(kDosFileNotFound);
    // The later failure must not replace the first. take() returns the first and resets the code,
    // which is why the second take() gives kDosOk.
    code.fail(kDosAccessDenied);
    EXPECT_EQ(code.take(), kDosFileNotFound);
    EXPECT_EQ(code.take(), kDosOk);
}

} // namespace
} // namespace vortalis
