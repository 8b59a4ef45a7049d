/*
 * Tells the user that a program did not start, and stays silent when it did.
 */
#include "ui/StartResult.h"

#include "ui/MessageStyle.h"
#include "ui/Platform.h"

#include <string>

namespace vortalis {

void ReportFailedStart(Platform& platform, WindowHandle owner, StartResult result, std::string_view line,
                       std::string_view outOfMemoryText)
{
    if (result.started())
        return;
    platform.Beep();
    // Code 8 shows the caller's own text; other failures name the line. Both branches are
    // std::string, because a literal and a view do not join with +.
    const std::string text = result.outOfMemory()
                                 ? std::string(outOfMemoryText)
                                 : "Unable to run " + std::string(line) + ".  Have you set VORTALIS directories?";
    platform.ShowMessage(owner, text, "Program Execution Error!", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace vortalis
