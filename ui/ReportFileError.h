#pragma once

#include "text/ShortString.h"
#include "files/FileErrorCode.h"

#include <string_view>

namespace vortalis {

class Platform;

// The message for a DOS error code and the name it concerns (at most 255 characters).
ShortString<255> FileErrorMessage(int code, std::string_view name);

// Takes the pending failure, if any, and reports it ("System Error!", after a
// beep). True when a failure was reported.
bool ReportFileError(Platform& platform, FileErrorCode& fileError, std::string_view name);

} // namespace vortalis
