// The kept key listing is only a faster way to the same listing: every change
// of keys, trust or ring is seen; and the markers of expired and revoked keys.

#include "tests/gnupg-pgp/PgpFixture.h"

#include <chrono>
#include <dirent.h>
#include <thread>

namespace vortalis::test {
namespace {

using ListingCacheTest = PgpTest;

std::size_t keptListings(const std::string& home)
{
    std::size_t count = 0;
    for (const std::string& name : FileNames(home))
        count += name.rfind("vortalis-pgp-listing-", 0) == 0 && name.find('.') == std::string::npos ? 1 : 0;
    return count;
}

TEST_F(ListingCacheTest, EveryChangeIsSeen)
{
    WriteFile(work.file("letter.txt"), "text\n");
    // gpg brings its trust database up to date at its first listing; the
    // files must then be older than the clock's granularity before a listing is kept.
    ASSERT_EQ(pgp({"-kv"}).exitCode, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(pgp({"-e", "letter.txt", "Bob", "-o", "one"}).exitCode, 0);
    ASSERT_GE(keptListings(jane.path()), 1u) << "the listing was kept";
    ASSERT_EQ(pgp({"-e", "letter.txt", "Bob", "-o", "two"}).exitCode, 0);

    // A second key matching "Bob" makes the name ambiguous at once.
    GpgTestHome other;
    const std::string impostor = other.generateKey("Bob Impostor <bob@example.com>", "");
    jane.importFrom(other, impostor);
    ProgramResult run = pgp({"-e", "letter.txt", "Bob", "-o", "three"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("matches more than one key"), std::string::npos) << run.err;

    // Trust changes are seen too: in Bob's home Jane's key is uncertified until he certifies it.
    jane.gpg({"--batch", "--yes", "--delete-keys", impostor});
    ASSERT_EQ(pgp({"-kv"}, {}, &bob).exitCode, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    run = pgp({"-e", "letter.txt", "Jane", "-o", "four"}, {}, &bob);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("not certified"), std::string::npos) << run.err;
    ASSERT_GE(keptListings(bob.path()), 1u);
    bob.certifyLocally(keys.jane, keys.bob, kBobPass);
    run = pgp({"-e", "letter.txt", "Jane", "-o", "five"}, {}, &bob);
    EXPECT_EQ(run.exitCode, 0) << run.err;

    // Disabling through gpg itself is seen.
    jane.gpg({"--command-fd", "0", "--edit-key", keys.bob, "disable", "save"});
    run = pgp({"-e", "letter.txt", "Bob", "-o", "six"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("is disabled"), std::string::npos) << run.err;

    // Another ring named: its own keys, never the kept listing of the first.
    ASSERT_EQ(pgp({"-kxa", "Jane", "janekey"}).exitCode, 0);
    ASSERT_EQ(pgp({"-ka", "janekey.asc", "other"}).exitCode, 0);
    run = pgp({"-kv", "other.pgp"});
    EXPECT_NE(run.out.find("1 matching key found."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Bob"), std::string::npos);
}

TEST_F(ListingCacheTest, ListingsOfAnOlderRingDoNotPileUp)
{
    WriteFile(work.file("letter.txt"), "text\n");
    ASSERT_EQ(pgp({"-kv"}).exitCode, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (const char* name : {"Bob", "bob@", "Jane", "Roe"})
        pgp({"-e", "letter.txt", name, "-o", std::string("to-") + name, "+force"});
    const std::size_t afterNames = keptListings(jane.path());
    ASSERT_GE(afterNames, 4u) << "the whole listing and the keys of each name";
    // A writer killed before its rename leaves its temporary file.
    const std::string leftover = jane.path() + "/vortalis-pgp-listing-0123456789abcdef.Ab12Cd";
    WriteFile(leftover, "half");

    GpgTestHome other;
    jane.importFrom(other, other.generateKey("Carl Cole <carl@example.org>", ""));
    ASSERT_EQ(pgp({"-kv"}).exitCode, 0);  // gpg may bring its trust database up to date here
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(pgp({"-kv"}).exitCode, 0);
    EXPECT_EQ(keptListings(jane.path()), 1u) << "only the listing of the ring as it is now";
    EXPECT_FALSE(FileExists(leftover));
    const ProgramResult run = pgp({"-e", "letter.txt", "Bob", "-o", "again"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(keptListings(jane.path()), 2u);
}

TEST_F(ListingCacheTest, ExpiredAndRevokedAreMarkedOnTheirOwnLines)
{
    // An expired key: made with an expiry, then the expiry set into the past.
    const std::string expired = jane.generateKey("Ex Pired <ex@example.org>", "");
    jane.gpg({"--quick-set-expire", expired, "seconds=1"});
    jane.gpg({"--quick-set-expire", expired, "seconds=1", "*"});
    const std::string revokedUid = jane.generateKey("First Name <first@example.org>", "");
    jane.gpg({"--quick-add-uid", revokedUid, "Second Name <second@example.org>"});
    jane.gpg({"--quick-revoke-uid", revokedUid, "First Name <first@example.org>"});
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    for (const char* view : {"-kv", "-kvc", "-kc", "-kvv"}) {
        SCOPED_TRACE(view);
        ProgramResult run = pgp({view, "Pired"});
        EXPECT_NE(run.out.find("Ex Pired <ex@example.org>\n                              *** KEY EXPIRED ***\n"),
                  std::string::npos)
            << run.out;
        run = pgp({view, "Name"});
        EXPECT_NE(run.out.find("First Name <first@example.org>\n                              "
                               "*** USER ID REVOKED ***\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.out.find("KEY EXPIRED"), std::string::npos);
    }
    // Encryption to the expired key is refused, by name.
    WriteFile(work.file("letter.txt"), "text\n");
    const ProgramResult run = pgp({"-e", "letter.txt", "Pired"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("has expired"), std::string::npos) << run.err;
}

} // namespace
} // namespace vortalis::test
