// -sb, -f, -m, -p, -km, -z and keepbinary through the real program and real gpg.

#include "tests/gnupg-pgp/PgpFixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vortalis::test {
namespace {

using LessCommonOptionTest = PgpTest;

const std::string kLetter = "Dear Bob,\nthe parcel leaves on Tuesday.\n";

// pgp with `input` on standard input; standard output kept apart from the messages.
ProgramResult pgpFiltered(const std::vector<std::string>& arguments, const std::string& input,
                          const GpgTestHome& home, const std::string& passphrase, const std::string& directory)
{
    // The input goes through a file in the program's working directory, where the shell command
    // below opens it by its relative name.
    const std::string inputFile = directory + "/.stdin";
    WriteFile(inputFile, input);
    // The shell is there only for the redirection. The path of pgp becomes $0 and the other
    // arguments "$@", so they pass through without being split or expanded, and exec makes the
    // exit code that of pgp itself.
    std::vector<std::string> argv = {"sh", "-c", "exec \"$0\" \"$@\" < .stdin", BinDir() + "/pgp"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Environment environment = home.environment();
    environment.emplace_back("PGPPASS", passphrase);
    environment.emplace_back("PGPPATH", "");
    ProgramResult run = RunProgram(argv, directory, environment);
    // The tests compare the folder's contents with an empty set afterwards, so the helper must not
    // leave its own file behind.
    unlink(inputFile.c_str());
    return run;
}

TEST_F(LessCommonOptionTest, DetachedSignaturesBesideTheirFiles)
{
    // The letter a decides between the endings .asc and .sig and whether the content is armored;
    // text mode (-t) changes neither.
    const struct {
        std::vector<std::string> letters;
        std::string signature;
        bool armored;
    } cases[] = {
        {{"-sb"}, "letter.txt.sig", false},
        {{"-sab"}, "letter.txt.asc", true},
        {{"-sbt"}, "letter.txt.sig", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters[0]);
        // Written anew in every round, because the previous round ended by changing it.
        WriteFile(work.file("letter.txt"), kLetter);
        std::vector<std::string> arguments = c.letters;
        arguments.insert(arguments.end(), {"letter.txt", "-u", "Jane Roe"});
        ProgramResult run = pgp(arguments, kJanePass);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(FileExists(work.file(c.signature)));
        // Compares two truth values: the armor header has to be there for -sab and has to be
        // missing for the others.
        EXPECT_EQ(ReadFile(work.file(c.signature)).rfind("-----BEGIN PGP SIGNATURE-----", 0) == 0, c.armored);
        EXPECT_EQ(ReadFile(work.file("letter.txt")), kLetter) << "the signed file is left as it is";

        // Only the signature is named. pgp finds the text by dropping the ending, so
        // letter.txt.sig leads to letter.txt.
        run = pgp({c.signature}, {}, &bob);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("Text is assumed to be in file 'letter.txt'."), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Good signature from user \"Jane Roe <jane@example.org>\"."), std::string::npos);

        // The same signature is checked against a changed text, which must fail with the warning
        // and a non-zero exit code.
        WriteFile(work.file("letter.txt"), kLetter + "P.S. changed\n");
        run = pgp({c.signature}, {}, &bob);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find("WARNING: Bad signature, doesn't match file contents!"), std::string::npos) << run.err;
        // The first and the third case write the same name, so a signature left over could pass
        // for the new one.
        unlink(work.file(c.signature).c_str());
    }
}

