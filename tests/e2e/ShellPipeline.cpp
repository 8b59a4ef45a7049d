/*
 * Builds command lines in fixed shapes and runs them either through PgpRunner, which writes and
 * starts VORTALIS.BAT, or directly as a pgp process for its exit code. The builders open with a
 * switch or a bare program name and append pieces, placing blanks by hand, so doubled blanks are
 * part of the expected text. SetUp must have prepared the PGP folder before either way of running.
 * The passphrase travels in PGPPASS: runThroughShell sets it in this process for a short time,
 * while exitCodeOf hands it to the child alone.
 */
#include "tests/e2e/ShellPipeline.h"

#include "pgp/CommandWords.h"
#include "pgp/Composition.h"
#include "pgp/ProgramStart.h"
#include "tests/pgp/PipelineFixture.h"

#include <cstdlib>
#include <unistd.h>

namespace vortalis::test {

namespace lines {

namespace {

// Most callers append their first piece directly, so they rely on CommandStart ending the switch
// with a blank.
CommandBuffer start(const std::string& pgpSwitch)
{
    CommandBuffer buffer;
    buffer = CommandStart(pgpSwitch);
    return buffer;
}

// The owner's place is after the ring, so an empty ring drops the owner too, even when one is
// given. With a ring, the blank before the owner is written whether or not an owner follows.
void appendRingAndOwner(CommandBuffer& buffer, const std::string& ring, const std::string& ownUserId)
{
    if (ring.empty())
        return;
    buffer.append(kBlank);
    buffer.append(FilePiece(ring).text);
    buffer.append(kBlank);
    buffer.append(UserIdPiece(ownUserId, Quoting::WhereNeeded).text);
}

// The Cipher Manager joins its preference letters straight to the switch.
CommandBuffer cipherStart(const std::string& pgpSwitch, const std::string& cluster, const std::string& input)
{
    // The switch "-es" with the cluster "a" becomes the single word "-esa". The line ends in a
    // blank so that a key can follow directly.
    CommandBuffer buffer;
    buffer = CommandStandingAlone(pgpSwitch + cluster);
    buffer.append(kBlank);
    buffer.append(FilePiece(input).text);
    buffer.append(kBlank);
    return buffer;
}

// A version word is written when it differs from the default: "+version_byte=3" is added after a
// blank, "+version_byte=2" is left out. The two literals must stay equal to the defaults of
// Version in the header, or default lines would gain words.
void appendOutputAndVersion(CommandBuffer& buffer, const std::string& output, const Version& version)
{
    buffer.append(" -o ");
    buffer.append(FilePiece(output).text);
    if (version.versionByte != "+version_byte=2")
        buffer.append(" " + version.versionByte);
    if (version.armorVersion != "+armor_version=2.6")
        buffer.append(" " + version.armorVersion);
}

} // namespace

CommandBuffer KeyAdd(const std::string& keyFile, const std::string& ring, const std::string& ownUserId)
{
    CommandBuffer buffer = start("-ka");
    buffer.append(FilePiece(keyFile).text);
    appendRingAndOwner(buffer, ring, ownUserId);
    return buffer;
}

CommandBuffer KeyExtract(const std::string& keyId, const std::string& userId, const std::string& keyFile,
                         const std::string& ring, const std::string& ownUserId)
{
    CommandBuffer buffer = start("-kx");
    // The key comes before the file here, whereas KeyAdd has the file first.
    buffer.append(KeyPiece(keyId, userId).text);
    buffer.append(kBlank);
    buffer.append(FilePiece(keyFile).text);
    appendRingAndOwner(buffer, ring, ownUserId);
    return buffer;
}

CommandBuffer KeyView(const std::string& pgpSwitch, const std::string& keyId, const std::string& userId,
                      const std::string& ring)
{
    CommandBuffer buffer = start(pgpSwitch);
    buffer.append(KeyPiece(keyId, userId).text);
    if (!ring.empty()) {
        buffer.append(kBlank);
        buffer.append(FilePiece(ring).text);
    }
    return buffer;
}

CommandBuffer KeyEditLike(const std::string& pgpSwitch, const std::string& keyId, const std::string& ring)
{
    CommandBuffer buffer = start(pgpSwitch);
    buffer.append(KeyIdPiece(keyId).text);
    if (!ring.empty()) {
        // Two blanks stand before the ring here and in KeySign, but one in KeyView. Lines are
        // compared character by character, so evening them out would break the match.
        buffer.append("  ");
        buffer.append(FilePiece(ring).text);
    }
    return buffer;
}

CommandBuffer KeySign(const std::string& keyId, const std::string& ownKeyId, const std::string& ring)
{
    CommandBuffer buffer = start("-ks");
    // The key to be signed comes first and the signing key second; swapping them would sign the
    // wrong key.
    buffer.append(KeyIdPiece(keyId).text);
    buffer.append(kBlank);
    buffer.append(SigningKeyPiece(ownKeyId, "").text);
    if (!ring.empty()) {
        buffer.append("  ");
        buffer.append(FilePiece(ring).text);
    }
    return buffer;
}

CommandBuffer KeyRevoke(const std::string& keyId)
{
    CommandBuffer buffer = start("-kd");
    // This blank is added to the start, where KeyEditLike and KeySign append the key at once.
    buffer.append(kBlank);
    buffer.append(KeyIdPiece(keyId).text);
    return buffer;
}

CommandBuffer Signed(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                     const std::string& ownKeyId, const std::string& output, const Version& version)
{
    CommandBuffer buffer = cipherStart("-es", cluster, input);
    // The recipient stands before the signer, as the two Key IDs are told apart by position.
    buffer.append(KeyIdPiece(targetKeyId).text);
    buffer.append(kBlank);
    buffer.append(SigningKeyPiece(ownKeyId, "").text);
    appendOutputAndVersion(buffer, output, version);
    return buffer;
}

CommandBuffer Unsigned(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                       const std::string& output, const Version& version)
{
    CommandBuffer buffer = cipherStart("-e", cluster, input);
    buffer.append(KeyIdPiece(targetKeyId).text);
    appendOutputAndVersion(buffer, output, version);
    return buffer;
}

CommandBuffer Conventional(const std::string& cluster, const std::string& input, const std::string& output,
                           const Version& version)
{
    CommandBuffer buffer = cipherStart("-c", cluster, input);
    // The start ends in a blank and " -o " begins with one, so two blanks separate the input from
    // the output switch.
    appendOutputAndVersion(buffer, output, version);
    return buffer;
}

CommandBuffer SignOnly(const std::string& cluster, const std::string& input, const std::string& ownKeyId,
                       const std::string& output, const Version& version)
{
    CommandBuffer buffer = cipherStart("-s", cluster, input);
    // With the blank from cipherStart this makes two between the input and the signing key.
    buffer.append(kBlank);
    buffer.append(SigningKeyPiece(ownKeyId, "").text);
    appendOutputAndVersion(buffer, output, version);
    return buffer;
}

CommandBuffer Decrypt(const std::string& input, const std::string& output)
{
    CommandBuffer buffer;
    // Decryption has no switch: the program name is followed by the input file, so neither start
    // helper fits.
    buffer = "PGP ";
    buffer.append(FilePiece(input).text);
    buffer.append(" -o ");
    buffer.append(FilePiece(output).text);
    return buffer;
}

} // namespace lines

namespace {

// An empty passphrase removes PGPPASS instead of setting it to nothing, so a value left in the
// process is not passed on.
void setPassphrase(const GpgTestHome& home, const std::string& passphrase)
{
    setenv("GNUPGHOME", home.path().c_str(), 1);
    if (passphrase.empty())
        unsetenv("PGPPASS");
    else
        setenv("PGPPASS", passphrase.c_str(), 1);
}

} // namespace

void ShellPipelineTest::SetUp()
{
    PgpTest::SetUp();
    pgpDir = work.file("PGP");
    programDir = work.file("program");
    // The results of mkdir are not looked at; a missing PGP folder shows in the symlink below,
    // which then fails the set-up.
    mkdir(pgpDir.c_str(), 0700);
    mkdir(programDir.c_str(), 0700);
    // The ready home's PGP folder: the program and its default CONFIG.TXT.
    ASSERT_EQ(symlink((BinDir() + "/pgp").c_str(), (pgpDir + "/pgp").c_str()), 0);
    WriteFile(pgpDir + "/CONFIG.TXT", ReadFile(SourceDir() + "/resources/home/PGP/CONFIG.TXT"));
    ASSERT_TRUE(FileExists(pgpDir + "/CONFIG.TXT"));
}

// Runs leave GNUPGHOME set, and the environment belongs to the whole process, so a later test
// would inherit this test's home.
void ShellPipelineTest::TearDown()
{
    unsetenv("PGPPASS");
    unsetenv("GNUPGHOME");
}

std::string ShellPipelineTest::runThroughShell(const CommandBuffer& line, const GpgTestHome& home,
                                               const std::string& passphrase, const std::string& afterText)
{
    // The after-text goes onto a copy, so the caller can use the same line again, for example in
    // exitCodeOf.
    CommandBuffer confirmed = line;
    confirmed.append(afterText);
    Settings settings;
    settings.pgpDir = pgpDir;
    settings.programDir = programDir;
    settings.displayModeLine = kDisplayModeFullScreen;
    IdSelection ids;
    FileErrorCode fileError;
    ScriptedPlatform platform;
    ProgramStartEnvironment environment = ProgramStartEnvironment::fromProcess();
    environment.terminal = "none";
    // The platform is scripted but its program start is real, so the batch truly runs.
    platform.setWinExec([&](std::string_view command, int) { return StartProgram(command, environment); });
    PgpRunner runner(settings, ids, platform, fileError);

    const std::string log = pgpDir + "/" + kBatchLogName;
    // Several runs in one test share this log path, and an old log could end the wait below at
    // once.
    unlink(log.c_str());
    setPassphrase(home, passphrase);
    runner.Run({}, confirmed.view());
    // The variable is removed as soon as Run returns; the started batch keeps its own copy while
    // it is awaited.
    unsetenv("PGPPASS");
    // A timeout is recorded without returning, so the batch text is still checked and the partial
    // log still reaches the caller.
    if (!WaitForBatchEnd(log, 60000))
        ADD_FAILURE() << "the batch did not finish: " << confirmed.view();
    EXPECT_EQ(ReadFile(pgpDir + "/VORTALIS.BAT"),
              "@echo off\r\necho * * *\r\n" + confirmed.str() + "\r\necho * * *\r\npause\r\n");
    return ReadFile(log);
}

int ShellPipelineTest::exitCodeOf(const CommandBuffer& line, const GpgTestHome& home, const std::string& passphrase)
{
    std::vector<std::string> argv = {BinDir() + "/pgp"};
    // Word 0 is the program name and is replaced by the full path of pgp. Copying stops at the
    // first word that is not text: "PGP -kv ring > list" passes "-kv" and "ring".
    const std::vector<CommandWord> words = SplitCommandWords(line.view(), Operators::Redirections);
    for (std::size_t i = 1; i < words.size() && words[i].kind == WordKind::Text; ++i)
        argv.push_back(words[i].text);
    Environment environment = home.environment();
    // PGPPASS is added even when empty, unlike in setPassphrase, and this process's environment
    // stays unchanged.
    environment.emplace_back("PGPPASS", passphrase);
    return RunProgram(argv, pgpDir, environment).exitCode;
}

} // namespace vortalis::test
