/*
 * Reads gpg's colon listing into KeyRecords. ParseColonListing walks the text once, splits a line
 * at its colons and picks a branch by the first field. The listing is flat: a line does not say
 * which key it belongs to, so it is attached to the key opened last, and the order of the lines
 * carries the structure. Text fields are unescaped only after the split, so an escaped colon
 * cannot be taken for a separator, and hex identifiers are put in upper case.
 */
#include "gnupg-pgp/ColonListing.h"

#include <cstdlib>

namespace vortalis::pgpcli {

namespace {

// The views point into the characters of `line`, so that text must outlive them. Empty fields are
// kept because position is meaning: "a::b" gives "a", "" and "b". Even an empty line gives one
// empty field.
std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = line.find(':', start);
        fields.push_back(line.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    return fields;
}

// Returns -1 for a character that is no hex digit; a caller must test for it before computing with
// the value.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string upperCased(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

} // namespace

// Prefers the fingerprint and falls back to the Key ID when that is shorter than eight characters.
// "0123456789ABCDEF" gives "89ABCDEF"; a source that is itself too short is returned whole, which
// keeps the subtraction from wrapping round.
std::string KeyRecord::shortKeyId() const
{
    const std::string& source = fingerprint.size() >= 8 ? fingerprint : keyId;
    return source.size() >= 8 ? source.substr(source.size() - 8) : source;
}

// Works in one pass from left to right, so the result of one escape is not read again as the start
// of another: two backslashes followed by x41 give a backslash and "x41", not "A".
std::string UnescapeColonField(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char* simple = nullptr;
            switch (field[i + 1]) {
            case 'n': simple = "\n"; break;
            case 'r': simple = "\r"; break;
            case 't': simple = "\t"; break;
            case 'f': simple = "\f"; break;
            case 'v': simple = "\v"; break;
            case 'b': simple = "\b"; break;
            case '\\': simple = "\\"; break;
            // Added as a character, since a NUL sent through `simple` would be an empty C string
            // and add nothing. The `continue` belongs to the loop, not to the switch.
            case '0': out += '\0'; ++i; continue;
            default: break;
            }
            if (simple) {
                out += simple;
                ++i;
                continue;
            }
        }
        // All four characters must be there. For \x3a the digits are 3 and 10, so 3 * 16 + 10 =
        // 58, a colon; adding 3 here and 1 in the loop header passes the whole escape.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] == 'x') {
            const int high = hexValue(field[i + 2]);
            const int low = hexValue(field[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        // Also reached by a backslash that starts no complete escape: it is kept as it stands.
        out += field[i];
    }
    return out;
}

std::vector<KeyRecord> ParseColonListing(std::string_view listing)
{
    std::vector<KeyRecord> keys;
    // Which kind of record the lines that follow belong to. An fpr or grp line counts only after a
    // primary key or subkey, a sig or rev line only after a User ID.
    enum class Last { None, Primary, Subkey, UserId } last = Last::None;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos)
            end = listing.size();
        std::string_view line = listing.substr(start, end - start);
        // For a last line without a newline this goes one past the size, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> f = splitFields(line);
        // Numbers fields from 1, as gpg's format does, and gives an empty view for one the line is
        // too short to have.
        const auto field = [&](std::size_t n) { return n <= f.size() ? f[n - 1] : std::string_view(); };
        const std::string_view type = field(1);
        if (type == "pub" || type == "sec") {
            KeyRecord key;
            key.secret = type == "sec";
            key.validity = field(2).empty() ? ' ' : field(2)[0];
            key.revoked = key.validity == 'r';
            // The copy into a string supplies the terminating NUL that strtoul needs and a view
            // lacks. An empty field reads as 0, which for `expires` below means no expiry.
            key.bits = static_cast<unsigned>(std::strtoul(std::string(field(3)).c_str(), nullptr, 10));
            key.keyId = upperCased(field(5));
            key.created = std::strtoll(std::string(field(6)).c_str(), nullptr, 10);
            key.expires = std::strtoll(std::string(field(7)).c_str(), nullptr, 10);
            // Case matters in this field: the capital letters speak for the whole key, so "sc"
            // alone sets neither of the two abilities below, while "scE" sets canEncrypt.
            key.disabled = field(12).find('D') != std::string_view::npos;
            key.canEncrypt = field(12).find('E') != std::string_view::npos;
            key.canSign = field(12).find('S') != std::string_view::npos;
            // Lets a "pub" record count as secret too: "+" or any other text in field 15 sets it,
            // while an empty field or "#" does not.
            key.secret = key.secret || field(15) == "+" || (!field(15).empty() && field(15) != "#");
            keys.push_back(std::move(key));
            last = Last::Primary;
        } else if (keys.empty()) {
            // Lines ahead of the first key have nothing to attach to. From here on keys.back()
            // exists.
            continue;
        } else if (type == "fpr") {
            if (last == Last::Primary)
                keys.back().fingerprint = upperCased(field(10));
            else if (last == Last::Subkey)
                keys.back().subkeyFingerprints.push_back(upperCased(field(10)));
        } else if (type == "grp") {
            if (last == Last::Primary || last == Last::Subkey)
                keys.back().keygrips.push_back(upperCased(field(10)));
        } else if (type == "sub" || type == "ssb") {
            // Identifier and size are added together, so the same index in both lists means the
            // same subkey.
            keys.back().subkeyIds.push_back(upperCased(field(5)));
            keys.back().subkeyBits.push_back(static_cast<unsigned>(std::strtoul(std::string(field(3)).c_str(), nullptr, 10)));
            last = Last::Subkey;
        } else if (type == "uid") {
            UserIdRecord userId;
            userId.text = UnescapeColonField(field(10));
            userId.revoked = field(2) == "r";
            userId.expired = field(2) == "e";
            keys.back().userIds.push_back(std::move(userId));
            // Set after the User ID was added, so the sig branch can rely on userIds.back().
            last = Last::UserId;
        } else if ((type == "sig" || type == "rev") && last == Last::UserId) {
            SignatureRecord signature;
            signature.keyId = upperCased(field(5));
            signature.signerUserId = UnescapeColonField(field(10));
            signature.check = field(2).empty() ? ' ' : field(2)[0];
            signature.sigClass = std::string(field(11));
            signature.revocation = type == "rev";
            keys.back().userIds.back().signatures.push_back(std::move(signature));
        }
    }
    return keys;
}

} // namespace vortalis::pgpcli
