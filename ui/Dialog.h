#pragma once
// The dialog base: a modal dialog object built from a named template, with a
// set-up step and one handler per command id, run by RunModalDialog.

#include "ui/DialogHost.h"
#include "ui/DialogTemplate.h"
#include "ui/WindowHandle.h"

namespace vortalis {

class Dialog {
public:
    Dialog(const DialogTemplate& dialogTemplate, WindowHandle parent)
        : m_template(dialogTemplate), m_parent(parent) {}
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& dialogTemplate() const { return m_template; }
    WindowHandle parent() const { return m_parent; }

    // Runs once when the dialog's window exists. The base centres it; a
    // dialog's own set-up calls the base first, then fills its controls.
    virtual void SetupWindow(DialogHost& host);

    // A control's command. The base closes on OK with IDOK and on Cancel (and
    // Escape, which hosts deliver as Cancel) with IDCANCEL; Help has no base
    // behaviour.
    virtual void Command(DialogHost& host, int id, int notification);

private:
    const DialogTemplate& m_template;
    WindowHandle m_parent;
};

} // namespace vortalis
