// UpdatePgpConfig on real files: which CONFIG.TXT it edits, what it reports,
// and that a failed or needless rewrite leaves the file as it was.

#include "files/DosFile.h"
#include "files/FileErrorCode.h"
#include "settings/PgpConfig.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

namespace vortalis {
namespace {

using test::ReadFile;
using test::WriteFile;

// Only the second line has a keyword with a comment behind it; the others must survive with their
// capitals and CR LF ends.
const std::string kBefore = "# pgp settings\r\nVerbose = 2 # Level Of Detail\r\nMyName = Jane\r\n";
const std::string kAfter = "# pgp settings\r\nverbose=1      # level of detail\r\nMyName = Jane\r\n";

// m_work is a second directory that can hold a decoy CONFIG.TXT, while update() must go by
// settings.pgpDir. Of the three setting lines, verbose=1 is the one that shows up in kAfter.
class PgpConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pgpDir = m_tree.makeDir("PGP Dir");
        m_work = m_tree.makeDir("work");
        settings.pgpDir = m_pgpDir;
        settings.keepBinaryLine = "keepbinary=on";
        settings.verboseLine = "verbose=1";
        settings.showPassLine = "showpass=on";
    }

    std::string config() const { return m_pgpDir + "/CONFIG.TXT"; }
    void update() { UpdatePgpConfig(settings, platform, fileError); }

    test::TempDir m_tree;
    std::string m_pgpDir;
    std::string m_work;
    test::ScriptedPlatform platform;
    FileErrorCode fileError;
    Settings settings;
};

TEST_F(PgpConfigTest, EditsTheFileInThePgpDirectoryNotTheOneInTheCurrentDirectory)
{
    WriteFile(config(), kBefore, 0640);
    WriteFile(m_work + "/CONFIG.TXT", kBefore);
    // Standing in the decoy's directory means that an edit by bare file name would hit the wrong
    // file, which the checks below would catch.
    test::CurrentDirectoryScope inWork(m_work);
    update();
    EXPECT_EQ(ReadFile(config()), kAfter);
    EXPECT_EQ(ReadFile(m_work + "/CONFIG.TXT"), kBefore) << "another program's file of that name";
    struct stat info {};
    ASSERT_EQ(::stat(config().c_str(), &info), 0);
    // The mask drops the file type and leaves the permission bits, so a rewrite that gave the file
    // other permissions shows up here.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(test::FileNames(m_pgpDir), std::set<std::string>{"CONFIG.TXT"});
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_FALSE(fileError.pending());
}

TEST_F(PgpConfigTest, ANameInAnotherCaseIsEditedUnderItsOwnName)
{
    WriteFile(m_pgpDir + "/config.txt", kBefore);
    // The trailing slash must not spoil the lookup, which has to find config.txt whatever its
    // case.
    settings.pgpDir = m_pgpDir + "/";
    update();
    EXPECT_EQ(ReadFile(m_pgpDir + "/config.txt"), kAfter);
    EXPECT_EQ(test::FileNames(m_pgpDir), std::set<std::string>{"config.txt"});
}

TEST_F(PgpConfigTest, AMissingFileIsReportedNamingThePgpDirectory)
{
    struct Case {
        const char* what;
        std::string pgpDir;
    };
    WriteFile(m_work + "/CONFIG.TXT", kBefore);
    test::CurrentDirectoryScope inWork(m_work);
    // The last entry uses the comma operator to create a folder of the wanted name and then yield
    // its parent's path; a folder does not count as the file.
    const Case cases[] = {
        {"an empty PGP directory", m_pgpDir},
        {"a PGP directory that does not exist", m_tree.path() + "/gone"},
        {"no PGP directory at all", ""},
        {"a folder named CONFIG.TXT", (m_tree.makeDir("odd/CONFIG.TXT"), m_tree.path() + "/odd")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A platform of its own for each case lets the message count below be exactly one.
        test::ScriptedPlatform messages;
        // The directory is quoted as it was set, so an empty one gives the location "" and does
        // not turn into the current directory, where a CONFIG.TXT does exist.
        messages.expectMessage("The PGP file \"CONFIG.TXT\" at the location \"" + c.pgpDir
                                   + "\" set in VORTALIS Preferences option was NOT found!",
                               "Error!", MB_ICONEXCLAMATION);
        settings.pgpDir = c.pgpDir;
        UpdatePgpConfig(settings, messages, fileError);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_TRUE(messages.messages()[0].afterBeep);
        EXPECT_TRUE(messages.messages()[0].owner.isNull());
    }
    EXPECT_EQ(ReadFile(m_work + "/CONFIG.TXT"), kBefore);
}

// Fails in the way of the system's write: it returns -1 and leaves the reason in errno.
long failingWrite(int, const void*, unsigned long)
{
    errno = EIO;
    return -1;
}

TEST_F(PgpConfigTest, AFailedRewriteLeavesTheOldFileWhole)
{
    WriteFile(config(), kBefore);
    platform.expectMessage("Disk Write Error at: " + config(), "System Error!", MB_ICONEXCLAMATION);
    SafeSave::setWriteFunctionForTesting(failingWrite);
    update();
    // The hook is not part of the fixture and outlives this test, so it has to be cleared before
    // another test saves a file.
    SafeSave::setWriteFunctionForTesting(nullptr);
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_EQ(ReadFile(config()), kBefore);
    EXPECT_EQ(test::FileNames(m_pgpDir), std::set<std::string>{"CONFIG.TXT"}) << "no temporary file left";
    // The message has already reported the error, so none may stay pending for later code.
    EXPECT_FALSE(fileError.pending());
}

TEST_F(PgpConfigTest, AFileAlreadyInLineIsNotRewritten)
{
    WriteFile(config(), kAfter, 0444);
    struct stat before {};
    ASSERT_EQ(::stat(config().c_str(), &before), 0);
    update();
    struct stat after {};
    ASSERT_EQ(::stat(config().c_str(), &after), 0);
    // A save that puts a new file in place of the old one would change the inode number, even with
    // equal contents.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(config()), kAfter);
    EXPECT_TRUE(platform.messages().empty()) << "a read-only file with nothing to change is no error";
}

TEST_F(PgpConfigTest, ALinkedFileIsEditedThroughTheLinkWhichStaysALink)
{
    const std::string target = m_tree.makeDir("shared") + "/pgp.cfg";
    WriteFile(target, kBefore, 0600);
    // A relative link target is resolved from the link's own directory, so this leads from PGP Dir
    // to shared/pgp.cfg beside it.
    ASSERT_EQ(::symlink("../shared/pgp.cfg", config().c_str()), 0);
    update();
    EXPECT_TRUE(platform.messages().empty());
    struct stat link {};
    // lstat looks at the link itself; stat would follow it and could not tell a link from a plain
    // file put in its place.
    ASSERT_EQ(::lstat(config().c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(ReadFile(target), kAfter);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

} // namespace
} // namespace vortalis
