#include "pgp/Composition.h"

#include "pgp/CommandWords.h"

namespace vortalis {

std::string CommandStart(std::string_view pgpSwitch)
{
    return CommandStandingAlone(pgpSwitch) + " ";
}

std::string CommandStandingAlone(std::string_view pgpSwitch)
{
    return "PGP " + std::string(pgpSwitch);
}

std::string BarePiece(std::string_view piece)
{
    return NeedsQuotes(piece) ? QuoteWord(piece) : std::string(piece);
}

std::string KeyIdPiece(std::string_view keyId)
{
    return BarePiece("0x" + std::string(keyId));
}

std::string UserIdPiece(std::string_view userId)
{
    return QuoteWord(userId);
}

std::string KeyPiece(std::string_view keyId, std::string_view userId)
{
    if (!keyId.empty())
        return KeyIdPiece(keyId);
    if (!userId.empty())
        return UserIdPiece(userId);
    return {};
}

std::string SigningKeyPiece(std::string_view ownKeyId, std::string_view ownUserId)
{
    const std::string key = KeyPiece(ownKeyId, ownUserId);
    return key.empty() ? std::string() : "-u " + key;
}

std::string FilePiece(std::string_view path)
{
    return BarePiece(path);
}

} // namespace vortalis
