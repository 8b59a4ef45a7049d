#pragma once
// Finds a program the way DOS found one: a bare name in the current directory
// first, then along PATH, without regard to case, with or without its DOS
// extension. Shared by the program start and the batch runner.

#include <string>
#include <string_view>

namespace vortalis {

// How a name was resolved; dosError is 0 when `path` names the program.
struct FoundProgram {
    int dosError = 0;   // 2 not found, 3 path not found, 11 not an executable
    std::string path;
    bool ok() const { return dosError == 0; }
};

enum class ProgramKind { Executable, BatchFile, ProgramInformationFile };

// The kind a found file is started as, by its extension (.bat, .pif, else executable).
ProgramKind KindOfProgram(std::string_view path);

// `name` holding a "/" is looked up in its own directory only; a bare name in
// the current directory, then in each entry of `pathVariable` (":"-separated).
FoundProgram FindProgram(std::string_view name, std::string_view pathVariable);

} // namespace vortalis
