/*
 * Sorts the words of a command line into pipeline stages: a text word joins the arguments of the
 * last stage, a pipe opens the next one, and a redirection takes the word after it as its file
 * name.
 */
#include "batchrunner/CommandStages.h"

#include "pgp/CommandWords.h"

namespace vortalis {

bool ParseCommandStages(std::string_view line, std::vector<CommandStage>& stages)
{
    stages.clear();
    const std::vector<CommandWord> words = SplitCommandWords(line, Operators::Redirections);
    stages.emplace_back();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const CommandWord& word = words[i];
        CommandStage& stage = stages.back();
        switch (word.kind) {
        case WordKind::Text:
            stage.arguments.push_back(word.text);
            break;
        case WordKind::Pipe:
            if (stage.arguments.empty())
                return false;
            stages.emplace_back();
            break;
        case WordKind::InputFrom:
        case WordKind::OutputTo:
        case WordKind::AppendTo:
            if (i + 1 >= words.size() || words[i + 1].kind != WordKind::Text)
                return false;
            if (word.kind == WordKind::InputFrom) {
                stage.inputFrom = words[i + 1].text;
            } else {
                stage.outputTo = words[i + 1].text;
                stage.append = word.kind == WordKind::AppendTo;
            }
            // Steps over the file name, which would otherwise become an argument too: "sort <
            // in.txt" keeps the one argument "sort".
            ++i;
            break;
        }
    }
    // Refuses an empty line and a pipe at the end, which leaves an empty last stage.
    return !stages.back().arguments.empty();
}

} // namespace vortalis
