#pragma once

#include "text/ShortString.h"

namespace vortalis {

// The in-out text of every file question: 79 characters, "*.*" after a Cancel.
using FileNameBuffer = ShortString<79>;
constexpr const char* kCancelledFileName = "*.*";

// Process-wide flags of the directory chooser.
struct FileDialogFlags {
    bool directoryMode = false;    // set only while a directory chooser runs
    bool directoryChosen = false;  // false at every start of a file dialog
};

} // namespace vortalis
