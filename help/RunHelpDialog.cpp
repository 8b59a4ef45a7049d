/*
 * Builds the help dialog at the given subject and has the platform run it modally.
 */
#include "help/RunHelpDialog.h"

#include "help/HelpDialog.h"

namespace vortalis {

void RunHelpDialog(Platform& platform, HelpState& state, WindowHandle parent, std::string_view subjectTitle)
{
    HelpDialog dialog(state, parent, subjectTitle);
    platform.RunModalDialog(dialog);
}

} // namespace vortalis
