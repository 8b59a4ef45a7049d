#pragma once
// The file-open and file-save dialogs as their callers expect them: Cancel
// leaves "*.*", the pattern's extension is the default one, every directory
// listed becomes the process's current directory, and a directory chooser.

#include "ui/FileNameBuffer.h"

#include <string_view>

class QWidget;

namespace vortalis {

enum class FileDialogKind { Open, Save };

bool RunFileDialog(QWidget* owner, FileDialogKind kind, FileNameBuffer& buffer, std::string_view caption,
                   FileDialogFlags& flags);

} // namespace vortalis
