#pragma once

#include "operations/OperationsDialog.h"

namespace vortalis {

// The Cipher Manager: "ENCRYPTION", five file operations, Help at "Using the Cipher Manager".
class CipherManagerDialog : public OperationsDialog {
public:
    CipherManagerDialog(WindowHandle parent, OperationContext& context);
};

// Menu command 320.
void RunCipherManager(OperationContext& context, WindowHandle mainWindow);

} // namespace vortalis
