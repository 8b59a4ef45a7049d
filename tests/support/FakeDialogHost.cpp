/*
 * Plays a dialog without a window: the state of each control is kept in a map by id, filled from
 * the dialog's template. press, select and type act as the user; they check that the control can
 * take the action, change its state and only then send Command, so that the dialog already reads
 * the new state. Setters such as setText and setChecked change state without sending anything.
 * Wrong use is recorded as a test failure and the run goes on.
 */
#include "tests/support/FakeDialogHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vortalis::test {

FakeDialogHost::FakeDialogHost(Dialog& dialog, Rect mainWindow)
    : m_dialog(dialog), m_mainWindow(mainWindow)
{
    const DialogTemplate& t = dialog.dialogTemplate();
    m_caption = t.caption;
    // Dialog units at a nominal 8x16 font: x*2, y*2.
    m_rect = {0, 0, t.width * 2, t.height * 2};
    int radioGroups = 0;
    bool inRadioGroup = false;
    for (const ControlTemplate& c : t.controls) {
        // Two statics may share an id; the first one answers, as in the Qt host.
        if (m_controls.count(c.id))
            continue;
        Control& control = m_controls[c.id];
        control.kind = c.kind;
        control.style = c.style;
        control.limit = c.textLimit;
        // Frames, icons and lines have no text to read back.
        const bool showsText = c.kind != ControlKind::Icon && c.kind != ControlKind::ShadeFrame
                               && c.kind != ControlKind::ShadeLine && c.kind != ControlKind::GroupBox
                               && c.kind != ControlKind::ComboBox && c.kind != ControlKind::ListBox;
        // The template's text is cut to the control's limit just as later texts are in setText.
        if (showsText)
            control.text = control.limited() ? c.text.substr(0, static_cast<std::size_t>(c.textLimit)) : c.text;
        if (c.kind == ControlKind::RadioButton && !(c.style & kPlainButton)) {
            // Groups are numbered from 1. Three buttons with kGroupStart on the first and third
            // get 1, 1 and 2. Controls of other kinds in between do not end a group, and plain
            // buttons get no number here.
            if (!inRadioGroup || (c.style & kGroupStart))
                ++radioGroups;
            inRadioGroup = true;
            control.radioGroup = radioGroups;
        }
    }
}

FakeDialogHost::Control& FakeDialogHost::control(int id)
{
    auto found = m_controls.find(id);
    if (found == m_controls.end()) {
        ADD_FAILURE() << "dialog " << m_dialog.dialogTemplate().name << " has no control " << id;
        // The reference must outlive the call, hence the static. It is reset each time, so that
        // what one caller wrote to it does not reach the next.
        static Control none;
        none = Control();
        return none;
    }
    return found->second;
}

bool FakeDialogHost::acceptsInput(int id, const char* action)
{
    if (m_closed) {
        ADD_FAILURE() << action << " " << id << " on a closed dialog";
        return false;
    }
    if (!m_controls.count(id)) {
        // Called only for the failure it records about the unknown id.
        control(id);
        return false;
    }
    if (!control(id).enabled) {
        ADD_FAILURE() << action << " disabled control " << id;
        return false;
    }
    return true;
}

void FakeDialogHost::press(int id)
{
    if (!acceptsInput(id, "pressed"))
        return;
    Control& c = control(id);
    // A check box flips before Command is sent, so a handler that asks for its state gets the new
    // one.
    if (c.is(ControlKind::CheckBox)) {
        c.checked = !c.checked;
    } else if (c.is(ControlKind::RadioButton)) {
        // A plain one is left to the dialog.
        if (!(c.style & kPlainButton))
            setChecked(id, true);
    } else if (!c.is(ControlKind::PushButton)) {
        ADD_FAILURE() << "pressed control " << id << ", which is no button";
        return;
    }
    m_dialog.Command(*this, id, kClicked);
}

void FakeDialogHost::select(int id, int index)
{
    if (!acceptsInput(id, "selected in"))
        return;
    Control& c = control(id);
    if (!c.is(ControlKind::ComboBox) && !c.is(ControlKind::ListBox)) {
        ADD_FAILURE() << "selected in control " << id << ", which is no list";
        return;
    }
    if (index < 0 || index >= static_cast<int>(c.items.size())) {
        ADD_FAILURE() << "selected item " << index << " of " << c.items.size() << " in control " << id;
        return;
    }
    selectIndex(c, index);
    m_dialog.Command(*this, id, kSelectionChanged);
}

