/*
 * Holds the menu as one constant table that pairs each command number with its label.
 */
#include "resources/Menu.h"

namespace vortalis {

const std::vector<DropDownMenu>& VortalisMenu()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // In the labels, "&" marks the following letter as the keyboard shortcut, so letters should
    // stay distinct within one menu.
    static const std::vector<DropDownMenu> menu = {
        {"&Editors", {{kCmdRunNotepad, "Run &Notepad"}, {kCmdRunWrite, "Run &Write"}, {kCmdExit, "&Exit"}}},
        {"&VORTALIS Controller",
         {{kCmdSetPreferences, "Set &Preferences"},
          {kCmdSetDirectories, "Set &Directories"},
          {kCmdEditUserIds, "&Edit User ID's"}}},
        {"&PGP Controller", {{kCmdKeyManager, "&Key Manager"}, {kCmdCipherManager, "&Cipher Manager"}}},
        {"&Help",
         {{kCmdVortalisHelp, "&VORTALIS Help"},
          {kCmdPgpCommandLineHelp, "PGP &Command Line Help"},
          {kCmdUsersGuide1, "PGP User's Guide Vol. &1"},
          {kCmdUsersGuide2, "PGP User's Guide Vol. &2"},
          {kCmdAbout, "&About VORTALIS"}}},
    };
    return menu;
}

} // namespace vortalis
