// Any line a user may leave in the confirmation field is explained or said
// to be unexplained, never both; what is explained is what pgp's reading
// gives for the words the batch runner hands it.

#include "batchrunner/CommandStages.h"
#include "fuzz/FuzzCheck.h"
#include "pgp/LineExplanation.h"
#include "pgpline/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace vortalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    LineSurroundings surroundings;
    surroundings.pgpDir = "/nonexistent";
    surroundings.fileExists = [](const std::string& path) { return path.size() % 2 == 0; };
    surroundings.idInList = [](std::string_view id) { return id.size() % 3 == 0; };
    const LineExplanation explained = ExplainLine(line, surroundings);

    FUZZ_CHECK(!explained.sentence.empty());
    FUZZ_CHECK(!explained.explained || (explained.sentence != kCannotExplain && explained.sentence != kNotRun));
    FUZZ_CHECK(explained.explained || explained.sentence == kCannotExplain || explained.sentence == kNotRun);
    FUZZ_CHECK(!explained.explained ? explained.details.empty() : true);
    for (const std::string& warning : explained.warnings)
        FUZZ_CHECK(warning.rfind("Warning: ", 0) == 0);
    FUZZ_CHECK(ExplainLine(line, surroundings).Text() == explained.Text());

    if (explained.explained && !explained.command.options.empty()) {
        // The words the batch runner hands the first program, after its name.
        std::vector<CommandStage> stages;
        FUZZ_CHECK(ParseCommandStages(line, stages));
        std::vector<std::string> words = stages.front().arguments;
        FUZZ_CHECK(!words.empty());
        words.erase(words.begin());
        const pgpline::ParseResult parsed = pgpline::ParseCommandLine(words);
        FUZZ_CHECK(parsed.command.has_value());
        FUZZ_CHECK(parsed.command->action == explained.command.action);
        FUZZ_CHECK(parsed.command->operands == explained.command.operands);
    }
    return 0;
}
