#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

// "VORTALISAbout": product, version, the maker's notice and the terms of use.
const DialogTemplate& VORTALISAboutTemplate();

enum AboutDialogControlId : int {
    kAboutReleaseId = 101,
    kAboutIconId = 102,
    kAboutNameAndVersionId = 104,  // two statics share it: the name and the version
    kAboutCopyrightId = 105,
    kAboutTermsId = 106,
    kAboutWarrantyId = 107,
    kAboutDetailsId = 108,
};

} // namespace vortalis
