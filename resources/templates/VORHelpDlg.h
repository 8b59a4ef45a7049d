#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

// "VORHelpDlg": the Subject Index above the list of the chosen subject's lines.
const DialogTemplate& VORHelpDlgTemplate();

enum HelpDialogControlId : int {
    kHelpSubjectIndexLabelId = 102,
    kHelpSubjectIndexId = 403,
    kHelpLinesId = 404,
};

} // namespace vortalis
