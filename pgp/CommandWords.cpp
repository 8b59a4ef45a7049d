/*
 * Splits a command line into words with their positions, and does the reverse for one piece by
 * quoting it. The splitter is a single pass with two flags, one for being inside a word and one
 * for being inside quotes; the quoting writes backslashes in just the form that pass undoes. A
 * change to the backslash rule on one side needs the same change on the other.
 */
#include "pgp/CommandWords.h"

namespace vortalis {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t';
}

bool isOperator(char c)
{
    return c == '|' || c == '<' || c == '>';
}

} // namespace

std::vector<CommandWord> SplitCommandWords(std::string_view line, Operators operators)
{
    std::vector<CommandWord> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    std::size_t begin = 0;
    std::size_t i = 0;
    // The flag decides, not the text, so a bare pair of quotes still gives an empty word.
    auto endWord = [&] {
        if (inWord)
            words.push_back({WordKind::Text, word, begin, i});
        word.clear();
        inWord = false;
    };
    // Call endWord first: it takes i as the end of the word before, and this moves i past the
    // operator.
    auto oper = [&](WordKind kind, std::string_view text) {
        words.push_back({kind, std::string(text), i, i + text.size()});
        i += text.size();
    };

    while (i < line.size()) {
        const char c = line[i];
        if (!inWord)
            begin = i;  // the last such i before a word starts is its first character
        if (c == '\\') {
            std::size_t run = 0;
            while (i < line.size() && line[i] == '\\') {
                ++run;
                ++i;
            }
            // Set before the quote is looked at, so that a word may start with a backslash. Three
            // backslashes and a quote give one backslash and a literal quote; two and a quote give
            // one backslash, and the quote then toggles.
            inWord = true;
            if (i < line.size() && line[i] == '"') {
                word.append(run / 2, '\\');
                if (run % 2 == 1) {
                    word += '"';
                    ++i;
                }
                // An even run leaves the quote to the next round, where it opens or closes.
            } else {
                word.append(run, '\\');
            }
            continue;
        }
        if (c == '"') {
            // A quote does not end the word: a"b c"d is the one word "ab cd".
            quoted = !quoted;
            inWord = true;
            ++i;
            continue;
        }
        if (!quoted && isSeparator(c)) {
            endWord();
            ++i;
            continue;
        }
        if (!quoted && operators == Operators::Redirections && isOperator(c)) {
            endWord();
            if (c == '|')
                oper(WordKind::Pipe, "|");
            else if (c == '<')
                oper(WordKind::InputFrom, "<");
            else if (i + 1 < line.size() && line[i + 1] == '>')
                oper(WordKind::AppendTo, ">>");
            else
                oper(WordKind::OutputTo, ">");
            continue;
        }
        word += c;
        inWord = true;
        ++i;
    }
    // The last word has no separator behind it; an unclosed quote also ends here, with the rest of
    // the line in its word.
    endWord();
    return words;
}

std::vector<std::string> SplitArguments(std::string_view line)
{
    std::vector<std::string> texts;
    for (CommandWord& word : SplitCommandWords(line, Operators::Plain))
        texts.push_back(std::move(word.text));
    return texts;
}

std::string QuoteWord(std::string_view piece)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : piece) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Doubled backslashes read back as themselves and the odd one makes the quote literal: one
        // backslash before a quote is written as three.
        if (c == '"')
            quoted.append(backslashes * 2 + 1, '\\');
        else
            quoted.append(backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

bool NeedsQuotes(std::string_view piece)
{
    return piece.find_first_of(" \t\r\n\"|<>") != std::string_view::npos;
}

} // namespace vortalis
