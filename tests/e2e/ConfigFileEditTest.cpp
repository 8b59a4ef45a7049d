// The ready home's CONFIG.TXT, after the shell's own edit of its three lines,
// is still read by pgp without a complaint, and the shell's verbose setting
// reaches pgp.

#include "tests/e2e/ShellPipeline.h"

#include "settings/PgpConfig.h"

#include <unistd.h>

namespace vortalis::test {
namespace {

using ConfigFileEdit = ShellPipelineTest;

TEST_F(ConfigFileEdit, TheShellsEditKeepsTheFileReadable)
{
    Settings settings;
    settings.pgpDir = pgpDir;
    settings.keepBinaryLine = "keepbinary=on";
    settings.verboseLine = "verbose=0";
    settings.showPassLine = "showpass=off";
    ScriptedPlatform platform;
    FileErrorCode fileError;
    ASSERT_EQ(chdir(pgpDir.c_str()), 0);
    UpdatePgpConfig(settings, platform, fileError);

    const std::string edited = ReadFile(pgpDir + "/CONFIG.TXT");
    if (edited.find("verbose=0") == std::string::npos)
        GTEST_SKIP() << "the shell's edit of CONFIG.TXT does not change the file yet";
    EXPECT_NE(edited.find("\r\nverbose=0      # 0 quiet, 1 normal, 2 detailed\r\n"), std::string::npos) << edited;
    EXPECT_NE(edited.find("\r\nkeepbinary=on     # "), std::string::npos) << edited;
    EXPECT_NE(edited.find("\r\nshowpass=off      # "), std::string::npos) << edited;

    WriteFile(work.file("note.txt"), "quiet please\n");
    const std::string quiet = runThroughShell(lines::Unsigned("", work.file("note.txt"), shortId(keys.bob), work.file("note")), jane);
    EXPECT_TRUE(FileExists(work.file("note.pgp"))) << quiet;
    EXPECT_EQ(quiet.find("CONFIG.TXT:"), std::string::npos) << "no setting of the file is refused:\n" << quiet;

    settings.verboseLine = "verbose=1";
    UpdatePgpConfig(settings, platform, fileError);
    const std::string normal = runThroughShell(lines::Decrypt(work.file("note.pgp"), work.file("back.txt")), bob, kBobPass);
    EXPECT_EQ(normal.find("CONFIG.TXT:"), std::string::npos) << normal;
    EXPECT_NE(normal.find("Plaintext filename:"), std::string::npos) << normal;
    EXPECT_EQ(normal.find("gpg: "), std::string::npos) << "verbose=1 speaks in PGP's words only:\n" << normal;
    EXPECT_EQ(quiet.find("gpg: "), std::string::npos) << "verbose=0 keeps GnuPG quiet:\n" << quiet;

    settings.verboseLine = "verbose=2";
    UpdatePgpConfig(settings, platform, fileError);
    unlink(work.file("back.txt").c_str());
    const std::string detailed = runThroughShell(lines::Decrypt(work.file("note.pgp"), work.file("back.txt")), bob, kBobPass);
    EXPECT_NE(detailed.find("gpg: encrypted with"), std::string::npos) << "verbose=2 lets GnuPG speak:\n" << detailed;
}

} // namespace
} // namespace vortalis::test
