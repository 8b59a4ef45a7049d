/*
 * Shows four ID fields and passes them through an IdSelection held by reference, which must
 * outlive the dialog. SetupWindow prefills the own fields and enables groups by mode; Command
 * stores the outcome before the base class handles the button.
 */
#include "tests/operations/UserIdDialogStandIn.h"

#include "ui/MessageStyle.h"

namespace vortalis::test {

namespace {

const DialogTemplate& standInTemplate()
{
    // Built once and kept for the whole run, so the reference handed out stays valid.
    static const DialogTemplate dialog{
        "UserIdDlg",
        "",
        0, 0, 230, 152,
        false,
        {
            {kTargetUserIdField, ControlKind::ComboBox, "", 7, 19, 215, 62, kComboEditable, 51},
            {kTargetKeyIdField, ControlKind::Edit, "", 131, 34, 80, 12, kStyleNone, 8},
            {kOwnUserIdField, ControlKind::Edit, "", 8, 73, 203, 12, kStyleNone, 51},
            {kOwnKeyIdField, ControlKind::Edit, "", 131, 88, 80, 12, kStyleNone, 8},
            {kOkButtonId, ControlKind::PushButton, "OK", 125, 130, 25, 16, kDefaultButton, 0},
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 160, 130, 25, 16, kStyleNone, 0},
        },
    };
    return dialog;
}

} // namespace

UserIdDialogStandIn::UserIdDialogStandIn(WindowHandle parent, IdSelection& ids, IdDialogMode mode)
    : Dialog(standInTemplate(), parent), m_ids(ids), m_mode(mode)
{
}

void UserIdDialogStandIn::SetupWindow(DialogHost& host)
{
    // Clears the flag an earlier cancelled dialog may have left in the shared selection.
    m_ids.cancelled = false;
    host.setText(kOwnUserIdField, m_ids.ownUserId.view());
    host.setText(kOwnKeyIdField, m_ids.ownKeyId.view());
    const bool target = m_mode != IdDialogMode::OwnOnly;
    const bool own = m_mode != IdDialogMode::TargetOnly;
    host.setEnabled(kTargetUserIdField, target);
    host.setEnabled(kTargetKeyIdField, target);
    host.setEnabled(kOwnUserIdField, own);
    host.setEnabled(kOwnKeyIdField, own);
}

void UserIdDialogStandIn::Command(DialogHost& host, int id, int notification)
{
    // Disabled fields are read too: in TargetOnly mode the own fields still hold the values put in
    // at setup and are written back.
    if (id == kOkButtonId) {
        m_ids.cancelled = false;
        m_ids.targetUserId = host.text(kTargetUserIdField);
        m_ids.targetKeyId = host.text(kTargetKeyIdField);
        m_ids.ownUserId = host.text(kOwnUserIdField);
        m_ids.ownKeyId = host.text(kOwnKeyIdField);
    } else if (id == kCancelButtonId) {
        // Only the flag changes, so the IDs from before the dialog survive a Cancel.
        m_ids.cancelled = true;
    }
    Dialog::Command(host, id, notification);
}

} // namespace vortalis::test
