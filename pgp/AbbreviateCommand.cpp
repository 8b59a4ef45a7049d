#include "pgp/AbbreviateCommand.h"

#include "pgp/CommandWords.h"

#include <string>
#include <vector>

namespace vortalis {

namespace {

// A cut at `position` backs off to the first byte of the UTF-8 character it would split.
std::size_t characterStart(std::string_view text, std::size_t at)
{
    // A character is at most four bytes: no lead byte within three back means this is not UTF-8.
    for (std::size_t back = 0; back < 4 && back <= at && at < text.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(text[at - back]);
        if ((c & 0xC0) != 0x80)
            return (c & 0xC0) == 0xC0 ? at - back : at;
    }
    return at;
}

std::string shortened(std::string_view userId)
{
    const std::size_t matched = characterStart(userId, std::min(userId.size(), kMatchedUserIdLength));
    const std::size_t kept = characterStart(userId, kKeptUserIdLength);
    if (matched <= kept)
        return std::string(userId);
    return std::string(userId.substr(0, kept)) + std::string(userId.substr(matched));
}

void cutFirstWord(ShortString<255>& line, std::string_view userId)
{
    if (userId.size() <= kKeptUserIdLength)
        return;
    for (const CommandWord& word : SplitCommandWords(line.view(), Operators::Redirections)) {
        if (word.kind != WordKind::Text || word.text != userId)
            continue;
        const std::string_view written = line.view().substr(word.begin, word.end - word.begin);
        const std::string text = shortened(userId);
        // Backslashes left before the closing quote are doubled: a cut that
        // would write the ID no shorter is not made.
        if (QuoteWord(text).size() >= QuoteWord(userId).size())
            return;
        const bool quoted = written.find('"') != std::string_view::npos || text.empty() || NeedsQuotes(text);
        const std::string rest(line.view().substr(word.end));
        line.truncate(word.begin);
        line.append(quoted ? QuoteWord(text) : text);
        line.append(rest);
        return;
    }
}

bool isShortenedFrom(const std::string& original, const std::string& text)
{
    if (text == original)
        return true;
    if (text.size() >= original.size())
        return false;
    std::size_t prefix = 0;
    while (prefix < text.size() && text[prefix] == original[prefix])
        ++prefix;
    const std::size_t suffix = text.size() - prefix;
    return original.compare(original.size() - suffix, suffix, text, prefix, suffix) == 0;
}

} // namespace

void AbbreviateCommand(ShortString<255>& line, const IdSelection& ids)
{
    if (line.length() < kTooLongForPgp)
        return;
    cutFirstWord(line, ids.ownUserId.view());
    cutFirstWord(line, ids.targetUserId.view());
}

bool KeepsTheWordsOf(std::string_view confirmed, std::string_view abbreviated)
{
    const std::vector<CommandWord> before = SplitCommandWords(confirmed, Operators::Redirections);
    const std::vector<CommandWord> after = SplitCommandWords(abbreviated, Operators::Redirections);
    if (before.size() != after.size())
        return false;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].kind != after[i].kind || !isShortenedFrom(before[i].text, after[i].text))
            return false;
    return true;
}

} // namespace vortalis
