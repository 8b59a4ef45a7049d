#pragma once
// Throw-away GnuPG homes and program runs for the tests of the project's pgp.

#include "tests/support/TempDir.h"

#include <string>
#include <utility>
#include <vector>

namespace vortalis::test {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs argv[0] (found on PATH) in `directory` with standard input empty,
// the environment changed by `environment` (an empty value removes a name).
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& directory,
                         const Environment& environment);

// The same at a terminal (a pseudo-terminal): `typed` is what the user types,
// each line sent when the program's output shows `prompt`; `out` holds
// everything the terminal showed.
ProgramResult RunProgramAtTerminal(const std::vector<std::string>& argv, const std::string& directory,
                                   const Environment& environment, const std::vector<std::string>& typed,
                                   const std::string& prompt = "(y/N)? ");


// A GnuPG home of mode 0700 with loopback pinentry allowed; its agent is
// stopped when it goes.
class GpgTestHome {
public:
    GpgTestHome();
    ~GpgTestHome();
    GpgTestHome(const GpgTestHome&) = delete;
    GpgTestHome& operator=(const GpgTestHome&) = delete;

    const std::string& path() const { return m_dir.path(); }

    // A signing ed25519 key with a cv25519 encryption subkey; its fingerprint.
    std::string generateKey(const std::string& userId, const std::string& passphrase);
    // Copies keys and trust of another home into this one (for a fresh copy of a fixture).
    void copyFrom(const GpgTestHome& other);
    // gpg in this home, the arguments given as they are.
    ProgramResult gpg(const std::vector<std::string>& arguments, const std::string& passphrase = {}) const;
    void importFrom(const GpgTestHome& other, const std::string& fingerprint);
    // Certifies `fingerprint` locally with the key `signer`, so it counts as valid.
    void certifyLocally(const std::string& fingerprint, const std::string& signer, const std::string& passphrase);
    std::string colonListing(const std::vector<std::string>& extra = {"--list-keys"}) const;

    Environment environment() const { return {{"GNUPGHOME", path()}, {"PGPPASS", ""}}; }

private:
    TempDir m_dir;
};

} // namespace vortalis::test
