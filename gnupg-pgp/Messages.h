#pragma once
// Every sentence pgp says to its user, in PGP 2.x's words, in one table.
// A text holds %1, %2 ... for the values it is given.

#include <initializer_list>
#include <string>

namespace vortalis::pgpcli {

enum class Msg {
    GoodSignature,
    SignatureMade,
    BadSignature,
    BadSignatureFrom,
    SignerKeyNotFound,
    SignatureUnchecked,
    SignerExpired,
    SignerRevoked,
    UncertifiedSigner,
    BadPassPhrase,
    NoSecretKey,
    EncryptedFor,
    NotPgpData,
    DecryptionFailed,
    KeyNotFound,
    KeyAmbiguous,
    KeyIdAmbiguous,
    NameByFingerprint,
    KeyCannotEncrypt,
    KeyCannotSign,
    KeyRevoked,
    KeyExpired,
    KeyDisabled,
    UncertifiedRecipient,
    UseKeyAnyway,
    KeyNotUsed,
    NothingWritten,
    NothingChanged,
    KeyRemoved,
    RemoveKey,
    KeyNotRemoved,
    ExtractingFrom,
    KeyForUserId,
    KeyFacts,
    KeyExtracted,
    LookingForKeys,
    NoNewKeys,
    KeysAdded,
    RingMissing,
    RingUnreadable,
    GpgFailed,
    DetachedSignatureFile,
    TextAssumedIn,
    SignedFileName,
    SignedFileMissing,
    PassPhraseOnLine,
    MaintenanceDone,
};

// The text with %N replaced by the Nth value (values are used as given:
// escape outside text before).
std::string Message(Msg id, std::initializer_list<std::string> values = {});

} // namespace vortalis::pgpcli
