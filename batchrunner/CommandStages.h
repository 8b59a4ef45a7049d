#pragma once
// A batch command line as the runner reads it: the programs of a pipeline,
// each with its arguments and the files its input and output are redirected to.

#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

struct CommandStage {
    std::vector<std::string> arguments;  // the program's name first
    std::string inputFrom;
    std::string outputTo;
    bool append = false;
    bool operator==(const CommandStage& other) const
    {
        return arguments == other.arguments && inputFrom == other.inputFrom && outputTo == other.outputTo &&
               append == other.append;
    }
};

// False for a syntax error: a pipe with no program on one side, or a
// redirection with no file name after it.
bool ParseCommandStages(std::string_view line, std::vector<CommandStage>& stages);

} // namespace vortalis