TEST_F(LessCommonOptionTest, ADetachedSignatureAsksForItsFileAtATerminal)
{
    WriteFile(work.file("report.txt"), kLetter);
    // The signature gets a name that does not belong to the text: dropping the ending gives
    // "moved", which does not exist, and so pgp has to ask.
    ASSERT_EQ(pgp({"-sb", "report.txt", "-o", "moved.sig", "-u", "Jane"}, kJanePass).exitCode, 0);
    std::vector<std::string> argv = {BinDir() + "/pgp", "moved.sig"};
    Environment environment = bob.environment();
    environment.emplace_back("PGPPATH", "");
    const ProgramResult run = RunProgramAtTerminal(argv, work.path(), environment, {"report.txt"},
                                                   "signature applies to: ");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("Good signature from user \"Jane Roe"), std::string::npos) << run.out;
    // Without a terminal there is nobody to ask.
    const ProgramResult unattended = pgp({"moved.sig"}, {}, &bob);
    EXPECT_NE(unattended.exitCode, 0);
    // With nobody to ask, the message names the file that was looked for.
    EXPECT_NE(unattended.err.find("'moved' is not there"), std::string::npos) << unattended.err;
}

TEST_F(LessCommonOptionTest, FilterModeFromStandardInputToStandardOutput)
{
    std::string binary;
    // 7 and 256 have no common factor, so any 256 steps in a row run through all byte values; 3000
    // steps do so more than eleven times.
    for (int i = 0; i < 3000; ++i)
        binary += static_cast<char>(i * 7);  // every byte value, NUL and line ends among them
    // Text mode (-t) would make line ends canonical: binary data goes without it.
    ProgramResult run = pgpFiltered({"-fesa", "Bob"}, binary, jane, kJanePass, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("-----BEGIN PGP MESSAGE-----", 0), 0u) << "the data alone on standard output";
    // Holds only because pgpFiltered has already removed its input file.
    EXPECT_EQ(FileNames(work.path()), std::set<std::string>{}) << "no file written";

    // -f alone is enough on the way back: pgp sees from the data that it must decrypt and check a
    // signature.
    const ProgramResult back = pgpFiltered({"-f"}, run.out, bob, kBobPass, work.path());
    ASSERT_EQ(back.exitCode, 0) << back.err;
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(back.out == binary) << "every byte back, and nothing else";
    EXPECT_NE(back.err.find("Good signature from user \"Jane Roe"), std::string::npos) << "messages on standard error";

    // Now with text mode, which is fine for a letter: its line ends come back as they were.
    run = pgpFiltered({"-feast", "Bob"}, kLetter, jane, kJanePass, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(pgpFiltered({"-f"}, run.out, bob, kBobPass, work.path()).out, kLetter);

    // Conventional encryption needs no recipient. The phrase in PGPPASS is the one for the message
    // here, not for a key.
    run = pgpFiltered({"-fc"}, kLetter, jane, "filter phrase", work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(pgpFiltered({"-f"}, run.out, jane, "filter phrase", work.path()).out, kLetter);
    EXPECT_EQ(FileNames(work.path()), std::set<std::string>{});
}

TEST_F(LessCommonOptionTest, MoreShowsThePlaintextAndWritesNoFile)
{
    WriteFile(work.file("letter.txt"), kLetter);
    ASSERT_EQ(pgp({"-e", "letter.txt", "Bob", "-o", "plain"}).exitCode, 0);
    // The m given when encrypting travels with the message, so the reader is shown the text
    // without asking for it. The plain message needs -m at decryption instead, and the loop below
    // tries both.
    ASSERT_EQ(pgp({"-em", "letter.txt", "Bob", "-o", "eyes"}).exitCode, 0);
    // Taken after both messages are written, so any further name in the folder comes from
    // decrypting.
    const std::set<std::string> before = FileNames(work.path());
    // Not at a terminal the text goes to standard output, as a pager would show it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-m", "plain.pgp"}, std::vector<std::string>{"eyes.pgp"}}) {
        SCOPED_TRACE(arguments.back());
        const ProgramResult run = pgp(arguments, kBobPass, &bob);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Searches instead of comparing, since pgp's own messages share standard output with the
        // text here.
        EXPECT_NE(run.out.find(kLetter), std::string::npos) << run.out;
        EXPECT_EQ(FileNames(work.path()), before);
    }
    EXPECT_NE(pgp({"eyes.pgp"}, kBobPass, &bob).out.find("For your eyes only"), std::string::npos);
}

TEST_F(LessCommonOptionTest, KeepNameUsesTheStoredFileNameSafely)
{
    // The original lies in a folder of its own. If it were in the work folder, finding "original
    // name.txt" there would not prove that decryption wrote it.
    TempDir sender;
    WriteFile(sender.file("original name.txt"), kLetter);
    // gpg is called directly here and stores the name of its input file in the message. The trust
    // model keeps it from refusing Bob's key as not certified.
    ASSERT_EQ(jane.gpg({"--trust-model", "always", "--recipient", keys.bob, "--output", work.file("m.pgp"),
                        "--encrypt", sender.file("original name.txt")})
                  .exitCode,
              0);
    ProgramResult run = pgp({"-p", "m.pgp"}, kBobPass, &bob);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(work.file("original name.txt")), kLetter);
    // "m" is the name that m.pgp would give without -p, so the stored name has to replace it and
    // not be added to it.
    EXPECT_FALSE(FileExists(work.file("m")));

    // A stored name with a folder in it keeps only its last part, here.
    ASSERT_EQ(jane.gpg({"--trust-model", "always", "--recipient", keys.bob, "--set-filename", "../../escape.txt",
                        "--output", work.file("n.pgp"), "--encrypt", sender.file("original name.txt")})
                  .exitCode,
              0);
    run = pgp({"-p", "n.pgp"}, kBobPass, &bob);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The stored "../../escape.txt" points two folders up; only "escape.txt" may be left of it,
    // written in the work folder.
    EXPECT_TRUE(FileExists(work.file("escape.txt")));
}

