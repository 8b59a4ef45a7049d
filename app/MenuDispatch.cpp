/*
 * Maps a menu command number to the dialog, manager or program start behind it. Each case draws
 * what its target needs from the ShellContext, so the targets work on the same settings, buffers
 * and help state. The editors and the guide go through the shared command buffer, while the two
 * managers get an OperationContext made for the call.
 */
#include "app/MenuDispatch.h"

#include "app/DocumentLaunch.h"
#include "help/AboutDialog.h"
#include "help/HelpTexts.h"
#include "help/RunHelpDialog.h"
#include "ids/RunUserIdDialog.h"
#include "operations/CipherManagerDialog.h"
#include "operations/KeyManagerDialog.h"
#include "pgp/PgpCommandLineHelp.h"
#include "resources/Menu.h"
#include "settings/DirectoriesDialog.h"
#include "settings/PreferencesDialog.h"

namespace vortalis {

// True means that the number was recognised, not that the work succeeded: a refused Notepad start
// still ends in true.
bool RunMenuCommand(ShellContext& context, WindowHandle mainWindow, int command)
{
    Platform& platform = context.platform;
    switch (command) {
    case kCmdSetPreferences:
        RunPreferencesDialog(context.settingsDialogs(), mainWindow);
        break;
    case kCmdSetDirectories:
        RunDirectoriesDialog(context.settingsDialogs(), mainWindow);
        break;
    case kCmdRunNotepad:
        RunNotepad(context.settings, context.commandBuffer, platform);
        break;
    case kCmdRunWrite:
        RunWrite(context.settings, context.commandBuffer, platform);
        break;
    case kCmdEditUserIds:
        RunUserIdDialog(context.userIdDialog(), mainWindow, IdDialogMode::AllFields);
        break;
    // The braces give the local context its own scope; without them the later case labels would
    // jump past its initialisation, which C++ forbids.
    case kCmdKeyManager: {
        OperationContext operations = context.operations();
        RunKeyManager(operations, mainWindow);
        break;
    }
    case kCmdCipherManager: {
        OperationContext operations = context.operations();
        RunCipherManager(operations, mainWindow);
        break;
    }
    case kCmdVortalisHelp:
        RunHelpDialog(platform, context.helpState, mainWindow, kHelpUsingHelp);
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
        // Nothing has been done at this point, so the caller can log the number. Exit would end
        // here as well if it were passed in.
        return false;
    }
    return true;
}

} // namespace vortalis
