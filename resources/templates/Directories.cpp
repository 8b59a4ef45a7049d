/*
 * Describes a fixed dialog as data: three rows that each show one path beside a button to change
 * it, and a strip of command buttons below a dividing line. The table is built once and handed out
 * by reference, so its callers read the same description. The path texts are empty here; whoever
 * opens the dialog fills them through their ids.
 */
#include "resources/templates/Directories.h"

#include "ui/MessageStyle.h"

namespace vortalis {

const DialogTemplate& DirectoriesTemplate()
{
    // Each row is placed from the top of its button. In the first, button and frame start at y 22,
    // the path text 3 lower at 25 and the label 10 higher at 12. The rows at 51 and 79 keep the
    // same offsets, so move a row as a whole.
    static const DialogTemplate dialog{
        "Directories",
        "Set Location of Important Files",
        0, 0, 244, 130,
        true,
        {
            {-1, ControlKind::ShadeFrame, "", 54, 8, 185, 90, kStyleNone, 0},
            {-1, ControlKind::ShadeFrame, "", 57, 22, 179, 16, kStyleNone, 0},
            {-1, ControlKind::ShadeFrame, "", 57, 51, 179, 16, kStyleNone, 0},
            {-1, ControlKind::ShadeFrame, "", 57, 79, 179, 16, kStyleNone, 0},
            {-1, ControlKind::ShadeLine, "", 0, 101, 243, 2, kStyleNone, 0},
            {kDirChooseWindows, ControlKind::PushButton, "Windows", 4, 22, 46, 16, kTabStop, 0},
            {kDirChooseDocs, ControlKind::PushButton, "Doc Files", 4, 51, 46, 16, kTabStop, 0},
            {kDirChoosePgp, ControlKind::PushButton, "PGP Files", 4, 79, 46, 16, kTabStop, 0},
            {kDirWindowsLabel, ControlKind::StaticText, "Location of Notepad and Write Program Files:", 58, 12, 176,
             9, kStyleNone, 0},
            {kDirWindowsText, ControlKind::StaticText, "", 61, 25, 171, 11, kStyleNone, 0},
            {kDirDocsLabel, ControlKind::StaticText, "Location of PGP Document Help Files: ", 58, 41, 176, 9,
             kStyleNone, 0},
            {kDirDocsText, ControlKind::StaticText, "", 61, 54, 172, 11, kStyleNone, 0},
            {kDirPgpLabel, ControlKind::StaticText, "Location of PGP Executable file:", 58, 69, 176, 9, kStyleNone,
             0},
            {kDirPgpText, ControlKind::StaticText, "", 61, 82, 171, 11, kStyleNone, 0},
            {kDirRestoreDefaults, ControlKind::PushButton, "Restore Defaults", 16, 108, 74, 16, kTabStop, 0},
            {kOkButtonId, ControlKind::PushButton, "OK", 111, 108, 25, 16, kTabStop | kDefaultButton, 0},
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 156, 108, 25, 16, kTabStop, 0},
            {kHelpButtonId, ControlKind::PushButton, "Help", 202, 108, 25, 16, kTabStop, 0},
        },
    };
    return dialog;
}

} // namespace vortalis
