/*
 * Checks the file layer that reports failures as DOS error numbers: reading lines, translating
 * errno, replacing a file through SafeSave and joining paths. The file objects share a
 * FileErrorCode, in which a failure stays pending and blocks further operations until take()
 * returns and clears it, so the tests call take() between steps that are meant to fail.
 * ReadWholeFile works apart from this, with a bool result and a plain errno value. Fixture tests
 * work in a temporary folder of their own.
 */
#include "files/DosFile.h"
#include "files/ReadWholeFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vortalis {
namespace {

class DosFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_dir.file(name); }
    void write(const std::string& name, const std::string& bytes) const { test::WriteFile(path(name), bytes); }
    std::string read(const std::string& name) const { return test::ReadFile(path(name)); }
    test::TempDir m_dir;
};

TEST_F(DosFileTest, ReadsDosTextLines)
{
    // The text mixes the three line ends CR LF, LF and CR, and byte 1A ends it as in DOS text
    // files, so "ignored" must not appear.
    write("t.txt", "one\r\ntwo\nthree\rfour\r\n\x1aignored");
    FileErrorCode code;
    DosReadFile file(code);
    file.open(path("t.txt"));
    std::string line;
    std::vector<std::string> lines;
    // The limit of 3 cuts "three" to "thr", and the rest of that line is dropped instead of coming
    // back as a line of its own.
    while (file.readLine(line, 3))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "thr", "fou"}));
    // Past the end: an empty line and no error.
    EXPECT_FALSE(file.readLine(line, 92));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(code.pending());
}

// The operation is part of the case because one errno can have several numbers: EIO is 100 for a
// read, 101 for a write and 11 for a program start. Error 0 at a start stays 0.
struct ErrnoCase {
    int error;
    FileOperation operation;
    int dos;
};

class DosErrorTest : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(DosErrorTest, MapsHostErrorsToDosNumbers)
{
    EXPECT_EQ(DosErrorFromErrno(GetParam().error, GetParam().operation), GetParam().dos);
}

// Several host errors share a DOS number, so the translation cannot be reversed: ENOTDIR,
// ENAMETOOLONG and ELOOP all give 3.
INSTANTIATE_TEST_SUITE_P(
    HostErrors, DosErrorTest,
    ::testing::Values(ErrnoCase{ENOENT, FileOperation::Other, 2}, ErrnoCase{ENOTDIR, FileOperation::Other, 3},
                      ErrnoCase{ENAMETOOLONG, FileOperation::Other, 3}, ErrnoCase{EMFILE, FileOperation::Other, 4},
                      ErrnoCase{ENFILE, FileOperation::Other, 4}, ErrnoCase{EACCES, FileOperation::Other, 5},
                      ErrnoCase{EPERM, FileOperation::Other, 5}, ErrnoCase{EROFS, FileOperation::Write, 5},
                      ErrnoCase{EISDIR, FileOperation::Other, 5}, ErrnoCase{ENOMEM, FileOperation::Other, 8},
                      ErrnoCase{EIO, FileOperation::Read, 100}, ErrnoCase{EIO, FileOperation::Write, 101},
                      ErrnoCase{ENOSPC, FileOperation::Write, 101}, ErrnoCase{EDQUOT, FileOperation::Write, 101},
                      ErrnoCase{EFBIG, FileOperation::Write, 242}, ErrnoCase{ELOOP, FileOperation::Other, 3},
                      ErrnoCase{ETXTBSY, FileOperation::Other, 5}));

// A program start knows only these codes; 11 says the program cannot run.
INSTANTIATE_TEST_SUITE_P(
    ProgramStarts, DosErrorTest,
    ::testing::Values(ErrnoCase{ENOENT, FileOperation::Start, 2}, ErrnoCase{ENOTDIR, FileOperation::Start, 3},
                      ErrnoCase{ELOOP, FileOperation::Start, 3}, ErrnoCase{EACCES, FileOperation::Start, 5},
                      ErrnoCase{ETXTBSY, FileOperation::Start, 5}, ErrnoCase{ENOMEM, FileOperation::Start, 8},
                      ErrnoCase{E2BIG, FileOperation::Start, 8}, ErrnoCase{EAGAIN, FileOperation::Start, 8},
                      ErrnoCase{EMFILE, FileOperation::Start, 8}, ErrnoCase{ENOEXEC, FileOperation::Start, 11},
                      ErrnoCase{EIO, FileOperation::Start, 11}, ErrnoCase{0, FileOperation::Start, 0}));

