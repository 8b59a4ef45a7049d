#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

enum LMsgDlgControl : int {
    kLMsgEdit = 901,
    kLMsgIcon = 902,
    kLMsgEditFrame = 903,
    kLMsgIconFrame = 103,
    kLMsgDivider = 101,
};

// "LMsgDlg": a long message in an editable field, with OK and Cancel.
const DialogTemplate& LMsgDlgTemplate();

} // namespace vortalis
