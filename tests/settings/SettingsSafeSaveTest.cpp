// Saves of VORTALIS.INI that fail for real: a folder the user may not write,
// a full disk, a write that breaks off part way. Each must leave the old file
// byte for byte, no temporary file behind, and name the path in its report.
//
// Faults that need another user or a private mount happen in a child
// process, which reports what it saw through a pipe.

#include "settings/SettingsDefaults.h"
#include "settings/SettingsFile.h"
#include "tests/settings/SettingsTestFiles.h"
#include "tests/support/ScriptedPlatform.h"
#include "files/DosFile.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <utility>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vortalis {
namespace {

using test::ReadFile;
using test::ScriptedPlatform;
using test::WriteFile;

// Serves as user and group id alike when a child that runs as root gives up its rights. The
// mechanism and skip texts below spell the number out by hand, so they must change with it.
constexpr uid_t kNobody = 65534;
// The CONFIG.TXT edit after a save, in the defaults' PGP directory $HOME/.pgp:
// a file already in line is not rewritten, so only the settings file's own
// fault is reported.
const std::string kConfigInLine = "verbose=1      # level of detail\r\n";
// Text that a save would rewrite, so finding it unchanged shows that the save stopped before it
// came to CONFIG.TXT.
const std::string kConfigToEdit = "Verbose = 2 # Level Of Detail\r\n";

// All that a child process can tell its parent. A new field needs a line in serialise and a key in
// deserialise, or the child's value is silently lost on the way.
struct SaveOutcome {
    std::string skipped;  // why the fault could not be made
    // How the fault was made. It takes no part in any comparison and only explains the log and the
    // failures.
    std::string mechanism;
    std::vector<std::string> messages;  // caption, text and whether a beep came first
    // Names in the program folder after the save, in sorted order.
    std::vector<std::string> files;
    // False until proved, so a child that dies before reporting fails the test instead of passing
    // it.
    bool oldFileWhole = false;
};

// A beeped disk error becomes "System Error! | Disk Write Error at: <path> | after a beep".
// expectOldFileKept puts the same form together by hand, so the two must change together.
std::string describe(const test::AskedMessage& message)
{
    return message.caption + " | " + message.text + (message.afterBeep ? " | after a beep" : " | no beep");
}

// One line for each value: key, tab, value. Nothing is escaped, so a line feed inside a value
// would cut it short there; a tab does no harm, as the reader splits at the first one only.
std::string serialise(const SaveOutcome& outcome)
{
    std::ostringstream out;
    out << "skipped\t" << outcome.skipped << "\nmechanism\t" << outcome.mechanism << "\nwhole\t"
        << outcome.oldFileWhole << "\n";
    for (const std::string& message : outcome.messages)
        out << "message\t" << message << "\n";
    for (const std::string& file : outcome.files)
        out << "file\t" << file << "\n";
    return out.str();
}

// The reverse of serialise. Unknown keys are passed over, and an empty report gives the default
// outcome: nothing skipped, no messages, old file not whole.
SaveOutcome deserialise(const std::string& text)
{
    SaveOutcome outcome;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // In "file\tVORTALIS.INI" the tab is at 4, so the key is the first four characters and the
        // value starts at 5. Without a tab the whole line is the key and the value is empty.
        const std::size_t tab = line.find('\t');
        const std::string key = line.substr(0, tab);
        const std::string value = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        if (key == "skipped")
            outcome.skipped = value;
        else if (key == "mechanism")
            outcome.mechanism = value;
        else if (key == "whole")
            outcome.oldFileWhole = value == "1";
        else if (key == "message")
            outcome.messages.push_back(value);
        else if (key == "file")
            outcome.files.push_back(value);
    }
    return outcome;
}

