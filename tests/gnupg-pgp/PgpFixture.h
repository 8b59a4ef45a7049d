#pragma once
// Two correspondents for the tests of pgp: the user Jane and her
// correspondent Bob, each with a home holding the other's public key. The
// keys are made once per test program; every test gets fresh copies.

#include "tests/gnupg-pgp/GpgTestHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace vortalis::test {

inline const std::string kJanePass = "jane's pass phrase";
inline const std::string kBobPass = "bob's pass phrase";

struct Correspondents {
    std::string jane;  // fingerprints
    std::string bob;
    std::unique_ptr<GpgTestHome> janeHome;
    std::unique_ptr<GpgTestHome> bobHome;
};

// Made at the first call and kept until the program ends.
const Correspondents& FixtureKeys();

class PgpTest : public ::testing::Test {
protected:
    void SetUp() override;

    static std::string shortId(const std::string& fingerprint) { return fingerprint.substr(32); }

    // pgp in the work folder with Jane's (or Bob's) home; `passphrase` becomes PGPPASS.
    ProgramResult pgp(const std::vector<std::string>& arguments, const std::string& passphrase = {},
                      const GpgTestHome* home = nullptr) const;

    const Correspondents& keys = FixtureKeys();
    GpgTestHome jane;
    GpgTestHome bob;
    TempDir work;
};

} // namespace vortalis::test
