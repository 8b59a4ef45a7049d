/*
 * Shows the About box modally and opens the help dialog at the legal subject from its Help button.
 */
#include "help/AboutDialog.h"

#include "help/HelpTexts.h"
#include "help/RunHelpDialog.h"
#include "resources/templates/VORTALISAbout.h"
#include "ui/MessageStyle.h"

namespace vortalis {

AboutDialog::AboutDialog(Platform& platform, HelpState& help, WindowHandle parent)
    : Dialog(VORTALISAboutTemplate(), parent), m_platform(platform), m_help(help)
{
}

void AboutDialog::Command(DialogHost& host, int id, int notification)
{
    // Handled completely here; other controls go to the base class.
    if (id == kHelpButtonId) {
        RunHelpDialog(m_platform, m_help, host.window(), kHelpLegal);
        return;
    }
    Dialog::Command(host, id, notification);
}

void RunAboutDialog(Platform& platform, HelpState& help, WindowHandle parent)
{
    // A local object, so it lasts just for the modal run.
    AboutDialog dialog(platform, help, parent);
    platform.RunModalDialog(dialog);
}

} // namespace vortalis
