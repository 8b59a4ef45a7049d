#include "gnupg-pgp/Context.h"

#include "gnupg-pgp/FileNames.h"
#include "gnupg-pgp/KeyMatcher.h"
#include "gnupg-pgp/SafeText.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

namespace vortalis::pgpcli {

namespace {

std::string defaultRingPath()
{
    const char* home = std::getenv("GNUPGHOME");
    std::string directory;
    if (home && *home)
        directory = home;
    else if (const char* user = std::getenv("HOME"))
        directory = std::string(user) + "/.gnupg";
    const std::string keybox = directory + "/pubring.kbx";
    return IsRegularFile(keybox) || !IsRegularFile(directory + "/pubring.gpg") ? keybox : directory + "/pubring.gpg";
}

} // namespace

Context::Context(Options options, std::optional<std::string> passphrase, bool interactive)
    : m_options(std::move(options)), m_passphrase(std::move(passphrase)),
      m_interactive(interactive && !m_options.batchMode)
{
}

bool Context::confirm(const std::string& question, bool unattendedAnswer) const
{
    if (!m_interactive)
        return unattendedAnswer;
    std::fputs((question + " (y/N)? ").c_str(), stderr);
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

void Context::say(const std::string& text) const
{
    std::fputs((text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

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

std::vector<std::string> Context::commonArguments(bool defaultRingToo) const
{
    std::vector<std::string> arguments;
    if (m_options.verbose == 0)
        arguments.push_back("--quiet");
    else if (m_options.verbose >= 2)
        arguments.push_back("--verbose");
    if (!m_keyRing.empty()) {
        arguments.insert(arguments.end(), {"--no-default-keyring", "--keyring", m_keyRing});
        if (defaultRingToo)
            arguments.insert(arguments.end(), {"--keyring", defaultRingPath(), "--primary-keyring", m_keyRing});
    }
    return arguments;
}

GpgResult Context::runGpg(GpgRequest request, bool withPassphrase, bool defaultRingToo) const
{
    std::vector<std::string> arguments = commonArguments(defaultRingToo);
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
    request.arguments = std::move(arguments);
    if (withPassphrase && m_passphrase)
        request.passphrase = m_passphrase;
    if (m_options.verbose >= 2)
        complain("Running: " + DescribeArguments(request.arguments));
    std::fflush(stdout);
    GpgResult result = RunGpg(request);
    if (!result.started)
        complain("Cannot start gpg: " + result.startError);
    return result;
}

namespace {

// What gpg should search for: Key IDs of the lengths gpg knows, and parts of
// User IDs as gpg's substring search ("*").
std::optional<std::string> gpgSearchFor(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    if (IsKeyIdName(name)) {
        const std::size_t digits = name.size() - 2;
        if (digits == 8 || digits == 16 || digits == 40)
            return name;
        return std::nullopt;
    }
    return "*" + name;
}

} // namespace

KeyList Context::listKeys(KeyListKind kind, const std::string& name) const
{
    if (const std::optional<std::string> search = gpgSearchFor(name)) {
        KeyList filtered = listMatching(kind, *search);
        if (filtered.ok && !filtered.keys.empty())
            return filtered;
    }
    return listMatching(kind, {});
}

KeyList Context::listMatching(KeyListKind kind, const std::string& search) const
{
    GpgRequest request;
    request.output = GpgOutput::Captured;
    request.arguments = {"--batch", "--with-colons", "--fixed-list-mode", "--with-subkey-fingerprint"};
    switch (kind) {
    case KeyListKind::Public: request.arguments.push_back("--list-keys"); break;
    case KeyListKind::Secret: request.arguments.push_back("--list-secret-keys"); break;
    case KeyListKind::Signatures: request.arguments.push_back("--list-sigs"); break;
    case KeyListKind::CheckedSignatures: request.arguments.push_back("--check-sigs"); break;
    }
    if (!search.empty())
        request.arguments.insert(request.arguments.end(), {"--", search});
    // Secret keys live with GnuPG's agent, and the user's own public key in the default ring.
    GpgResult result = runGpg(request, false, kind == KeyListKind::Secret);
    KeyList list;
    // gpg may report trouble with one key and still list the others.
    list.ok = result.started && (result.exitCode == 0 || !result.output.empty());
    list.keys = ParseColonListing(result.output);
    return list;
}

int Context::failureCode(const GpgResult& result)
{
    return result.started && result.exitCode != 0 ? result.exitCode : kFailure;
}

int Context::exitCodeOf(const GpgResult& result)
{
    return result.started && result.exitCode == 0 ? kSuccess : failureCode(result);
}

std::string KeyRingPath(const std::string& operand)
{
    return AbsolutePath(HasExtension(operand) ? operand : operand + ".pgp");
}

} // namespace vortalis::pgpcli
