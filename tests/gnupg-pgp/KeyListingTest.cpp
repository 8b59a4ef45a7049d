#include "gnupg-pgp/ColonListing.h"
#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vortalis::pgpcli {
namespace {

std::string fixture(const std::string& name)
{
    std::ifstream file(test::TestDataPath("gnupg-pgp/" + name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SafeText, EscapesEverythingThatCanSteerATerminal)
{
    const struct {
        std::string raw, shown;
    } cases[] = {
        {"Jane Roe <jane@example.org>", "Jane Roe <jane@example.org>"},
        {"evil\x1b[2J\x07", "evil\\x1b[2J\\x07"},
        {"tab\there\r\nline", "tab\\x09here\\x0d\\x0aline"},
        {"del\x7f", "del\\x7f"},
        {"raw c1 \x9b" "31m", "raw c1 \\x9b31m"},                    // a lone C1 byte is no UTF-8
        {"utf8 c1 \xc2\x9b" "31m", "utf8 c1 \\u009b31m"},          // CSI written as UTF-8
        {"rlo \xe2\x80\xae" "gpj.exe", "rlo \\u202egpj.exe"},
        {"isolate \xe2\x81\xa6x\xe2\x81\xa9", "isolate \\u2066x\\u2069"},
        {"marks \xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "marks \\u200e\\u200f\\u061c"},
        {"lines \xe2\x80\xa8\xe2\x80\xa9", "lines \\u2028\\u2029"},
        {"J\xc3\xbcrgen M\xc3\xbcller \xe2\x82\xac", "J\xc3\xbcrgen M\xc3\xbcller \xe2\x82\xac"},  // plain UTF-8 stays
        {"overlong \xc0\xaf truncated \xe2\x82", "overlong \\xc0\\xaf truncated \\xe2\\x82"},
        {"back\\x1b", "back\\\\x1b"},  // a literal backslash cannot fake an escape
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeUntrusted(c.raw), c.shown) << c.shown;
    // GnuPG's messages keep their lines and their own escapes; raw controls are still caught.
    EXPECT_EQ(EscapeUntrusted("gpg: \"Mal \\x1b\"\nnext\x1b\xe2\x80\xae", TextKind::Messages),
              "gpg: \"Mal \\x1b\"\nnext\\x1b\\u202e");
}

TEST(SafeText, StreamsCutInsideACharacterStayWhole)
{
    const std::string text = "x\xe2\x80\xae";
    EXPECT_EQ(CompletePrefixLength(text.substr(0, 2)), 1u);
    EXPECT_EQ(CompletePrefixLength(text.substr(0, 3)), 1u);
    EXPECT_EQ(CompletePrefixLength(text), 4u);
    EXPECT_EQ(CompletePrefixLength("abc"), 3u);
}

TEST(KeyListing, PubLinesHaveTheFieldsAPasteReads)
{
    const std::vector<KeyRecord> keys = ParseColonListing(
        "pub:u:2048:1:E8B4479123D79FF5:1797941680:::u:::scSC::::::23::0:\n"
        "fpr:::::::::27093C08C18C5616B83E29A5E8B4479123D79FF5:\n"
        "uid:u::::1797941680::BF08::Jane Roe <jane@example.org>::::::::::0:\n"
        "uid:u::::1797941680::BF09::Jane R\\x3a Roe \\x1b[31m<jroe@example.net>::::::::::0:\n"
        "sig:!::1:E8B4479123D79FF5:1797941680::::Jane Roe <jane@example.org>:13x::27093C:::10:\n"
        "sig:?::1:0123456789ABCDEF:1797941680::::::10x::::::10:\n"
        "pub:-:255:22:DB299DD1B388516A:1577836800:::-:::scSCD:::::ed25519:::0:\n"
        "fpr:::::::::6A961FCB1FE02BF9E646E167DB299DD1B388516A:\n"
        "uid:-::::1577836800::C8D6::Bob <bob@example.net>::::::::::0:\n");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(FormatPubLine(keys[0]), "pub  2048/23D79FF5 2026/12/22 Jane Roe <jane@example.org>");
    EXPECT_EQ(FormatPubLine(keys[1]), "pub   255/B388516A 2020/01/01 Bob <bob@example.net>");
    EXPECT_TRUE(keys[1].disabled);

    const std::vector<std::string> block = FormatKeyBlock(keys[0], ListingDetail::CheckedSignatures);
    const std::vector<std::string> expected = {
        "pub  2048/23D79FF5 2026/12/22 Jane Roe <jane@example.org>",
        "                              Jane R: Roe \\x1b[31m<jroe@example.net>",
        "sig!      23D79FF5            Jane Roe <jane@example.org>",
        "sig?      89ABCDEF            (Unknown signator, can't be checked)",
    };
    EXPECT_EQ(block, expected);
    EXPECT_EQ(FormatKeyBlock(keys[1], ListingDetail::Fingerprints),
              (std::vector<std::string>{
                  "pub   255/B388516A 2020/01/01 Bob <bob@example.net>",
                  "                              *** KEY DISABLED ***",
                  "          Key fingerprint = 6A96 1FCB 1FE0 2BF9 E646  E167 DB29 9DD1 B388 516A"}));
    EXPECT_EQ(FormatMatchCount(1), "1 matching key found.");
    EXPECT_EQ(FormatMatchCount(2), "2 matching keys found.");
}

TEST(KeyMatcher, FindsKeysByKeyIdOrPartOfUserId)
{
    const std::vector<KeyRecord> keys = ParseColonListing(fixture("collision.colons"));
    ASSERT_EQ(keys.size(), 3u);
    const struct {
        const char* name;
        std::vector<std::size_t> matches;
    } cases[] = {
        {"0x22223333", {2}},
        {"0X22223333", {2}},
        {"0x0000111122223333", {2}},
        {"0x99998888777766665555444400001111222233 33", {}},
        {"0x1a2b3c4d", {0, 1}},
        {"0x0123456789ABCDEF01234567890123451A2B3C4D", {0}},
        {"bob@EXAMPLE", {2}},
        {"JANE@example.org", {0, 1}},
        {"mallory", {1}},
        {"nobody", {}},
        {"", {0, 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchKeys(keys, c.name), c.matches) << c.name;
}

TEST(KeyMatcher, RefusesAShortKeyIdThatTwoKeysShare)
{
    const std::vector<KeyRecord> keys = ParseColonListing(fixture("collision.colons"));
    const SingleKey refused = MatchSingleKey(keys, "0x1A2B3C4D", "the key ring");
    EXPECT_EQ(refused.key, nullptr);
    EXPECT_NE(refused.error.find("more than one key"), std::string::npos);
    EXPECT_NE(refused.error.find("pub  2048/1A2B3C4D 2026/12/22 Jane Roe <jane@example.org>"), std::string::npos);
    EXPECT_NE(refused.error.find("Mallory Forger"), std::string::npos);
    EXPECT_NE(refused.error.find("0123 4567 89AB CDEF 0123  4567 8901 2345 1A2B 3C4D"), std::string::npos);
    EXPECT_NE(refused.error.find("FEDC BA98 7654 3210 FEDC  BA98 A0B1 C2D3 1A2B 3C4D"), std::string::npos);

    const SingleKey chosen = MatchSingleKey(keys, "0xFEDCBA9876543210FEDCBA98A0B1C2D31A2B3C4D", "the key ring");
    ASSERT_NE(chosen.key, nullptr);
    EXPECT_EQ(chosen.key->userIds.front().text, "Mallory Forger <jane@example.org>");
    EXPECT_NE(MatchSingleKey(keys, "0xDEADBEEF", "the key ring").error.find("not found"), std::string::npos);
}

TEST(KeyMatcher, APastedEscapedUserIdFindsItsKey)
{
    const std::vector<KeyRecord> keys = ParseColonListing(
        "pub:-:255:22:DB299DD1B388516A:1577836800:::-:::scSC:::::ed25519:::0:\n"
        "fpr:::::::::6A961FCB1FE02BF9E646E167DB299DD1B388516A:\n"
        "uid:-::::1577836800::C8D6::Eve \"$(id)\"; \\x1b[31mred::::::::::0:\n");
    EXPECT_EQ(MatchKeys(keys, "Eve \"$(id)\"; \\x1b[31mred"), std::vector<std::size_t>{0});
    EXPECT_EQ(MatchKeys(keys, "eve \"$(id)\"; \x1b[31m"), std::vector<std::size_t>{0});
}

} // namespace
} // namespace vortalis::pgpcli
