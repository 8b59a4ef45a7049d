#pragma once
// The pieces every PGP operation writes into the CommandBuffer. Pieces that
// come from outside (User IDs, Key IDs, file paths) are written so that PGP
// and the batch runner read each back as one word, unchanged: a User ID is
// always enclosed in double quotes, the others only when they hold a blank,
// tab, line break, quote, "|", "<" or ">". Other pieces are written as they are.

#include "pgp/CommandBuffer.h"

#include <string>
#include <string_view>

namespace vortalis {

// "PGP " and the switch, then one blank: CommandStart("-kx") is "PGP -kx ".
std::string CommandStart(std::string_view pgpSwitch);
// "PGP " and a switch that stands alone: "PGP -kg", "PGP -h".
std::string CommandStandingAlone(std::string_view pgpSwitch);

// "0x" and the Key ID.
std::string KeyIdPiece(std::string_view keyId);
// The User ID in double quotes.
std::string UserIdPiece(std::string_view userId);
// The Key ID when it is not empty, else the User ID; empty when both are.
std::string KeyPiece(std::string_view keyId, std::string_view userId);
// "-u " and the own key as KeyPiece writes it; empty when both IDs are.
std::string SigningKeyPiece(std::string_view ownKeyId, std::string_view ownUserId);
// A file path as the file dialog returned it.
std::string FilePiece(std::string_view path);
// A piece written bare where it reads back as one word, quoted otherwise
// (the own User ID after a key ring, say).
std::string BarePiece(std::string_view piece);

constexpr std::string_view kBlank = " ";

// Appends to the CommandBuffer; beyond 255 characters the rest is dropped.
inline void AppendPiece(CommandBuffer& buffer, std::string_view piece)
{
    buffer.append(piece);
}

} // namespace vortalis