// Runs work in a fork, because a changed user or mount namespace could not be taken back for the
// tests that follow. The child works on a copy of the fixture: what it changes in memory, and any
// gtest failure it records, stays there. Only the returned outcome and changes on disk reach the
// parent.
SaveOutcome inChildProcess(const std::function<SaveOutcome()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The child leaves through _exit, so it neither runs on into the remaining tests nor
        // flushes output buffered before the fork a second time.
        const std::string report = serialise(work());
        std::size_t sent = 0;
        // A pipe may take only part of the text at once, so the loop goes on from what was sent.
        // On an error the parent gets a shortened report.
        while (sent < report.size()) {
            const ssize_t n = ::write(channel[1], report.data() + sent, report.size() - sent);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    // The read returns 0 only when no write end is open any more, which is why the parent has
    // closed its own before this. Reading to the end before waitpid also keeps a child with a long
    // report from blocking on a full pipe.
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
    return deserialise(report);
}

// For files under /proc that exist already, hence no O_CREAT. The text goes out in a single write,
// since the kernel takes an id map only once; a short write counts as failure.
bool writeText(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A mount namespace of this process alone; as an ordinary user inside a user
// namespace of its own, where the user counts as root.
std::string enterPrivateMountNamespace()
{
    // Root gets the mount namespace alone. An ordinary user is refused here and needs the user
    // namespace as well.
    if (::unshare(CLONE_NEWNS) != 0) {
        // Asked before the user namespace is entered: inside it, until the map is written, the
        // process sees only the overflow id. For user 1000 the map becomes "0 1000 1", which makes
        // that one user root inside.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
        // Without this the kernel refuses an unprivileged process the gid_map write. Its result is
        // not looked at, as the gid_map write shows whether it worked.
        writeText("/proc/self/setgroups", "deny");
        if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user into its namespace";
    }
    // A new namespace may still share mount events with the one it was copied from. Private
    // propagation keeps the mounts made by the tests from showing up outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making mounts private: ") + std::strerror(errno);
    // Empty means success; anything else is the reason, which callers quote in their outcome.
    return {};
}

// Tries it out instead of reading mode bits, which say nothing of root's rights or of a read-only
// mount. O_EXCL makes a file already named probe count as a refusal, and the probe is removed so
// that it never appears among the listed files.
bool canCreateIn(const std::string& directory)
{
    const std::string probe = directory + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Each test starts with an empty Program folder, a separate current directory and a home whose
// CONFIG.TXT needs no edit. oldBytes is what a save with the old user id writes; the tests
// themselves save with the new one.
class SettingsSafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Another user must be able to reach the folder it may not write.
        ::chmod(m_tree.path().c_str(), 0755);
        m_programDir = m_tree.makeDir("Program");
        ::chmod(m_programDir.c_str(), 0755);
        m_work = m_tree.makeDir("work");
        m_cwd = std::make_unique<test::CurrentDirectoryScope>(m_work);
        const std::string home = m_tree.makeDir("home");
        m_configPath = m_tree.makeDir("home/.pgp") + "/CONFIG.TXT";
        WriteFile(m_configPath, kConfigInLine);
        // Must come before SetDefaults, which derives the PGP directory from HOME.
        platform.environment["HOME"] = home;
        settings.helperDir = "/opt/vortalis/helpers";
        SetDefaults(settings, selection, platform);
        selection.ownUserId = "Old Me <old@example.org>";
        // Has to stand between the two ids, as savedBytes saves the selection as it is at the
        // call. Called later from a test, it gives the bytes for the new id.
        oldBytes = savedBytes();
        selection.ownUserId = "New Me <new@example.org>";
    }

    std::string iniPath() const { return m_programDir + "/VORTALIS.INI"; }

    // What a good save writes, made in a folder of its own.
    std::string savedBytes()
    {
        test::TempDir scratch;
        SaveSettingsFile(scratch.path(), settings, selection, platform, fileError);
        return ReadFile(scratch.path() + "/VORTALIS.INI");
    }

    // Saves with a platform that expects one report, and looks at the result.
    SaveOutcome saveAndLook(const std::string& expectedMessage)
    {
        SaveOutcome outcome;
        // A platform of its own, so that messages() holds the reports of this one save and nothing
        // from earlier rounds.
        ScriptedPlatform reports;
        reports.expectMessage(expectedMessage, "System Error!", MB_ICONEXCLAMATION);
        FileErrorCode error;
        SaveSettingsFile(m_programDir, settings, selection, reports, error);
        for (const test::AskedMessage& message : reports.messages())
            outcome.messages.push_back(describe(message));
        // An error still pending becomes an extra message, which breaks the comparison with the
        // single expected one.
        if (error.pending())
            outcome.messages.push_back("a failure left unreported");
        const std::set<std::string> names = test::FileNames(m_programDir);
        outcome.files.assign(names.begin(), names.end());
        outcome.oldFileWhole = ReadFile(iniPath()) == oldBytes;
        return outcome;
    }

    void expectOldFileKept(const SaveOutcome& outcome, const std::string& message)
    {
        if (!outcome.skipped.empty())
            GTEST_SKIP() << outcome.skipped;
        // Printed in passing runs too, since which fault was really made depends on the user and
        // the system.
        std::printf("fault made by: %s\n", outcome.mechanism.c_str());
        EXPECT_TRUE(outcome.oldFileWhole) << outcome.mechanism;
        // The whole list is compared, so a second message fails the test just as a missing one
        // does.
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"System Error! | " + message + " | after a beep"})
            << outcome.mechanism;
    }

    test::TempDir m_tree;
    std::string m_programDir;
    std::string m_work;
    std::string m_configPath;
    // Declared after m_tree and therefore destroyed before it: the process leaves the work folder
    // before the tree goes.
    std::unique_ptr<test::CurrentDirectoryScope> m_cwd;
    ScriptedPlatform platform;
    FileErrorCode fileError;
    Settings settings;
    IdSelection selection;
    std::string oldBytes;
};

