/*
 * Carries out the start-up and closing work on the ShellContext. SetupShell sets defaults, fixes
 * the program directory and then reads or creates the settings and ID files there, and its later
 * steps use the values that earlier ones left. ConfirmExit only asks the question. ShutDownShell
 * writes both files back and then lets the ID database go.
 */
#include "app/ShellStartup.h"

#include "files/SearchFile.h"
#include "files/StaleSaves.h"
#include "pgp/BatchFile.h"
#include "settings/PgpConfig.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsFile.h"
#include "ui/MessageStyle.h"

namespace vortalis {

namespace {

constexpr const char* kSettingsFileName = "VORTALIS.Ini";

constexpr const char* kIdFileName = "VORIdRec.Dta";

void EmptyClipboardAtStart(Clipboard& clipboard, WindowHandle mainWindow)
{
    // The clipboard has to be opened before it can be emptied. If it cannot be opened, its content
    // stays and the start goes on.
    if (!clipboard.OpenClipboard(mainWindow))
        return;
    clipboard.EmptyClipboard();
    clipboard.CloseClipboard();
}

// Load the ID file, or create it empty so that it is there from the start.
void LoadOrCreateIdFile(ShellContext& context, const std::string& programDir)
{
    // An empty search result means that the file is absent.
    if (!SearchFileInDirectory(kIdFileName, programDir).empty())
        context.idDatabase.Load(programDir, context.platform, context.fileError);
    else
        context.idDatabase.Save(programDir, context.platform, context.fileError);
}

// A save that a crash or a kill interrupted leaves its temporary file; the
// next start removes those of the files the shell saves, and only those.
void RemoveStaleSaves(const Settings& settings)
{
    RemoveStaleSaveTemporaries(settings.programDir.str(), {"VORTALIS.INI", "VORIDREC.DTA"});
    // With no PGP directory set there is no place to look for these two files.
    if (!settings.pgpDir.empty())
        RemoveStaleSaveTemporaries(settings.pgpDir.str(), {kPgpConfigFileName, kBatchFileName});
}

} // namespace

bool SetupShell(ShellContext& context, WindowHandle mainWindow, const std::string& currentDirectory)
{
    Platform& platform = context.platform;
    // The defaults come first, so that a settings file created below is written with them.
    SetDefaults(context.settings, context.idSelection, platform);

    // A program directory that does not fit would name another directory.
    if (currentDirectory.size() > decltype(context.settings.programDir)::kCapacity) {
        // The capacity is 79, as the message says: a path of 79 characters starts and one of 80 is
        // refused. Nothing has been read or written yet.
        platform.Beep();
        // A message text holds 255 characters, as every other one.
        const ShortString<255> text("VORTALIS cannot start in " + currentDirectory
                                    + " because that path is longer than 79 characters. Start it in a "
                                      "directory with a shorter path.");
        platform.ShowMessage({}, text.view(), "System Error!", MB_ICONEXCLAMATION);
        return false;
    }
    context.settings.programDir = currentDirectory;

    const std::string programDir = context.settings.programDir.str();
    if (!SearchFileInDirectory(kSettingsFileName, programDir).empty()) {
        LoadSettingsFile(programDir, context.settings, context.idSelection, platform, context.fileError);
    } else {
        // Written before the message appears, so the file creation does not wait for the user.
        SaveSettingsFile(programDir, context.settings, context.idSelection, platform, context.fileError);
        platform.Beep();
        platform.ShowMessage({},
                             "If this is your fist time using VORTALIS, press Ok to automatically make your "
                             "VORTALIS.INI file.  Otherwise, reset your preferences!",
                             "The File VORTALIS.INI was NOT found...", MB_OK);
    }
    // Works from the settings, so it has to follow the loading.
    ComputeSwitchCluster(context.settings);
    LoadOrCreateIdFile(context, programDir);
    // Reads both programDir and pgpDir, so it must wait until the defaults and the settings file
    // have settled them.
    RemoveStaleSaves(context.settings);
    EmptyClipboardAtStart(context.clipboard, mainWindow);
    return true;
}

bool ConfirmExit(ShellContext& context, WindowHandle mainWindow)
{
    // The answer is compared with IDCANCEL, so any other result lets the shell close.
    context.platform.Beep();
    return context.platform.ShowMessage(mainWindow, "Are you sure you want to quit VORTALIS?", "Exit Program",
                                        MB_OKCANCEL | MB_ICONQUESTION)
           != IDCANCEL;
}

void ShutDownShell(ShellContext& context)
{
    // The stored program directory is used, not the current one, so a later change of the current
    // directory does not move the files.
    SaveSettingsFile(context.settings.programDir.view(), context.settings, context.idSelection, context.platform,
                     context.fileError);
    context.idDatabase.Save(context.settings.programDir.view(), context.platform, context.fileError);
    // Comes last, because the save above still needs the records.
    context.idDatabase.Release();
}

} // namespace vortalis
