// Cipher Manager lines, composed by the real operations, run through
// VORTALIS.BAT and the batch runner by the project's pgp and real GnuPG.

#include "tests/e2e/OperationLines.h"

#include "pgp/Composition.h"

namespace vortalis::test {
namespace {

// The CRLF line ends show whether a run converted the text, and the bytes 02, FE and 80 show
// whether anything on the way re-encoded it, since FE can't occur in UTF-8.
const std::string kLetter = "Dear Bob,\r\nthe parcel leaves on Tuesday.\r\n\x02\xfe\x80 and some bytes\r\n";

using CipherManagerLines = ShellPipelineTest;

// Each row makes the full trip: Jane's home encrypts, Bob's home decrypts, and the result is
// compared with the letter byte for byte.
TEST_F(CipherManagerLines, SignedAndUnsignedEncryptionReachTheCorrespondent)
{
    const struct {
        const char* name;
        bool signedByJane;
        // Only two letters matter to the checks below: 'a' means the output must be armored, and
        // 't' means the line ends come back as LF.
        std::string cluster;
        std::string output;  // what pgp makes of the proposed name "letter"
        // Only the two binary rows pass version arguments; {} leaves both strings empty.
        operation::Version version;
    } cases[] = {
        {"signed", true, "", "letter.pgp", {"+version_byte=3", "+armor_version=2.6ui"}},
        {"signed, armor and text", true, "at", "letter.asc", {}},
        {"unsigned", false, "", "letter.pgp", {"+version_byte=3", "+armor_version=2.6"}},
        {"unsigned, armor", false, "a", "letter.asc", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = work.file("letter.txt");
        WriteFile(input, kLetter);
        // The proposed output name has no extension, so pgp must add .pgp or .asc itself, and the
        // table's output column checks that choice.
        const CommandBuffer line =
            c.signedByJane ? operation::Signed(c.cluster, input, shortId(keys.bob), shortId(keys.jane), work.file("letter"), c.version)
                           : operation::Unsigned(c.cluster, input, shortId(keys.bob), work.file("letter"), c.version);
        runThroughShell(line, jane, kJanePass);
        ASSERT_TRUE(FileExists(work.file(c.output)));
        const std::string cipher = ReadFile(work.file(c.output));
        // rfind with position 0 can match only at the start. Comparing two booleans tests both
        // directions: rows with 'a' must begin with the armor header, and rows without it must
        // not.
        EXPECT_EQ(cipher.rfind("-----BEGIN PGP MESSAGE-----", 0) == 0, c.cluster.find('a') != std::string::npos);

        const std::string log = runThroughShell(operation::Decrypt(work.file(c.output), work.file("back.txt")), bob, kBobPass);
        // Text mode gives the letter back with the local line ends, so "Dear Bob,\r\n" returns as
        // "Dear Bob,\n" while the three odd bytes stay as they were. Without 't' the CRLFs must
        // survive.
        const std::string expected = c.cluster.find('t') != std::string::npos ? "Dear Bob,\nthe parcel leaves on Tuesday.\n\x02\xfe\x80 and some bytes\n" : kLetter;
        EXPECT_EQ(ReadFile(work.file("back.txt")), expected) << log;
        // The equality also fails an unsigned row that reports a signature, not just a signed row
        // that lacks one.
        EXPECT_EQ(log.find("Good signature from user \"Jane Roe <jane@example.org>\"") != std::string::npos, c.signedByJane)
            << log;
        // Rows one and three both write letter.pgp, and rows two and four both write letter.asc. A
        // leftover would let FileExists pass for a row that produced nothing, and an old back.txt
        // could hide a failed decryption.
        unlink(work.file("back.txt").c_str());
        unlink(work.file(c.output).c_str());
    }
}

// No key takes part: Jane's home encrypts and Bob's decrypts, and the pass phrase is all they
// share.
TEST_F(CipherManagerLines, ConventionalEncryptionWithPgppass)
{
    WriteFile(work.file("diary.txt"), kLetter);
    runThroughShell(operation::Conventional("a", work.file("diary.txt"), work.file("diary")), jane, "tuesday's secret");
    ASSERT_TRUE(FileExists(work.file("diary.asc")));
    const std::string log = runThroughShell(operation::Decrypt(work.file("diary.asc"), work.file("again.txt")), bob,
                                            "tuesday's secret");
    // The cluster was "a" without 't', so the letter must return with its CRLFs.
    EXPECT_EQ(ReadFile(work.file("again.txt")), kLetter) << log;
    EXPECT_EQ(log.find("tuesday's secret"), std::string::npos) << "the pass phrase is never shown";
}

// The same notice is signed twice, once as readable clear text and once in binary form. The
// different output names, notice and binary, keep the two results apart.
TEST_F(CipherManagerLines, SignOnlyVerifies)
{
    WriteFile(work.file("notice.txt"), "All keys are rotated on Monday.\n");
    runThroughShell(operation::SignOnly("at", work.file("notice.txt"), shortId(keys.jane), work.file("notice")), jane,
                    kJanePass);
    const std::string clear = ReadFile(work.file("notice.asc"));
    // This must be an assertion on position 0: npos would mean that the signed-message header is
    // not at the very start, and the checks below would have nothing to read.
    ASSERT_EQ(clear.rfind("-----BEGIN PGP SIGNED MESSAGE-----", 0), 0u);
    EXPECT_NE(clear.find("All keys are rotated on Monday."), std::string::npos);
    // Bob gives no pass phrase, because checking a signature needs only Jane's public key.
    const std::string log = runThroughShell(operation::Decrypt(work.file("notice.asc"), work.file("read.txt")), bob);
    EXPECT_NE(log.find("Good signature from user \"Jane Roe <jane@example.org>\""), std::string::npos) << log;

    runThroughShell(operation::SignOnly("", work.file("notice.txt"), shortId(keys.jane), work.file("binary")), jane,
                    kJanePass);
    ASSERT_TRUE(FileExists(work.file("binary.pgp")));
    EXPECT_NE(runThroughShell(operation::Decrypt(work.file("binary.pgp"), work.file("b.txt")), bob).find("Good signature"),
              std::string::npos);
}

TEST_F(CipherManagerLines, TextModeMarksTheDataAsText)
{
    WriteFile(work.file("memo.txt"), "one\r\ntwo\r\n");
    // Without 'a' the output is memo.pgp, and Jane needs no pass phrase because nothing is signed.
    runThroughShell(operation::Unsigned("t", work.file("memo.txt"), shortId(keys.bob), work.file("memo")), jane);
    // The literal packet lies inside the encrypted data, so GnuPG must decrypt the file before it
    // can list that packet. That is why Bob's home and pass phrase are used here.
    const ProgramResult packets = bob.gpg({"--list-packets", work.file("memo.pgp")}, kBobPass);
    EXPECT_NE(packets.out.find("literal data packet"), std::string::npos) << packets.out << packets.err;
    // The mode letter is stored in the literal packet itself: 't' for text, 'b' for binary.
    EXPECT_NE(packets.out.find("mode t"), std::string::npos) << packets.out;
}

TEST_F(CipherManagerLines, WipeRemovesTheSource)
{
    WriteFile(work.file("plans.txt"), kLetter);
    // The cluster holds only 'w', so the source is to be wiped and the output is still the binary
    // plans.pgp.
    runThroughShell(operation::Signed("w", work.file("plans.txt"), shortId(keys.bob), shortId(keys.jane), work.file("plans")),
                    jane, kJanePass);
    EXPECT_TRUE(FileExists(work.file("plans.pgp")));
    EXPECT_FALSE(FileExists(work.file("plans.txt")));
}

// The wipe letter is set on purpose: a failed signature must leave both the missing output and the
// untouched source behind.
TEST_F(CipherManagerLines, WrongPassPhraseFailsAndWritesNothing)
{
    WriteFile(work.file("plans.txt"), kLetter);
    // The line is kept because it runs twice, first for its log and then for its exit code.
    const CommandBuffer line =
        operation::Signed("w", work.file("plans.txt"), shortId(keys.bob), shortId(keys.jane), work.file("plans"));
    const std::string log = runThroughShell(line, jane, "not the pass phrase");
    EXPECT_FALSE(FileExists(work.file("plans.pgp"))) << log;
    EXPECT_EQ(ReadFile(work.file("plans.txt")), kLetter) << "nothing is wiped after a failure";
    EXPECT_NE(log.find("Nothing was written."), std::string::npos) << log;
    // The second run can use the same line only because the first one left plans.txt in place. It
    // shows that the failure also reaches the caller as a nonzero code, not just as text.
    EXPECT_NE(exitCodeOf(line, jane, "not the pass phrase"), 0);
    EXPECT_FALSE(FileExists(work.file("plans.pgp")));
}

} // namespace
} // namespace vortalis::test

namespace vortalis::test {
namespace {

// The less common forms, typed into the shell's command line as a user would.
TEST_F(CipherManagerLines, DetachedSignatureAndFilterLinesRunThroughTheBatch)
{
    const std::string letter = work.file("letter.txt");
    WriteFile(letter, kLetter);
    CommandBuffer detached;
    // These lines are put together piece by piece from the composition helpers, not by pressing a
    // dialog button.
    detached = CommandStart("-sb");
    detached.append(FilePiece(letter).text);
    detached.append(" -u ");
    detached.append(UserIdPiece("Jane Roe").text);
    std::string log = runThroughShell(detached, jane, kJanePass);
    // No output name is given, so the signature's name is the full input name plus .sig:
    // letter.txt gives letter.txt.sig.
    ASSERT_TRUE(FileExists(letter + ".sig")) << log;
    EXPECT_EQ(ReadFile(letter), kLetter);
    CommandBuffer check;
    // Only the signature file is named. pgp has to find the signed letter.txt beside it by
    // dropping the .sig.
    check = "PGP ";
    check.append(FilePiece(letter + ".sig").text);
    log = runThroughShell(check, bob);
    EXPECT_NE(log.find("Good signature from user \"Jane Roe <jane@example.org>\"."), std::string::npos) << log;

    CommandBuffer filter;
    // The redirections make the shell open both files, so pgp reads standard input and writes the
    // message to standard output.
    filter = CommandStart("-feast");
    filter.append(UserIdPiece("Bob Smith").text);
    filter.append(" < ");
    filter.append(FilePiece(letter).text);
    filter.append(" > ");
    filter.append(FilePiece(work.file("letter.asc")).text);
    log = runThroughShell(filter, jane, kJanePass);
    const std::string armored = ReadFile(work.file("letter.asc"));
    // Any notice that pgp printed to standard output would land in letter.asc ahead of the header,
    // so a match at position 0 also shows that the output stream holds no chatter.
    ASSERT_EQ(armored.rfind("-----BEGIN PGP MESSAGE-----", 0), 0u) << log << armored;
    log = runThroughShell(operation::Decrypt(work.file("letter.asc"), work.file("back.txt")), bob, kBobPass);
    EXPECT_EQ(ReadFile(work.file("back.txt")), "Dear Bob,\nthe parcel leaves on Tuesday.\n\x02\xfe\x80 and some bytes\n")
        << log;
    EXPECT_NE(log.find("Good signature from user \"Jane Roe"), std::string::npos) << log;
}

} // namespace
} // namespace vortalis::test
