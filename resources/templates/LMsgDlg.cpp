#include "resources/templates/LMsgDlg.h"

#include "ui/MessageStyle.h"

namespace vortalis {

const DialogTemplate& LMsgDlgTemplate()
{
    // The field has no want-return style: Enter presses OK, as in every dialog.
    static const DialogTemplate dialog{
        "LMsgDlg",
        "Long Message",
        13, 22, 251, 99,
        false,
        {
            {kLMsgEdit, ControlKind::Edit, "", 32, 13, 207, 40,
             kEditMultiLine | kEditWordWrap | kBorder | kTabStop, 0},
            {kLMsgIcon, ControlKind::Icon, "qmark", 8, 26, 13, 13, kStyleNone, 0},
            {kLMsgEditFrame, ControlKind::ShadeFrame, "", 28, 9, 215, 47, kStyleNone, 0},
            {kLMsgIconFrame, ControlKind::ShadeFrame, "", 4, 22, 20, 20, kStyleNone, 0},
            {kLMsgDivider, ControlKind::ShadeLine, "", -5, 66, 260, 2, kStyleNone, 0},
            {kOkButtonId, ControlKind::PushButton, "OK", 91, 75, 25, 16, kTabStop | kDefaultButton, 0},
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 135, 75, 25, 16, kTabStop, 0},
        },
    };
    return dialog;
}

const DialogTemplate& LMsgDlgExplainedTemplate()
{
    constexpr int kBandTop = 60;     // below the edit field's frame (9 + 47), above the divider (66)
    constexpr int kBandHeight = 72;  // nine lines of the dialog font
    constexpr int kGrowth = kBandHeight + 6;
    static const DialogTemplate dialog = [] {
        DialogTemplate grown = LMsgDlgTemplate();
        for (ControlTemplate& control : grown.controls)
            if (control.y >= 66)
                control.y += kGrowth;
        grown.height += kGrowth;
        // No tab stop: the edit field keeps the focus.
        grown.controls.push_back({kLMsgExplanation, ControlKind::Edit, "", 28, kBandTop, 215, kBandHeight,
                                  kEditMultiLine | kEditWordWrap | kEditReadOnly | kVerticalScroll, 0});
        return grown;
    }();
    return dialog;
}

} // namespace vortalis