void FakeDialogHost::type(int id, const std::string& text)
{
    if (!acceptsInput(id, "typed into"))
        return;
    Control& c = control(id);
    if (!c.is(ControlKind::Edit) && !c.editableCombo()) {
        ADD_FAILURE() << "typed into control " << id << ", which takes no typing";
        return;
    }
    if (c.style & kEditReadOnly) {
        ADD_FAILURE() << "typed into read-only control " << id;
        return;
    }
    // Goes through setText and so keeps to the text limit; the dialog may read less than was
    // typed.
    setText(id, text);
    m_dialog.Command(*this, id, kEditChanged);
}

std::string FakeDialogHost::text(int id)
{
    Control& c = control(id);
    // Lists and drop-downs without an edit field have no text of their own: the selected item
    // answers, or an empty string when nothing is selected.
    if ((c.is(ControlKind::ComboBox) && !c.editableCombo()) || c.is(ControlKind::ListBox))
        return c.current >= 0 ? c.items[static_cast<std::size_t>(c.current)] : std::string();
    return c.text;
}

void FakeDialogHost::setText(int id, std::string_view text)
{
    Control& c = control(id);
    switch (c.kind) {
    case ControlKind::ComboBox:
        if (!c.editableCombo()) {
            // Setting the text of such a drop-down selects the first item that matches exactly,
            // case included. Without a match the selection is cleared.
            const auto found = std::find(c.items.begin(), c.items.end(), text);
            c.current = found == c.items.end() ? -1 : static_cast<int>(found - c.items.begin());
            return;
        }
        break;
    case ControlKind::ListBox:
    case ControlKind::GroupBox:
    case ControlKind::Icon:
    case ControlKind::ShadeFrame:
    case ControlKind::ShadeLine:
        return;
    default:
        break;
    }
    c.text = std::string(c.limited() ? text.substr(0, static_cast<std::size_t>(c.limit)) : text);
}

void FakeDialogHost::setChecked(int id, bool checked)
{
    Control& c = control(id);
    if (c.is(ControlKind::CheckBox)) {
        c.checked = checked;
        return;
    }
    if (!c.is(ControlKind::RadioButton))
        return;
    if (c.style & kPlainButton) {
        c.checked = checked;
        return;
    }
    // The checked button of a group cannot be unchecked, only another one checked.
    if (!checked)
        return;
    // Clears the whole group, this button included, before checking the one, so that at most one
    // stays checked.
    for (auto& [otherId, other] : m_controls)
        if (other.radioGroup == c.radioGroup)
            other.checked = false;
    c.checked = true;
}

void FakeDialogHost::setFocus(int id)
{
    // Only records a failure for an unknown id; the focus is noted in either case.
    control(id);
    m_focus = id;
}

void FakeDialogHost::clearItems(int id)
{
    Control& c = control(id);
    c.items.clear();
    c.current = -1;
    if (c.editableCombo())
        c.text.clear();
}

void FakeDialogHost::addItem(int id, std::string_view text)
{
    Control& c = control(id);
    if (!c.is(ControlKind::ComboBox) && !c.is(ControlKind::ListBox))
        return;
    auto place = c.items.end();
    // Sorted by character value, so "Z" comes before "a"; an item equal to others goes after them.
    if (c.style & kListSorted)
        place = std::upper_bound(c.items.begin(), c.items.end(), text,
                                 [](std::string_view a, const std::string& b) { return a < b; });
    // Worked out before emplace, which makes place invalid. Adding "b" to a sorted "a", "c" gives
    // index 1, and a selection on "c" moves from 1 to 2.
    const int index = static_cast<int>(place - c.items.begin());
    c.items.emplace(place, text);
    if (c.current >= index)
        ++c.current;  // the selected item stays selected
    if (c.is(ControlKind::ComboBox)) {
        if (!c.editableCombo())
            c.current = -1;  // adding selects nothing, as on Windows
        else if (c.items.size() == 1)
            selectIndex(c, 0);  // Qt's editable drop-down takes its first item
    }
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
    selectIndex(control(id), index);
}

void FakeDialogHost::selectIndex(Control& c, int index)
{
    // An index out of range clears the selection, but an editable drop-down then keeps the text it
    // had.
    c.current = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
    if (c.editableCombo() && c.current >= 0)
        c.text = c.items[static_cast<std::size_t>(c.current)];
}

void FakeDialogHost::move(int x, int y)
{
    // Taken from the old rectangle first, so that moving keeps the size.
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    m_rect = {x, y, x + width, y + height};
}

void FakeDialogHost::close(int result)
{
    // Nothing is destroyed: the state can still be read, while press, select and type fail the
    // test from now on.
    m_closed = true;
    m_result = result;
}

} // namespace vortalis::test
