// What a user reads in each situation: PGP 2.x's own sentences, never a line
// of GnuPG's at the default verbosity, and GnuPG's lines whole at verbose 2.

#include "tests/gnupg-pgp/PgpFixture.h"

#include <set>
#include <sstream>

namespace vortalis::test {
namespace {

// The text is split into lines so that "gpg:" counts at the start of one and not in the middle of
// a sentence.
bool hasGpgLine(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("gpg:", 0) == 0 || line.find("\ngpg:") != std::string::npos)
            return true;
    return false;
}

// Adds to the shared fixture a way to answer questions: the program, work folder and environment
// are those of pgp(), but the run has a terminal and typed input.
class MessageTest : public PgpTest {
protected:
    // pgp at a terminal in the work folder, `typed` answering its questions.
    ProgramResult atTerminal(const std::vector<std::string>& arguments, const GpgTestHome& home,
                             const std::vector<std::string>& typed, const std::string& passphrase = {}) const
    {
        std::vector<std::string> argv = {BinDir() + "/pgp"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Environment environment = home.environment();
        environment.emplace_back("PGPPASS", passphrase);
        environment.emplace_back("PGPPATH", "");
        return RunProgramAtTerminal(argv, work.path(), environment, typed);
    }
};

TEST_F(MessageTest, EachSituationIsToldInPgpWords)
{
    const std::string letter = "Dear Bob,\nnoon it is.\n";
    WriteFile(work.file("letter.txt"), letter);
    ASSERT_EQ(pgp({"-es", "letter.txt", "Bob", "-u", "Jane", "-o", "signed"}, kJanePass).exitCode, 0);
    ASSERT_EQ(pgp({"-sta", "letter.txt", "-u", "Jane", "-o", "clear"}, kJanePass).exitCode, 0);
    // Only the signed words change, and by the same length; the signature block stays whole, so
    // the failure is a mismatch and not damaged armor. Were "noon" not found, replace would throw.
    std::string tampered = ReadFile(work.file("clear.asc"));
    tampered.replace(tampered.find("noon"), 4, "dawn");
    WriteFile(work.file("tampered.asc"), tampered);
    // A message from a stranger whose key nobody here has.
    GpgTestHome stranger;
    // The stranger's home is separate and the key is imported nowhere, which is what makes the
    // signer unknown to Jane.
    const std::string strangerKey = stranger.generateKey("Stan Ger <stan@example.com>", "");
    WriteFile(stranger.path() + "/note.txt", letter);
    stranger.gpg({"--local-user", strangerKey, "--sign", "--output", work.file("stranger.pgp"),
                  stranger.path() + "/note.txt"});
    // A key that can only sign.
    jane.gpg({"--quick-gen-key", "--", "Sally Signonly <sally@example.org>", "ed25519", "sign", "never"}, "");
    const std::string janeId = shortId(keys.jane);

    // The rows run in order against the same homes and work folder, so their order matters: the
    // extraction writes bobkey.asc, which the addition after it reads, and the removal of Bob's
    // key comes last because earlier rows encrypt to him or name him from Jane's ring.
    const struct {
        const char* situation;
        std::vector<std::string> arguments;
        const GpgTestHome* home;  // null: Jane's
        std::string passphrase;
        std::vector<std::string> typed;  // set: at a terminal
        // A fragment that must appear unbroken, line ends included; at a terminal these are
        // "\r\n", as in the row for the declined recipient.
        std::string expected;
        bool succeeds;
        // False asserts nothing at verbose 2; it does not demand that GnuPG be silent there.
        bool gpgSpeaks;  // GnuPG has lines of its own for this
    } cases[] = {
        {"good signature", {"signed.pgp", "-o", "back1.txt"}, &bob, kBobPass, {},
         "Good signature from user \"Jane Roe <jane@example.org>\".\nSignature made ", true, true},
        {"signer by the listing's Key ID", {"signed.pgp", "-o", "back2.txt"}, &bob, kBobPass, {},
         "-bit key, key ID " + janeId, true, true},
        {"bad signature", {"tampered.asc", "-o", "bad.txt"}, &bob, "", {},
         "WARNING: Bad signature, doesn't match file contents!\nBad signature from user \"Jane Roe", false, true},
        {"unknown signer", {"stranger.pgp", "-o", "stranger.txt"}, nullptr, "", {},
         "Key matching expected Key ID " + strangerKey.substr(32) + " not found in", false, true},
        {"wrong pass phrase", {"signed.pgp", "-o", "back3.txt"}, &bob, "not bob's", {},
         "Error:  Bad pass phrase.\nNothing was written.", false, true},
        {"not the recipient", {"signed.pgp", "-o", "back4.txt"}, nullptr, kJanePass, {},
         "You do not have the secret key needed to decrypt this file.", false, true},
        {"who can read it", {"signed.pgp", "-o", "back5.txt"}, nullptr, kJanePass, {},
         "This message can only be read by: key ID " + shortId(keys.bob) + " Bob Smith <bob@example.net>", false,
         true},
        {"unknown key", {"-e", "letter.txt", "nobody@nowhere"}, nullptr, "", {},
         "Key not found: \"nobody@nowhere\" matches no key in the key ring.", false, false},
        {"sign-only key as recipient", {"-e", "letter.txt", "Sally"}, nullptr, "", {},
         "This key cannot encrypt: \"Sally Signonly <sally@example.org>\"", false, false},
        {"uncertified recipient declined", {"-e", "letter.txt", "Jane", "-o", "no"}, &bob, "", {"n"},
         "Are you sure you want to use this public key (y/N)? n\r\nKey not used.", false, false},
        {"uncertified recipient accepted", {"-e", "letter.txt", "Jane", "-o", "yes"}, &bob, "", {"y"},
         "Ciphertext file: 'yes.pgp'", true, true},
        {"extraction", {"-kxa", "Bob", "bobkey"}, nullptr, "", {},
         "Extracting from key ring: '" + jane.path() + "/pubring.kbx', userid \"Bob\".\nKey for user ID: Bob Smith "
         "<bob@example.net>\n255-bit key, key ID " + shortId(keys.bob) + ", created ",
         true, true},
        {"addition to a new named ring", {"-ka", "bobkey.asc", "myring"}, nullptr, "", {},
         "Keys added: 1 new key(s)", true, true},
        {"key removal declined", {"-kr", "Bob"}, nullptr, "", {"n"}, "Key not removed. Nothing changed.", false, false},
        {"key removal done", {"-kr", "Bob"}, nullptr, "", {"y"}, "Key removed from the key ring.", true, false},
    };
    // Files that later rows still read. Whatever else a run leaves is deleted after it, so the
    // second pass of a row does not meet the output of the first: were the ring made by the
    // addition still there, Bob's key would no longer be a new one.
    const std::set<std::string> fixtures = {"letter.txt", "signed.pgp", "clear.asc", "tampered.asc",
                                            "stranger.pgp", "bobkey.asc"};
    for (const auto& c : cases) {
        // A removal is done once: the key is gone after it.
        const bool once = std::string(c.situation).rfind("key removal", 0) == 0;
        for (const bool detailed : {false, true}) {
            // The situation's prefix matches the declined removal as well, so both removal rows
            // run at the default verbosity alone.
            if (detailed && once)
                continue;
            SCOPED_TRACE(std::string(c.situation) + (detailed ? " at verbose 2" : ""));
            std::vector<std::string> arguments = c.arguments;
            if (detailed)
                arguments.push_back("+verbose=2");
            const GpgTestHome& home = c.home ? *c.home : jane;
            // The file is among the kept fixtures, so the cleanup below leaves it, and the pass at
            // verbose 2 would otherwise find the file of the first.
            if (c.arguments[0] == "-kxa")
                unlink(work.file("bobkey.asc").c_str());  // each extraction makes it anew
            // A row without typed answers runs with no terminal; one with answers needs it, since
            // the program asks its question there.
            ProgramResult run = c.typed.empty() ? pgp(arguments, c.passphrase, &home)
                                                : atTerminal(arguments, home, c.typed, c.passphrase);
            // Both streams are joined, so a row does not depend on which of them carries the
            // sentence.
            const std::string shown = run.out + run.err;
            EXPECT_EQ(run.exitCode == 0, c.succeeds) << shown;
            EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
            if (!detailed) {
                // Holds for each row at the default verbosity, whatever its gpgSpeaks says.
                EXPECT_FALSE(hasGpgLine(shown)) << shown;
            } else if (c.gpgSpeaks) {
                EXPECT_TRUE(hasGpgLine(shown)) << shown;
            }
            // Names are checked before the files are deleted, after failed runs too: neither a
            // backup ring nor a temporary output may stay behind in the work folder.
            for (const std::string& name : FileNames(work.path())) {
                EXPECT_EQ(name.find('~'), std::string::npos) << "no backup ring is left: " << name;
                EXPECT_EQ(name.rfind(".pgp-output-", 0), std::string::npos) << name;
                if (!fixtures.count(name))
                    unlink(work.file(name).c_str());
            }
        }
    }
    // The sentence alone would not prove the removal, so the ring itself is asked for Bob's
    // fingerprint.
    EXPECT_EQ(jane.colonListing().find(keys.bob), std::string::npos) << "the key was removed";
}

} // namespace
} // namespace vortalis::test
