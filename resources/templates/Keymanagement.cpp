/*
 * Lays out a two-column dialog in which small buttons labelled with PGP options stand beside their
 * descriptions, seven on the left and five on the right. A helper fixes the button size, while the
 * descriptions and dividers carry their own coordinates because their sizes differ slightly. The
 * result is one shared table, built on the first call.
 */
#include "resources/templates/Keymanagement.h"

#include "resources/templates/TemplateControls.h"
#include "ui/MessageStyle.h"

namespace vortalis {

namespace {

// Gives the buttons of both columns one size, 16 by 11. At x 3 a button ends at 19, before the
// left frame at 21; at x 122 it ends at 138, before the right frame at 140.
ControlTemplate button(int id, const char* label, int x, int y)
{
    return PushButtonControl(id, label, x, y, 16, 11);
}

} // namespace

const DialogTemplate& KeymanagementTemplate()
{
    // Both columns step down by 16 units, the left from 9 and the right from 10. Two buttons carry
    // the label "-kd", so only their ids, kKeyRevokeOwn and kKeyRevokeAnother, tell the commands
    // apart; code must not go by the label. The right frame ends at 87, which leaves room under it
    // for Cancel and Help at 96.
    static const DialogTemplate dialog{
        "Keymanagement",
        "Key Manager",
        8, 28, 241, 125,
        false,
        {
            {-1, ControlKind::ShadeFrame, "", 21, 6, 98, 112, kStyleNone, 0},
            {-1, ControlKind::ShadeFrame, "", 140, 6, 98, 81, kStyleNone, 0},
            button(kKeyGenerate, "-kg", 3, 9),
            DescriptionControl("Generation a Key", 25, 10, 93, 10),
            button(kKeyAdd, "-ka", 3, 25),
            DescriptionControl("Add a Key to a Ring", 24, 26, 93, 10),
            button(kKeyExtract, "-kx", 3, 41),
            DescriptionControl("Extract a Key from a Ring", 24, 42, 93, 10),
            button(kKeyView, "-kv", 3, 57),
            DescriptionControl("View Key Ring Contents", 24, 58, 92, 10),
            button(kKeyFingerprints, "-kvc", 3, 73),
            DescriptionControl("Check Key Fingerprints", 24, 74, 92, 10),
            button(kKeyCheckSignatures, "-kc", 3, 89),
            DescriptionControl("Check Certifying Signatures", 24, 90, 92, 10),
            button(kKeyEdit, "-ke", 3, 105),
            DescriptionControl("Edit User ID or Pass Phrase", 24, 106, 92, 10),
            button(kKeyRemove, "-kr", 122, 10),
            DescriptionControl("Remove a Key or User ID", 144, 10, 91, 10),
            button(kKeySign, "-ks", 122, 26),
            DescriptionControl("Sign/Certify a Public Key", 144, 26, 91, 10),
            button(kKeyRemoveSignatures, "-krs", 122, 42),
            DescriptionControl("Remove Keyring Signatures", 144, 42, 91, 11),
            button(kKeyRevokeOwn, "-kd", 122, 58),
            DescriptionControl("Revoke Your Own Key", 144, 59, 91, 10),
            button(kKeyRevokeAnother, "-kd", 122, 74),
            DescriptionControl("Revoke Another User's Key", 144, 75, 91, 10),
            ShadeLineControl(23, 22, 94, 2),
            ShadeLineControl(23, 38, 94, 2),
            ShadeLineControl(23, 54, 94, 1),
            ShadeLineControl(23, 70, 94, 2),
            ShadeLineControl(23, 86, 93, 2),
            ShadeLineControl(23, 102, 94, 2),
            ShadeLineControl(142, 22, 94, 2),
            ShadeLineControl(142, 38, 94, 2),
            ShadeLineControl(142, 54, 94, 2),
            ShadeLineControl(142, 70, 94, 2),
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 155, 96, 25, 16, kTabStop, 0},
            {kHelpButtonId, ControlKind::PushButton, "Help", 195, 96, 25, 16, kTabStop, 0},
        },
    };
    return dialog;
}

} // namespace vortalis
