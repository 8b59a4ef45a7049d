// The shell as separate processes: first and later starts, one instance only.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readFile(const fs::path& path)
{
    return vortalis::test::ReadFile(path.string());
}

// One shell process and its log. The constructor spawns it, the wait methods poll it, and the
// destructor kills what has not been waited for, so a failed ASSERT that leaves a test early
// leaves no shell behind.
class Shell {
public:
    Shell(const fs::path& programDir, const fs::path& runtimeDir, const fs::path& log)
        : m_log(log)
    {
        // VORTALIS_BIN_DIR must be set, as a std::string cannot be built from a null pointer, and
        // absolute, as the child changes its directory before the binary is looked up.
        const std::string binary = std::string(std::getenv("VORTALIS_BIN_DIR")) + "/vortalis";
        // The child gets this list in place of the test's own environment, so the tester's desktop
        // session, HOME and PATH cannot change the result. The C locale also keeps the system's
        // error texts in English, which the lock tests compare.
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "VORTALIS_UNATTENDED=1",
                                        "XDG_RUNTIME_DIR=" + runtimeDir.string(), "HOME=" + programDir.string(),
                                        "PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8"};
        // The sanitizer options have to be passed on by hand, because the list above replaces the
        // inherited environment.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            env.push_back(std::string("ASAN_OPTIONS=") + asan);
        if (const char* lsan = std::getenv("LSAN_OPTIONS"))
            env.push_back(std::string("LSAN_OPTIONS=") + lsan);
        // These pointers go into the strings of env, so env must not grow or change from here
        // until the spawn. The array ends with a null pointer, as posix_spawn requires.
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard error is the log. O_TRUNC matters where a loop uses one log name for several
        // shells: without it a "first frame" line of the round before would satisfy the next wait.
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // File actions run in the order they were added, so the log is opened before the directory
        // changes. Only the child moves; the test stays where it is.
        posix_spawn_file_actions_addchdir_np(&actions, programDir.c_str());
        char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
        // An EXPECT, because the ASSERT macros return from the function and do not compile in a
        // constructor.
        EXPECT_EQ(posix_spawn(&m_pid, binary.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Shell()
    {
        // Both conditions guard the kill: a pid of -1 would signal every process this user may
        // signal, and a reaped pid may already belong to another process.
        if (m_pid > 0 && !m_reaped) {
            // SIGKILL cannot be caught, so the shell gets no chance to tidy up; the crash test
            // depends on that.
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::string log() const { return readFile(m_log); }
    bool waitForLog(const std::string& text, std::chrono::milliseconds limit = 20s) const
    {
        // Reads the whole log again at each look, and gives false when the text has not come
        // within the limit.
        return vortalis::test::WaitFor([&] { return log().find(text) != std::string::npos; }, static_cast<int>(limit.count()));
    }
    // With WNOHANG waitpid returns at once, and 0 means that the child has not ended.
    bool running() { return !m_reaped && waitpid(m_pid, &m_status, WNOHANG) == 0; }
    // The exit code, or -1 when it did not end in time.
    int waitForExit(std::chrono::milliseconds limit = 20s)
    {
        // Polling instead of a blocking waitpid keeps a shell that hangs from hanging the test as
        // well.
        if (!vortalis::test::WaitFor([&] { return waitpid(m_pid, &m_status, WNOHANG) == m_pid; },
                           static_cast<int>(limit.count())))
            return -1;
        m_reaped = true;
        // A shell ended by a signal gives -1 just as a timeout does, so a test that expects 0 also
        // fails on a crash.
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }
    // Only asks the shell to end. The tests expect exit code 0 afterwards, so the shell has to
    // handle SIGTERM and leave normally; dying of the signal would give -1.
    void terminate() { kill(m_pid, SIGTERM); }

private:
    fs::path m_log;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_reaped = false;
};

// Gives each test a temporary root of its own, so locks and settings files do not carry over from
// one test to another.
class ShellProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The runtime folder gets mode 0700. "home" and "other" are two program directories, and
        // shells started in them compete for one lock because they share "run".
        fs::permissions(m_root.makeDir("run"), fs::perms::owner_all);
        m_root.makeDir("home");
        m_root.makeDir("other");
        // The PGP directory when PATH has no pgp: $HOME/.pgp, with its CONFIG.TXT.
        vortalis::test::WriteFile(m_root.makeDir("home/.pgp") + "/CONFIG.TXT", "verbose = 1\r\n");
    }
    vortalis::test::TempDir m_root;
    // Must stay below m_root: members are initialized in the order of their declaration.
    fs::path m_dir = m_root.path();
};

// Has to match the name the shell builds itself: user id 1000 gives vortalis-1000.lock.
std::string lockName()
{
    return "vortalis-" + std::to_string(::getuid()) + ".lock";
}

// The log shows a message as its caption in brackets and then its text. This is only the beginning
// of it, and it must match the shell's wording letter for letter.
const char* kFirstRun = "[The File VORTALIS.INI was NOT found...]: If this is your fist time using VORTALIS";

TEST_F(ShellProcessTest, AFirstStartCreatesTheSettingsFileAndALaterStartAsksNothing)
{
    {
        Shell first(m_dir / "home", m_dir / "run", m_dir / "first.log");
        // The first frame is the sign that the start is complete; the settings file is read only
        // after it.
        ASSERT_TRUE(first.waitForLog("VORTALIS: first frame")) << first.log();
        EXPECT_NE(first.log().find(kFirstRun), std::string::npos);
        const std::string ini = readFile(m_dir / "home" / "VORTALIS.INI");
        EXPECT_EQ(std::count(ini.begin(), ini.end(), '\n'), 15);
        first.terminate();
        // The first shell must be gone before the later one starts, or the later one would find
        // the lock held.
        EXPECT_EQ(first.waitForExit(), 0);
    }
    Shell later(m_dir / "home", m_dir / "run", m_dir / "later.log");
    ASSERT_TRUE(later.waitForLog("VORTALIS: first frame")) << later.log();
    later.terminate();
    // Waiting for the end before searching the log also catches a message shown while shutting
    // down.
    EXPECT_EQ(later.waitForExit(), 0);
    EXPECT_EQ(later.log().find("VORTALIS message"), std::string::npos) << later.log();
}

TEST_F(ShellProcessTest, ASecondInstanceSaysSoAndEndsWhileTheFirstGoesOn)
{
    Shell first(m_dir / "home", m_dir / "run", m_dir / "first.log");
    ASSERT_TRUE(first.waitForLog("VORTALIS: first frame")) << first.log();

    // Another program directory but the same runtime folder, so the refusal comes from the shared
    // lock and not from the settings file. The second shell ends by itself, without a signal, and
    // with 0.
    Shell second(m_dir / "other", m_dir / "run", m_dir / "second.log");
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_NE(second.log().find("[Application Error!]: VORTALIS is already running!"), std::string::npos)
        << second.log();
    EXPECT_EQ(second.log().find("first frame"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_dir / "other" / "VORTALIS.INI"));  // it never set up a window

    EXPECT_TRUE(first.running());
    first.terminate();
    EXPECT_EQ(first.waitForExit(), 0);
}

TEST_F(ShellProcessTest, ALockLeftByACrashedRunIsTakenOver)
{
    {
        Shell crashed(m_dir / "home", m_dir / "run", m_dir / "crashed.log");
        ASSERT_TRUE(crashed.waitForLog("VORTALIS: first frame"));
    }  // killed with SIGKILL: its lock file stays behind
    // Without the leftover file the next start would prove nothing about taking one over.
    ASSERT_TRUE(fs::exists(m_dir / "run" / lockName()));
    Shell next(m_dir / "home", m_dir / "run", m_dir / "next.log");
    ASSERT_TRUE(next.waitForLog("VORTALIS: first frame")) << next.log();
    next.terminate();
    EXPECT_EQ(next.waitForExit(), 0);
}

// Whatever a lock file left behind holds, no running shell holds it: the
// next start takes it over.
TEST_F(ShellProcessTest, ALockFileThatNoRunningShellHoldsIsTakenOver)
{
    struct Case {
        const char* what;
        std::string content;
    };
    // The texts would mislead a start that judged by content: 999999999 lies above Linux's highest
    // pid limit of 4194304, so no process has it, while getpid() names one that is alive.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"garbage", "\x01\xff not a lock \n\n\n"},
        {"a process that is gone", "999999999\nthis-host\nvortalis\n"},
        {"another host", std::to_string(::getpid()) + "\nanother-host.example.org\nvortalis\n"},
        {"this very test process", std::to_string(::getpid()) + "\n\nvortalis\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vortalis::test::WriteFile((m_dir / "run" / lockName()).string(), c.content, 0600);
        Shell shell(m_dir / "home", m_dir / "run", m_dir / "shell.log");
        ASSERT_TRUE(shell.waitForLog("VORTALIS: first frame")) << shell.log();
        EXPECT_EQ(shell.log().find("already running"), std::string::npos) << shell.log();
        shell.terminate();
        EXPECT_EQ(shell.waitForExit(), 0);
    }
}

// A lock that cannot be made says why and where, never "already running".
TEST_F(ShellProcessTest, ALockThatCannotBeMadeIsASystemErrorNamingThePath)
{
    vortalis::test::WriteFile((m_dir / "plain-file").string(), "not a folder");
    fs::create_directories(m_dir / "mine");
    // The link points to nothing. An open that followed it would create "elsewhere", which the
    // last check of this test would find.
    fs::create_symlink(m_dir / "elsewhere", m_dir / "mine" / lockName());
    struct Case {
        const char* what;
        fs::path runtime;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"the runtime folder is a regular file", m_dir / "plain-file", "Not a directory"},
        {"the lock file is a link", m_dir / "mine", "Too many levels of symbolic links"},
    };
    if (::geteuid() != 0) {  // root writes anywhere
        fs::create_directories(m_dir / "read-only");
        // Read and execute without write: the folder can be entered, but no file can be made in
        // it.
        fs::permissions(m_dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"the runtime folder cannot be written", m_dir / "read-only", "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shell shell(m_dir / "home", c.runtime, m_dir / "shell.log");
        EXPECT_EQ(shell.waitForExit(), 0);
        const std::string expected = "[System Error!]: VORTALIS cannot make its lock file " +
                                     (c.runtime / lockName()).string() + ": " + c.reason + ".";
        EXPECT_NE(shell.log().find(expected), std::string::npos) << shell.log();
        EXPECT_EQ(shell.log().find("already running"), std::string::npos) << shell.log();
        EXPECT_EQ(shell.log().find("first frame"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(m_dir / "elsewhere"));
}

// In a runtime folder that users share, another user's lock is another
// file, and one under our name that another user owns is left as it is.
TEST_F(ShellProcessTest, AnotherUsersLockIsNeverTouched)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making another user's file needs root";
    // No account is needed for this id, since chown takes any number; for root it is 4242.
    const uid_t other = ::getuid() + 4242;
    const fs::path shared = m_dir / "shared";
    fs::create_directories(shared);
    // Everyone may write and the sticky bit is set, mode 1777 as on /tmp.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path theirs = shared / ("vortalis-" + std::to_string(other) + ".lock");
    vortalis::test::WriteFile(theirs.string(), "12\nhost\nvortalis\n", 0600);
    ASSERT_EQ(::chown(theirs.c_str(), other, other), 0);
    {
        Shell shell(m_dir / "home", shared, m_dir / "shell.log");
        ASSERT_TRUE(shell.waitForLog("VORTALIS: first frame")) << shell.log();
        shell.terminate();
        EXPECT_EQ(shell.waitForExit(), 0);
    }
    EXPECT_EQ(readFile(theirs), "12\nhost\nvortalis\n");

    const fs::path ours = shared / lockName();
    // This replaces whatever the shell before left under our name. The wide mode means that the
    // owner, not the permissions, has to be the reason for the refusal.
    vortalis::test::WriteFile(ours.string(), "planted", 0666);
    ASSERT_EQ(::chown(ours.c_str(), other, other), 0);
    Shell shell(m_dir / "home", shared, m_dir / "shell.log");
    EXPECT_EQ(shell.waitForExit(), 0);
    EXPECT_NE(shell.log().find("[System Error!]: VORTALIS cannot make its lock file " + ours.string() +
                               ": it belongs to another user."),
              std::string::npos)
        << shell.log();
    EXPECT_EQ(readFile(ours), "planted");
}

} // namespace