// The child goes from the mildest means to the strongest: folder mode 0555, then for root a change
// of user, then a read-only bind mount. A probe file decides whether the next is needed, and the
// test is skipped only if the last one fails too.
TEST_F(SettingsSafeSaveTest, AFolderWithoutWritePermissionKeepsTheOldFile)
{
    // Both files are written while the folder still allows it; the child takes the permission away
    // afterwards.
    WriteFile(iniPath(), oldBytes);
    WriteFile(m_configPath, kConfigToEdit);
    const SaveOutcome outcome = inChildProcess([&] {
        SaveOutcome result;
        ::chmod(m_programDir.c_str(), 0555);
        result.mechanism = "folder mode 0555";
        // Supplementary groups go first, then the group, then the user: once user 0 is given up,
        // so is the right to change groups.
        if (::geteuid() == 0) {
            // Root passes every permission check: become nobody for good.
            if (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0
                && ::setresuid(kNobody, kNobody, kNobody) == 0)
                result.mechanism = "folder mode 0555, saved as user 65534";
        }
        if (canCreateIn(m_programDir)) {
            const std::string failed = enterPrivateMountNamespace();
            // The folder is bound onto itself to become a mount of its own, and only the remount
            // makes it read-only, because a first bind ignores MS_RDONLY.
            if (failed.empty() && ::mount(m_programDir.c_str(), m_programDir.c_str(), nullptr, MS_BIND, nullptr) == 0
                && ::mount(nullptr, m_programDir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
                result.mechanism = "read-only bind mount";
            if (canCreateIn(m_programDir)) {
                result.skipped = "neither permissions nor a read-only mount keep this process from writing ("
                                 + (failed.empty() ? std::string(std::strerror(errno)) : failed) + ")";
                return result;
            }
        }
        // saveAndLook starts a fresh outcome, so the mechanism has to be carried over.
        SaveOutcome seen = saveAndLook("Access to the file " + iniPath() + " was denied!");
        seen.mechanism = result.mechanism;
        return seen;
    });
    expectOldFileKept(outcome, "Access to the file " + iniPath() + " was denied!");
    EXPECT_EQ(outcome.files, std::vector<std::string>{"VORTALIS.INI"});
    EXPECT_EQ(ReadFile(m_configPath), kConfigToEdit) << "a file that cannot be created stops the save";
}

// An ordinary user runs only the first case. Root runs all three, each saved as user 65534 over a
// file of user 0. In the last case that user could write the bytes or replace the file, as file
// and folder are open to all, and the save is still expected to refuse.
TEST_F(SettingsSafeSaveTest, AFileTheUserMayNotWriteIsRefusedAndKeptAsItIs)
{
    struct Case {
        const char* what;
        mode_t mode;
        bool needsAnotherUser;  // only a file of another user shows the fault with this mode
    };
    const Case cases[] = {
        {"a read-only file", 0444, false},
        {"another user's read-only file", 0444, true},
        {"another user's file that all may write", 0666, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsAnotherUser && ::geteuid() != 0) {
            std::printf("%s: needs root to make a file of another user\n", c.what);
            continue;
        }
        // The folder is open to all: only the file itself may stop the save.
        ::chmod(m_programDir.c_str(), 0777);
        ::unlink(iniPath().c_str());
        // Made anew in each round, so that owner, mode and contents come from this case and not
        // from the one before.
        WriteFile(iniPath(), oldBytes);
        ::chmod(iniPath().c_str(), c.mode);
        struct stat before {};
        ASSERT_EQ(::stat(iniPath().c_str(), &before), 0);
        const std::string message = "Access to the file " + iniPath() + " was denied!";
        const SaveOutcome outcome = inChildProcess([&] {
            SaveOutcome result;
            char mode[8];
            // Four octal digits and the closing zero fit the eight bytes: 0444 gives "file mode
            // 0444".
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(c.mode));
            result.mechanism = std::string("file mode ") + mode;
            if (::geteuid() == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
                    || ::setresuid(kNobody, kNobody, kNobody) != 0) {
                    // Root is not held back by the file's mode, so without the change of user
                    // there is no fault to test.
                    result.skipped = "cannot become user 65534";
                    return result;
                }
                result.mechanism += ", owned by user 0, saved as user 65534";
            }
            SaveOutcome seen = saveAndLook(message);
            seen.mechanism = result.mechanism;
            return seen;
        });
        expectOldFileKept(outcome, message);
        EXPECT_EQ(outcome.files, std::vector<std::string>{"VORTALIS.INI"});
        struct stat after {};
        ASSERT_EQ(::stat(iniPath().c_str(), &after), 0);
        // A save that writes a new file and renames it over the old one would leave it with the
        // saving user as owner and with another inode. Comparing the bytes alone would not show
        // that.
        EXPECT_EQ(after.st_uid, before.st_uid) << "the owner was lost";
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(after.st_mode & 07777, c.mode);
    }
}

