#pragma once

#include "files/FileErrorCode.h"

#include <string>

namespace vortalis {

// Copies source to destination in 512-byte blocks, up to three attempts while
// the destination comes out empty from a source that is not. True when the
// copy succeeded. Failures are taken from `fileError` without a report.
bool CopyFileBlocks(const std::string& source, const std::string& destination, FileErrorCode& fileError);

} // namespace vortalis
