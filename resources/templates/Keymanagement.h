#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

enum KeymanagementControl : int {
    kKeyGenerate = 602,
    kKeyAdd = 603,
    kKeyExtract = 604,
    kKeyView = 605,
    kKeyFingerprints = 606,
    kKeyCheckSignatures = 607,
    kKeyEdit = 608,
    kKeyRemove = 609,
    kKeySign = 610,
    kKeyRemoveSignatures = 611,
    kKeyRevokeOwn = 612,
    kKeyRevokeAnother = 613,
};

// "Keymanagement": twelve PGP key commands, one button each, no OK button.
const DialogTemplate& KeymanagementTemplate();

} // namespace vortalis
