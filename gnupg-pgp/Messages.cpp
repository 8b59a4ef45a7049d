/*
 * Holds the user-facing sentences in a constant table and fills in their placeholders. Callers
 * pass an id and values to Message, which finds the text and copies it into a new string while
 * replacing the markers. No state changes between calls. Values go in exactly as given, so text
 * from keys or file names has to be escaped by the caller beforehand.
 */
#include "gnupg-pgp/Messages.h"

#include <string_view>
#include <vector>

namespace vortalis::pgpcli {

namespace {

// The view points at a string literal, which lives as long as the program, so the table needs no
// copies and no set-up at run time.
struct Entry {
    Msg id;
    std::string_view text;
};

// Entries are found by id, so their order need not follow the enum. Nothing at compile time ties
// the two together: a new Msg without an entry here yields an empty message. When rewording, keep
// the meaning of each number, because callers pass values by position. In EncryptedFor %2 follows
// %1 directly, so a value given there must bring its own leading space or punctuation.
constexpr Entry kMessages[] = {
    {Msg::GoodSignature, "Good signature from user \"%1\"."},
    {Msg::SignatureMade, "Signature made %1 using %2-bit key, key ID %3"},
    {Msg::BadSignature, "WARNING: Bad signature, doesn't match file contents!"},
    {Msg::BadSignatureFrom, "Bad signature from user \"%1\"."},
    {Msg::SignerKeyNotFound, "Key matching expected Key ID %1 not found in %2."},
    {Msg::SignatureUnchecked, "WARNING: Can't find the right public key-- can't check signature integrity."},
    {Msg::SignerExpired, "WARNING: The signer's key \"%1\" (key ID %2) has expired."},
    {Msg::SignerRevoked, "WARNING: The signer's key \"%1\" (key ID %2) has been revoked."},
    {Msg::UncertifiedSigner,
     "WARNING:  Because this public key is not certified with a trusted signature, it is not known with high "
     "confidence that this public key actually belongs to: \"%1\"."},
    {Msg::BadPassPhrase, "Error:  Bad pass phrase."},
    {Msg::NoSecretKey, "You do not have the secret key needed to decrypt this file."},
    {Msg::EncryptedFor, "This message can only be read by: key ID %1%2"},
    {Msg::NotPgpData, "File '%1' holds no PGP data that can be read."},
    {Msg::DecryptionFailed, "Error: the file '%1' could not be decrypted: it is damaged or was changed."},
    {Msg::KeyNotFound, "Key not found: \"%1\" matches no key in %2."},
    {Msg::KeyAmbiguous, "User ID \"%1\" matches more than one key."},
    {Msg::KeyIdAmbiguous, "Key ID \"%1\" matches more than one key: short Key IDs can be forged."},
    {Msg::NameByFingerprint, "Nothing was done. Name the key by its full fingerprint (0x and 40 hex digits)."},
    {Msg::KeyCannotEncrypt, "This key cannot encrypt: \"%1\" (key ID %2) can only sign."},
    {Msg::KeyCannotSign, "This key cannot sign: \"%1\" (key ID %2)."},
    {Msg::KeyRevoked, "Key for \"%1\" has been revoked and cannot be used."},
    {Msg::KeyExpired, "Key for \"%1\" has expired."},
    {Msg::KeyDisabled, "Key for \"%1\" is disabled; enable it with -kd first."},
    {Msg::UncertifiedRecipient,
     "WARNING:  Because this public key is not certified with a trusted signature, it is not known with high "
     "confidence that this public key actually belongs to: \"%1\"."},
    {Msg::UseKeyAnyway, "Are you sure you want to use this public key"},
    {Msg::KeyNotUsed, "Key not used. Certify it with -ks once you have checked its fingerprint (-kvc)."},
    {Msg::NothingWritten, "Nothing was written."},
    {Msg::NothingChanged, "Nothing changed."},
    {Msg::KeyRemoved, "Key removed from %1."},
    {Msg::RemoveKey, "Are you sure you want this key removed"},
    {Msg::KeyNotRemoved, "Key not removed. Nothing changed."},
    {Msg::ExtractingFrom, "Extracting from key ring: '%1', userid \"%2\"."},
    {Msg::KeyForUserId, "Key for user ID: %1"},
    {Msg::KeyFacts, "%1-bit key, key ID %2, created %3"},
    {Msg::KeyExtracted, "Key extracted to file '%1'."},
    {Msg::LookingForKeys, "Looking for new keys in '%1', adding to %2."},
    {Msg::NoNewKeys, "No new keys or signatures in keyfile. Nothing changed."},
    {Msg::KeysAdded, "Keys added: %1 new key(s), %2 new User ID(s), %3 new signature(s), %4 new revocation(s)."},
    {Msg::RingMissing, "Key ring file '%1' does not exist."},
    {Msg::RingUnreadable, "Cannot read %1."},
    {Msg::GpgFailed, "Error: GnuPG could not do it (%1). Run again with +verbose=2 to see GnuPG's own messages."},
    {Msg::DetachedSignatureFile, "File '%1' has signature, but with no text."},
    {Msg::TextAssumedIn, "Text is assumed to be in file '%1'."},
    {Msg::SignedFileName, "Please enter filename of material that signature applies to: "},
    {Msg::SignedFileMissing,
     "File '%1' holds a signature but no text, and the signed file %2. Give it after the signature file."},
    {Msg::PassPhraseOnLine,
     "-z is refused: a pass phrase on the command line is visible to every user of this machine in the "
     "process list. Let pgp ask for it, or set PGPPASS for a script."},
    {Msg::MaintenanceDone, "Key ring maintenance: %1 key(s) checked, %2 valid, %3 expired, %4 revoked."},
};

} // namespace

std::string Message(Msg id, std::initializer_list<std::string> values)
{
    std::string_view text;
    // The loop does not stop at a hit, so a second entry with the same id would win over the
    // first. With no hit, text stays empty and so does the result.
    for (const Entry& entry : kMessages)
        if (entry.id == id)
            text = entry.text;
    // An initializer_list has no index operator, so the values are copied into a vector to be
    // reached by number.
    const std::vector<std::string> given(values);
    std::string out;
    // One pass over the table text, never over the inserted values: a User ID containing "%2"
    // comes out literally. For example, KeyNotFound with "bob" and "ring 'a.pgp'" gives: Key not
    // found: "bob" matches no key in ring 'a.pgp'.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit from 1 to 9 is read, so "%10" would be the first value followed by "0". A
        // '%' at the end of the text or before another character is copied as it stands.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // Placeholders count from 1 and the vector from 0: '1' gives index 0, '4' gives index
            // 3.
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder without a value vanishes instead of reading past the vector, so a
            // caller may leave out trailing values. Surplus values are ignored.
            out += n < given.size() ? given[n] : std::string();
            // Steps onto the digit; the loop's own increment then moves past it, so it is not
            // copied as text.
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace vortalis::pgpcli
