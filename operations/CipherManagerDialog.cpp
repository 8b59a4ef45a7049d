/*
 * Supplies OperationsDialog with the ENCRYPTION template and the cipher button table, then runs it
 * modally. The dialog is a local object, so it lives until RunModalDialog returns.
 */
#include "operations/CipherManagerDialog.h"

#include "operations/CipherManagerOperations.h"
#include "resources/templates/ENCRYPTION.h"

namespace vortalis {

CipherManagerDialog::CipherManagerDialog(WindowHandle parent, OperationContext& context)
    : OperationsDialog(ENCRYPTIONTemplate(), parent, context, CipherManagerOperations(), "Using the Cipher Manager")
{
}

void RunCipherManager(OperationContext& context, WindowHandle mainWindow)
{
    CipherManagerDialog dialog(mainWindow, context);
    context.platform.RunModalDialog(dialog);
}

} // namespace vortalis