TEST_F(DosFileTest, AMissingDirectoryOnTheWayIsAPathNotFound)
{
    FileErrorCode code;
    DosReadFile file(code);
    // The host reports ENOENT both for a missing folder on the way and for a missing file, and the
    // table above turns ENOENT into 2. Getting 3 here therefore takes a look at the folder as well
    // as at errno.
    file.open(path("none/x.txt"));
    EXPECT_EQ(code.take(), kDosPathNotFound);
    // The same object is opened again after a failure, which works because take() has cleared the
    // code.
    file.open(path("x.txt"));
    EXPECT_EQ(code.take(), kDosFileNotFound);
    ChangeDirectory(path("none"), code);
    EXPECT_EQ(code.take(), kDosPathNotFound);
}

TEST_F(DosFileTest, OperationsDoNothingWhileAFailureIsPending)
{
    FileErrorCode code;
    code.fail(kDosAccessDenied);
    DosWriteFile file(code);
    file.create(path("new.txt"));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(IsExistingFile(path("new.txt")));
    // The first failure is the one kept; the skipped create neither replaces nor clears it.
    EXPECT_EQ(code.take(), kDosAccessDenied);
}

TEST_F(DosFileTest, SafeSaveReplacesTheFileAndKeepsItsPermissions)
{
    write("keep.ini", "old");
    // Mode 0640 differs from 0600 and 0644, which new files commonly get, so a match shows that
    // the old mode was carried over.
    ASSERT_EQ(chmod(path("keep.ini").c_str(), 0640), 0);
    FileErrorCode code;
    {
        // The inner scope ends the SafeSave before the checks, so they see what remains after its
        // destructor.
        SafeSave save(code);
        save.create(path("keep.ini"));
        save.write("new content");
        save.commit();
    }
    EXPECT_FALSE(code.pending());
    EXPECT_EQ(read("keep.ini"), "new content");
    struct stat info {};
    ASSERT_EQ(stat(path("keep.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

namespace {
// Stands in for a disk that fills up. Of the 25 bytes in the test below, the first call writes 4
// and reports a short write; a call for the other 21 then fails with ENOSPC. The failure also
// resets the static counter, so the next use starts from zero.
long failAfterFourBytes(int fd, const void* data, unsigned long size)
{
    static unsigned long written = 0;
    if (written >= 4) {
        written = 0;
        errno = ENOSPC;
        return -1;
    }
    const unsigned long now = std::min(size, 4 - written);
    written += now;
    return ::write(fd, data, now);
}
} // namespace

TEST_F(DosFileTest, AFailedSafeSaveLeavesTheOldFileWholeAndNoTemporary)
{
    write("keep.ini", "the old content");
    FileErrorCode code;
    // The write function is shared by all SafeSave objects, so it is set back after the scope,
    // once the destructor has run, and before it could affect other tests.
    SafeSave::setWriteFunctionForTesting(failAfterFourBytes);
    {
        SafeSave save(code);
        save.create(path("keep.ini"));
        save.write("a much longer new content");
        save.commit();
    }
    SafeSave::setWriteFunctionForTesting(nullptr);
    EXPECT_EQ(code.take(), kDosWriteError);
    EXPECT_EQ(read("keep.ini"), "the old content");
    // The folder must hold this one name, which shows that the partly written temporary was
    // removed.
    EXPECT_EQ(test::FileNames(m_dir.path()), std::set<std::string>{"keep.ini"});
}

// An empty directory must give the bare name: adding a separator would turn a file in the current
// directory into one in the root.
TEST(JoinPath, AddsNoSecondSeparatorAndTakesAnEmptyDirectoryAsTheCurrentOne)
{
    EXPECT_EQ(JoinPath("/home/u", "VORTALIS.INI"), "/home/u/VORTALIS.INI");
    EXPECT_EQ(JoinPath("/", "VORTALIS.INI"), "/VORTALIS.INI");
    EXPECT_EQ(JoinPath("", "VORTALIS.INI"), "VORTALIS.INI");
}

TEST_F(DosFileTest, WholeFileReadingReportsAFailedReadInsteadOfAShorterText)
{
    write("t.txt", "whole");
    std::string text = "old";
    int error = 0;
    EXPECT_TRUE(ReadWholeFile(path("t.txt"), text, error));
    EXPECT_EQ(text, "whole");
    // The limit counts bytes, and reaching it is a success. The text is replaced, not appended to,
    // so "whole" becomes "who".
    EXPECT_TRUE(ReadWholeFile(path("t.txt"), text, error, 3));
    EXPECT_EQ(text, "who");

    EXPECT_FALSE(ReadWholeFile(path("none.txt"), text, error));
    EXPECT_EQ(error, ENOENT);
    // A directory opens, and its first read fails.
    text = "old";
    EXPECT_FALSE(ReadWholeFile(m_dir.path(), text, error));
    EXPECT_EQ(error, EISDIR);
    // The text was set to "old" beforehand, so an empty result shows that a failed read clears it.
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace vortalis
