#pragma once
// What every command works with: the settings in force, the pass phrase from
// PGPPASS (if any), the questions to the user, and the GnuPG calls.

#include "gnupg-pgp/ColonListing.h"
#include "gnupg-pgp/GpgProcess.h"
#include "gnupg-pgp/GpgStatus.h"
#include "gnupg-pgp/Messages.h"
#include "gnupg-pgp/Options.h"

#include <optional>
#include <string>
#include <vector>

namespace vortalis::pgpcli {

// Public: the keys and their validity. WithSecret: also which have a secret
// key, with their keygrips. Signatures: with certifications, unchecked or checked.
enum class KeyListKind { Public, WithSecret, Signatures, CheckedSignatures };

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

    // Filter mode: data on standard output, so every message goes to standard error.
    void setFilterMode(bool on) { m_filter = on; }
    bool filterMode() const { return m_filter; }

    // Asks a y/N question at the terminal. Without one, the answer is
    // `unattendedAnswer`: the confirmed command line speaks for the user.
    bool confirm(const std::string& question, bool unattendedAnswer) const;
    // Asks for a line at the terminal; none without one.
    std::optional<std::string> ask(const std::string& question) const;

    void say(const std::string& text) const;       // a result: standard output, one line
    void note(const std::string& text) const;      // progress: like say, left out at verbose 0
    void complain(const std::string& text) const;  // standard error, one line
    void say(Msg id, std::initializer_list<std::string> values = {}) const { say(Message(id, values)); }
    void note(Msg id, std::initializer_list<std::string> values = {}) const { note(Message(id, values)); }
    void complain(Msg id, std::initializer_list<std::string> values = {}) const { complain(Message(id, values)); }

    // A key ring file named on the line (or by CONFIG.TXT); empty: GnuPG's own.
    void setKeyRing(const std::string& path) { m_keyRing = path; }
    const std::string& keyRing() const { return m_keyRing; }
    std::string ringDescription() const;
    // The file the keys are read from, for messages that name it.
    std::string ringFile() const;

    // Every key of the ring in use; with a name, every key the project's own
    // rule (MatchKeys) finds for it in the whole ring, never narrowed by gpg's
    // own search. With `defaultRingToo` GnuPG's own ring is read beside a
    // named one (the user's own keys are there).
    KeyList listKeys(KeyListKind kind, bool defaultRingToo = false, const std::string& name = {}) const;

    // Runs gpg with the verbosity and key ring arguments in front. With
    // `defaultRingToo` the default ring is kept beside a named ring, since the
    // user's own public key is there. At verbose 2 gpg's own messages follow.
    GpgResult runGpg(GpgRequest request, bool withPassphrase, bool defaultRingToo = false) const;

    // Says what a failed gpg run means, from its status lines.
    void explainFailure(const GpgResult& result, const std::string& input = {}) const;

    // gpg's exit code as ours (never 0 for a failure).
    static int failureCode(const GpgResult& result);
    // Success when gpg ran and succeeded, else failureCode.
    static int exitCodeOf(const GpgResult& result);

private:
    std::vector<std::string> commonArguments(bool defaultRingToo) const;
    // A given pass phrase must be checked by the key itself, never answered
    // by gpg-agent's cache: the cached ones of the secret keys are dropped.
    void forgetCachedPassphrases() const;

    Options m_options;
    std::optional<std::string> m_passphrase;
    bool m_interactive;
    bool m_filter = false;
    std::string m_keyRing;
};

// The absolute path of a key ring named on the line; ".pgp" is added to a
// name without extension, as PGP 2.x did.
std::string KeyRingPath(const std::string& operand);

// GnuPG's own public key ring file in the home in use.
std::string DefaultRingPath();

} // namespace vortalis::pgpcli