TEST_F(LessCommonOptionTest, MaintenanceAndTheRefusedPassPhraseOption)
{
    ProgramResult run = pgp({"-km"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The two keys are Jane's and Bob's, the ones her home starts with.
    EXPECT_NE(run.out.find("Key ring maintenance: 2 key(s) checked, 2 valid, 0 expired, 0 revoked."),
              std::string::npos)
        << run.out;

    WriteFile(work.file("letter.txt"), kLetter);
    run = pgp({"-es", "letter.txt", "Bob", "-z", kJanePass});
    // Refused with the exit code 2 and before any work is done, so no letter.pgp may appear
    // either.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("visible to every user"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("PGPPASS"), std::string::npos);
    EXPECT_EQ(run.err.find(kJanePass), std::string::npos) << "the pass phrase is never repeated";
    EXPECT_FALSE(FileExists(work.file("letter.pgp")));
}

TEST_F(LessCommonOptionTest, KeepBinaryKeepsTheBinaryFormOfAnArmoredFile)
{
    WriteFile(work.file("letter.txt"), kLetter);
    ASSERT_EQ(pgp({"-ea", "letter.txt", "Bob", "-o", "sealed"}).exitCode, 0);
    // The setting is given on the command line with a plus sign and applies to this run only, as
    // the last part of the test shows.
    ProgramResult run = pgp({"sealed.asc", "-o", "plain.txt", "+keepbinary=on"}, kBobPass, &bob);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(FileExists(work.file("sealed.pgp")));
    EXPECT_NE(ReadFile(work.file("sealed.pgp")).rfind("-----BEGIN", 0), 0u) << "binary, not armor";
    // With the first plaintext gone, the file checked below can only come from decrypting the kept
    // binary form.
    unlink(work.file("plain.txt").c_str());
    run = pgp({"sealed.pgp", "-o", "plain.txt"}, kBobPass, &bob);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(work.file("plain.txt")), kLetter);

    // Off (the default): nothing but the plaintext.
    unlink(work.file("sealed.pgp").c_str());
    unlink(work.file("plain.txt").c_str());
    ASSERT_EQ(pgp({"sealed.asc", "-o", "plain.txt"}, kBobPass, &bob).exitCode, 0);
    EXPECT_FALSE(FileExists(work.file("sealed.pgp")));
}

} // namespace
} // namespace vortalis::test
