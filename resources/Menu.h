/*
 * Defines the shape of the menu table and the command numbers that its items carry.
 */
#pragma once
// The menu "VORTALISMenu": four drop-down menus, thirteen commands.

#include <vector>

namespace vortalis {

struct MenuItem {
    int command;
    const char* text;
};

struct DropDownMenu {
    const char* title;
    std::vector<MenuItem> items;
};

// The hundreds digit follows the position of the drop-down menu in the table: 310 and 320 belong
// to the third.
enum MenuCommand : int {
    kCmdRunNotepad = 110,
    kCmdRunWrite = 120,
    kCmdExit = 130,
    kCmdSetPreferences = 210,
    kCmdSetDirectories = 220,
    kCmdEditUserIds = 230,
    kCmdKeyManager = 310,
    kCmdCipherManager = 320,
    kCmdVortalisHelp = 410,
    kCmdPgpCommandLineHelp = 420,
    kCmdUsersGuide1 = 430,
    kCmdUsersGuide2 = 440,
    kCmdAbout = 450,
};

const std::vector<DropDownMenu>& VortalisMenu();

} // namespace vortalis
