#include "app/MenuDispatch.h"

#include "help/AboutDialog.h"
#include "app/DocumentLaunch.h"
#include "help/RunHelpDialog.h"
#include "pgp/PgpCommandLineHelp.h"
#include "resources/Menu.h"

namespace vortalis {

void RunMenuCommand(ShellContext& context, WindowHandle mainWindow, int command)
{
    Platform& platform = context.platform;
    switch (command) {
    case kCmdRunNotepad:
        RunNotepad(context.settings, context.commandBuffer, platform);
        break;
    case kCmdRunWrite:
        RunWrite(context.settings, context.commandBuffer, platform);
        break;
    case kCmdEditUserIds:
        RunUserIdDialog(context.userIdDialog(), mainWindow, IdDialogMode::AllFields);
        break;
    case kCmdVortalisHelp:
        RunHelpDialog(platform, context.helpState, mainWindow, "Using VORTALIS Help");
        break;
    case kCmdPgpCommandLineHelp:
        RunPgpCommandLineHelp(context.commandBuffer, context.pgpRunner, mainWindow);
        break;
    case kCmdUsersGuide1:
        OpenUsersGuide(context.settings, context.commandBuffer, platform, GuideVolume::First);
        break;
    case kCmdUsersGuide2:
        OpenUsersGuide(context.settings, context.commandBuffer, platform, GuideVolume::Second);
        break;
    case kCmdAbout:
        RunAboutDialog(platform, context.helpState, mainWindow);
        break;
    default:
        break;
    }
}

} // namespace vortalis
