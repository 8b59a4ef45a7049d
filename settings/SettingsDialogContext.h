#pragma once
// What the Preferences and Directories dialogs read and change: the shell's
// settings, the IDs stored with them, and the services they use.

#include "files/FileErrorCode.h"
#include "help/HelpSubject.h"
#include "ids/IdSelection.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "ui/FileNameBuffer.h"
#include "ui/Platform.h"

namespace vortalis {

struct SettingsDialogContext {
    Settings& settings;
    IdSelection& selection;
    Platform& platform;
    FileErrorCode& fileError;
    HelpState& help;
    FileNameBuffer& fileNameBuffer;
    FileDialogFlags& fileDialogFlags;

    // The save of OK and Restore Defaults: VORTALIS.INI, then the CONFIG.TXT edit.
    void save() const { SaveSettingsFile(settings.programDir.view(), settings, selection, platform, fileError); }
};

} // namespace vortalis
