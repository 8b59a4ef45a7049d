#pragma once
// Drives real modal widgets: acts on the next modal window once it is shown,
// waiting for it through the event loop instead of sleeping.

#include <QWidget>

#include <functional>

namespace vortalis::test {

// Calls `action` with the next modal widget that appears (other than the one
// active now). Fails the test when none appears within `timeoutMs`.
void OnNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// The child with this object name.
template <typename T>
T* Child(QWidget* parent, const QString& name)
{
    return parent->findChild<T*>(name);
}

// The widget of a template dialog's control, by the template's id.
template <typename T>
T* ControlWidget(QWidget* dialog, int id)
{
    return dialog->findChild<T*>(QString::number(id));
}

} // namespace vortalis::test
