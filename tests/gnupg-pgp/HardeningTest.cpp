// What an attack on pgp tried, with real gpg: a wrong pass phrase while the
// agent holds the right one, a kill in the middle of a decryption, a name
// that two keys match only by the project's own rule, escaped User IDs, and
// read-only commands that must not create files.

#include "tests/gnupg-pgp/PgpFixture.h"

#include <chrono>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vortalis::test {
namespace {

using HardeningTest = PgpTest;

std::vector<pid_t> childrenOf(pid_t pid)
{
    const std::string text = ReadFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    std::size_t at = 0;
    while (at < text.size()) {
        char* end = nullptr;
        const long value = std::strtol(text.c_str() + at, &end, 10);
        if (end == text.c_str() + at)
            break;
        children.push_back(static_cast<pid_t>(value));
        at = static_cast<std::size_t>(end - text.c_str());
    }
    return children;
}

// How far gpg has written its standard output (the output file).
long long writtenSoFar(pid_t gpg)
{
    const std::string info = ReadFile("/proc/" + std::to_string(gpg) + "/fdinfo/1");
    const std::size_t at = info.find("pos:");
    return at == std::string::npos ? 0 : std::strtoll(info.c_str() + at + 4, nullptr, 10);
}

bool alive(pid_t pid)
{
    return kill(pid, 0) == 0 && ReadFile("/proc/" + std::to_string(pid) + "/stat").find(") Z") == std::string::npos;
}

TEST_F(HardeningTest, AGivenPassPhraseIsCheckedWhateverTheAgentHolds)
{
    WriteFile(work.file("letter.txt"), "for Bob only\n");
    ASSERT_EQ(pgp({"-e", "letter.txt", "Bob", "-o", "a"}).exitCode, 0);
    // The right pass phrase once: gpg-agent now holds it.
    ASSERT_EQ(pgp({"a.pgp", "-o", "w1"}, kBobPass, &bob).exitCode, 0);
    const std::set<std::string> before = FileNames(work.path());

    ProgramResult run = pgp({"a.pgp", "-o", "w2"}, "wrong", &bob);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Bad pass phrase"), std::string::npos) << run.err;
    EXPECT_EQ(FileNames(work.path()), before) << "nothing was written";

    ASSERT_EQ(pgp({"-sa", "letter.txt", "-u", "Jane", "-o", "s1"}, kJanePass).exitCode, 0);
    run = pgp({"-sa", "letter.txt", "-u", "Jane", "-o", "s2"}, "wrong");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Bad pass phrase"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(work.file("s2.asc")));

    // The right one still works afterwards.
    EXPECT_EQ(pgp({"a.pgp", "-o", "w3"}, kBobPass, &bob).exitCode, 0);
}

TEST_F(HardeningTest, AKilledDecryptionLeavesNoPlaintext)
{
    // Large and incompressible: gpg is still writing when the signal comes.
    std::string big(48 << 20, '\0');
    std::uint64_t state = 88172645463325252ull;
    for (char& c : big) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        c = static_cast<char>(state);
    }
    WriteFile(work.file("big.bin"), big);
    ASSERT_EQ(pgp({"-e", "big.bin", "Bob", "-o", "big"}).exitCode, 0);
    unlink(work.file("big.bin").c_str());
    const std::set<std::string> before = FileNames(work.path());

