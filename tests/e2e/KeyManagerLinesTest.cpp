// Key Manager lines, composed by the real operations, run through
// VORTALIS.BAT and the batch runner by the project's pgp and real GnuPG.

#include "tests/e2e/OperationLines.h"

#include "ids/KeyListingLine.h"
#include "pgp/Composition.h"
#include "tests/gnupg-pgp/ListingLine.h"

#include <sstream>

namespace vortalis::test {
namespace {

using KeyManagerLines = ShellPipelineTest;

std::vector<std::string> pubLines(const std::string& log)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("pub", 0) == 0)
            found.push_back(line);
    return found;
}

// What the User ID dialog's paste takes from a listing line: the eight
// characters after the first slash, and the text two after the third slash.
struct Pasted {
    std::string keyId, userId;
};
Pasted paste(const std::string& line)
{
    const std::size_t first = line.find('/');
    const std::size_t third = line.find('/', line.find('/', first + 1) + 1);
    std::string userId = line.substr(third + 3);
    userId.erase(0, userId.find_first_not_of(' '));
    return {line.substr(first + 1, 8), userId.substr(0, 51)};
}

// Every line of a listing through the real "Paste ID" rule: only a "pub" line
// gives a Key ID, and it is that key's; a marker line under it is plain text.
void expectOnlyPubLinesGiveKeys(const std::string& log, const std::string& keyId)
{
    std::istringstream lines(log);
    int pubs = 0, markers = 0;
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        const KeyListingLine read = ParseKeyListingLine(line);
        const bool pub = line.rfind("pub", 0) == 0;
        EXPECT_EQ(read.isPubLine, pub);
        EXPECT_EQ(read.keyId.has_value(), pub);
        if (pub) {
            ++pubs;
            EXPECT_EQ(std::string(read.keyId->view()), keyId);
        }
        markers += line.find("*** KEY ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(pubs, 1) << log;
    EXPECT_EQ(markers, 1) << log;
}

bool hasCertificationBy(const GpgTestHome& home, const std::string& key, const std::string& signer)
{
    const std::string listing = home.colonListing({"--list-sigs", key});
    return listing.substr(0, listing.find("\nsub:")).find(":" + signer.substr(24) + ":") != std::string::npos;
}

TEST_F(KeyManagerLines, ViewPrintsLinesThePasteRuleReads)
{
    const std::string log = runThroughShell(operation::KeyView("-kv", "", ""), jane);
    const std::vector<std::string> pubs = pubLines(log);
    ASSERT_EQ(pubs.size(), 2u) << log;
    for (const std::string& line : pubs) {
        const std::optional<PubLineFields> fields = ReadPubLine(line);
        ASSERT_TRUE(fields) << line;
        EXPECT_EQ(paste(line).keyId, fields->keyId) << "the paste rule finds the Key ID field";
        EXPECT_EQ(paste(line).userId, fields->userId) << "and the User ID field";
    }
    const Pasted first = paste(pubs[0]);
    const Pasted second = paste(pubs[1]);
    EXPECT_EQ(first.keyId, shortId(keys.jane));
    EXPECT_EQ(first.userId, "Jane Roe <jane@example.org>");
    EXPECT_EQ(second.keyId, shortId(keys.bob));
    EXPECT_EQ(second.userId, "Bob Smith <bob@example.net>");
    EXPECT_NE(log.find("2 matching keys found."), std::string::npos);

    // The pasted Key ID, composed back into a view of that one key with its signatures.
    const std::string one = runThroughShell(operation::KeyView("-kvv", second.keyId, second.userId), jane);
    EXPECT_EQ(pubLines(one), std::vector<std::string>{pubs[1]});
    EXPECT_NE(one.find("sig       " + shortId(keys.jane) + "            Jane Roe"), std::string::npos) << one;
}

TEST_F(KeyManagerLines, FingerprintsAndSignatureChecks)
{
    std::string grouped;
    for (std::size_t i = 0; i < 40; i += 4)
        grouped += (i == 20 ? "  " : " ") + keys.bob.substr(i, 4);
    std::string log = runThroughShell(operation::KeyView("-kvc", shortId(keys.bob), ""), jane);
    EXPECT_NE(log.find("Key fingerprint =" + grouped), std::string::npos) << log;
    log = runThroughShell(operation::KeyView("-kc", "", ""), jane);
    EXPECT_NE(log.find("sig!      " + shortId(keys.jane) + "            Jane Roe"), std::string::npos) << log;
    EXPECT_EQ(log.find("sig-"), std::string::npos);
}

TEST_F(KeyManagerLines, AddAndExtractKeys)
{
    // -kx writes Jane's key file; -ka adds it in a home that has never seen her.
    runThroughShell(operation::KeyExtract(shortId(keys.jane), "", work.file("jane")), jane);
    ASSERT_TRUE(FileExists(work.file("jane.pgp")));
    GpgTestHome stranger;
    runThroughShell(operation::KeyAdd(work.file("jane.pgp")), stranger);
    EXPECT_NE(stranger.colonListing().find(keys.jane), std::string::npos);

    // Into a named ring file, the owner's User ID after it as the shell writes it.
    const std::string ring = work.file("ring.pgp");
    runThroughShell(operation::KeyAdd(work.file("jane.pgp"), ring, "Stranger Own <own@example.com>"), stranger);
    ASSERT_TRUE(FileExists(ring));
    std::string log = runThroughShell(operation::KeyView("-kv", "", "", ring), stranger);
    EXPECT_NE(log.find("Key ring: '" + ring + "'"), std::string::npos) << log;
    EXPECT_EQ(pubLines(log).size(), 1u) << log;
    // Extraction from the named ring, armored by the line's own choice of a .asc name.
    runThroughShell(operation::KeyExtract(shortId(keys.jane), "", work.file("fromring.asc"), ring, "Stranger Own"), stranger);
    EXPECT_EQ(ReadFile(work.file("fromring.asc")).find("-----BEGIN PGP PUBLIC KEY BLOCK-----"), std::string::npos)
        << "without -a the key file is binary whatever its name";
    EXPECT_TRUE(FileExists(work.file("fromring.asc")));
}

TEST_F(KeyManagerLines, CertifyAndRemoveTheCertification)
{
    ASSERT_FALSE(hasCertificationBy(bob, keys.jane, keys.bob));
    runThroughShell(operation::KeySign(shortId(keys.jane), shortId(keys.bob)), bob, kBobPass);
    EXPECT_TRUE(hasCertificationBy(bob, keys.jane, keys.bob));
    const std::string log = runThroughShell(operation::KeyEditLike("-krs", shortId(keys.jane)), bob);
    EXPECT_FALSE(hasCertificationBy(bob, keys.jane, keys.bob)) << log;
    EXPECT_TRUE(hasCertificationBy(bob, keys.jane, keys.jane)) << "the self-signature stays";
}

TEST_F(KeyManagerLines, DisableRevokeAndRemove)
{
    runThroughShell(operation::KeyRevoke(shortId(keys.bob)), jane);
    std::string log = runThroughShell(operation::KeyView("-kv", shortId(keys.bob), ""), jane);
    EXPECT_NE(log.find("*** KEY DISABLED ***"), std::string::npos) << log;
    expectOnlyPubLinesGiveKeys(log, shortId(keys.bob));
    // Encryption to a disabled key is refused.
    WriteFile(work.file("x.txt"), "x");
    log = runThroughShell(operation::Unsigned("", work.file("x.txt"), shortId(keys.bob), work.file("x")), jane);
    EXPECT_FALSE(FileExists(work.file("x.pgp")));
    EXPECT_NE(log.find("is disabled"), std::string::npos) << log;

    runThroughShell(operation::KeyRevoke(shortId(keys.jane)), jane, kJanePass);
    log = runThroughShell(operation::KeyView("-kv", shortId(keys.jane), ""), jane);
    EXPECT_NE(log.find("*** KEY REVOKED ***"), std::string::npos) << log;
    expectOnlyPubLinesGiveKeys(log, shortId(keys.jane));

    runThroughShell(operation::KeyEditLike("-kr", shortId(keys.bob)), jane);
    EXPECT_EQ(jane.colonListing().find(keys.bob), std::string::npos);
    EXPECT_NE(jane.colonListing().find(keys.jane), std::string::npos);
}

TEST_F(KeyManagerLines, HostileUserIdIsListedPastedComposedAndRun)
{
    const std::string hostile = "Mal \"q\" $(touch pwned); touch pwned2 \x1b]2;owned\x07\x1b[8m <mal@example.com>";
    ASSERT_EQ(jane.gpg({"--quick-gen-key", "--", hostile, "ed25519", "sign", "never"}).exitCode, 0);

    const std::string log = runThroughShell(operation::KeyView("-kv", "", ""), jane);
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << "no escape sequence reaches the terminal";
    EXPECT_EQ(log.find('\x07'), std::string::npos);
    std::string listed;
    for (const std::string& line : pubLines(log))
        if (line.find("Mal ") != std::string::npos)
            listed = line;
    ASSERT_FALSE(listed.empty()) << log;
    EXPECT_NE(listed.find("Mal \"q\" $(touch pwned); touch pwned2 \\x1b]2;owned\\x07\\x1b[8m <mal@example.com>"),
              std::string::npos) << listed;

    const Pasted pasted = paste(listed);
    // Extract by the pasted Key ID (it wins over the User ID), then by the pasted User ID alone.
    runThroughShell(operation::KeyExtract(pasted.keyId, pasted.userId, work.file("mal")), jane);
    EXPECT_TRUE(FileExists(work.file("mal.pgp")));
    const std::string byUserId = runThroughShell(operation::KeyView("-kv", "", pasted.userId), jane);
    EXPECT_NE(byUserId.find("1 matching key found."), std::string::npos) << byUserId;
    for (const char* name : {"pwned", "pwned2"}) {
        EXPECT_FALSE(FileExists(work.file(name)));
        EXPECT_FALSE(FileExists(pgpDir + "/" + name));
    }
    GpgTestHome other;
    const std::string added = runThroughShell(operation::KeyAdd(work.file("mal.pgp")), other);
    EXPECT_NE(other.colonListing().find("Mal"), std::string::npos);
    EXPECT_NE(added.find("Mal"), std::string::npos) << "GnuPG names the key it added";
    EXPECT_EQ(added.find('\x1b'), std::string::npos) << added;
    EXPECT_EQ(added.find('\x07'), std::string::npos);
}

} // namespace
} // namespace vortalis::test
