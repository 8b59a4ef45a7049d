/*
 * Supplies OperationsDialog with the Keymanagement template and the key command table, then runs
 * it modally; the dialog object ends with RunKeyManager.
 */
#include "operations/KeyManagerDialog.h"

#include "resources/templates/Keymanagement.h"

namespace vortalis {

KeyManagerDialog::KeyManagerDialog(WindowHandle parent, OperationContext& context)
    : OperationsDialog(KeymanagementTemplate(), parent, context, KeyManagerOperations(), "Using The Key Manager")
{
}

void RunKeyManager(OperationContext& context, WindowHandle mainWindow)
{
    KeyManagerDialog dialog(mainWindow, context);
    context.platform.RunModalDialog(dialog);
}

} // namespace vortalis
