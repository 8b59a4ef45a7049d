/*
 * Lays out a dialog of five rows, each a command button with a line of text beside it, closed by
 * Cancel and Help. Small helpers fix the columns and sizes, so a row is described by its top edge
 * alone. The finished table is built once and shared by reference.
 */
#include "resources/templates/ENCRYPTION.h"

#include "resources/templates/TemplateControls.h"
#include "ui/MessageStyle.h"

namespace vortalis {

namespace {

ControlTemplate button(int id, const char* label, int y)
{
    return PushButtonControl(id, label, 9, y, 54, 13);
}

ControlTemplate description(const char* text, int y)
{
    // The caller passes the row's top, the same y as for the button. For y 25 the button spans 25
    // to 38 and the text 27 to 37, which sets the text near the button's middle.
    return DescriptionControl(text, 75, y + 2, 146, 10);
}

ControlTemplate divider(int y)
{
    return ShadeLineControl(71, y, 152, 1);
}

} // namespace

const DialogTemplate& ENCRYPTIONTemplate()
{
    // Rows start 17 units apart, from 8 to 76. The first button ends at 21, so the divider at 22
    // falls in the gap before the next row at 25.
    static const DialogTemplate dialog{
        "ENCRYPTION",
        "File Encryption/Decryption Options",
        0, 0, 229, 130,
        false,
        {
            {-1, ControlKind::ShadeFrame, "", 70, 5, 154, 87, kStyleNone, 0},
            button(kCipherSigned, "Signed", 8),
            description("Signed Encryption With Public Key [-es]", 8),
            button(kCipherUnsigned, "Unsigned", 25),
            description("Unsigned Encryption With Public Key [-e]", 25),
            button(kCipherConventional, "Conventional ", 42),
            description("Conventional Encryption W/O Keys [-c]", 42),
            button(kCipherSignOnly, "Sign Only", 59),
            description("Signed Text File Without Encryption [-s]", 59),
            button(kCipherDecrypt, "Decrypt", 76),
            description("Decrypt a PGP Encrypted Ciphertextfile", 76),
            divider(22),
            divider(39),
            divider(56),
            divider(73),
            ShadeLineControl(0, 100, 229, 2),
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 80, 107, 25, 16, kTabStop, 0},
            {kHelpButtonId, ControlKind::PushButton, "Help", 124, 107, 25, 16, kTabStop, 0},
        },
    };
    return dialog;
}

} // namespace vortalis
