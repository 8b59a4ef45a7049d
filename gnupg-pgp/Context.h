#pragma once
// What every command works with: the settings in force, the pass phrase from
// PGPPASS (if any), the questions to the user, and the GnuPG calls.

#include "gnupg-pgp/ColonListing.h"
#include "gnupg-pgp/GpgProcess.h"
#include "gnupg-pgp/Options.h"

#include <optional>
#include <string>
#include <vector>

namespace vortalis::pgpcli {

enum ExitCode { kSuccess = 0, kFailure = 1, kBadCommandLine = 2 };

enum class KeyListKind { Public, Secret, Signatures, CheckedSignatures };

struct KeyList {
    bool ok = false;
    std::vector<KeyRecord> keys;
};

class Context {
public:
    Context(Options options, std::optional<std::string> passphrase, bool interactive);

    const Options& options() const { return m_options; }
    // At a terminal, and not in batch mode: questions are asked.
    bool interactive() const { return m_interactive; }

    // Asks a y/N question at the terminal. Without one, the answer is
    // `unattendedAnswer`: the confirmed command line speaks for the user.
    bool confirm(const std::string& question, bool unattendedAnswer) const;

    void say(const std::string& text) const;       // standard output, one line
    void complain(const std::string& text) const;  // standard error, one line

    // A key ring file named on the line (or by CONFIG.TXT); empty: GnuPG's own.
    void setKeyRing(const std::string& path) { m_keyRing = path; }
    const std::string& keyRing() const { return m_keyRing; }
    std::string ringDescription() const;

    // The keys of the ring in use. With a name, gpg is asked for the keys that
    // name matches first (a whole ring can take long to list); only when it
    // finds none is the whole ring listed, so the caller's own matching, which
    // also knows the escaped forms of User IDs, always has every candidate.
    KeyList listKeys(KeyListKind kind, const std::string& name = {}) const;

    // Runs gpg with the verbosity and key ring arguments in front. With
    // `defaultRingToo` the default ring is kept beside a named ring, since the
    // user's own public key is there.
    GpgResult runGpg(GpgRequest request, bool withPassphrase, bool defaultRingToo = false) const;

    // gpg's exit code as ours (never 0 for a failure).
    static int failureCode(const GpgResult& result);
    // Success when gpg ran and succeeded, else failureCode.
    static int exitCodeOf(const GpgResult& result);

private:
    KeyList listMatching(KeyListKind kind, const std::string& search) const;
    std::vector<std::string> commonArguments(bool defaultRingToo) const;

    Options m_options;
    std::optional<std::string> m_passphrase;
    bool m_interactive;
    std::string m_keyRing;
};

// The absolute path of a key ring named on the line; ".pgp" is added to a
// name without extension, as PGP 2.x did.
std::string KeyRingPath(const std::string& operand);

} // namespace vortalis::pgpcli
