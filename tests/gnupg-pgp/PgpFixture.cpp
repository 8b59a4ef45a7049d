/*
 * Makes two correspondents with their keys once per test program and gives each PgpTest its own
 * copies, so that a test may change rings and trust freely. SetUp copies the homes, and pgp() then
 * runs the program in one of them.
 */
#include "tests/gnupg-pgp/PgpFixture.h"

namespace vortalis::test {

namespace {

Correspondents* makeFixture()
{
    auto* made = new Correspondents;
    made->janeHome = std::make_unique<GpgTestHome>();
    made->bobHome = std::make_unique<GpgTestHome>();
    made->jane = made->janeHome->generateKey("Jane Roe <jane@example.org>", kJanePass);
    made->bob = made->bobHome->generateKey("Bob Smith <bob@example.net>", kBobPass);
    made->janeHome->importFrom(*made->bobHome, made->bob);
    // Bob does not certify Jane's key in return; tests of uncertified recipients rely on that.
    made->bobHome->importFrom(*made->janeHome, made->jane);
    // Jane has checked Bob's fingerprint: his key is valid for her.
    made->janeHome->certifyLocally(made->bob, made->jane, kJanePass);
    return made;
}

// A static object of this type releases the homes at program exit.
struct FixtureOwner {
    std::unique_ptr<Correspondents> keys{makeFixture()};
};

} // namespace

const Correspondents& FixtureKeys()
{
    static FixtureOwner owner;
    return *owner.keys;
}

void PgpTest::SetUp()
{
    // A full fingerprint has 40 hex digits; anything else stops the test before homes are copied.
    ASSERT_EQ(keys.jane.size(), 40u) << "the fixture keys could not be made";
    ASSERT_EQ(keys.bob.size(), 40u);
    jane.copyFrom(*keys.janeHome);
    bob.copyFrom(*keys.bobHome);
}

ProgramResult PgpTest::pgp(const std::vector<std::string>& arguments, const std::string& passphrase,
                           const GpgTestHome* home) const
{
    std::vector<std::string> argv = {BinDir() + "/pgp"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Environment environment = (home ? home : &jane)->environment();
    environment.emplace_back("PGPPASS", passphrase);
    environment.emplace_back("PGPPATH", "");
    return RunProgram(argv, work.path(), environment);
}

} // namespace vortalis::test
