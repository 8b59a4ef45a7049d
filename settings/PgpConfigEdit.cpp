#include "settings/PgpConfigEdit.h"

#include "text/TextOps.h"

#include <algorithm>
#include <array>

namespace vortalis {

namespace {

constexpr char kDosEndOfFile = '\x1a';

struct KeywordRule {
    std::string_view keyword;
    std::string_view PgpConfigLines::*replacement;
    std::size_t blanks;
};

// In this order: each rule sees what the rules before it made of the line.
constexpr std::array<KeywordRule, 3> kRules{{
    {"keepbinary", &PgpConfigLines::keepBinary, 5},
    {"verbose", &PgpConfigLines::verbose, 6},
    {"showpass", &PgpConfigLines::showPass, 6},
}};

// Length of the line end at `at`: 2 for CR LF, 1 for a lone CR or LF, else 0.
std::size_t lineEndLength(std::string_view text, std::size_t at)
{
    if (text[at] == '\r')
        return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    return text[at] == '\n' ? 1 : 0;
}

} // namespace

std::optional<std::string> EditPgpConfigLine(std::string_view line, const PgpConfigLines& lines)
{
    const std::string_view head = line.substr(0, kPgpConfigRuleWidth);
    std::string working = textops::lowerCasedAscii(head);
    bool changed = false;
    for (const KeywordRule& rule : kRules) {
        if (textops::posFrom(working, rule.keyword, 1) == 0)
            continue;
        // A "#" in the first two places opens a comment line, not a trailing comment.
        const std::size_t hash = textops::posFrom(working, "#", 3);
        if (hash == 0)
            continue;
        std::string rebuilt(lines.*rule.replacement);
        rebuilt.append(rule.blanks, ' ');
        rebuilt.append(working, hash - 1, std::string::npos);
        working = std::move(rebuilt);
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    working.append(line.substr(head.size()));
    return working;
}

std::string EditPgpConfigText(std::string_view text, const PgpConfigLines& lines)
{
    const std::size_t endOfFile = std::min(text.find(kDosEndOfFile), text.size());
    std::string edited;
    edited.reserve(text.size() + 64);
    std::size_t start = 0;
    while (start < endOfFile) {
        std::size_t end = start;
        while (end < endOfFile && lineEndLength(text, end) == 0)
            ++end;
        const std::string_view line = text.substr(start, end - start);
        const std::size_t ending = end < endOfFile ? lineEndLength(text, end) : 0;
        if (std::optional<std::string> rebuilt = EditPgpConfigLine(line, lines))
            edited += *rebuilt;
        else
            edited += line;
        edited += text.substr(end, ending);
        start = end + ending;
    }
    edited += text.substr(endOfFile);
    return edited;
}

} // namespace vortalis
