#pragma once

#include "files/FileErrorCode.h"

#include <string>
#include <string_view>

namespace vortalis {

constexpr const char* kBatchFileName = "VORTALIS.BAT";

// The command line as the batch file holds it: every carriage return and line
// feed becomes a blank, since a line break would add commands of its own.
std::string LineAsRun(std::string_view line);

// The five DOS text lines of VORTALIS.BAT around one command line, as run.
std::string BatchFileText(std::string_view line);

// Writes VORTALIS.BAT into `directory`, atomically. False, with the
// failure left in `fileError` for the caller's report, when it was not written.
bool WriteBatchFile(std::string_view directory, std::string_view line, FileErrorCode& fileError);

} // namespace vortalis
