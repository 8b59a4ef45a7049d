#pragma once
// The pieces every PGP operation writes into the CommandBuffer. Pieces that
// come from outside (User IDs, Key IDs, file paths) are written so that PGP
// and the batch runner read each back as one word, unchanged: a User ID is
// enclosed in double quotes, the others only when they hold a blank, tab,
// line break, quote, "|", "<" or ">". A word that begins with "-" or "+" is
// an option to PGP whatever its quotes, so an ID that begins with one is
// refused, and a file path that does is written as "./-name".

#include "pgp/CommandBuffer.h"
#include "ui/WindowHandle.h"

#include <string>
#include <string_view>

namespace vortalis {

class Platform;

// "PGP " and the switch, then one blank: CommandStart("-kx") is "PGP -kx ".
std::string CommandStart(std::string_view pgpSwitch);
// "PGP " and a switch that stands alone: "PGP -kg", "PGP -h".
std::string CommandStandingAlone(std::string_view pgpSwitch);

// An outside piece as it goes into the line, or the message that refuses it.
struct Piece {
    std::string text;     // as written; empty when there was nothing to write
    std::string refusal;  // not empty: this piece cannot be handed to PGP
    bool refused() const { return !refusal.empty(); }
};

enum class Quoting { Always, WhereNeeded };

// "0x" and the Key ID.
Piece KeyIdPiece(std::string_view keyId);
// The User ID in double quotes; WhereNeeded writes it bare where it reads
// back as one word (the own User ID after a key ring).
Piece UserIdPiece(std::string_view userId, Quoting quoting = Quoting::Always);
// The Key ID when it is not empty, else the User ID; empty when both are.
Piece KeyPiece(std::string_view keyId, std::string_view userId);
// "-u " and the own key as KeyPiece writes it; empty when both IDs are.
Piece SigningKeyPiece(std::string_view ownKeyId, std::string_view ownUserId);
// A file path as the file dialog returned it.
Piece FilePiece(std::string_view path);

constexpr std::string_view kBlank = " ";
constexpr const char* kUnusableIdCaption = "Unusable ID!";

// Fills the CommandBuffer for one operation. An outside piece that is
// refused is reported in a message box naming it; from then on nothing more
// is written, and the operation ends without running the line. Text beyond
// the buffer's 255 characters is dropped, and the line counts as cut.
class CommandComposer {
public:
    CommandComposer(CommandBuffer& buffer, Platform& platform, WindowHandle owner)
        : m_buffer(buffer), m_platform(platform), m_owner(owner)
    {
    }

    // Starts the line anew: CommandStart(...) or CommandStandingAlone(...).
    void start(std::string_view commandStart);
    // The operation's own text (switches, blanks), written as it is.
    void appendText(std::string_view text);
    // False, after the message, when the piece is refused or an earlier one was.
    bool appendPiece(const Piece& piece);
    bool refused() const { return m_refused; }
    // Something written did not fit: the cut may lie inside a piece.
    bool wasCut() const { return m_cut; }
    std::size_t length() const { return m_buffer.length(); }

private:
    void write(std::string_view text);

    CommandBuffer& m_buffer;
    Platform& m_platform;
    WindowHandle m_owner;
    bool m_refused = false;
    bool m_cut = false;
};

} // namespace vortalis
