/*
 * Describes a settings dialog as data: a column of toggles on the left, two framed lists on the
 * right and the command buttons underneath. No toggle is marked as set and the lists have no
 * entries here, so the current values must come from the code that opens the dialog. The table is
 * built once and returned by reference, and must therefore hold nothing that depends on one
 * opening.
 */
#include "resources/templates/Preferences.h"

#include "ui/MessageStyle.h"

namespace vortalis {

const DialogTemplate& PreferencesTemplate()
{
    // The toggles are plain radio buttons: each stands alone, and the dialog
    // checks and unchecks them itself.
    constexpr unsigned kToggle = kPlainButton | kTabStop;
    // The toggles step down by 14 units from 7 to 91, and the last one ends at 103, inside the
    // frame that ends at 106. The combo heights reach beyond their frames: the first spans 21 to
    // 49, past the next frame's top at 48. As in Windows dialog templates, such a height takes in
    // the dropped list. Only the armor version list is sorted, so a position in it need not follow
    // the order in which entries were added.
    static const DialogTemplate dialog{
        "Preferences",
        "VORTALIS Preferences For PGP",
        0, 0, 232, 137,
        true,
        {
            {-1, ControlKind::ShadeFrame, "", 5, 6, 143, 100, kStyleNone, 0},
            {-1, ControlKind::ShadeFrame, "", 153, 6, 73, 30, kStyleNone, 0},
            {-1, ControlKind::ShadeFrame, "", 153, 48, 73, 30, kStyleNone, 0},
            {kPrefArmor, ControlKind::RadioButton, "  ASCII  Radix-64 Armor  [-a]  ", 10, 7, 136, 12, kToggle, 0},
            {kPrefTextMode, ControlKind::RadioButton, "  Specify Text Mode [-t]  ", 10, 21, 136, 12, kToggle, 0},
            {kPrefKeepBinary, ControlKind::RadioButton, "  Keep Binary File On Decryption  ", 10, 35, 136, 12,
             kToggle, 0},
            {kPrefVerbose, ControlKind::RadioButton, "  Verbose Diagnostic Messages  ", 10, 49, 136, 12, kToggle, 0},
            {kPrefShowPass, ControlKind::RadioButton, "  Echo Password  When Entering  ", 10, 63, 136, 12,
             kToggle, 0},
            {kPrefWipe, ControlKind::RadioButton, "  Wipe  Source File On Encryption [-w]   ", 10, 77, 136, 12,
             kToggle, 0},
            {kPrefWindowed, ControlKind::RadioButton, "  Execute PGP In Graphical Window", 10, 91, 136, 12,
             kToggle, 0},
            {kPrefVersionByteLabel, ControlKind::StaticText, "Set Version_Byte ", 156, 7, 66, 10, kStyleNone, 0},
            {kPrefVersionByte, ControlKind::ComboBox, "", 156, 21, 68, 28, kTabStop, 0},
            {kPrefArmorVersionLabel, ControlKind::StaticText, "Set Armor Version", 156, 50, 66, 11, kStyleNone, 0},
            {kPrefArmorVersion, ControlKind::ComboBox, "", 156, 63, 68, 45, kListSorted | kTabStop, 0},
            {kPrefRestoreDefaults, ControlKind::PushButton, "Restore Defaults", 16, 113, 67, 16, kTabStop, 0},
            {kOkButtonId, ControlKind::PushButton, "OK", 109, 113, 25, 16, kTabStop | kDefaultButton, 0},
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 150, 113, 25, 16, kTabStop, 0},
            {kHelpButtonId, ControlKind::PushButton, "Help", 190, 113, 25, 16, kTabStop, 0},
        },
    };
    return dialog;
}

} // namespace vortalis
