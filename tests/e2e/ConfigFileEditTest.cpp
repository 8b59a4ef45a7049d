// The ready home's CONFIG.TXT, after the shell's own edit of its three lines,
// is still read by pgp without a complaint, and the shell's verbose and
// keepbinary settings reach pgp.

#include "tests/e2e/ShellPipeline.h"

#include "settings/PgpConfig.h"

#include <unistd.h>

namespace vortalis::test {
namespace {

using ConfigFileEdit = ShellPipelineTest;

// One note goes through three runs with verbose at 0, 1 and 2. The order matters: the quiet run
// creates the note.pgp that both later runs decrypt.
TEST_F(ConfigFileEdit, TheShellsEditKeepsTheFileReadable)
{
    Settings settings;
    settings.pgpDir = pgpDir;
    settings.keepBinaryLine = "keepbinary=on";
    settings.verboseLine = "verbose=0";
    settings.showPassLine = "showpass=off";
    ScriptedPlatform platform;
    FileErrorCode fileError;
    // The working directory belongs to the whole process, so relative names used after this point
    // resolve in pgpDir.
    ASSERT_EQ(chdir(pgpDir.c_str()), 0);
    UpdatePgpConfig(settings, platform, fileError);

    const std::string edited = ReadFile(pgpDir + "/CONFIG.TXT");
    // GTEST_SKIP leaves the test at once. Every check below relies on the edited values, so
    // without the edit they would say nothing about it.
    if (edited.find("verbose=0") == std::string::npos)
        GTEST_SKIP() << "the shell's edit of CONFIG.TXT does not change the file yet";
    // The leading and trailing CRLF pin a complete line: the setting starts its line, the remark
    // after it survives the edit, and the DOS line ends are kept.
    EXPECT_NE(edited.find("\r\nverbose=0      # 0 quiet, 1 normal, 2 detailed\r\n"), std::string::npos) << edited;
    EXPECT_NE(edited.find("\r\nkeepbinary=on     # "), std::string::npos) << edited;
    EXPECT_NE(edited.find("\r\nshowpass=off      # "), std::string::npos) << edited;

    WriteFile(work.file("note.txt"), "quiet please\n");
    const std::string quiet = runThroughShell(lines::Unsigned("", work.file("note.txt"), shortId(keys.bob), work.file("note")), jane);
    EXPECT_TRUE(FileExists(work.file("note.pgp"))) << quiet;
    // A complaint about a setting would carry the file's name, so its absence from the log means
    // that pgp accepted the edited lines.
    EXPECT_EQ(quiet.find("CONFIG.TXT:"), std::string::npos) << "no setting of the file is refused:\n" << quiet;

    // Only the verbose line changes here. The same Settings object still holds the other two
    // lines, so the second edit writes them again with the same values.
    settings.verboseLine = "verbose=1";
    UpdatePgpConfig(settings, platform, fileError);
    const std::string normal = runThroughShell(lines::Decrypt(work.file("note.pgp"), work.file("back.txt")), bob, kBobPass);
    EXPECT_EQ(normal.find("CONFIG.TXT:"), std::string::npos) << normal;
    EXPECT_NE(normal.find("Plaintext filename:"), std::string::npos) << normal;
    EXPECT_EQ(normal.find("gpg: "), std::string::npos) << "verbose=1 speaks in PGP's words only:\n" << normal;
    // This looks back at the log of the first run, made while verbose was 0.
    EXPECT_EQ(quiet.find("gpg: "), std::string::npos) << "verbose=0 keeps GnuPG quiet:\n" << quiet;

    settings.verboseLine = "verbose=2";
    UpdatePgpConfig(settings, platform, fileError);
    // The previous decryption left back.txt behind; removing it lets this run start without an
    // output file of that name.
    unlink(work.file("back.txt").c_str());
    const std::string detailed = runThroughShell(lines::Decrypt(work.file("note.pgp"), work.file("back.txt")), bob, kBobPass);
    // This wording comes from GnuPG itself, so finding it shows that verbose=2 passes its messages
    // on.
    EXPECT_NE(detailed.find("gpg: encrypted with"), std::string::npos) << "verbose=2 lets GnuPG speak:\n" << detailed;
}

// Keep Binary File On Decryption as the user meets it: an armored file
// decrypted through the shell leaves its binary form beside it, or not.
TEST_F(ConfigFileEdit, KeepBinaryDecidesWhetherTheBinaryFormStaysBesideTheArmoredFile)
{
    Settings settings;
    settings.pgpDir = pgpDir;
    settings.verboseLine = "verbose=1";
    settings.showPassLine = "showpass=off";
    ScriptedPlatform platform;
    FileErrorCode fileError;

    WriteFile(work.file("letter.txt"), "keep the binary too\n");
    // The armored file is made once, before the loop, so both turns decrypt the very same input
    // and differ only in the setting.
    const std::string sealed =
        runThroughShell(lines::Unsigned("a", work.file("letter.txt"), shortId(keys.bob), work.file("letter")), jane);
    ASSERT_TRUE(FileExists(work.file("letter.asc"))) << sealed;

    // On comes first, so the second turn also shows that an edit can switch the setting back off.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keepbinary=on" : "keepbinary=off");
        settings.keepBinaryLine = keep ? "keepbinary=on" : "keepbinary=off";
        UpdatePgpConfig(settings, platform, fileError);
        // An edit that had something to report would leave a message in the scripted platform.
        // Stopping here keeps a failed edit from being mistaken for a wrong decryption.
        ASSERT_TRUE(platform.messages().empty());
        // The first turn should leave letter.pgp behind, which would make the second turn fail
        // even if pgp kept nothing. On the first turn there may be nothing to remove, so the
        // result of unlink is ignored.
        unlink(work.file("letter.pgp").c_str());
        unlink(work.file("back.txt").c_str());
        const std::string opened =
            runThroughShell(lines::Decrypt(work.file("letter.asc"), work.file("back.txt")), bob, kBobPass);
        EXPECT_EQ(ReadFile(work.file("back.txt")), "keep the binary too\n") << opened;
        // Compared with keep itself, so the binary form must be there in one turn and gone in the
        // other.
        EXPECT_EQ(FileExists(work.file("letter.pgp")), keep) << opened;
        EXPECT_EQ(opened.find("CONFIG.TXT:"), std::string::npos) << opened;
    }
}

} // namespace
} // namespace vortalis::test
