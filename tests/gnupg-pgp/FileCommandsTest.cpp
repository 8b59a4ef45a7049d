// pgp's file commands against real gpg in throw-away homes.

#include "tests/gnupg-pgp/PgpFixture.h"

#include <dirent.h>

namespace vortalis::test {
namespace {

// Holds a control byte and 0xff, so a round trip that treats the data as text in some encoding
// shows up. The space after \xff is needed: the b of "binary" is a hex digit and would be read
// into the escape.
const std::string kPlain = "Dear Bob,\nthe meeting is at noon.\n\x01\xff binary too\n";

// The sorted names in a directory. Names with a leading dot are left out, except those starting
// with .pgp-output-, so that a temporary file left by a failed run makes a comparison fail.
std::vector<std::string> filesIn(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.' || std::string(entry->d_name).rfind(".pgp-output-", 0) == 0)
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
    closedir(dir);
    // readdir gives the names in no fixed order; sorted, two listings can be compared with ==.
    std::sort(names.begin(), names.end());
    return names;
}

using FileCommandTest = PgpTest;

// Every case goes the whole way round: Jane's home encrypts, the result is checked for its name
// and form, and Bob's home decrypts it back to the same bytes.
TEST_F(FileCommandTest, EncryptionsDecryptForTheRecipient)
{
    const struct {
        std::vector<std::string> arguments;
        // The name pgp must choose: "out" gets .pgp, or .asc when armored, "named.bin" keeps the
        // extension it has, and without -o the input's own extension is replaced, letter.txt
        // giving letter.pgp.
        std::string output;
        bool armored;
        bool signedByJane;
    } cases[] = {
        {{"-es", "letter.txt", "Bob", "-u", "Jane", "-o", "out"}, "out.pgp", false, true},
        {{"-esa", "letter.txt", "0x" + shortId(keys.bob), "-o", "out"}, "out.asc", true, true},
        {{"-e", "letter.txt", "bob@EXAMPLE.net"}, "letter.pgp", false, false},
        {{"-ea", "letter.txt", "Bob", "-o", "sub.dir.x/out"}, "sub.dir.x/out.asc", true, false},
        {{"-e", "letter.txt", "Bob", "-o", "named.bin"}, "named.bin", false, false},
    };
    // The dots in the directory's name must not pass for an extension of "out": the file expected
    // is sub.dir.x/out.asc.
    mkdir(work.file("sub.dir.x").c_str(), 0700);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        WriteFile(work.file("letter.txt"), kPlain);
        const ProgramResult run = pgp(c.arguments, kJanePass);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(FileExists(work.file(c.output)));
        const std::string cipher = ReadFile(work.file(c.output));
        // rfind with position 0 tests only the start of the text, so this reads: the armor header
        // comes first exactly when the case asks for armor.
        EXPECT_EQ(cipher.rfind("-----BEGIN PGP MESSAGE-----", 0) == 0, c.armored);
        EXPECT_EQ(cipher.find(kPlain), std::string::npos);

        const ProgramResult back = pgp({c.output, "-o", "back.txt"}, kBobPass, &bob);
        ASSERT_EQ(back.exitCode, 0) << back.out << back.err;
        EXPECT_EQ(ReadFile(work.file("back.txt")), kPlain);
        // Compared in both directions: a signed case must report Jane's signature, and an unsigned
        // one must not report it.
        EXPECT_EQ(back.out.find("Good signature from user \"Jane Roe") != std::string::npos, c.signedByJane) << back.out << back.err;
        // back.txt has the same name in every case, and pgp without +force refuses to write over
        // an existing file.
        unlink(work.file("back.txt").c_str());
        unlink(work.file(c.output).c_str());
    }
}

TEST_F(FileCommandTest, ConventionalEncryptionNeedsItsPassPhrase)
{
    WriteFile(work.file("letter.txt"), kPlain);
    ASSERT_EQ(pgp({"-c", "letter.txt", "-o", "secret"}, "open sesame").exitCode, 0);
    // Taken once secret.pgp exists, so the comparison below covers only what the failed decryption
    // leaves.
    const std::vector<std::string> before = filesIn(work.path());

    const ProgramResult wrong = pgp({"secret.pgp", "-o", "back.txt"}, "open barley");
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_EQ(filesIn(work.path()), before) << "no output and no temporary file stays behind";

    // Even the detailed log, which shows every gpg call, never shows the pass phrase.
    const ProgramResult right = pgp({"secret.pgp", "-o", "back.txt", "+verbose=2"}, "open sesame", &bob);
    ASSERT_EQ(right.exitCode, 0) << right.err;
    // Shows that the log really holds the gpg calls; without this the two searches for the pass
    // phrase below could succeed on an empty log.
    EXPECT_NE(right.err.find("Running: gpg --verbose"), std::string::npos) << right.err;
    EXPECT_EQ(ReadFile(work.file("back.txt")), kPlain);
    EXPECT_EQ(right.err.find("open sesame"), std::string::npos);
    EXPECT_EQ(right.out.find("open sesame"), std::string::npos);
}

// Signing, encrypting and wiping are asked for in one command, and the signing fails. The listing
// must then hold letter.txt alone: no out.pgp, no temporary file, and the plaintext still there.
TEST_F(FileCommandTest, WrongPassPhraseForSigningWritesNothing)
{
    WriteFile(work.file("letter.txt"), kPlain);
    const ProgramResult run = pgp({"-esw", "letter.txt", "Bob", "-u", "Jane", "-o", "out"}, "not jane's");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(filesIn(work.path()), std::vector<std::string>{"letter.txt"}) << "and -w wiped nothing";
}

TEST_F(FileCommandTest, SigningAloneAndTextMode)
{
    // One line ends in CR LF and the other in LF, so a change of line ends on the way through the
    // binary signature shows in the last comparison of unsigned.txt.
    WriteFile(work.file("note.txt"), "line one\r\nline two\n");
    ProgramResult run = pgp({"-sta", "note.txt", "-u", "0x" + shortId(keys.jane)}, kJanePass);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string clear = ReadFile(work.file("note.asc"));
    EXPECT_EQ(clear.rfind("-----BEGIN PGP SIGNED MESSAGE-----", 0), 0u);
    EXPECT_NE(clear.find("line one"), std::string::npos);
    // Checking a signature takes only Jane's public key, so Bob's home gets no pass phrase here.
    run = pgp({"note.asc", "-o", "checked.txt"}, {}, &bob);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Good signature from user \"Jane Roe"), std::string::npos);

    run = pgp({"-s", "note.txt", "-u", "Jane", "-o", "signed"}, kJanePass);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = pgp({"signed.pgp", "-o", "unsigned.txt"}, {}, &bob);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Good signature from user \"Jane Roe"), std::string::npos);
    EXPECT_EQ(ReadFile(work.file("unsigned.txt")), "line one\r\nline two\n");

    // Text mode marks the literal data as text, so the recipient gets local line ends.
    run = pgp({"-et", "note.txt", "Bob", "-o", "text"}, kJanePass);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The literal packet lies inside the encryption, so gpg needs Bob's pass phrase to list its
    // mode.
    const ProgramResult listed = bob.gpg({"--list-packets", work.file("text.pgp")}, kBobPass);
    EXPECT_NE(listed.out.find("mode t"), std::string::npos) << listed.out;
}

