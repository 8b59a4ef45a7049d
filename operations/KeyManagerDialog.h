#pragma once

#include "operations/OperationsDialog.h"

namespace vortalis {

// The Key Manager: "Keymanagement", twelve key commands, Help at "Using The Key Manager".
class KeyManagerDialog : public OperationsDialog {
public:
    KeyManagerDialog(WindowHandle parent, OperationContext& context);
};

// Menu command 310.
void RunKeyManager(OperationContext& context, WindowHandle mainWindow);

} // namespace vortalis
