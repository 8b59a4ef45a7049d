/*
 * Maps a button press in a dialog of operations to the entry with that button id and runs it to
 * its end; help and the base dialog get the presses that no entry claims.
 */
#include "operations/OperationsDialog.h"

#include "help/RunHelpDialog.h"
#include "ui/MessageStyle.h"

namespace vortalis {

// The context and the operation table are held by reference, so both must outlive the dialog.
OperationsDialog::OperationsDialog(const DialogTemplate& dialogTemplate, WindowHandle parent,
                                   OperationContext& context, const std::vector<OperationEntry>& operations,
                                   std::string helpSubject)
    : Dialog(dialogTemplate, parent), m_context(context), m_operations(operations),
      m_helpSubject(std::move(helpSubject))
{
}

void OperationsDialog::Command(DialogHost& host, int id, int notification)
{
    // With duplicate ids the first entry wins, and an entry wins over the help button.
    for (const OperationEntry& operation : m_operations) {
        if (operation.buttonId == id) {
            operation.run(m_context, host);
            return;
        }
    }
    if (id == kHelpButtonId) {
        RunHelpDialog(m_context.platform, m_context.helpState, host.window(), m_helpSubject);
        return;
    }
    Dialog::Command(host, id, notification);
}

} // namespace vortalis
