#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

enum UserIdDlgControl : int {
    kTargetUserIdLabel = 801,
    kUserIdList = 802,  // drop-down combo: its edit field holds the target User ID
    kTargetKeyIdLabel = 803,
    kTargetKeyIdField = 804,
    kOwnUserIdLabel = 805,
    kOwnUserIdField = 806,
    kOwnKeyIdLabel = 807,
    kOwnKeyIdField = 808,
    kIdCountLabel = 809,
    kDeleteIdButton = 810,
    kPasteIdButton = 811,
    kAddIdButton = 812,
    kIdCountCaption = 817,
    kTargetUserIdShade = 820,
    kTargetKeyIdShade = 821,
    kOwnUserIdShade = 822,
    kOwnKeyIdShade = 823,
    kIdCountShade = 824,
    kOwnGroupLine = 825,
    kIdCountLine = 826,
    kButtonsLine = 827,
};

// "UserIdDlg": the ID list with the target's Key ID, and the user's own IDs.
const DialogTemplate& UserIdDlgTemplate();

} // namespace vortalis
