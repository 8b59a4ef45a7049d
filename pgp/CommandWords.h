#pragma once
// Splitting a command line into words by the C runtime's rules, as PGP 2.x
// read its arguments: blanks and tabs separate words outside double quotes; a
// run of 2n backslashes before a quote gives n backslashes and the quote opens
// or closes, 2n+1 give n backslashes and a literal quote; other backslashes
// are plain characters.

#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

enum class WordKind { Text, Pipe, InputFrom, OutputTo, AppendTo };

struct CommandWord {
    WordKind kind = WordKind::Text;
    std::string text;
    // Where the word stands in the line, quotes included: [begin, end).
    std::size_t begin = 0;
    std::size_t end = 0;
    // Kind and text only: the same words wherever they stand.
    bool operator==(const CommandWord& other) const { return kind == other.kind && text == other.text; }
};

enum class Operators { Plain, Redirections };

// With Operators::Redirections, "|", "<", ">" and ">>" outside quotes are
// words of their own kind; inside quotes they are plain characters.
std::vector<CommandWord> SplitCommandWords(std::string_view line, Operators operators);

// The texts only, for a line without operators.
std::vector<std::string> SplitArguments(std::string_view line);

// The piece written so that SplitArguments reads it back as one word equal to
// it: enclosed in double quotes, an embedded quote as \", and the backslashes
// right before a quote or before the closing quote doubled.
std::string QuoteWord(std::string_view piece);

// True when a piece written bare would not read back as itself, one word:
// it holds a blank, tab, line break, quote, "|", "<" or ">".
bool NeedsQuotes(std::string_view piece);

} // namespace vortalis
