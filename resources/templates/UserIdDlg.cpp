/*
 * Describes one dialog with two groups of ID fields, a count and a row of buttons, separated by
 * lines. Even the frames and lines have ids of their own, so code can address each of them singly,
 * which the -1 of purely decorative controls would not allow. The table is shared by reference, so
 * changes for one opening belong in the open dialog and not in this description.
 */
#include "resources/templates/UserIdDlg.h"

#include "ui/MessageStyle.h"

namespace vortalis {

// The user's own group repeats the target group 54 units lower: the label frames go from 3 to 57,
// the User ID fields from 19 to 73 and the Key ID fields from 34 to 88. Keep that offset when one
// group moves. The combo's height of 62 runs from 19 to 81, across the controls below it, because
// it takes in the dropped list. The count sits 3 units right of and 2 below its frame's corner, at
// 153, 112.
const DialogTemplate& UserIdDlgTemplate()
{
    // The labels' texts and the caption are set when the dialog opens.
    static const DialogTemplate dialog{
        "UserIdDlg",
        "User ID's",
        0, 0, 230, 152,
        true,
        {
            {kTargetUserIdShade, ControlKind::ShadeFrame, "", 9, 3, 117, 12, kStyleNone, 0},
            {kTargetKeyIdShade, ControlKind::ShadeFrame, "", 10, 34, 114, 12, kStyleNone, 0},
            {kOwnUserIdShade, ControlKind::ShadeFrame, "", 9, 57, 115, 12, kStyleNone, 0},
            {kOwnKeyIdShade, ControlKind::ShadeFrame, "", 9, 88, 106, 12, kStyleNone, 0},
            {kIdCountShade, ControlKind::ShadeFrame, "", 150, 110, 22, 12, kStyleNone, 0},
            {kTargetUserIdLabel, ControlKind::StaticText, "", 12, 5, 111, 8, kStyleNone, 0},
            {kUserIdList, ControlKind::ComboBox, "", 7, 19, 215, 62, kComboEditable | kVerticalScroll | kTabStop,
             51},
            {kTargetKeyIdLabel, ControlKind::StaticText, "", 13, 36, 108, 8, kStyleNone, 0},
            {kTargetKeyIdField, ControlKind::Edit, "", 131, 34, 80, 12, kBorder | kTabStop, 8},
            {kOwnGroupLine, ControlKind::ShadeLine, "", 0, 52, 230, 2, kStyleNone, 0},
            {kOwnUserIdLabel, ControlKind::StaticText, "", 12, 59, 109, 8, kStyleNone, 0},
            {kOwnUserIdField, ControlKind::Edit, "", 8, 73, 203, 12, kBorder | kTabStop, 51},
            {kOwnKeyIdLabel, ControlKind::StaticText, "", 12, 90, 100, 8, kStyleNone, 0},
            {kOwnKeyIdField, ControlKind::Edit, "", 131, 88, 80, 12, kBorder | kTabStop, 8},
            {kIdCountLine, ControlKind::ShadeLine, "", 0, 105, 230, 2, kStyleNone, 0},
            {kIdCountCaption, ControlKind::StaticText, "Number of User ID's on file:", 59, 112, 88, 8, kStyleNone,
             0},
            {kIdCountLabel, ControlKind::StaticText, "", 153, 112, 16, 8, kStyleNone, 0},
            {kButtonsLine, ControlKind::ShadeLine, "", 0, 125, 230, 2, kStyleNone, 0},
            {kDeleteIdButton, ControlKind::PushButton, "Delete ID", 5, 130, 38, 16, kTabStop, 0},
            {kPasteIdButton, ControlKind::PushButton, "Paste ID", 45, 130, 34, 16, kTabStop, 0},
            {kAddIdButton, ControlKind::PushButton, "Add ID", 81, 130, 37, 16, kTabStop, 0},
            {kOkButtonId, ControlKind::PushButton, "OK", 125, 130, 25, 16, kTabStop | kDefaultButton, 0},
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 160, 130, 25, 16, kTabStop, 0},
            {kHelpButtonId, ControlKind::PushButton, "Help", 195, 130, 25, 16, kTabStop, 0},
        },
    };
    return dialog;
}

} // namespace vortalis
