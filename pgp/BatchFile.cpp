/*
 * Wraps one command line in a DOS batch file and saves it, and finds and words the reason when a
 * line holds a character the batch file cannot carry. The check has to come first: the text
 * builder only asserts it, and the line is then copied in unchanged.
 */
#include "pgp/BatchFile.h"

#include "files/DosFile.h"
#include "pgp/CommandWords.h"

#include <cassert>

namespace vortalis {

std::string BatchFileText(std::string_view line)
{
    // The runner refuses such lines before they get here.
    assert(FirstUncarriedPiece(line) == std::nullopt);
    // The closing pause waits for a key, so the command's output can be read before the window
    // goes.
    return "@echo off\r\necho * * *\r\n" + std::string(line) + "\r\necho * * *\r\npause\r\n";
}

bool IsUncarriable(char c)
{
    return c == '\0' || c == '\r' || c == '\n' || c == '\x1a';
}

std::optional<UncarriedPiece> FirstUncarriedPiece(std::string_view line)
{
    // The raw slice of the line is searched, quotes included. Only blanks and tabs fall between
    // words, so no uncarriable character is missed.
    for (const CommandWord& word : SplitCommandWords(line, Operators::Redirections))
        for (char c : line.substr(word.begin, word.end - word.begin))
            if (IsUncarriable(c))
                return UncarriedPiece{word.text, c};
    return std::nullopt;
}

bool WriteBatchFile(std::string_view directory, std::string_view line, FileErrorCode& fileError)
{
    // No step's result is looked at on its own; the verdict is read from fileError after the
    // commit.
    SafeSave file(fileError);
    file.create(JoinPath(directory, kBatchFileName));
    file.write(BatchFileText(line));
    file.commit();
    return !fileError.pending();
}

namespace {

// Control characters as DOS shows them: character 26 is "^Z".
std::string visible(std::string_view text)
{
    std::string shown;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 32) {
            shown += '^';
            // Adding 64 gives the caret letter: 10 becomes "J", 13 becomes "M".
            shown += static_cast<char>(c + 64);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string characterName(char c)
{
    switch (c) {
    case '\r':
        return "a carriage return";
    case '\n':
        return "a line feed";
    default:
        return "character " + std::to_string(static_cast<unsigned char>(c));
    }
}

} // namespace

std::string UncarriedPieceText(const UncarriedPiece& piece)
{
    return "The piece \"" + visible(piece.text) + "\" holds " + characterName(piece.character) +
           ", which VORTALIS.BAT cannot carry";
}

} // namespace vortalis
