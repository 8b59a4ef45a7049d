#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

enum LMsgDlgControl : int {
    kLMsgEdit = 901,
    kLMsgIcon = 902,
    kLMsgEditFrame = 903,
    kLMsgIconFrame = 103,
    kLMsgDivider = 101,
    kLMsgExplanation = 904,
};

// "LMsgDlg": a long message in an editable field, with OK and Cancel.
const DialogTemplate& LMsgDlgTemplate();

// "LMsgDlg" grown by a band below the edit field's frame, above the divider,
// for a read-only explanation; every other control keeps its place, the
// divider and the buttons move down by the band.
const DialogTemplate& LMsgDlgExplainedTemplate();

} // namespace vortalis
