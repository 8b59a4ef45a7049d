#include "tests/support/FakeDialogHost.h"

#include <gtest/gtest.h>

namespace vortalis::test {

FakeDialogHost::FakeDialogHost(Dialog& dialog, Rect mainWindow)
    : m_dialog(dialog), m_mainWindow(mainWindow)
{
    const DialogTemplate& t = dialog.dialogTemplate();
    m_caption = t.caption;
    // Dialog units at a nominal 8x16 font: x*2, y*2.
    m_rect = {0, 0, t.width * 2, t.height * 2};
    for (const ControlTemplate& c : t.controls)
        m_controls[c.id].text = c.text;
}

FakeDialogHost::Control& FakeDialogHost::control(int id)
{
    auto found = m_controls.find(id);
    if (found == m_controls.end()) {
        ADD_FAILURE() << "dialog " << m_dialog.dialogTemplate().name << " has no control " << id;
        return m_controls[id];
    }
    return found->second;
}

void FakeDialogHost::press(int id)
{
    if (m_closed) {
        ADD_FAILURE() << "pressed " << id << " on a closed dialog";
        return;
    }
    if (!control(id).enabled) {
        ADD_FAILURE() << "pressed disabled control " << id;
        return;
    }
    m_dialog.Command(*this, id, kClicked);
}

void FakeDialogHost::select(int id, int index)
{
    setCurrentIndex(id, index);
    m_dialog.Command(*this, id, kSelectionChanged);
}

void FakeDialogHost::type(int id, const std::string& text)
{
    setText(id, text);
    m_dialog.Command(*this, id, kEditChanged);
}

void FakeDialogHost::clearItems(int id)
{
    control(id).items.clear();
    control(id).current = -1;
}

void FakeDialogHost::addItem(int id, std::string_view text)
{
    control(id).items.emplace_back(text);
}

std::string FakeDialogHost::itemText(int id, int index)
{
    Control& c = control(id);
    if (index < 0 || index >= static_cast<int>(c.items.size()))
        return {};
    return c.items[static_cast<std::size_t>(index)];
}

void FakeDialogHost::setCurrentIndex(int id, int index)
{
    Control& c = control(id);
    c.current = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
    if (c.current >= 0)
        c.text = c.items[static_cast<std::size_t>(c.current)];
}

void FakeDialogHost::move(int x, int y)
{
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    m_rect = {x, y, x + width, y + height};
}

void FakeDialogHost::close(int result)
{
    m_closed = true;
    m_result = result;
}

} // namespace vortalis::test
