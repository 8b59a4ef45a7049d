// Saves of VORTALIS.INI (with its CONFIG.TXT edit) and of VORTALIS.BAT killed
// with SIGKILL at random points: each file is always the old or the new one,
// whole, and the next start leaves no temporary file of ours.

#include "app/ShellStartup.h"
#include "files/DosFile.h"
#include "files/StaleSaves.h"
#include "pgp/BatchFile.h"
#include "settings/SettingsFile.h"
#include "tests/support/ScriptedClipboard.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vortalis {
namespace {

// Kills per test. Each one lands at a random moment, so a single round would prove little; many
// together make it likely that different stages of a save are hit.
constexpr int kKills = 100;

class KilledSaves : public ::testing::Test {
protected:
    // The two rounds differ in several fields, so their settings files cannot be mistaken for each
    // other. The verbose values 0 and 2 also differ from the 1 in the starting CONFIG.TXT, which
    // makes the edit of that file visible. Both rounds share one pgpDir, so they compete for the
    // same CONFIG.TXT.
    KilledSaves()
    {
        settings[0].pgpDir = pgpDir;
        settings[1].pgpDir = pgpDir;
        settings[0].verboseLine = "verbose=0";
        settings[1].verboseLine = "verbose=2";
        settings[1].wipeLetter = "w";
        settings[1].windowsDir = "/usr/share/other/windows";
        selection[1].ownUserId = "Own Person <own@example.org>";
        test::WriteFile(pgpDir + "/CONFIG.TXT", "# PGP configuration\r\nverbose = 1   # how much to say\r\narmor = on\r\n");
        platform.environment["PATH"] = "";
        platform.environment["HOME"] = root.path();
    }

    // Runs `save` (given the round, 0 or 1 alternately) over and over in a child
    // and kills it at a random moment within a few saves.
    void killWhileSaving(const std::function<void(int)>& save, std::chrono::microseconds oneSave)
    {
        // The delay runs from zero to three times the measured save. If one save takes 400
        // microseconds, the kill comes between 0 and 1200, that is before, during or between
        // saves.
        std::uniform_int_distribution<long> delay(0, 3 * oneSave.count());
        const auto wait = std::chrono::microseconds(delay(random));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child ends by the signal and never returns into the
            // test, where it would run the fixture's clean-up a second time.
            for (int round = 1;; round ^= 1)
                save(round);
        }
        std::this_thread::sleep_for(wait);
        ::kill(child, SIGKILL);
        // Waiting makes sure that the child is gone before its files are read, and collects it so
        // that no dead process stays behind.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    // How long one save takes here, so the kills fall inside saves.
    static std::chrono::microseconds timeOf(const std::function<void(int)>& save)
    {
        // Averages ten saves that alternate between the rounds. The steady clock is used because a
        // change of the system time cannot distort it.
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < 10; ++round)
            save(round & 1);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 10;
    }

    // The next start: the shell's own set-up in the program directory.
    void startAgain()
    {
        // A new context for each start, so nothing is carried over in it from the previous round.
        ShellContext context(platform, clipboard);
        ASSERT_TRUE(SetupShell(context, {}, programDir));
        // The streamed text is evaluated only when the check fails, so front() is not reached
        // while the list is empty.
        EXPECT_TRUE(platform.messages().empty()) << platform.messages().front().text;
    }

    // Recognises a temporary file by the infix that the saving code puts into its name, wherever
    // in the name it stands.
    int temporariesIn(const std::string& directory) const
    {
        int count = 0;
        for (const std::string& name : test::FileNames(directory))
            count += name.find(kSaveTemporaryInfix) != std::string::npos ? 1 : 0;
        return count;
    }