// Each round saves through VORTALIS.INI as a link and expects the new bytes in the file at its
// end, with every link, the file's mode and the contents of both folders otherwise as before.
TEST_F(SettingsSafeSaveTest, ALinkedFileIsSavedWhereItLivesAndTheLinkStays)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link in the program folder, its target
        std::string real;  // the file the links lead to, from the program folder
    };
    const std::string absolute = m_programDir + "/real/settings.ini";
    const Case cases[] = {
        {"a relative link", {{"VORTALIS.INI", "real/settings.ini"}}, "real/settings.ini"},
        {"an absolute link", {{"VORTALIS.INI", absolute}}, "real/settings.ini"},
        {"a link to a link", {{"VORTALIS.INI", "middle.ini"}, {"middle.ini", "real/../real/settings.ini"}},
         "real/settings.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir tree;
        const std::string program = tree.makeDir("Program");
        ::mkdir((program + "/real").c_str(), 0755);
        const std::string real = program + "/" + c.real;
        WriteFile(real, oldBytes);
        ::chmod(real.c_str(), 0640);
        // Collects all that the program folder may hold: real and VORTALIS.INI, and for the link
        // to a link middle.ini too. A temporary file left behind makes the sets differ.
        std::set<std::string> names = {"real"};
        for (const auto& [link, target] : c.links) {
            // The table is built before this round's tree exists, so its absolute target lies in
            // the fixture's folder. It is exchanged here for the same file in this round's tree;
            // relative targets pass unchanged.
            const std::string to = target == absolute ? program + "/real/settings.ini" : target;
            ASSERT_EQ(::symlink(to.c_str(), (program + "/" + link).c_str()), 0);
            names.insert(link);
        }
        FileErrorCode error;
        SaveSettingsFile(program, settings, selection, platform, error);
        EXPECT_FALSE(error.pending());
        EXPECT_TRUE(platform.messages().empty());
        EXPECT_EQ(ReadFile(real), savedBytes()) << "the linked file holds the new settings";
        for (const auto& [link, target] : c.links) {
            struct stat info {};
            // lstat looks at the link itself, where stat would follow it and always report the
            // file behind.
            ASSERT_EQ(::lstat((program + "/" + link).c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << link << " is no longer a link";
        }
        struct stat info {};
        ASSERT_EQ(::stat(real.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(test::FileNames(program), names);
        EXPECT_EQ(test::FileNames(program + "/real"), std::set<std::string>{"settings.ini"});
    }
}

// Takes the place of the write call in SafeSave: refuses every write, even the first, and leaves
// errno as a full disk does.
long noSpaceLeft(int, const void*, unsigned long)
{
    errno = ENOSPC;
    return -1;
}

// The tmpfs is seen only inside the child's namespace, so the old file is written, the save made
// and the result read all in the child. The old file goes in before the filler, while there is
// still room for it.
TEST_F(SettingsSafeSaveTest, AFullDiskKeepsTheOldFile)
{
    const std::string message = "Disk Write Error at: " + iniPath();
    const SaveOutcome outcome = inChildProcess([&] {
        SaveOutcome result;
        const std::string failed = enterPrivateMountNamespace();
        if (failed.empty() && ::mount("tmpfs", m_programDir.c_str(), "tmpfs", 0, "size=32k,mode=0755") == 0) {
            result.mechanism = "a full 32k tmpfs";
            WriteFile(iniPath(), oldBytes);
            const int filler = ::open((m_programDir + "/FILLER").c_str(), O_WRONLY | O_CREAT, 0644);
            const std::string block(4096, 'f');
            // Whole blocks until no more go in, then single bytes for what is left, so that in the
            // end not one further byte fits.
            while (::write(filler, block.data(), block.size()) > 0) {
            }
            while (::write(filler, "f", 1) > 0) {
            }
            ::close(filler);
        } else {
            // No mount to be had: every write fails as it does on a full disk.
            result.mechanism = "writes failing with ENOSPC (" + (failed.empty() ? "tmpfs mount refused" : failed) + ")";
            WriteFile(iniPath(), oldBytes);
            // Set in the child's memory only, so it ends with the child and needs no resetting.
            SafeSave::setWriteFunctionForTesting(noSpaceLeft);
        }
        SaveOutcome seen = saveAndLook(message);
        seen.mechanism = result.mechanism;
        return seen;
    });
    expectOldFileKept(outcome, message);
    std::vector<std::string> files = outcome.files;
    // FILLER exists only where the tmpfs was mounted; otherwise nothing is erased.
    files.erase(std::remove(files.begin(), files.end(), "FILLER"), files.end());
    EXPECT_EQ(files, std::vector<std::string>{"VORTALIS.INI"});
}

// The write function is a plain function with no state of its own, so the bytes it may still pass
// and the errno it then gives are kept here. A test sets both before installing it.
std::size_t g_bytesBeforeFailure = 0;
int g_failure = 0;

// Passes real writes until the allowance is used up. With 29 bytes left and 200 offered it writes
// 29 and returns that as a short write; the next call fails with g_failure. The caller thus meets
// both a partial write and an error.
long failAfterSomeBytes(int fd, const void* data, unsigned long size)
{
    if (g_bytesBeforeFailure == 0) {
        errno = g_failure;
        return -1;
    }
    const std::size_t now = std::min<std::size_t>(size, g_bytesBeforeFailure);
    const ssize_t written = ::write(fd, data, now);
    if (written > 0)
        g_bytesBeforeFailure -= static_cast<std::size_t>(written);
    return written;
}

TEST_F(SettingsSafeSaveTest, AWriteThatBreaksOffPartWayKeepsTheOldFile)
{
    struct Case {
        std::size_t bytes;
        int failure;
    };
    // The old and new user ids are equally long, so this length fits the new text as well. total -
    // 1 then breaks off with only the last byte missing.
    const std::size_t total = oldBytes.size();
    const Case cases[] = {
        {0, EIO}, {1, EIO}, {29, EIO}, {total / 2, ENOSPC}, {total - 1, EIO}, {total - 1, EDQUOT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("failing after " + std::to_string(c.bytes) + " bytes with " + std::strerror(c.failure));
        WriteFile(iniPath(), oldBytes);
        g_bytesBeforeFailure = c.bytes;
        g_failure = c.failure;
        SafeSave::setWriteFunctionForTesting(failAfterSomeBytes);
        SaveOutcome outcome = saveAndLook("Disk Write Error at: " + iniPath());
        // Put back before the checks, so that no later save meets the failing function.
        SafeSave::setWriteFunctionForTesting(nullptr);
        outcome.mechanism = "a write function that fails part way";
        expectOldFileKept(outcome, "Disk Write Error at: " + iniPath());
        EXPECT_EQ(outcome.files, std::vector<std::string>{"VORTALIS.INI"});
    }
}

// With no old file to keep, the folder must be empty after the failure, although 100 bytes had
// already been let through.
TEST_F(SettingsSafeSaveTest, AFailedFirstSaveLeavesNoFileAtAll)
{
    g_bytesBeforeFailure = 100;
    g_failure = EIO;
    SafeSave::setWriteFunctionForTesting(failAfterSomeBytes);
    ScriptedPlatform reports;
    reports.expectMessage("Disk Write Error at: " + iniPath(), "System Error!", MB_ICONEXCLAMATION);
    SaveSettingsFile(m_programDir, settings, selection, reports, fileError);
    // Needed before the second save and before savedBytes, as both write through the same
    // function.
    SafeSave::setWriteFunctionForTesting(nullptr);
    EXPECT_TRUE(test::FileNames(m_programDir).empty());

    // The next save, with the disk well again, writes the file.
    SaveSettingsFile(m_programDir, settings, selection, platform, fileError);
    EXPECT_EQ(ReadFile(iniPath()), savedBytes());
}

} // namespace
} // namespace vortalis
