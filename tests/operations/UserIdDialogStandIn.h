#pragma once
// The User ID dialog's hand-over as the operations see it, until the real
// dialog answers in these tests: "UserIdDlg" with its four fields, the mode
// disabling a group, OK reading every field, Cancel reading none.

#include "ids/IdDialogMode.h"
#include "ids/IdSelection.h"
#include "ui/Dialog.h"

namespace vortalis::test {

enum UserIdDlgField : int {
    kTargetUserIdField = 802,
    kTargetKeyIdField = 804,
    kOwnUserIdField = 806,
    kOwnKeyIdField = 808,
};

class UserIdDialogStandIn : public Dialog {
public:
    UserIdDialogStandIn(WindowHandle parent, IdSelection& ids, IdDialogMode mode);

    void SetupWindow(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

private:
    IdSelection& m_ids;
    IdDialogMode m_mode;
};

} // namespace vortalis::test