    // The order of these members matters: they are built from top to bottom, so root exists before
    // the two folders are made in it, and seed before the generator that uses it. Destruction runs
    // the other way.
    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    const std::string programDir = root.makeDir("program");
    const std::string pgpDir = root.makeDir("PGP");
    Settings settings[2];
    IdSelection selection[2];
    test::ScriptedPlatform platform;
    test::ScriptedClipboard clipboard;
    // Kept in a member so that a failing test can print it. It repeats the delays, though not the
    // exact moment at which the system stops the child.
    const unsigned seed = std::random_device{}();
    std::mt19937 random{seed};
};

TEST_F(KilledSaves, TheSettingsFileIsAlwaysOldOrNewAndTheStartCleansUp)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto save = [&](int round) {
        FileErrorCode fileError;
        SaveSettingsFile(programDir, settings[round], selection[round], platform, fileError);
    };
    std::string config[2];
    // Both rounds are saved once undisturbed to record what CONFIG.TXT looks like after each. This
    // also leaves a complete file of each kind in place before the first kill.
    for (int round : {1, 0}) {
        save(round);
        config[round] = test::ReadFile(pgpDir + "/CONFIG.TXT");
    }
    // If the rounds gave equal texts, the checks below could not tell whether the edit was being
    // made at all.
    ASSERT_NE(config[0], config[1]);
    const std::set<std::string> ini = {SettingsFileText(settings[0], selection[0]),
                                       SettingsFileText(settings[1], selection[1])};
    const std::set<std::string> configs = {config[0], config[1]};
    const std::chrono::microseconds oneSave = timeOf(save);

    int interrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        killWhileSaving(save, oneSave);
        // The set holds the two complete texts, so a missing, shortened or mixed file counts 0.
        // CONFIG.TXT is checked separately because a kill between the two replacements may leave
        // one file new and the other old.
        ASSERT_EQ(ini.count(test::ReadFile(programDir + "/VORTALIS.INI")), 1u) << "kill " << kill;
        ASSERT_EQ(configs.count(test::ReadFile(pgpDir + "/CONFIG.TXT")), 1u) << "kill " << kill;
        // Has to be counted before the next start, which removes the leftovers.
        interrupted += temporariesIn(programDir) + temporariesIn(pgpDir);
        startAgain();
        ASSERT_EQ(temporariesIn(programDir) + temporariesIn(pgpDir), 0) << "kill " << kill;
    }
    // The kills did land inside saves.
    EXPECT_GT(interrupted, 0);
}

TEST_F(KilledSaves, TheBatchFileIsAlwaysOldOrNewAndTheStartCleansUp)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The lines differ in length, so a shorter text written over a longer one in place would leave
    // a visible tail.
    const std::string lines[2] = {"PGP -kv", "PGP -es /d/in.txt 0x1A2B3C4D -u 0x89ABCDEF -o /d/out.pgp"};
    auto save = [&](int round) {
        FileErrorCode fileError;
        WriteBatchFile(pgpDir, lines[round], fileError);
    };
    FileErrorCode fileError;
    // The start after each kill needs a prepared program directory, or it might show a message and
    // fail the check in startAgain.
    SaveSettingsFile(programDir, settings[0], selection[0], platform, fileError);
    ASSERT_FALSE(fileError.pending());
    // Puts a whole batch file in place first, so that even a kill before the child's first save
    // leaves one to compare.
    save(0);
    const std::set<std::string> batch = {BatchFileText(lines[0]), BatchFileText(lines[1])};
    const std::chrono::microseconds oneSave = timeOf(save);

    int interrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        killWhileSaving(save, oneSave);
        ASSERT_EQ(batch.count(test::ReadFile(pgpDir + "/VORTALIS.BAT")), 1u) << "kill " << kill;
        interrupted += temporariesIn(pgpDir);
        startAgain();
        ASSERT_EQ(temporariesIn(pgpDir), 0) << "kill " << kill;
    }
    // Without a single leftover in all the rounds, the kills would have missed the saves and the
    // checks above would prove nothing.
    EXPECT_GT(interrupted, 0);
}

} // namespace
} // namespace vortalis
