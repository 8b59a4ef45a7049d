// Any pieces (any bytes but NUL) written by the composition helpers into a
// line of each shape the operations build come back from the batch runner's
// reading as exactly those pieces, one argument each; and so they do after
// AbbreviateCommand, which only shortens the own and the target User ID.

#include "batchrunner/CommandStages.h"
#include "fuzz/FuzzCheck.h"
#include "pgp/AbbreviateCommand.h"
#include "pgp/CommandBuffer.h"
#include "tests/support/OperationLines.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace vortalis;

namespace {

std::string withoutNul(std::string text, std::size_t capacity)
{
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text.substr(0, capacity);
}

std::vector<std::string> argumentsOf(std::string_view line, bool piped)
{
    std::vector<CommandStage> stages;
    FUZZ_CHECK(ParseCommandStages(line, stages));
    FUZZ_CHECK(stages.size() == (piped ? 2u : 1u));
    for (const CommandStage& stage : stages)
        FUZZ_CHECK(stage.inputFrom.empty() && stage.outputTo.empty());
    if (piped)
        FUZZ_CHECK(stages[1].arguments == std::vector<std::string>{"more"});
    return stages[0].arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const test::LineShape shape = test::kLineShapes[input.ConsumeIntegralInRange<std::size_t>(
        0, test::kLineShapes.size() - 1)];
    const std::string shared = input.ConsumeRandomLengthString(80);
    test::LinePieces pieces;
    pieces.ownUserId = withoutNul(shared, 56);
    // The target often begins as the own ID does: a cut meant for one must not land in the other.
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        pieces.targetUserId = withoutNul(shared, 51);
        break;
    case 1: {
        const std::size_t common = input.ConsumeIntegralInRange<std::size_t>(0, shared.size());
        pieces.targetUserId = withoutNul(shared.substr(0, common) + input.ConsumeRandomLengthString(60), 51);
        break;
    }
    default:
        pieces.targetUserId = withoutNul(input.ConsumeRandomLengthString(60), 51);
        break;
    }
    if (input.ConsumeBool())
        pieces.ownKeyId = withoutNul(input.ConsumeRandomLengthString(13), 13);
    if (input.ConsumeBool())
        pieces.targetKeyId = withoutNul(input.ConsumeRandomLengthString(8), 8);
    pieces.file = withoutNul(input.ConsumeRandomLengthString(120), 120);
    pieces.other = withoutNul(input.ConsumeRandomLengthString(120), 120);
    pieces.cluster = input.PickValueInArray<std::string>({"", "a", "at", "atw", "tm"});

    const test::ComposedLine composed = test::ComposeLine(shape, pieces);
    if (composed.refused || composed.line.size() > CommandBuffer::kCapacity)
        return 0;
    const CommandBuffer buffer(composed.line);
    FUZZ_CHECK(argumentsOf(buffer.view(), composed.piped) == composed.arguments);

    IdSelection ids;
    ids.ownUserId = pieces.ownUserId;
    ids.targetUserId = pieces.targetUserId;
    ids.ownKeyId = pieces.ownKeyId;
    ids.targetKeyId = pieces.targetKeyId;
    ShortString<255> abbreviated(buffer);
    AbbreviateCommand(abbreviated, ids);
    const std::vector<std::string> expected =
        buffer.length() >= kTooLongForPgp
            ? test::AbbreviatedArguments(composed.arguments, pieces.ownUserId, pieces.targetUserId)
            : composed.arguments;
    FUZZ_CHECK(argumentsOf(abbreviated.view(), composed.piped) == expected);
    FUZZ_CHECK(KeepsTheWordsOf(buffer.view(), abbreviated.view()));
    return 0;
}
