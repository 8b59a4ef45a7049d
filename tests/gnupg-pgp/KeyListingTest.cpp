/*
 * Checks the text layer of the pgp command on fixed input, without starting gpg. Colon listings
 * are parsed into key records, which are then formatted as PGP 2 style lines or searched by key ID
 * and User ID; status lines are read into a report in the same manner. Escaping runs through all
 * of it: gpg's own escapes are undone while parsing, and whatever could steer a terminal is
 * escaped again when shown. Most inputs are literals in the tests, while the matcher tests share a
 * fixture file with two keys of the same short key ID.
 */
#include "gnupg-pgp/ColonListing.h"
#include "gnupg-pgp/GpgStatus.h"
#include "gnupg-pgp/Messages.h"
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
    // If the file cannot be opened nothing is inserted and the result is "". The tests that use
    // the fixture check the number of keys before they rely on it.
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

TEST(ColonListing, EveryEscapeOfGpgIsUndone)
{
    // Decoding has to be a single pass from left to right. The field Lit \x5cn becomes a backslash
    // followed by an n; a second pass would turn that pair into a line feed. The NUL case gives
    // its length, 7, because a string built from the bare literal would end at the NUL.
    const struct {
        std::string field, raw;
    } cases[] = {
        {"Real \\n line", "Real \n line"},      // gpg's \n: a real line feed
        {"Lit \\x5cn", "Lit \\n"},              // a backslash and an n, as gpg writes them
        {"a\\x3ab", "a:b"},
        {"tab\\x09cr\\r", "tab\tcr\r"},
        {"\\f\\v\\b\\t", "\f\v\b\t"},
        {"nul\\0end", std::string("nul\0end", 7)},
        {"two\\\\", "two\\"},
        {"M\\xfcller", "M\xfcller"},
        {"dangling\\", "dangling\\"},            // nothing after it: kept as it is
        {"bad\\xZZ", "bad\\xZZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeColonField(c.field), c.raw) << c.field;
}

TEST(ColonListing, ReadsWhatTheCommandsDecideBy)
{
    // Field 2 holds the validity, 5 the key ID, 6 and 7 the creation and expiry times, 12 the
    // capabilities, and a "+" in field 15 means that the secret key is at hand. The first key is
    // expired and can only sign and certify; the second is usable, has a secret part and an
    // encryption subkey.
    const std::vector<KeyRecord> keys = ParseColonListing(
        "pub:e:255:22:1111222233334444:1700000000:1710000000::-:::sc::::::ed25519:::0:\n"
        "fpr:::::::::AAAA1111222233334444AAAA1111222233334444:\n"
        "grp:::::::::0101010101010101010101010101010101010101:\n"
        "uid:e::::1700000000::H1::Old <old@example.org>::::::::::0:\n"
        "pub:f:255:22:5555666677778888:1700000000:::f:::scESC:::+::ed25519:::0:\n"
        "fpr:::::::::BBBB5555666677778888BBBB5555666677778888:\n"
        "uid:r::::1700000000::H2::Gone <gone@example.org>::::::::::0:\n"
        "uid:f::::1700000000::H3::Here <here@example.org>::::::::::0:\n"
        "sub:f:255:18:9999000099990000:1700000000::::::e:::+::cv25519::\n"
        "fpr:::::::::CCCC9999000099990000CCCC9999000099990000:\n"
        "grp:::::::::0202020202020202020202020202020202020202:\n");
    // The count is asserted first because everything below indexes into the vector.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].expires, 1710000000);
    // Capital letters in field 12 tell what the key as a whole can do: "sc" has no E, while
    // "scESC" has one thanks to the subkey.
    EXPECT_FALSE(keys[0].canEncrypt);
    EXPECT_TRUE(keys[0].userIds[0].expired);
    EXPECT_FALSE(keys[0].secret);
    EXPECT_TRUE(KeyExpired(keys[0]));
    EXPECT_TRUE(keys[1].canEncrypt && keys[1].canSign && keys[1].secret);
    EXPECT_TRUE(keys[1].userIds[0].revoked);
    // The only grp line of the second key belongs to its subkey, so a subkey's keygrip is
    // collected under the primary key; the first key's grip must not spill over into this list.
    EXPECT_EQ(keys[1].keygrips, std::vector<std::string>{"0202020202020202020202020202020202020202"});
    EXPECT_EQ(keys[1].subkeyBits, std::vector<unsigned>{255});

    // Markers stand on lines of their own, which no paste reads as a key or a User ID.
    const std::vector<std::string> expired = FormatKeyBlock(keys[0], ListingDetail::Keys);
    // Both the key and its User ID are expired, but a single marker for the key is all that is
    // printed.
    ASSERT_EQ(expired.size(), 2u);
    // 1700000000 is 22:13 UTC on 14 November 2023. The key ID shown is the last eight of the
    // sixteen digits.
    EXPECT_EQ(expired[0], "pub   255/33334444 2023/11/14 Old <old@example.org>");
    EXPECT_EQ(expired[1], "                              *** KEY EXPIRED ***");
    const std::vector<std::string> revokedUid = FormatKeyBlock(keys[1], ListingDetail::Keys);
    // The first User ID stays on the pub line even when it is revoked. Its marker comes directly
    // below it and before the next User ID, so it is clear which of the two is meant.
    ASSERT_EQ(revokedUid.size(), 3u);
    EXPECT_EQ(revokedUid[0], "pub   255/77778888 2023/11/14 Gone <gone@example.org>");
    EXPECT_EQ(revokedUid[1], "                              *** USER ID REVOKED ***");
    EXPECT_EQ(revokedUid[2], "                              Here <here@example.org>");
}

TEST(GpgStatus, ReadsWhatGpgDid)
{
    // Each NEWSIG opens a new signature, and the lines up to the next one describe it. The input
    // therefore holds a good signature, a bad one and one whose key is not there.
    const GpgReport signedMessage = ReadStatusLines({
        "NEWSIG",
        "KEY_CONSIDERED F2F9B9F307CAD2DD24A3706A4C058604B3E7F511 0",
        "GOODSIG 4C058604B3E7F511 Alice <a@x>",
        "VALIDSIG 0123456789ABCDEF0123456789ABCDEF01234567 2026-12-23 1798058801 0 4 0 22 8 00 "
        "F2F9B9F307CAD2DD24A3706A4C058604B3E7F511",
        "TRUST_ULTIMATE 0 pgp",
        "NEWSIG",
        "BADSIG 1111222233334444 Mal",
        "NEWSIG",
        "ERRSIG 5555666677778888 22 8 00 1798058000 9 -",
        "PLAINTEXT 62 1798058790 letter%20one.txt",
    });
    ASSERT_EQ(signedMessage.signatures.size(), 3u);
    const SignatureReport& good = signedMessage.signatures[0];
    EXPECT_EQ(good.result, SignatureReport::Result::Good);
    // VALIDSIG names the signing key first and the primary key last. The two differ here, so
    // taking the wrong one would show.
    EXPECT_EQ(good.primaryFingerprint, "F2F9B9F307CAD2DD24A3706A4C058604B3E7F511") << "the primary key, not the subkey";
    EXPECT_EQ(good.made, 1798058801);
    EXPECT_TRUE(good.trusted);
    EXPECT_EQ(signedMessage.signatures[1].result, SignatureReport::Result::Bad);
    // The trust line came before the second NEWSIG, so it must not rub off on the signature that
    // follows.
    EXPECT_FALSE(signedMessage.signatures[1].trusted);
    EXPECT_EQ(signedMessage.signatures[2].result, SignatureReport::Result::NoKey);
    // For a signature that cannot be checked the time comes from the ERRSIG line, as there is no
    // VALIDSIG to take it from.
    EXPECT_EQ(signedMessage.signatures[2].made, 1798058000);
    // gpg percent-encodes the file name to keep the status line in one piece, so %20 has to become
    // a blank again.
    EXPECT_EQ(signedMessage.plaintextName, "letter one.txt");

    // A wrong pass phrase is only an error code on a failure line.
    EXPECT_TRUE(ReadStatusLines({"ERROR pkdecrypt_failed 67108875", "DECRYPTION_FAILED"}).badPassphrase);
    // The same code counts on an ERROR line and on a FAILURE line, while another code on the same
    // kind of line does not.
    EXPECT_TRUE(ReadStatusLines({"FAILURE sign 67108875"}).badPassphrase);
    EXPECT_FALSE(ReadStatusLines({"FAILURE sign 67108881"}).badPassphrase);
    // The flag 1 after IMPORT_OK marks a new key and 0 an unchanged one, so only AAAA is reported.
    // In IMPORT_RES the third number counts imported keys, the sixth new User IDs and the eighth
    // new signatures: 1, 3 and 4.
    const GpgReport imported = ReadStatusLines({"IMPORT_OK 1 AAAA", "IMPORT_OK 0 BBBB",
                                                "IMPORT_RES 2 0 1 0 1 3 0 4 0 0 0 0 0 0 0"});
    EXPECT_EQ(imported.importedFingerprints, std::vector<std::string>{"AAAA"});
    EXPECT_EQ(imported.imports.imported, 1);
    EXPECT_EQ(imported.imports.userIds, 3);
    EXPECT_EQ(imported.imports.signatures, 4);
}

TEST(Messages, ValuesFillTheirPlaces)
{
    EXPECT_EQ(Message(Msg::GoodSignature, {"Jane"}), "Good signature from user \"Jane\".");
    // The values go into the text in the order of the list: time, size, key ID.
    EXPECT_EQ(Message(Msg::SignatureMade, {"2026/12/23 10:00 GMT", "255", "1A2B3C4D"}),
              "Signature made 2026/12/23 10:00 GMT using 255-bit key, key ID 1A2B3C4D");
    EXPECT_EQ(Message(Msg::KeyRemoved, {"the key ring"}), "Key removed from the key ring.");
    EXPECT_EQ(Message(Msg::GoodSignature), "Good signature from user \"\".") << "a missing value is empty";
}

TEST(SafeText, StreamsCutInsideACharacterStayWhole)
{
    const std::string text = "x\xe2\x80\xae";
    // The text is one plain letter and a character of three bytes. With one or two of those bytes
    // present only the letter counts as complete, so the length stays 1; with all three it is 4.
    // The remainder has to wait for more input, or half a character would be escaped as broken
    // UTF-8.
    EXPECT_EQ(CompletePrefixLength(text.substr(0, 2)), 1u);
    EXPECT_EQ(CompletePrefixLength(text.substr(0, 3)), 1u);
    EXPECT_EQ(CompletePrefixLength(text), 4u);
    EXPECT_EQ(CompletePrefixLength("abc"), 3u);
}

TEST(KeyListing, PubLinesHaveTheFieldsAPasteReads)
{
    // The second User ID carries an escaped colon and an escaped ESC. Parsing turns both back into
    // the real characters; in the output the colon then appears as it is, while ESC is escaped
    // anew.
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
    // Sizes are right-aligned in four columns, so "2048" and " 255" put everything after them in
    // the same place.
    EXPECT_EQ(FormatPubLine(keys[0]), "pub  2048/23D79FF5 2026/12/22 Jane Roe <jane@example.org>");
    EXPECT_EQ(FormatPubLine(keys[1]), "pub   255/B388516A 2020/01/01 Bob <bob@example.net>");
    // The capital D at the end of "scSCD" is what marks the key as disabled.
    EXPECT_TRUE(keys[1].disabled);

    // The first User ID shares the pub line and further ones are indented below it. The second sig
    // line has no User ID because the signer's key is not known, so the fixed text takes its
    // place.
    const std::vector<std::string> block = FormatKeyBlock(keys[0], ListingDetail::CheckedSignatures);
    const std::vector<std::string> expected = {
        "pub  2048/23D79FF5 2026/12/22 Jane Roe <jane@example.org>",
        "                              Jane R: Roe \\x1b[31m<jroe@example.net>",
        "sig!      23D79FF5            Jane Roe <jane@example.org>",
        "sig?      89ABCDEF            (Unknown signator, can't be checked)",
    };
    EXPECT_EQ(block, expected);
    // The disabled marker comes before the fingerprint, and the fingerprint is split in the middle
    // by a double blank.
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
    // The numbers are positions in the listing. Key IDs may have 8, 16 or 40 digits after 0x or
    // 0X, and a blank among the digits makes the name match nothing. Anything else is looked for
    // inside the User IDs without regard to case. Jane's address finds two keys because Mallory's
    // User ID uses it too, and the empty name finds all three.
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
    // A refusal gives no key at all instead of the first match, and the error lists every
    // candidate with its pub line and fingerprint so that the user can choose.
    EXPECT_EQ(refused.key, nullptr);
    EXPECT_NE(refused.error.find("more than one key"), std::string::npos);
    EXPECT_NE(refused.error.find("pub  2048/1A2B3C4D 2026/12/22 Jane Roe <jane@example.org>"), std::string::npos);
    EXPECT_NE(refused.error.find("Mallory Forger"), std::string::npos);
    EXPECT_NE(refused.error.find("0123 4567 89AB CDEF 0123  4567 8901 2345 1A2B 3C4D"), std::string::npos);
    EXPECT_NE(refused.error.find("FEDC BA98 7654 3210 FEDC  BA98 A0B1 C2D3 1A2B 3C4D"), std::string::npos);

    // The full fingerprint that the refusal prints is enough to pick one of the two keys.
    const SingleKey chosen = MatchSingleKey(keys, "0xFEDCBA9876543210FEDCBA98A0B1C2D31A2B3C4D", "the key ring");
    // Must be an assertion, because the next line dereferences the pointer.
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
    // The stored User ID holds a real ESC character. The first search spells it as the four
    // characters \x1b, as a listing shows it; the second has the raw character, only part of the
    // text and a small e. Both have to find the key, so the name is compared with the escaped and
    // the raw form.
    EXPECT_EQ(MatchKeys(keys, "Eve \"$(id)\"; \\x1b[31mred"), std::vector<std::size_t>{0});
    EXPECT_EQ(MatchKeys(keys, "eve \"$(id)\"; \x1b[31m"), std::vector<std::size_t>{0});
}

} // namespace
} // namespace vortalis::pgpcli
