/*
 * Resolves a typed key name to positions in a list of key records. IsKeyIdName picks one of two
 * searches, by identity suffix or by User ID substring, and MatchKeys runs it over the list.
 * MatchSingleKey builds on that and accepts exactly one hit, otherwise returning a finished error
 * text instead of a key.
 */
#include "gnupg-pgp/KeyMatcher.h"

#include "gnupg-pgp/KeyListingFormat.h"
#include "gnupg-pgp/Messages.h"
#include "gnupg-pgp/SafeText.h"

#include <cctype>

namespace vortalis::pgpcli {

namespace {

std::string upperCased(std::string_view text)
{
    // toupper is undefined for negative values, so bytes above 127 go through unsigned char first.
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: a longer suffix would make the subtraction wrap around.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    return upperCased(text).find(upperCased(part)) != std::string::npos;
}

bool matchesKeyId(const KeyRecord& key, const std::string& hex)
{
    // Comparing ends lets short IDs, long IDs and full fingerprints share one test. The comparison
    // is exact, so hex must arrive in upper case, as MatchKeys passes it.
    if (endsWith(key.fingerprint, hex) || endsWith(key.keyId, hex))
        return true;
    for (const std::string& id : key.subkeyIds)
        if (endsWith(id, hex))
            return true;
    for (const std::string& fingerprint : key.subkeyFingerprints)
        if (endsWith(fingerprint, hex))
            return true;
    return false;
}

bool matchesUserId(const KeyRecord& key, std::string_view name)
{
    for (const UserIdRecord& userId : key.userIds)
        if (containsIgnoringCase(userId.text, name) || containsIgnoringCase(EscapeUntrusted(userId.text), name))
            return true;
    return false;
}

} // namespace

bool IsKeyIdName(std::string_view name)
{
    // Allows "0x" plus 1 to 40 digits, 40 being a full fingerprint. "0xBEEF" is a Key ID, while
    // "0x" alone or "0xyz" is searched for in User IDs.
    if (name.size() < 3 || name.size() > 42 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X'))
        return false;
    for (char c : name.substr(2))
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::vector<std::size_t> MatchKeys(const std::vector<KeyRecord>& keys, std::string_view name)
{
    std::vector<std::size_t> matches;
    const bool byKeyId = IsKeyIdName(name);
    const std::string hex = byKeyId ? upperCased(name.substr(2)) : std::string();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (byKeyId ? matchesKeyId(keys[i], hex) : matchesUserId(keys[i], name))
            matches.push_back(i);
    }
    return matches;
}

SingleKey MatchSingleKey(const std::vector<KeyRecord>& keys, std::string_view name,
                         std::string_view ringDescription)
{
    const std::vector<std::size_t> matches = MatchKeys(keys, name);
    const std::string shown = EscapeUntrusted(name);
    // The pointer refers into the caller's vector, which must outlive the result and not be
    // resized meanwhile.
    if (matches.size() == 1)
        return {&keys[matches.front()], {}};
    if (matches.empty())
        return {nullptr, Message(Msg::KeyNotFound, {shown, std::string(ringDescription)})};
    std::string error = Message(IsKeyIdName(name) ? Msg::KeyIdAmbiguous : Msg::KeyAmbiguous, {shown});
    error += "\n" + Message(Msg::NameByFingerprint) + "\n";
    error += kListingHeader;
    // Each candidate is shown with its fingerprint, so the user can repeat the command with a name
    // that tells them apart.
    for (std::size_t index : matches) {
        error += "\n" + FormatPubLine(keys[index]);
        error += "\n" + FormatFingerprintLine(keys[index].fingerprint);
    }
    return {nullptr, error};
}

} // namespace vortalis::pgpcli
