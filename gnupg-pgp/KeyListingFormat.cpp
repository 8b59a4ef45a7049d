/*
 * Turns the key records of a listing into printable lines laid out in fixed columns.
 * FormatKeyBlock puts a key's block together from the pub line, status markers, fingerprint and
 * signature lines, and the column widths of all of them have to agree. Nothing here prints or
 * keeps state: callers get strings back. User ID text passes through EscapeUntrusted on its way
 * into a line.
 */
#include "gnupg-pgp/KeyListingFormat.h"

#include "gnupg-pgp/SafeText.h"

#include <cstdio>
#include <ctime>

namespace vortalis::pgpcli {

// "User ID" starts after 30 characters and "Date" after 19, the same offsets the pub line uses, so
// changing a width means changing both. The header's extern declarations give these arrays
// external linkage; const alone would keep them local to this source file.
const char kListingHeader[] = "Type bits/keyID    Date       User ID";
const char kKeyRevokedMarker[] = "*** KEY REVOKED ***";
const char kKeyExpiredMarker[] = "*** KEY EXPIRED ***";
const char kKeyDisabledMarker[] = "*** KEY DISABLED ***";
const char kUserIdRevokedMarker[] = "*** USER ID REVOKED ***";

namespace {

// The User ID column: "pub  2048/1A2B3C4D 2026/12/22 " is 30 characters wide.
const std::string kUserIdIndent(30, ' ');

// Pads to the pub line's columns: type and check mark fill 10 characters, the last eight Key ID
// digits end at 18, and the signer starts at 30.
std::string signatureLine(const SignatureRecord& signature, ListingDetail detail)
{
    std::string line = signature.revocation ? "rev" : "sig";
    if (detail == ListingDetail::CheckedSignatures)
        line += signature.check == ' ' ? ' ' : signature.check;
    line.resize(10, ' ');
    line += signature.keyId.size() >= 8 ? signature.keyId.substr(signature.keyId.size() - 8) : signature.keyId;
    line.resize(30, ' ');
    // A '?' check hides even a User ID that is present, because the signature could not be tied to
    // a key.
    if (signature.signerUserId.empty() || signature.check == '?')
        line += "(Unknown signator, can't be checked)";
    else
        line += EscapeUntrusted(signature.signerUserId);
    return line;
}

} // namespace

std::string FormatDate(long long secondsSinceEpoch, bool withTime)
{
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday);
    std::string text = buffer;
    if (withTime) {
        // The buffer can be reused because text already holds its own copy of the date.
        std::snprintf(buffer, sizeof buffer, " %02d:%02d GMT", parts.tm_hour, parts.tm_min);
        text += buffer;
    }
    return text;
}

std::string FormatPubLine(const KeyRecord& key)
{
    char head[32];
    std::snprintf(head, sizeof head, "pub  %4u/", key.bits);
    std::string line = head + key.shortKeyId() + " " + FormatDate(key.created) + " ";
    if (!key.userIds.empty())
        line += EscapeUntrusted(key.userIds.front().text);
    return line;
}

std::string FormatFingerprintLine(const std::string& fingerprint)
{
    std::string line = "          Key fingerprint =";
    for (std::size_t i = 0; i < fingerprint.size(); i += 4) {
        // The wider gap marks the middle of long fingerprints: with 40 digits it falls before
        // digit 20, between the fifth and sixth groups. A 32-digit fingerprint gets single spaces
        // throughout.
        line += (i == fingerprint.size() / 2 && fingerprint.size() > 32) ? "  " : " ";
        line += fingerprint.substr(i, 4);
    }
    return line;
}

bool KeyExpired(const KeyRecord& key)
{
    // An expiry of 0 means none is set. A key counts as expired from the very second it names, or
    // earlier if the listing already says 'e'.
    return !key.revoked && (key.validity == 'e' || (key.expires != 0 && key.expires <= std::time(nullptr)));
}

std::vector<std::string> FormatKeyBlock(const KeyRecord& key, ListingDetail detail)
{
    std::vector<std::string> lines{FormatPubLine(key)};
    // Markers stand on their own lines, never where a User ID or a key is read.
    if (key.revoked)
        lines.push_back(kUserIdIndent + kKeyRevokedMarker);
    else if (KeyExpired(key))
        lines.push_back(kUserIdIndent + kKeyExpiredMarker);
    // Tested apart from the chain above, so a key can show both an expired and a disabled marker.
    if (key.disabled)
        lines.push_back(kUserIdIndent + kKeyDisabledMarker);
    if (detail == ListingDetail::Fingerprints)
        lines.push_back(FormatFingerprintLine(key.fingerprint));
    for (std::size_t i = 0; i < key.userIds.size(); ++i) {
        const UserIdRecord& userId = key.userIds[i];
        // The first User ID is already on the pub line, so index 0 adds only its marker and
        // signatures.
        if (i > 0)
            lines.push_back(kUserIdIndent + EscapeUntrusted(userId.text));
        // On a revoked key the marker under the pub line covers its User IDs too.
        if (userId.revoked && !key.revoked)
            lines.push_back(kUserIdIndent + kUserIdRevokedMarker);
        if (detail == ListingDetail::Signatures || detail == ListingDetail::CheckedSignatures)
            for (const SignatureRecord& signature : userId.signatures)
                lines.push_back(signatureLine(signature, detail));
    }
    return lines;
}

std::string FormatMatchCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " matching key found." : " matching keys found.");
}

} // namespace vortalis::pgpcli
