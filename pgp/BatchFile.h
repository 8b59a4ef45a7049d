#pragma once

#include "files/FileErrorCode.h"

#include <string>
#include <string_view>

namespace vortalis {

constexpr const char* kBatchFileName = "VORTALIS.BAT";

// The five DOS text lines of VORTALIS.BAT around one command line. Every
// carriage return and line feed in the line becomes a blank: a line break
// would add commands of its own to the batch file.
std::string BatchFileText(std::string_view line);

// Writes VORTALIS.BAT into `directory`, atomically. False, with the
// failure left in `fileError` for the caller's report, when it was not written.
bool WriteBatchFile(std::string_view directory, std::string_view line, FileErrorCode& fileError);

} // namespace vortalis
