#pragma once

#include "files/FileErrorCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace vortalis {

constexpr const char* kBatchFileName = "VORTALIS.BAT";

// The five DOS text lines of VORTALIS.BAT around one command line.
std::string BatchFileText(std::string_view line);

// A character VORTALIS.BAT cannot carry as it is: a line break adds commands
// of its own, character 26 ends the file, NUL ends an argument.
bool IsUncarriable(char c);

// The first word of `line` that holds such a character, with it.
struct UncarriedPiece {
    std::string text;
    char character = 0;
};
std::optional<UncarriedPiece> FirstUncarriedPiece(std::string_view line);

// "The piece "a^Jb" holds a line feed, which VORTALIS.BAT cannot carry".
std::string UncarriedPieceText(const UncarriedPiece& piece);

// Writes VORTALIS.BAT into `directory`, atomically. False, with the
// failure left in `fileError` for the caller's report, when it was not written.
bool WriteBatchFile(std::string_view directory, std::string_view line, FileErrorCode& fileError);

} // namespace vortalis
