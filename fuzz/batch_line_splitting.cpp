// The batch runner's reading of a command line against a second reading of
// the same rules, written apart: first the quoting is undone into characters
// that know whether they still have a meaning, then those are cut into words,
// operators and pipeline stages.

#include "batchrunner/CommandStages.h"
#include "fuzz/FuzzCheck.h"
#include "pgp/CommandWords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace vortalis;

namespace {

struct Cell {
    char c = 0;
    bool meaningful = false;  // outside quotes and not the product of an escape
    bool quoteMark = false;   // an opening or closing quote: makes a word without adding to it
};

std::vector<Cell> undoQuoting(std::string_view line)
{
    std::vector<Cell> cells;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t backslashes = 0;
        while (i + backslashes < line.size() && line[i + backslashes] == '\\')
            ++backslashes;
        const bool beforeQuote = i + backslashes < line.size() && line[i + backslashes] == '"';
        if (backslashes > 0) {
            const std::size_t kept = beforeQuote ? backslashes / 2 : backslashes;
            for (std::size_t k = 0; k < kept; ++k)
                cells.push_back({'\\', false, false});
            i += backslashes;
            if (beforeQuote && backslashes % 2 == 1) {
                cells.push_back({'"', false, false});
                ++i;
            }
            continue;
        }
        if (line[i] == '"') {
            inQuotes = !inQuotes;
            cells.push_back({'"', false, true});
        } else {
            cells.push_back({line[i], !inQuotes, false});
        }
        ++i;
    }
    return cells;
}

std::vector<CommandWord> secondReading(std::string_view line)
{
    const std::vector<Cell> cells = undoQuoting(line);
    std::vector<CommandWord> words;
    std::string text;
    bool started = false;
    auto finish = [&] {
        if (started)
            words.push_back({WordKind::Text, text});
        text.clear();
        started = false;
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        if (cell.meaningful && (cell.c == ' ' || cell.c == '\t')) {
            finish();
        } else if (cell.meaningful && cell.c == '|') {
            finish();
            words.push_back({WordKind::Pipe, "|"});
        } else if (cell.meaningful && cell.c == '<') {
            finish();
            words.push_back({WordKind::InputFrom, "<"});
        } else if (cell.meaningful && cell.c == '>') {
            finish();
            if (i + 1 < cells.size() && cells[i + 1].meaningful && cells[i + 1].c == '>') {
                words.push_back({WordKind::AppendTo, ">>"});
                ++i;
            } else {
                words.push_back({WordKind::OutputTo, ">"});
            }
        } else {
            started = true;
            if (!cell.quoteMark)
                text += cell.c;
        }
    }
    finish();
    return words;
}

// Pipes cut the words into stages first; each stage then takes its redirections.
bool secondStages(const std::vector<CommandWord>& words, std::vector<CommandStage>& stages)
{
    stages.clear();
    std::vector<std::vector<CommandWord>> pieces(1);
    for (const CommandWord& word : words) {
        if (word.kind == WordKind::Pipe)
            pieces.emplace_back();
        else
            pieces.back().push_back(word);
    }
    for (const std::vector<CommandWord>& piece : pieces) {
        CommandStage stage;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (piece[i].kind == WordKind::Text) {
                stage.arguments.push_back(piece[i].text);
                continue;
            }
            if (i + 1 == piece.size() || piece[i + 1].kind != WordKind::Text)
                return false;
            std::string& file = piece[i].kind == WordKind::InputFrom ? stage.inputFrom : stage.outputTo;
            file = piece[i + 1].text;
            if (piece[i].kind != WordKind::InputFrom)
                stage.append = piece[i].kind == WordKind::AppendTo;
            ++i;
        }
        if (stage.arguments.empty())
            return false;
        stages.push_back(stage);
    }
    return true;
}

// Each word stands alone in its place: read by itself it is the same one
// word, and only blanks and tabs lie between the places.
bool placesHoldTheWords(std::string_view line, const std::vector<CommandWord>& words)
{
    std::size_t previousEnd = 0;
    for (const CommandWord& word : words) {
        if (word.begin < previousEnd || word.end <= word.begin || word.end > line.size())
            return false;
        if (line.substr(previousEnd, word.begin - previousEnd).find_first_not_of(" \t") != std::string_view::npos)
            return false;
        const std::vector<CommandWord> alone =
            SplitCommandWords(line.substr(word.begin, word.end - word.begin), Operators::Redirections);
        if (alone.size() != 1 || !(alone[0] == word))
            return false;
        previousEnd = word.end;
    }
    return line.substr(previousEnd).find_first_not_of(" \t") == std::string_view::npos;
}

// Words written back with QuoteWord and their operators read as the same words.
std::string rewritten(const std::vector<CommandWord>& words)
{
    std::string line;
    for (const CommandWord& word : words) {
        if (!line.empty())
            line += ' ';
        line += word.kind == WordKind::Text ? QuoteWord(word.text) : word.text;
    }
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::vector<CommandWord> words = SplitCommandWords(line, Operators::Redirections);
    FUZZ_CHECK(words == secondReading(line));
    FUZZ_CHECK(placesHoldTheWords(line, words));
    FUZZ_CHECK(SplitCommandWords(rewritten(words), Operators::Redirections) == words);

    std::vector<CommandStage> stages;
    std::vector<CommandStage> expected;
    const bool parsed = ParseCommandStages(line, stages);
    FUZZ_CHECK(parsed == secondStages(words, expected));
    if (parsed)
        FUZZ_CHECK(stages == expected);
    return 0;
}
