/*
 * Describes a dialog with a drop-down list above a large scrolling list, both empty until the
 * dialog's code fills them, as one table built once and shared by reference.
 */
#include "resources/templates/VORHelpDlg.h"

#include "ui/MessageStyle.h"

namespace vortalis {

const DialogTemplate& VORHelpDlgTemplate()
{
    // The combo spans 17 to 72 with its list dropped, over the frame that starts at 36. The lower
    // list asks for notifications through kListNotify.
    static const DialogTemplate dialog = {
        "VORHelpDlg",
        "VORTALIS Help ",
        0, 0, 207, 142,
        true,  // the window's close command closes it too
        {
            {-1, ControlKind::ShadeFrame, "", 7, 3, 135, 31, kStyleNone, 0},
            {kHelpSubjectIndexLabelId, ControlKind::StaticText, "Subject Index", 11, 6, 60, 9, kAlignLeft, 0},
            {kHelpSubjectIndexId, ControlKind::ComboBox, "", 9, 17, 129, 55, kVerticalScroll | kTabStop, 0},
            {-1, ControlKind::ShadeFrame, "", 3, 36, 201, 102, kStyleNone, 0},
            {kHelpLinesId, ControlKind::ListBox, "", 6, 40, 195, 95,
             kBorder | kVerticalScroll | kListNotify | kTabStop, 0},
            {kOkButtonId, ControlKind::PushButton, "OK", 159, 10, 25, 16, kDefaultButton | kTabStop, 0},
        },
    };
    return dialog;
}

} // namespace vortalis
