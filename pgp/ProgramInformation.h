#pragma once
// The project's own program-information file (VORTALIS.PIF): which batch file
// runs beside it, the window title and the terminal program. Lines of
// "Key=Value", "#" starts a comment, keys without regard to case; a missing
// key keeps its default, so even an empty file runs VORTALIS.BAT.

#include <string>
#include <string_view>

namespace vortalis {

struct ProgramInformation {
    std::string batchFile = "VORTALIS.BAT";  // beside the PIF unless it names a path
    std::string title = "PGP";
    std::string terminal;                    // empty: x-terminal-emulator, then xterm
};

ProgramInformation ParseProgramInformation(std::string_view text);

// False when the file cannot be read; `dosError` then holds the DOS code.
bool ReadProgramInformation(const std::string& path, ProgramInformation& information, int& dosError);

} // namespace vortalis
