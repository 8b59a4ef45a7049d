/*
 * Holds the settings of a run and turns them into gpg calls, questions and messages. runGpg puts
 * the common arguments before a request, hands over the pass phrase and reports a gpg that did not
 * start; listKeys builds on it and adds the listing cache and the name search. The chosen key ring
 * is shared state, with an empty path meaning GnuPG's own, so it has to be set before the calls
 * that should use it. The filter flag likewise steers where messages go and where answers come
 * from.
 */
#include "gnupg-pgp/Context.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyListingCache.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

namespace vortalis::pgpcli {

// pubring.gpg is chosen only when it exists and pubring.kbx does not. With neither present the
// keybox path is returned, so the result may name a file that is not there yet.
std::string DefaultRingPath()
{
    const std::string directory = GnuPgHome();
    const std::string keybox = directory + "/pubring.kbx";
    return IsRegularFile(keybox) || !IsRegularFile(directory + "/pubring.gpg") ? keybox : directory + "/pubring.gpg";
}

// `options` has been moved from by the time m_interactive is set, so batchMode is read from
// m_options. This depends on m_options being declared before m_interactive in the class.
Context::Context(Options options, std::optional<std::string> passphrase, bool interactive)
    : m_options(std::move(options)), m_passphrase(std::move(passphrase)),
      m_interactive(interactive && !m_options.batchMode)
{
}

// An empty optional means that no answer could be had: no terminal, or the end of the input. Just
// pressing Enter gives an empty string instead, and callers can tell the two apart.
std::optional<std::string> Context::ask(const std::string& question) const
{
    if (!m_interactive)
        return std::nullopt;
    std::fflush(stdout);
    std::fputs(question.c_str(), stderr);
    std::fflush(stderr);
    std::string answer;
    if (m_filter) {
        // Standard input is the data: the answer comes from the terminal itself.
        FILE* terminal = std::fopen("/dev/tty", "r");
        if (!terminal)
            return std::nullopt;
        char line[4096];
        const bool got = std::fgets(line, sizeof line, terminal) != nullptr;
        std::fclose(terminal);
        if (!got)
            return std::nullopt;
        answer = line;
        // fgets keeps the newline and getline drops it; removing it here makes both ways of asking
        // give the same answer.
        if (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        return answer;
    }
    if (!std::getline(std::cin, answer))
        return std::nullopt;
    return answer;
}

// The unattended answer counts only when nobody can be asked. At a terminal, an empty line or the
// end of the input means no, and only the first letter is looked at, so "yes" and "Y" both agree.
bool Context::confirm(const std::string& question, bool unattendedAnswer) const
{
    if (!m_interactive)
        return unattendedAnswer;
    const std::optional<std::string> answer = ask(question + " (y/N)? ");
    return answer && !answer->empty() && ((*answer)[0] == 'y' || (*answer)[0] == 'Y');
}

void Context::say(const std::string& text) const
{
    FILE* stream = m_filter ? stderr : stdout;
    std::fputs((text + "\n").c_str(), stream);
    std::fflush(stream);
}

void Context::note(const std::string& text) const
{
    if (m_options.verbose > 0)
        say(text);
}

// Standard output is flushed first, so that results and complaints appear on a shared terminal in
// the order they were made.
void Context::complain(const std::string& text) const
{
    std::fflush(stdout);
    std::fputs((text + "\n").c_str(), stderr);
    std::fflush(stderr);
}

std::string Context::ringDescription() const
{
    return m_keyRing.empty() ? std::string("the key ring") : "key ring '" + EscapeUntrusted(m_keyRing) + "'";
}

std::string Context::ringFile() const
{
    return m_keyRing.empty() ? DefaultRingPath() : m_keyRing;
}

// Without a named ring nothing is added and gpg opens its own, so `defaultRingToo` then changes
// nothing. With one, the default ring is shut out first and, if wanted, added back as a second
// --keyring; --primary-keyring keeps the named ring as the one that receives new keys.
std::vector<std::string> Context::commonArguments(bool defaultRingToo) const
{
    std::vector<std::string> arguments;
    if (m_options.verbose >= 2)
        arguments.push_back("--verbose");
    if (!m_keyRing.empty()) {
        arguments.insert(arguments.end(), {"--no-default-keyring", "--keyring", m_keyRing});
        if (defaultRingToo)
            arguments.insert(arguments.end(), {"--keyring", DefaultRingPath(), "--primary-keyring", m_keyRing});
    }
    return arguments;
}

// Collects the keygrips of the secret keys, primary and subkeys alike, and clears them in a single
// gpg-connect-agent run. The listing goes through runGpg without a pass phrase; with one, runGpg
// would call this method again without end.
void Context::forgetCachedPassphrases() const
{
    const KeyList keys = listKeys(KeyListKind::WithSecret, true);
    GpgRequest request;
    request.program = "gpg-connect-agent";
    // An agent that is not running has nothing cached, so none is started just to be cleared.
    request.arguments = {"--no-autostart"};
    for (const KeyRecord& key : keys.keys)
        if (key.secret)
            for (const std::string& grip : key.keygrips)
                request.arguments.push_back("CLEAR_PASSPHRASE --mode=normal " + grip);
    // Only --no-autostart is in the list: no secret key gave a keygrip.
    if (request.arguments.size() == 1)
        return;
    request.arguments.push_back("/bye");
    request.output = GpgOutput::Discarded;
    RunGpg(request);
}

// The common arguments go in front because a request may end in "--" and file names, after which
// gpg would take an option for a file. The request is a copy, so the caller's own stays unchanged.
GpgResult Context::runGpg(GpgRequest request, bool withPassphrase, bool defaultRingToo) const
{
    std::vector<std::string> arguments = commonArguments(defaultRingToo);
    // Tests whether a pass phrase was given, not whether it has any characters: an empty one still
    // counts.
    const bool givenPassphrase = withPassphrase && m_passphrase;
    if (givenPassphrase) {
        forgetCachedPassphrases();
        // Does for symmetric encryption what the call above does for secret keys, so a cached pass
        // phrase cannot stand in for the given one.
        arguments.push_back("--no-symkey-cache");
        request.passphrase = m_passphrase;
    }
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
    request.arguments = std::move(arguments);
    if (m_options.verbose >= 2)
        complain("Running: " + DescribeArguments(request.arguments));
    // Our own buffered text has to leave before gpg writes, or the two would appear in the wrong
    // order.
    std::fflush(stdout);
    GpgResult result = RunGpg(request);
    if (!result.started)
        complain("Cannot start gpg: " + result.startError);
    if (m_options.verbose >= 2 && !result.messages.empty()) {
        std::string shown = EscapeUntrusted(result.messages, TextKind::Messages);
        if (shown.back() == '\n')
            shown.pop_back();
        complain(shown);
    }
    return result;
}

// A run can raise several of these flags at once, so the narrower causes are tested first:
// badPassphrase together with decryptionFailed is reported as a bad pass phrase only. A gpg that
// never started was already reported by runGpg.
void Context::explainFailure(const GpgResult& result, const std::string& input) const
{
    if (!result.started)
        return;
    const GpgReport report = ReadStatusLines(result.statusLines);
    if (report.badPassphrase)
        complain(Msg::BadPassPhrase);
    else if (report.noSecretKey || (report.decryptionFailed && !report.encryptedTo.empty() && !report.decryptionOkay))
        complain(Msg::NoSecretKey);
    else if (report.decryptionFailed)
        complain(Msg::DecryptionFailed, {EscapeUntrusted(input)});
    else if (report.noData)
        complain(Msg::NotPgpData, {EscapeUntrusted(input)});
    else
        complain(Msg::GpgFailed, {"exit code " + std::to_string(result.exitCode)});
}

// Looks for the answer in the cheapest place first: the cached result for this name, then the
// cached listing of the whole ring, then gpg itself. A named ring that does not exist leaves `ok`
// false, while a missing default ring is a valid, empty result.
KeyList Context::listKeys(KeyListKind kind, bool defaultRingToo, const std::string& name) const
{
    std::vector<std::string> arguments = {"--batch", "--with-colons", "--fixed-list-mode",
                                          "--with-subkey-fingerprint"};
    switch (kind) {
    case KeyListKind::Public: arguments.push_back("--list-keys"); break;
    case KeyListKind::WithSecret:
        arguments.insert(arguments.end(), {"--with-secret", "--with-keygrip", "--list-keys"});
        break;
    case KeyListKind::Signatures: arguments.push_back("--list-sigs"); break;
    case KeyListKind::CheckedSignatures: arguments.push_back("--check-sigs"); break;
    }
    KeyList list;
    if (!m_keyRing.empty() && !IsRegularFile(m_keyRing))
        return list;  // never made by a listing
    if (m_keyRing.empty() && !IsRegularFile(DefaultRingPath())) {
        list.ok = true;  // no ring yet: no keys, and none made by looking
        return list;
    }
    // Listings with signatures are not cached; they are asked of gpg each time.
    const bool cacheable = kind == KeyListKind::Public || kind == KeyListKind::WithSecret;
    const ListingSources sources = ListingSourcesFor(m_keyRing, defaultRingToo, kind == KeyListKind::WithSecret);
    // The keys one name matched are kept apart too: a big ring is then not
    // read whole again for the same name while nothing changed.
    const std::string variant = name.empty() ? std::string() : "name=" + name;
    if (cacheable && !name.empty())
        if (std::optional<std::string> cached = ReadCachedListing(sources, arguments, variant)) {
            list.ok = true;
            list.keys = ParseColonListing(*cached);
            return list;
        }
    // Must be taken before gpg reads the ring. Taken afterwards, a ring changed during the run
    // would have its old listing stored beside its new state.
    const SourceState before = TakeSourceState(sources);
    std::optional<std::string> listing;
    if (cacheable)
        listing = ReadCachedListing(sources, arguments);
    bool fresh = false;
    if (!listing) {
        GpgRequest request;
        request.output = GpgOutput::Captured;
        request.arguments = arguments;
        const GpgResult result = runGpg(request, false, defaultRingToo);
        // gpg may report trouble with one key and still list the others.
        if (!result.started || (result.exitCode != 0 && result.output.empty()))
            return list;
        fresh = result.exitCode == 0;
        listing = result.output;
    }
    list.ok = true;
    list.keys = ParseColonListing(*listing);
    if (cacheable && fresh)
        WriteCachedListing(sources, arguments, before, *listing);
    if (name.empty())
        return list;
    const std::vector<std::size_t> matches = MatchKeys(list.keys, name);
    if (cacheable)
        WriteCachedListing(sources, arguments, before, ListingOfKeys(*listing, matches), variant);
    // The matches are positions in the full list, so that list must stay in place until the last
    // one has been moved out.
    std::vector<KeyRecord> matched;
    for (std::size_t index : matches)
        matched.push_back(std::move(list.keys[index]));
    list.keys = std::move(matched);
    return list;
}

// gpg's 2 stays 2. A gpg that did not start, or one that ended with 0 though the caller found the
// result bad, gives kFailure.
int Context::failureCode(const GpgResult& result)
{
    return result.started && result.exitCode != 0 ? result.exitCode : kFailure;
}

int Context::exitCodeOf(const GpgResult& result)
{
    return result.started && result.exitCode == 0 ? kSuccess : failureCode(result);
}

// "friends" becomes the absolute path of "friends.pgp", while a name with an extension keeps it.
// It has to be absolute because gpg looks for a ring name without a slash in its own home
// directory.
std::string KeyRingPath(const std::string& operand)
{
    return AbsolutePath(HasExtension(operand) ? operand : operand + ".pgp");
}

} // namespace vortalis::pgpcli
