#pragma once
// The preference and path state: PGP switches, PGP arguments, CONFIG.TXT
// lines, the display mode and the directories.

#include "text/ShortString.h"

namespace vortalis {

struct Settings {
    ShortString<30> iniHeader;
    ShortString<30> versionByteArg;
    ShortString<30> armorVersionArg;
    ShortString<3> armorLetter;
    ShortString<3> wipeLetter;
    ShortString<3> textModeLetter;
    ShortString<30> keepBinaryLine;
    ShortString<30> verboseLine;
    ShortString<30> showPassLine;
    ShortString<30> displayModeLine;
    ShortString<56> windowsDir;
    ShortString<56> docDir;
    ShortString<56> pgpDir;
    ShortString<79> programDir;
    ShortString<20> switchCluster;
    bool docIsWri = true;
    // Folder of the installed desktop helpers (notepad, write), set by the app;
    // the Windows directory falls back to it. Not stored in the settings file.
    ShortString<255> helperDir;
};

constexpr const char* kDisplayModeWindowed = "displaymode=win";
constexpr const char* kDisplayModeFullScreen = "displaymode=dos";

} // namespace vortalis
