/*
 * Describes a fixed notice: centred lines of text in a frame, an icon in the line that names the
 * program, and two buttons below. The wording is complete in the table, which is built once and
 * shared by reference.
 */
#include "resources/templates/VORTALISAbout.h"

#include "ui/MessageStyle.h"

namespace vortalis {

const DialogTemplate& VORTALISAboutTemplate()
{
    // Name and version meet at the icon from both sides. The name is right-aligned and ends at 83,
    // the icon takes 90 to 106, and the version starts at 111. Since those two texts share one id,
    // a lookup by id cannot tell them apart. The terms text is longer than its line and needs the
    // height of 27 to wrap.
    static const DialogTemplate dialog = {
        "VORTALISAbout",
        "ABOUT VORTALIS",
        0, 0, 199, 138,
        true,
        {
            {-1, ControlKind::ShadeFrame, "", 5, 3, 189, 102, kStyleNone, 0},
            {kAboutReleaseId, ControlKind::StaticText, "Command Shell For PGP 2.6 ui Release", 9, 7, 182, 10,
             kAlignCenter, 0},
            {kAboutNameAndVersionId, ControlKind::StaticText, "VORTALIS", 15, 20, 68, 12, kAlignRight, 0},
            {kAboutIconId, ControlKind::Icon, "vortaicon", 90, 18, 16, 16, kStyleNone, 0},
            {kAboutNameAndVersionId, ControlKind::StaticText, "Version 1.2", 111, 20, 71, 12, kAlignLeft, 0},
            {kAboutCopyrightId, ControlKind::StaticText, "(C) 2026 the VORTALIS developers", 28, 34, 143,
             11, kAlignCenter, 0},
            {kAboutTermsId, ControlKind::StaticText,
             "Free software: you may use, share and change it under the GNU General Public License, "
             "version 3 or later.",
             12, 48, 180, 27, kAlignCenter, 0},
            {kAboutWarrantyId, ControlKind::StaticText, "It comes with ABSOLUTELY NO WARRANTY.", 12, 80, 177, 9,
             kAlignCenter, 0},
            {kAboutDetailsId, ControlKind::StaticText, "Press Help for the terms of use.", 13, 90, 177,
             8, kAlignCenter, 0},
            {-1, ControlKind::ShadeLine, "", 5, 112, 189, 2, kStyleNone, 0},
            {kOkButtonId, ControlKind::PushButton, "OK", 59, 117, 25, 16, kDefaultButton | kTabStop, 0},
            {kHelpButtonId, ControlKind::PushButton, "Help", 105, 117, 25, 16, kTabStop, 0},
        },
    };
    return dialog;
}

} // namespace vortalis
