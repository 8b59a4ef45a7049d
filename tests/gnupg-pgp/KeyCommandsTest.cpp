// pgp's key commands against real gpg in throw-away homes.

#include "tests/gnupg-pgp/ListingLine.h"
#include "tests/gnupg-pgp/PgpFixture.h"

#include <map>
#include <sstream>
#include <sys/stat.h>

namespace vortalis::test {
namespace {

using KeyCommandTest = PgpTest;

// The colon-listing line of `type` that follows the key `fingerprint`, or "".
std::string keyField(const std::string& listing, const std::string& fingerprint, int field)
{
    // A colon listing gives a key's pub line before its fpr line, so the latest pub line is held
    // until the wanted fingerprint turns up. A subkey's fingerprint leads to the pub line of its
    // primary key as well. A key that is not listed gives "".
    std::istringstream lines(listing);
    std::string line, pub;
    while (std::getline(lines, line)) {
        if (line.rfind("pub:", 0) == 0)
            pub = line;
        else if (line.rfind("fpr:", 0) == 0 && line.find(fingerprint) != std::string::npos) {
            std::istringstream fields(pub);
            std::string value;
            // Fields count from 1: for "pub:u:255:..." and field 2 the loop reads twice and leaves
            // "u" in the value. The tests ask for field 2, the validity, and field 12, the
            // capabilities.
            for (int i = 0; i < field && std::getline(fields, value, ':'); ++i) {
            }
            return value;
        }
    }
    return "";
}

// Counts the signatures one signer made on a primary key and its User IDs, self-signatures
// included when the signer is the owner. The listing must hold a single key, because the loop ends
// for good at the first subkey; callers get that by passing a fingerprint to --list-sigs.
std::size_t certificationsBy(const std::string& listing, const std::string& signerFingerprint)
{
    std::size_t count = 0;
    // A fingerprint of 40 hex digits ends in the 16-digit key ID by which sig lines name their
    // signer, hence the offset 24. A string shorter than that makes substr throw.
    const std::string keyId = signerFingerprint.substr(24);
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("sub:", 0) == 0)
            break;  // subkey bindings are no certifications
        // The colons on both sides make the key ID match as a whole field, not as a piece of some
        // longer hex string.
        if (line.rfind("sig:", 0) == 0 && line.find(":" + keyId + ":") != std::string::npos)
            ++count;
    }
    return count;
}

