/*
 * Puts the preferences, IDs and directories back to their starting values. The switch cluster is
 * not among them: a caller that changes the letters must call ComputeSwitchCluster afterwards.
 */
#include "settings/SettingsDefaults.h"

#include "settings/DirectoryDetection.h"
#include "ui/Platform.h"

namespace vortalis {

namespace {

EnvironmentLookup environmentOf(Platform& platform)
{
    // The lookup keeps a reference to the platform and must not outlive it.
    return [&platform](std::string_view name) { return platform.Environment(name); };
}

} // namespace

void SetDefaults(Settings& settings, IdSelection& selection, Platform& platform)
{
    settings.iniHeader = "[CONFIGURATION]";
    settings.versionByteArg = "+version_byte=2";
    settings.armorVersionArg = "+armor_version=2.6";
    settings.armorLetter = "a";
    settings.wipeLetter.clear();
    settings.textModeLetter.clear();
    settings.keepBinaryLine = "keepbinary=on";
    settings.verboseLine = "verbose=1";
    settings.showPassLine = "showpass=on";
    settings.displayModeLine = kDisplayModeWindowed;
    SetFallbackDirectories(settings, platform);
    settings.docIsWri = true;

    selection.targetUserId.clear();
    selection.targetKeyId.clear();
    selection.ownUserId.clear();
    selection.ownKeyId.clear();

    // Replaces the three fall-back directories and docIsWri set above with what the search settles
    // on.
    DetectDirectories(settings, environmentOf(platform));
}

void SetFallbackDirectories(Settings& settings, Platform& platform)
{
    // Reads helperDir, which must be set beforehand, or windowsDir comes out empty.
    settings.windowsDir = FallbackWindowsDir(settings);
    settings.pgpDir = FallbackPgpDir(environmentOf(platform));
    settings.docDir = settings.pgpDir;
}

void ComputeSwitchCluster(Settings& settings)
{
    // The order is fixed: armor, wipe and text mode all on give "awt".
    settings.switchCluster = settings.armorLetter + settings.wipeLetter + settings.textModeLetter;
}

} // namespace vortalis
