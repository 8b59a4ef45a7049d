#pragma once
// A dialog of operation buttons: each button runs its operation to the end,
// and the dialog stays open for the next until Cancel.

#include "operations/KeyManagerOperations.h"
#include "ui/Dialog.h"

#include <string>
#include <vector>

namespace vortalis {

class OperationsDialog : public Dialog {
public:
    OperationsDialog(const DialogTemplate& dialogTemplate, WindowHandle parent, OperationContext& context,
                     const std::vector<OperationEntry>& operations, std::string helpSubject);

    void Command(DialogHost& host, int id, int notification) override;

private:
    OperationContext& m_context;
    const std::vector<OperationEntry>& m_operations;
    std::string m_helpSubject;
};

} // namespace vortalis
