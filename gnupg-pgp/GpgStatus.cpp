/*
 * Turns gpg's status lines into one GpgReport. Each line is split into words: the first picks the
 * branch and the others are read by position. Signature lines build on one another, filling the
 * latest SignatureReport, so the lines must come in the order gpg wrote them. Unknown keywords are
 * skipped.
 */
#include "gnupg-pgp/GpgStatus.h"

#include <cstdlib>

namespace vortalis::pgpcli {

namespace {

constexpr unsigned long kErrorCodeMask = 0xffff;
constexpr unsigned long kBadPassphrase = 11;
constexpr unsigned long kNoSecretKey = 17;

// Repeated blanks give no empty words. The views point into the line, so they are valid only as
// long as it is.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
        if (end > start)
            out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The copy supplies the ending null that strtol needs and a view lacks. Empty or non-numeric text
// gives 0.
long number(std::string_view text)
{
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void noteErrorCode(GpgReport& report, std::string_view code)
{
    // The upper bits of a gpg error value name the component that raised it; the low 16 hold the
    // code. 67108875 is 0x400000B, which leaves 11, a bad pass phrase.
    const unsigned long value = std::strtoul(std::string(code).c_str(), nullptr, 10) & kErrorCodeMask;
    if (value == kBadPassphrase)
        report.badPassphrase = true;
    else if (value == kNoSecretKey)
        report.noSecretKey = true;
}

} // namespace

// "a%20b" becomes "a b", as 2 * 16 + 0 = 32. A percent sign without two hex digits after it is
// kept as it is.
std::string UnescapePercent(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

GpgReport ReadStatusLines(const std::vector<std::string>& lines)
{
    GpgReport report;
    for (const std::string& line : lines) {
        const std::vector<std::string_view> w = words(line);
        if (w.empty())
            continue;
        const std::string_view keyword = w[0];
        // A missing word reads as empty, so a short line cannot reach past the end of w.
        const auto arg = [&](std::size_t n) { return n < w.size() ? w[n] : std::string_view(); };
        SignatureReport* last = report.signatures.empty() ? nullptr : &report.signatures.back();
        if (keyword == "NEWSIG") {
            report.signatures.emplace_back();
        } else if (keyword == "GOODSIG" || keyword == "BADSIG" || keyword == "EXPSIG" || keyword == "EXPKEYSIG"
                   || keyword == "REVKEYSIG" || keyword == "ERRSIG") {
            // NEWSIG leaves an entry without a key ID, which the first result line fills. Without
            // NEWSIG, or when the last entry is already taken, a new one is added. The pointer
            // must then be fetched again, since growing the vector can move its elements.
            if (!last || !last->keyId.empty()) {
                report.signatures.emplace_back();
                last = &report.signatures.back();
            }
            last->keyId = std::string(arg(1));
            if (keyword == "BADSIG")
                last->result = SignatureReport::Result::Bad;
            else if (keyword == "ERRSIG")
                last->result = arg(6) == "9" ? SignatureReport::Result::NoKey : SignatureReport::Result::Error;
            else
                last->result = SignatureReport::Result::Good;
            // A signature by an expired or revoked key still counts as Good; these flags tell the
            // difference, so callers must look at both.
            last->keyExpired = keyword == "EXPKEYSIG";
            last->keyRevoked = keyword == "REVKEYSIG";
            if (keyword == "ERRSIG")
                last->made = number(arg(5));
        } else if (keyword == "VALIDSIG" && last) {
            last->made = number(arg(3));
            // Word 10 is the primary key's fingerprint. A shorter line lacks it, and the
            // fingerprint of the signing key itself is used instead.
            last->primaryFingerprint = std::string(w.size() > 10 ? w[10] : arg(1));
        } else if ((keyword == "TRUST_FULLY" || keyword == "TRUST_ULTIMATE") && last) {
            // Trust lines name no signature and apply to the latest one; with no signature so far
            // they are ignored.
            last->trusted = true;
        } else if (keyword == "ENC_TO") {
            report.encryptedTo.emplace_back(arg(1));
        } else if (keyword == "DECRYPTION_OKAY") {
            report.decryptionOkay = true;
        } else if (keyword == "DECRYPTION_FAILED") {
            report.decryptionFailed = true;
        } else if (keyword == "BAD_PASSPHRASE") {
            report.badPassphrase = true;
        } else if (keyword == "NO_SECKEY") {
            report.noSecretKey = true;
        } else if (keyword == "NODATA") {
            report.noData = true;
        } else if (keyword == "INV_RECP") {
            report.invalidRecipient = true;
        } else if (keyword == "INV_SGNR") {
            report.invalidSigner = true;
        } else if (keyword == "ERROR" || keyword == "FAILURE") {
            noteErrorCode(report, arg(2));
        } else if (keyword == "PLAINTEXT") {
            report.plaintextSeen = true;
            // The name arrives percent-escaped, so a blank in it does not split it into two words.
            report.plaintextName = UnescapePercent(arg(3));
        } else if (keyword == "IMPORT_OK") {
            // Reason 0: nothing new; a key that is secret-only shows up again.
            if (arg(1) != "0")
                report.importedFingerprints.emplace_back(arg(2));
        } else if (keyword == "IMPORT_RES") {
            ImportCounts& c = report.imports;
            // Tells an import that counted nothing from a run without any IMPORT_RES line. Words 2
            // and 4 are not used.
            c.reported = true;
            c.considered = number(arg(1));
            c.imported = number(arg(3));
            c.unchanged = number(arg(5));
            c.userIds = number(arg(6));
            c.subkeys = number(arg(7));
            c.signatures = number(arg(8));
            c.revocations = number(arg(9));
        }
    }
    return report;
}

} // namespace vortalis::pgpcli
