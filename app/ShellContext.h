#pragma once
// The process-wide state of one run of the shell, in one object the app
// creates and hands to the dialogs and operations.

#include "help/HelpSubject.h"
#include "ids/Clipboard.h"
#include "ids/IdCapacity.h"
#include "ids/IdDatabase.h"
#include "ids/IdSelection.h"
#include "ids/RunUserIdDialog.h"
#include "operations/OperationContext.h"
#include "pgp/CommandBuffer.h"
#include "pgp/PgpRunner.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogContext.h"
#include "files/FileErrorCode.h"
#include "ui/FileNameBuffer.h"
#include "ui/Platform.h"

namespace vortalis {

struct ShellContext {
    ShellContext(Platform& p, Clipboard& c)
        : platform(p), clipboard(c), helpState(static_cast<long>(kMostIds)),
          pgpRunner(settings, idSelection, p, fileError),
          openUserIdDialog([this](WindowHandle owner, IdDialogMode mode) { RunUserIdDialog(userIdDialog(), owner, mode); })
    {
    }
    // The opener holds this context: it stays where it was made.
    ShellContext(const ShellContext&) = delete;
    ShellContext& operator=(const ShellContext&) = delete;

    UserIdDialogContext userIdDialog() { return {platform, clipboard, helpState, idDatabase, idSelection}; }

    // What the Preferences and Directories dialogs work on.
    SettingsDialogContext settingsDialogs()
    {
        return {settings, idSelection, platform, fileError, helpState, fileNameBuffer, fileDialogFlags};
    }

    Platform& platform;
    Clipboard& clipboard;
    Settings settings;
    IdDatabase idDatabase;
    IdSelection idSelection;
    CommandBuffer commandBuffer;
    FileErrorCode fileError;
    FileNameBuffer fileNameBuffer;
    FileDialogFlags fileDialogFlags;
    HelpState helpState;
    PgpRunner pgpRunner;
    // The User ID dialog, as the operations open it.
    UserIdDialogOpener openUserIdDialog;

    OperationContext operations()
    {
        return {platform,        commandBuffer, idSelection, openUserIdDialog, fileNameBuffer,
                fileDialogFlags, settings,      pgpRunner,   helpState,        &idDatabase};
    }
};

} // namespace vortalis