TEST_F(FileCommandTest, WipeRemovesThePlaintextOnlyAfterSuccess)
{
    WriteFile(work.file("letter.txt"), kPlain);
    // No key matches this recipient, so the encryption fails before there is any ciphertext; -w
    // must then leave the only copy of the letter alone.
    ProgramResult run = pgp({"-ew", "letter.txt", "nobody@nowhere"}, kJanePass);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(ReadFile(work.file("letter.txt")), kPlain);

    run = pgp({"-ew", "letter.txt", "Bob"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(FileExists(work.file("letter.txt")));
    EXPECT_TRUE(FileExists(work.file("letter.pgp")));
}

TEST_F(FileCommandTest, ExistingOutputIsKeptUnlessForced)
{
    WriteFile(work.file("letter.txt"), kPlain);
    // The content is a marker: if it reads back unchanged the file was kept, and with +force any
    // other content shows that it was replaced.
    WriteFile(work.file("letter.pgp"), "precious");
    ProgramResult run = pgp({"-e", "letter.txt", "Bob"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(ReadFile(work.file("letter.pgp")), "precious");

    run = pgp({"-e", "letter.txt", "Bob", "+force"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFile(work.file("letter.pgp")), "precious");

    // Decrypting onto the input itself is refused whatever +force says.
    run = pgp({"letter.pgp", "-o", "letter.pgp", "+force"}, kBobPass, &bob);
    EXPECT_NE(run.exitCode, 0);
}

TEST_F(FileCommandTest, RecipientsMustBeSureAndSingle)
{
    WriteFile(work.file("letter.txt"), kPlain);
    // Bob's home has Jane's key, but nobody there has certified it.
    ProgramResult run = pgp({"-e", "letter.txt", "Jane"}, {}, &bob);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("not certified"), std::string::npos) << run.err;
    // "example" is part of both User IDs: a guess is refused.
    run = pgp({"-e", "letter.txt", "example"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("more than one key"), std::string::npos);
    EXPECT_FALSE(FileExists(work.file("letter.pgp")));
}

TEST_F(FileCommandTest, DetachedSignatureIsCheckedAgainstItsFile)
{
    WriteFile(work.file("data.txt"), kPlain);
    // Made by gpg itself, so the check does not depend on pgp's own way of writing detached
    // signatures.
    ASSERT_EQ(jane.gpg({"--local-user", keys.jane, "--detach-sign", "--output", work.file("data.sig"),
                        work.file("data.txt")},
                       kJanePass)
                  .exitCode,
              0);
    // The signed file is the signature's name without extension, or the one given after it.
    ProgramResult run = pgp({"data.sig"}, {}, &bob);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("'data' is not there"), std::string::npos) << run.err;
    run = pgp({"data.sig", "data.txt"}, {}, &bob);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Good signature from user"), std::string::npos);

    // With the file renamed to what data.sig yields without its extension, the command that failed
    // above must now find it unaided.
    rename(work.file("data.txt").c_str(), work.file("data").c_str());
    run = pgp({"data.sig"}, {}, &bob);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Text is assumed to be in file 'data'"), std::string::npos);
    EXPECT_NE(run.out.find("Good signature from user"), std::string::npos);
    // The name still fits but the content has grown, so only the signature check itself can make
    // this run fail.
    WriteFile(work.file("data"), kPlain + "tampered");
    EXPECT_NE(pgp({"data.sig"}, {}, &bob).exitCode, 0);
}

TEST_F(FileCommandTest, ValuesThatLookLikeOptionsStayValues)
{
    // A file whose name is an option of gpg's, and one of pgp's, given after "--".
    WriteFile(work.file("--output=x"), kPlain);
    WriteFile(work.file("-o"), kPlain);
    ProgramResult run = pgp({"-e", "--", "--output=x", "Bob"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(FileExists(work.file("--output=x.pgp")));
    // A file named x would mean that gpg had read the input's name as its --output option.
    EXPECT_FALSE(FileExists(work.file("x")));
    run = pgp({"-ea", "--", "-o", "Bob"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(FileExists(work.file("-o.asc")));
}

TEST_F(FileCommandTest, ConfigFileInTheCurrentDirectoryApplies)
{
    // Exercises the file's syntax: spaces around the equals sign, a trailing comment, a quoted
    // value. The unknown keyword is reported, yet the run must still succeed.
    WriteFile(work.file("config.txt"), "Armor = on   # ASCII\nMyName = \"Jane Roe\"\nVerbose = 0\nbogus = 1\n");
    WriteFile(work.file("letter.txt"), kPlain);
    ProgramResult run = pgp({"-s", "letter.txt", "+version_byte=3", "+armor_version=2.6ui"}, kJanePass);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The command has no -a; letter.asc and its armor header come from Armor = on.
    EXPECT_EQ(ReadFile(work.file("letter.asc")).rfind("-----BEGIN PGP MESSAGE-----", 0), 0u);
    EXPECT_NE(run.err.find("Unknown keyword 'bogus'"), std::string::npos);
    run = pgp({"letter.asc", "-o", "back.txt"}, {}, &bob);
    EXPECT_NE(run.out.find("Good signature from user \"Jane Roe"), std::string::npos) << run.err;
}

} // namespace
} // namespace vortalis::test

namespace vortalis::test {
namespace {

// At a terminal pgp asks before it overwrites or uses an uncertified key.
TEST_F(FileCommandTest, AtATerminalTheUserIsAsked)
{
    WriteFile(work.file("letter.txt"), kPlain);
    WriteFile(work.file("letter.pgp"), "precious");
    // This environment removes PGPPASS, as an empty value does in execInChild; encrypting to Bob
    // without signing needs no pass phrase.
    Environment environment = jane.environment();
    const std::string pgpPath = BinDir() + "/pgp";
    ProgramResult run = RunProgramAtTerminal({pgpPath, "-e", "letter.txt", "Bob"}, work.path(), environment, {"n"});
    EXPECT_NE(run.exitCode, 0);
    // The question is looked for in out, since a terminal run brings standard output and standard
    // error together there.
    EXPECT_NE(run.out.find("Output file 'letter.pgp' already exists.  Overwrite (y/N)? "), std::string::npos) << run.out;
    EXPECT_EQ(ReadFile(work.file("letter.pgp")), "precious");

    run = RunProgramAtTerminal({pgpPath, "-e", "letter.txt", "Bob"}, work.path(), environment, {"y"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(ReadFile(work.file("letter.pgp")), "precious");

    // In Bob's home Jane's key is not certified: the warning, then the question.
    environment = bob.environment();
    run = RunProgramAtTerminal({pgpPath, "-e", "letter.txt", "Jane", "-o", "tojane"}, work.path(), environment, {"y"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("not certified with a trusted signature"), std::string::npos);
    EXPECT_TRUE(FileExists(work.file("tojane.pgp")));
    const ProgramResult back = pgp({"tojane.pgp", "-o", "back.txt"}, kJanePass);
    EXPECT_EQ(back.exitCode, 0) << back.out << back.err;
    EXPECT_EQ(ReadFile(work.file("back.txt")), kPlain);

    // The "y" stands ready but is sent only when the prompt appears. As batch mode does not ask,
    // the uncertified key is refused and again.pgp is not made.
    run = RunProgramAtTerminal({pgpPath, "+batchmode", "-e", "letter.txt", "Jane", "-o", "again"}, work.path(),
                               environment, {"y"});
    EXPECT_NE(run.exitCode, 0) << "batch mode asks nothing and takes the careful answer";
    EXPECT_FALSE(FileExists(work.file("again.pgp")));
}

} // namespace
} // namespace vortalis::test
