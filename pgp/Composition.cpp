/*
 * Builds a PGP command line out of pieces. The piece functions turn an ID or a path into text, or
 * into a refusal message, without touching the line; the composer then writes the text or shows
 * the refusal. Both the refusal and the cut are remembered until the next start, so a caller may
 * append several pieces and ask about the whole line afterwards.
 */
#include "pgp/Composition.h"

#include "pgp/CommandWords.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

#include <cctype>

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

bool readsAsKeyId(std::string_view userId)
{
    // At least one hex digit must follow the prefix: "0xAB" reads as a Key ID, while "0x" and
    // "0xyz" do not.
    if (userId.size() < 3 || userId[0] != '0' || (userId[1] != 'x' && userId[1] != 'X'))
        return false;
    for (char c : userId.substr(2))
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Takes the first character of the ID, so the ID must not be empty; readsAsOption has made sure of
// that for both callers.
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
    // Tested on the ID before quoting, since quotes would hide the sign from this test but not
    // from PGP.
    if (readsAsOption(userId))
        return refusedId("User ID", userId);
    if (readsAsKeyId(userId))
        return {{},
                "The User ID \"" + std::string(userId)
                    + "\" reads as a Key ID: PGP would take it for the key with that ID, not for this User ID.  "
                      "Choose the key by another ID, or correct this one in the ID list."};
    return {quoting == Quoting::Always ? QuoteWord(userId) : asOneWord(userId), {}};
}

Piece KeyPiece(std::string_view keyId, std::string_view userId)
{
    if (!keyId.empty())
        return KeyIdPiece(keyId);
    if (!userId.empty())
        return UserIdPiece(userId);
    // Not a refusal: the empty text tells the caller that there was no ID to write.
    return {};
}

Piece SigningKeyPiece(std::string_view ownKeyId, std::string_view ownUserId)
{
    Piece key = KeyPiece(ownKeyId, ownUserId);
    // A refused key has empty text too, so it gets no "-u " and its refusal passes through
    // untouched.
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
    // Both flags are cleared before the first write, as write may set the cut flag again.
    m_buffer.clear();
    m_refused = false;
    m_cut = false;
    write(commandStart);
}

void CommandComposer::appendText(std::string_view text)
{
    if (!m_refused)
        write(text);
}

void CommandComposer::write(std::string_view text)
{
    // The growth is compared with what was asked for: at 250 characters a text of 10 adds only 5,
    // and the line counts as cut.
    const std::size_t before = m_buffer.length();
    m_buffer.append(text);
    if (m_buffer.length() - before < text.size())
        m_cut = true;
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
    // Still returns true when the text did not fit; wasCut has to be asked separately.
    write(piece.text);
    return true;
}

} // namespace vortalis
