#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

enum EncryptionControl : int {
    kCipherSigned = 702,
    kCipherUnsigned = 703,
    kCipherConventional = 704,
    kCipherSignOnly = 705,
    kCipherDecrypt = 706,
};

// "ENCRYPTION": the five file operations, one button each, no OK button.
const DialogTemplate& ENCRYPTIONTemplate();

} // namespace vortalis
