#pragma once
// WinExec on a POSIX desktop: the line is split as DOS split it, the program
// found as DOS found it, and started detached without waiting for it. A batch
// file runs through the batch runner in a terminal that fills the screen, a
// program-information file runs its batch file in a terminal window.

#include <string>
#include <string_view>

namespace vortalis {

struct ProgramStartEnvironment {
    std::string binDir;    // where the batch runner lives
    std::string path;      // PATH
    std::string terminal;  // VORTALIS_TERMINAL: "none" runs batch files without a terminal,
                           // another value names the terminal program to use

    // VORTALIS_BIN_DIR, else the directory of the running program; PATH; VORTALIS_TERMINAL.
    static ProgramStartEnvironment fromProcess();
};

constexpr unsigned kStarted = 33;
constexpr const char* kBatchRunnerName = "vortalis-batch";
constexpr const char* kBatchLogName = "VORTALIS.LOG";

// A bare program name is looked for first in the process's current directory,
// as WinExec did. 33 when started; a DOS code below 32 when not: 2 not found, 3 path not
// found, 5 access denied, 8 out of memory, 11 not an executable.
unsigned StartProgram(std::string_view line, const ProgramStartEnvironment& environment);

} // namespace vortalis