TEST_F(KeyCommandTest, ViewPrintsPgp2LinesFieldByField)
{
    const ProgramResult run = pgp({"-kv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> kept;
    for (std::string line; std::getline(lines, line);)
        kept.push_back(line);
    // Four lines are the least that can be right: the heading, one line for each of the two keys,
    // and the count.
    ASSERT_GE(kept.size(), 4u);
    EXPECT_EQ(kept.front(), "Type bits/keyID    Date       User ID");
    EXPECT_EQ(kept.back(), "2 matching keys found.");
    std::map<std::string, std::string> userIdByKeyId;
    for (const std::string& text : kept) {
        if (text.rfind("pub", 0) != 0)
            continue;
        const std::optional<PubLineFields> fields = ReadPubLine(text);
        // The assertion must come before the fields are used, since the optional is empty for a
        // line that does not parse.
        ASSERT_TRUE(fields) << text;
        EXPECT_EQ(fields->bits, 255u);
        // "pub" and two blanks fill columns 0 to 4 and the size takes 5 to 8, so the slash stands
        // at 9 for " 255" just as it would for "2048".
        EXPECT_EQ(text.find('/'), 9u) << "size right-aligned in four columns";
        EXPECT_GE(fields->year, 2026);
        userIdByKeyId[fields->keyId] = fields->userId;
    }
    // Lines are looked up by key ID, so the order of the keys in the ring does not matter. A key
    // that was not listed yields an empty User ID here and fails the comparison.
    EXPECT_EQ(userIdByKeyId[shortId(keys.jane)], "Jane Roe <jane@example.org>");
    EXPECT_EQ(userIdByKeyId[shortId(keys.bob)], "Bob Smith <bob@example.net>");

    // One match changes the wording of the last line to the singular, and no match at all must
    // show in the exit code.
    const ProgramResult one = pgp({"-kv", "0x" + shortId(keys.bob)});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_NE(one.out.find("1 matching key found."), std::string::npos);
    EXPECT_NE(pgp({"-kv", "nobody"}).exitCode, 0);
}

TEST_F(KeyCommandTest, FingerprintsAndSignatureChecks)
{
    ProgramResult run = pgp({"-kvc", "Bob"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string grouped;
    // Builds the ten groups of four digits as the listing prints them, with a second blank before
    // the sixth group: i is 20 there, halfway through the 40 digits.
    for (std::size_t i = 0; i < 40; i += 4)
        grouped += (i == 20 ? "  " : " ") + keys.bob.substr(i, 4);
    EXPECT_NE(run.out.find("          Key fingerprint =" + grouped), std::string::npos) << run.out;

    run = pgp({"-kc", "Bob"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The mark after "sig" is the result of the check. Bob's key carries his self-signature and
    // Jane's certification, and both have to verify.
    EXPECT_NE(run.out.find("sig!      " + shortId(keys.bob) + "            Bob Smith"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("sig!      " + shortId(keys.jane) + "            Jane Roe"), std::string::npos);

    run = pgp({"-kvv"});
    // -kvv lists signatures without checking them, so a blank stands where -kc puts its "!"; the
    // key ID stays in the same column.
    EXPECT_NE(run.out.find("sig       " + shortId(keys.jane)), std::string::npos);
}

TEST_F(KeyCommandTest, AddAndExtractBetweenHomesAndRings)
{
    // -kx writes a key file that -ka adds in another home.
    ProgramResult run = pgp({"-kxa", "Bob", "bobkey"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind with position 0 can match only at the very start, so this means "begins with the armor
    // header".
    ASSERT_EQ(ReadFile(work.file("bobkey.asc")).rfind("-----BEGIN PGP PUBLIC KEY BLOCK-----", 0), 0u);
    // A fresh home without Bob's key, so finding him there afterwards proves that -ka read the
    // exported file.
    GpgTestHome third;
    run = pgp({"-ka", "bobkey.asc"}, {}, &third);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(third.colonListing().find(keys.bob), std::string::npos);

    // Into a named ring file, with the owner's User ID the shell writes after it.
    run = pgp({"-ka", "bobkey.asc", work.file("friends.pgp"), "Jane", "Roe"}, {}, &third);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(FileExists(work.file("friends.pgp")));
    // The empty string selects every key, which leaves the second argument to name the ring. The
    // next call gives the ring alone, and it must be taken for a ring file and not for a User ID
    // to search for.
    run = pgp({"-kv", "", work.file("friends.pgp")}, {}, &third);
    EXPECT_NE(run.out.find("Bob Smith"), std::string::npos) << run.err;
    run = pgp({"-kv", work.file("friends.pgp")}, {}, &third);
    EXPECT_NE(run.out.find("1 matching key found."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Key ring: '" + work.file("friends.pgp") + "'"), std::string::npos);

    // Binary extraction from the named ring; a missing ring is an error, not a new file.
    run = pgp({"-kx", "Bob", "bin", work.file("friends.pgp")}, {}, &third);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The name "bin" gets the ending .pgp because the output is binary; with the letter a, as for
    // bobkey above, the ending is .asc.
    EXPECT_TRUE(FileExists(work.file("bin.pgp")));
    EXPECT_NE(pgp({"-kv", "", work.file("missing.pgp")}, {}, &third).exitCode, 0);
    run = pgp({"-kv", work.file("missing.pgp")}, {}, &third);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("missing.pgp' does not exist"), std::string::npos) << run.err;
    // Checked after both views of the missing ring, so neither of them may have created it as a
    // side effect.
    EXPECT_FALSE(FileExists(work.file("missing.pgp")));
}

TEST_F(KeyCommandTest, CertifyThenRemoveTheCertification)
{
    // Bob certifies Jane's key with his own; -krs removes it again, self-signature kept.
    ProgramResult run = pgp({"-ks", "Jane", "-u", "0x" + shortId(keys.bob)}, kBobPass, &bob);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Bob's home is the one to look in, since the certification was added to his copy of Jane's
    // key.
    std::string listing = bob.colonListing({"--list-sigs", keys.jane});
    EXPECT_EQ(certificationsBy(listing, keys.bob), 1u) << listing;

    // Taking a signature off needs no secret key, so no pass phrase is given. Without a terminal
    // the command does not ask about the signature either; the terminal case has its own test
    // further down.
    run = pgp({"-krs", "Jane"}, {}, &bob);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    listing = bob.colonListing({"--list-sigs", keys.jane});
    EXPECT_EQ(certificationsBy(listing, keys.bob), 0u) << listing;
    EXPECT_EQ(certificationsBy(listing, keys.jane), 1u) << "the self-signature stays";
}

TEST_F(KeyCommandTest, DisableEnableRevokeAndRemove)
{
    // For a key whose secret part is not in this home, -kd works as a switch: the first call
    // disables the key and the same call again enables it.
    ProgramResult run = pgp({"-kd", "0x" + shortId(keys.bob)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // A capital D among the capabilities in field 12 is how gpg marks a disabled key.
    EXPECT_NE(keyField(jane.colonListing(), keys.bob, 12).find('D'), std::string::npos);
    EXPECT_NE(pgp({"-kv", "Bob"}).out.find("*** KEY DISABLED ***"), std::string::npos);
    run = pgp({"-kd", "0x" + shortId(keys.bob)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(keyField(jane.colonListing(), keys.bob, 12).find('D'), std::string::npos);

    // Her own key: revoked, and only with the right pass phrase.
    run = pgp({"-kd", "Jane"}, "wrong");
    EXPECT_NE(run.exitCode, 0);
    // Validity "u", ultimate, shows that the failed attempt left the key as it was. After the
    // right pass phrase the same field reads "r", revoked.
    EXPECT_EQ(keyField(jane.colonListing(), keys.jane, 2), "u");
    run = pgp({"-kd", "Jane"}, kJanePass);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(keyField(jane.colonListing(), keys.jane, 2), "r");
    EXPECT_NE(pgp({"-kv", "Jane"}).out.find("*** KEY REVOKED ***"), std::string::npos);

    run = pgp({"-kr", "Bob"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(jane.colonListing().find(keys.bob), std::string::npos);
    // A secret key is not removed without a person at a terminal.
    run = pgp({"-kr", "Jane"});
    // The key is already revoked at this point, yet its secret part still keeps it from being
    // removed.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(jane.colonListing().find(keys.jane), std::string::npos);
}

TEST_F(KeyCommandTest, HostileUserIdIsListedHarmlessly)
{
    const std::string hostile = "Eve \"$(touch pwned)\"; rm -rf x \x1b[2J\xe2\x80\xae" "gro.elpmaxe@eve";
    // The "--" ends gpg's options, so the User ID is taken as plain text whatever it begins with.
    ASSERT_EQ(bob.gpg({"--quick-gen-key", "--", hostile, "ed25519", "sign", "never"}).exitCode, 0);
    const ProgramResult listing = pgp({"-kv", "Eve"}, {}, &bob);
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_EQ(listing.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(listing.out.find("\xe2\x80\xae"), std::string::npos);
    EXPECT_NE(listing.out.find("Eve \"$(touch pwned)\"; rm -rf x \\x1b[2J\\u202egro.elpmaxe@eve"),
              std::string::npos)
        << listing.out;
    // The escaped text, as pasted from the listing, names the key.
    const ProgramResult extracted = pgp({"-kx", "$(touch pwned)\"; rm -rf x \\x1b[2J\\u202e", "eve"}, {}, &bob);
    EXPECT_EQ(extracted.exitCode, 0) << extracted.err;
    EXPECT_TRUE(FileExists(work.file("eve.pgp")));
    // A file of this name would mean that some shell had run the $(touch pwned) part of the User
    // ID.
    EXPECT_FALSE(FileExists(work.file("pwned")));
    EXPECT_EQ(extracted.out.find('\x1b'), std::string::npos);
}

TEST_F(KeyCommandTest, UnderstandsNothingUnclear)
{
    // Each case pairs a command line with words its error message must contain. -kg and -ke belong
    // here because they need a terminal, which these runs do not have; the last case has no
    // arguments at all.
    const struct {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"-q"}, "Unknown option '-q'"},
        {{"-kx", "Bob"}, "Missing"},
        {{"-kg"}, "terminal"},
        {{"-ke", "Jane"}, "terminal"},
        {{}, "pgp -h"},
    };
    for (const auto& c : cases) {
        const ProgramResult run = pgp(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    const ProgramResult help = pgp({"-h"});
    EXPECT_EQ(help.exitCode, 0);
    // PGPPASS is no command, but the help has to mention the variable as well.
    for (const char* command : {"-kg", "-ka", "-kx", "-kvc", "-kc", "-ke", "-kr", "-ks", "-krs", "-kd", "-es", "PGPPASS"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << "wraps in an 80-column terminal: " << line;
}

// A stand-in gpg that lists the colon fixture of two keys sharing a short
// Key ID and records every other call, with what it was told on its command
// descriptor: nothing may be encrypted to or signed with either key.
TEST_F(KeyCommandTest, ShortKeyIdCollisionIsRefusedBeforeGpgActs)
{
    TempDir fakeBin;
    const std::string calls = fakeBin.file("calls");
    // The script looks through all its arguments for a listing command, wherever it stands among
    // the options. If it finds one it prints the fixture and succeeds; otherwise it records the
    // call and exits with 2.
    WriteFile(fakeBin.file("gpg"),
              "#!/bin/sh\n"
              "for a in \"$@\"; do case \"$a\" in --list-keys|--list-secret-keys|--list-sigs)\n"
              "  cat '" + TestDataPath("gnupg-pgp/collision.colons") + "'; exit 0;; esac; done\n"
              "echo \"call: $*\" >> '" + calls + "'\n"
              "exit 2\n");
    chmod(fakeBin.file("gpg").c_str(), 0755);
    WriteFile(work.file("letter.txt"), "text");
    const std::string path = fakeBin.path() + ":" + std::getenv("PATH");
    // One case for each kind of use: encrypting, signing, certifying, disabling and extracting.
    // The key ID is written in both upper and lower case, since neither may get round the refusal.
    const std::vector<std::vector<std::string>> operations = {
        {"-e", "letter.txt", "0x1A2B3C4D"},
        {"-s", "letter.txt", "-u", "0x1a2b3c4d"},
        {"-ks", "0x1A2B3C4D"},
        {"-kd", "0x1A2B3C4D"},
        {"-kx", "0x1A2B3C4D", "key"},
    };
    for (const auto& arguments : operations) {
        std::vector<std::string> argv = {BinDir() + "/pgp"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const ProgramResult run = RunProgram(argv, work.path(), {{"PATH", path}, {"GNUPGHOME", jane.path()}});
        EXPECT_NE(run.exitCode, 0) << arguments[0];
        EXPECT_NE(run.err.find("matches more than one key"), std::string::npos) << run.err;
        // Both fingerprints end in 1A2B 3C4D, so only the full forms in the message let the user
        // tell the two keys apart.
        EXPECT_NE(run.err.find("0123 4567 89AB CDEF 0123  4567 8901 2345 1A2B 3C4D"), std::string::npos);
        EXPECT_NE(run.err.find("FEDC BA98 7654 3210 FEDC  BA98 A0B1 C2D3 1A2B 3C4D"), std::string::npos);
    }
    // No gpg but the listing ever started: the refusal comes before any that acts.
    EXPECT_FALSE(FileExists(calls)) << ReadFile(calls);
    EXPECT_FALSE(FileExists(work.file("letter.pgp")));
}

} // namespace
} // namespace vortalis::test

namespace vortalis::test {
namespace {

TEST_F(KeyCommandTest, AtATerminalASecretKeyIsRemovedOnlyWhenSaidTwice)
{
    const std::string pgpPath = BinDir() + "/pgp";
    // The first answer agrees to the removal and the second declines it for the secret key ring.
    // That has to count as a failure and leave the secret key in place.
    ProgramResult run = RunProgramAtTerminal({pgpPath, "-kr", "Jane"}, work.path(), jane.environment(), {"y", "n"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.out.find("Do you also want to remove it from the secret key ring (y/N)? "), std::string::npos)
        << run.out;
    EXPECT_NE(jane.colonListing({"--list-secret-keys"}).find(keys.jane), std::string::npos);

    run = RunProgramAtTerminal({pgpPath, "-kr", "Jane"}, work.path(), jane.environment(), {"y", "y"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // After two times yes the key must be gone from the secret and the public listing alike.
    EXPECT_EQ(jane.colonListing({"--list-secret-keys"}).find(keys.jane), std::string::npos);
    EXPECT_EQ(jane.colonListing().find(keys.jane), std::string::npos);
}

} // namespace
} // namespace vortalis::test

namespace vortalis::test {
namespace {

// At a terminal each certification is asked about in turn; the answers must
// reach gpg's key editor for the very signatures they were given for.
TEST_F(KeyCommandTest, AtATerminalEachSignatureIsAskedAbout)
{
    // Bob's key already carries Jane's certification in this home. Carol's makes two, so there are
    // two questions to answer differently.
    const std::string carol = jane.generateKey("Carol Third <carol@example.com>", "");
    jane.certifyLocally(keys.bob, carol, "");
    const std::string pgpPath = BinDir() + "/pgp";
    const ProgramResult run =
        RunProgramAtTerminal({pgpPath, "-krs", "Bob"}, work.path(), jane.environment(), {"n", "y"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::size_t firstQuestion = run.out.find("Remove this signature (y/N)? ");
    ASSERT_NE(firstQuestion, std::string::npos) << run.out;
    // Searching backwards from the question finds the signature line printed last before it, which
    // is the one being asked about.
    const std::size_t firstSigLine = run.out.rfind("sig ", firstQuestion);
    ASSERT_NE(firstSigLine, std::string::npos);
    // The test does not rely on the order in which gpg lists the two certifications; it reads from
    // the output who came first and derives the expected result from that.
    const bool janeAskedFirst =
        run.out.substr(firstSigLine, firstQuestion - firstSigLine).find("Jane Roe") != std::string::npos;
    EXPECT_EQ(run.out.find("validity:"), std::string::npos) << "gpg's editor stays off the terminal";
    const std::string listing = jane.colonListing({"--list-sigs", keys.bob});
    // The answers were "n" and then "y". If Jane came first, her signature stays (1) and Carol's
    // goes (0); if Carol came first, it is the other way round.
    EXPECT_EQ(certificationsBy(listing, keys.jane), janeAskedFirst ? 1u : 0u) << run.out << listing;
    EXPECT_EQ(certificationsBy(listing, carol), janeAskedFirst ? 0u : 1u) << run.out << listing;
    EXPECT_EQ(certificationsBy(listing, keys.bob), 1u) << "the self-signature stays";
}

} // namespace
} // namespace vortalis::test