    for (const int signal : {SIGHUP, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            if (chdir(work.path().c_str()) != 0)
                _exit(126);
            setenv("GNUPGHOME", bob.path().c_str(), 1);
            setenv("PGPPASS", kBobPass.c_str(), 1);
            unsetenv("PGPPATH");
            const std::string program = BinDir() + "/pgp";
            execl(program.c_str(), "pgp", "big.pgp", "-o", "big.out", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Wait for the decrypting gpg, then a moment of its writing.
        pid_t gpg = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && gpg == 0) {
            for (pid_t candidate : childrenOf(child))
                if (ReadFile("/proc/" + std::to_string(candidate) + "/cmdline").find("--decrypt") != std::string::npos)
                    gpg = candidate;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_NE(gpg, 0) << "the decryption started";
        // The signal comes once plaintext has reached the output.
        while (std::chrono::steady_clock::now() < deadline && writtenSoFar(gpg) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        EXPECT_GT(writtenSoFar(gpg), 0) << "killed while writing";
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "pgp ended by the signal";
        // A gpg that outlives pgp writes into nothing anyone can open.
        for (int i = 0; i < 400 && alive(gpg); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_EQ(FileNames(work.path()), before);
    }
}

TEST_F(HardeningTest, EveryKeyTheRuleMatchesIsACandidate)
{
    // One User ID holds the byte 0xfc (shown as \xfc), the other the four
    // characters \xfc: gpg's own search finds only one, the rule both.
    jane.generateKey("Latin1 M\xfcller <l@example.org>", "");
    jane.generateKey("Literal M\\xfcller <m@example.org>", "");
    WriteFile(work.file("msg.txt"), "to which one?\n");
    const ProgramResult run = pgp({"-e", "msg.txt", "M\\xfcller"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("matches more than one key"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Latin1 M\\xfcller"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Literal M\\\\xfcller"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(work.file("msg.pgp")));
}

TEST_F(HardeningTest, EscapedUserIdsAreToldApart)
{
    // A real line feed, and the two characters backslash and n.
    jane.generateKey("Real\nFeed <r@example.org>", "");
    jane.generateKey("Real\\nFeed <b@example.org>", "");
    const ProgramResult run = pgp({"-kv", "Feed"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Real\\x0aFeed <r@example.org>"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Real\\\\nFeed <b@example.org>"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 matching keys found."), std::string::npos);
    // Each pasted as shown finds its own key only.
    EXPECT_NE(pgp({"-kv", "Real\\x0aFeed"}).out.find("1 matching key found."), std::string::npos);
    EXPECT_NE(pgp({"-kv", "Real\\\\nFeed"}).out.find("1 matching key found."), std::string::npos);
}

TEST_F(HardeningTest, ReadingCommandsCreateNothing)
{
    WriteFile(work.file("letter.txt"), "text\n");
    ASSERT_EQ(pgp({"-e", "letter.txt", "Bob", "-o", "sealed"}).exitCode, 0);
    TempDir elsewhere;
    const std::string missing = elsewhere.file("missing");
    const std::vector<std::vector<std::string>> reading = {
        {"-kv", "+pubring=" + missing},
        {"-kvv", "Bob", missing + ".pgp"},
        {"-kvc", "+pubring=" + missing + ".pgp"},
        {"-kc", "Bob", missing + ".pgp"},
        {"-kx", "Bob", "out", missing + ".pgp"},
        {"-e", "letter.txt", "Bob", "+pubring=" + missing},
        {"sealed.pgp", "-o", "plain", "+pubring=" + missing},
    };
    const std::set<std::string> before = FileNames(work.path());
    for (const auto& arguments : reading) {
        SCOPED_TRACE(arguments[0]);
        const ProgramResult run = pgp(arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
        EXPECT_TRUE(FileNames(elsewhere.path()).empty());
        EXPECT_EQ(FileNames(work.path()), before);
    }
    // CONFIG.TXT naming a ring that is not there is no licence to make one.
    WriteFile(work.file("config.txt"), "pubring = " + missing + "\n");
    EXPECT_NE(pgp({"-kv"}).exitCode, 0);
    EXPECT_TRUE(FileNames(elsewhere.path()).empty());
    unlink(work.file("config.txt").c_str());

    // A GnuPG home without a ring yet: a view shows no keys and makes none.
    TempDir emptyHome;
    chmod(emptyHome.path().c_str(), 0700);
    std::vector<std::string> argv = {BinDir() + "/pgp", "-kv"};
    const ProgramResult run = RunProgram(argv, work.path(), {{"GNUPGHOME", emptyHome.path()}, {"PGPPATH", ""}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("0 matching keys found."), std::string::npos);
    EXPECT_TRUE(FileNames(emptyHome.path()).empty());
}

} // namespace
} // namespace vortalis::test
