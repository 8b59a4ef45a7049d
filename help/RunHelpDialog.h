#pragma once

#include "help/HelpSubject.h"
#include "ui/Platform.h"
#include "ui/WindowHandle.h"

#include <string_view>

namespace vortalis {

// Every Help button and menu command 410: the help dialog, modal over
// `parent`, at the subject with this title (see help/HelpTexts.h).
void RunHelpDialog(Platform& platform, HelpState& state, WindowHandle parent, std::string_view subjectTitle);

} // namespace vortalis
