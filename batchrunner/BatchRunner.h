#pragma once
// Runs a batch file as COMMAND.COM ran VORTALIS.BAT, in the safe form: it
// knows "echo" (with "@" and "echo off"), "pause", "rem" and command lines.
// A command line is split into words by the C runtime's rules; outside
// quotes "|" pipes and "<", ">", ">>" redirect. Nothing else has a meaning:
// no variables and no "%", "$", "`", ";" or "&". Each program is started
// directly, found as DOS found it.

#include "batchrunner/CommandStages.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

class BatchRunner {
public:
    // `pathVariable` is where programs are looked up after the current directory.
    explicit BatchRunner(std::string pathVariable);

    // False, after "Batch file missing", when the file cannot be read. A
    // command line that names a batch file goes on in that file, the rest of
    // this one left, as DOS chained batch files; nothing else of that line runs.
    bool runFile(const std::string& path);
    void runLine(std::string_view line);

private:
    struct Stage : CommandStage {
        std::string program;
    };
    void echo(std::string_view rest, bool dotted);
    void pause();
    void runCommand(std::string_view line);
    void runStages(std::vector<Stage>& stages);

    std::string m_path;
    std::string m_chainTo;  // the batch file a command line named
    bool m_echo = true;
};

// Every line of a batch file's text: lines end at a line feed (a carriage
// return before it goes), character 26 ends the text.
std::vector<std::string> BatchLines(std::string_view text);

} // namespace vortalis
