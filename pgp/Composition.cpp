#include "pgp/Composition.h"

#include "pgp/CommandWords.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

namespace vortalis {

namespace {

bool readsAsOption(std::string_view piece)
{
    return !piece.empty() && (piece.front() == '-' || piece.front() == '+');
}

std::string asOneWord(std::string_view piece)
{
    return NeedsQuotes(piece) ? QuoteWord(piece) : std::string(piece);
}

Piece refusedId(std::string_view what, std::string_view id)
{
    return {{},
            "The " + std::string(what) + " \"" + std::string(id) + "\" begins with \"" + id.front() +
                "\": PGP would take it for an option, not for a key.  Choose the key by another ID, or "
                "correct this one in the ID list."};
}

} // namespace

std::string CommandStart(std::string_view pgpSwitch)
{
    return CommandStandingAlone(pgpSwitch) + " ";
}

std::string CommandStandingAlone(std::string_view pgpSwitch)
{
    return "PGP " + std::string(pgpSwitch);
}

Piece KeyIdPiece(std::string_view keyId)
{
    if (readsAsOption(keyId))
        return refusedId("Key ID", keyId);
    return {asOneWord("0x" + std::string(keyId)), {}};
}

Piece UserIdPiece(std::string_view userId, Quoting quoting)
{
    if (readsAsOption(userId))
        return refusedId("User ID", userId);
    return {quoting == Quoting::Always ? QuoteWord(userId) : asOneWord(userId), {}};
}

Piece KeyPiece(std::string_view keyId, std::string_view userId)
{
    if (!keyId.empty())
        return KeyIdPiece(keyId);
    if (!userId.empty())
        return UserIdPiece(userId);
    return {};
}

Piece SigningKeyPiece(std::string_view ownKeyId, std::string_view ownUserId)
{
    Piece key = KeyPiece(ownKeyId, ownUserId);
    if (!key.text.empty())
        key.text = "-u " + key.text;
    return key;
}

Piece FilePiece(std::string_view path)
{
    // "./" keeps the same file and makes it a name rather than an option.
    const std::string name = readsAsOption(path) ? "./" + std::string(path) : std::string(path);
    return {asOneWord(name), {}};
}

void CommandComposer::start(std::string_view commandStart)
{
    m_buffer = commandStart;
    m_refused = false;
}

void CommandComposer::appendText(std::string_view text)
{
    if (!m_refused)
        m_buffer.append(text);
}

bool CommandComposer::appendPiece(const Piece& piece)
{
    if (m_refused)
        return false;
    if (piece.refused()) {
        m_refused = true;
        m_platform.Beep();
        m_platform.ShowMessage(m_owner, piece.refusal, kUnusableIdCaption, MB_ICONEXCLAMATION);
        return false;
    }
    m_buffer.append(piece.text);
    return true;
}

} // namespace vortalis
