#pragma once
// A dialog host made of plain data, for driving dialog logic without widgets.
// It keeps each control's kind, style and limit from the template and behaves
// as the Qt host does: a press toggles a check box before the command
// arrives, radio buttons of a group exclude each other, an edit field keeps
// at most its limit, adding to a drop-down list selects nothing, a sorted
// list sorts. An unknown control id fails the test (tests/ui/qt checks the
// Qt host against the same scripts).

#include "ui/Dialog.h"
#include "ui/DialogHost.h"
#include "ui/DialogTemplate.h"

#include <map>
#include <string>
#include <vector>

namespace vortalis::test {

class FakeDialogHost : public DialogHost {
public:
    explicit FakeDialogHost(Dialog& dialog, Rect mainWindow = {0, 0, 640, 480});

    // What a person does.
    void press(int id);
    void select(int id, int index);
    void type(int id, const std::string& text);

    bool closed() const { return m_closed; }
    int result() const { return m_result; }
    std::string caption() const { return m_caption; }
    int focus() const { return m_focus; }
    std::vector<std::string> items(int id) { return control(id).items; }

    WindowHandle window() override { return {this}; }
    void setCaption(std::string_view caption) override { m_caption = std::string(caption); }
    std::string text(int id) override;
    void setText(int id, std::string_view text) override;
    bool isChecked(int id) override { return control(id).checked; }
    void setChecked(int id, bool checked) override;
    void setEnabled(int id, bool enabled) override { control(id).enabled = enabled; }
    bool isEnabled(int id) override { return control(id).enabled; }
    void setFocus(int id) override;
    // Typing leaves the caret after the typed text.
    bool isCaretAtStart(int id) override { return control(id).text.empty(); }
    void clearItems(int id) override;
    void addItem(int id, std::string_view text) override;
    int itemCount(int id) override { return static_cast<int>(control(id).items.size()); }
    std::string itemText(int id, int index) override;
    int currentIndex(int id) override { return control(id).current; }
    void setCurrentIndex(int id, int index) override;
    Rect rect() override { return m_rect; }
    Rect mainWindowRect() override { return m_mainWindow; }
    void move(int x, int y) override;
    void repaint() override { ++m_repaints; }
    void close(int result) override;

    int repaints() const { return m_repaints; }

private:
    struct Control {
        ControlKind kind = ControlKind::StaticText;
        unsigned style = kStyleNone;
        int limit = 0;
        int radioGroup = -1;
        std::string text;
        bool checked = false;
        bool enabled = true;
        std::vector<std::string> items;
        int current = -1;
        bool is(ControlKind k) const { return kind == k; }
        bool editableCombo() const { return kind == ControlKind::ComboBox && (style & kComboEditable); }
        bool limited() const { return limit > 0 && (kind == ControlKind::ComboBox || !(style & kEditMultiLine)); }
    };
    Control& control(int id);
    bool acceptsInput(int id, const char* action);
    void selectIndex(Control& c, int index);

    Dialog& m_dialog;
    std::map<int, Control> m_controls;
    std::string m_caption;
    Rect m_rect;
    Rect m_mainWindow;
    int m_focus = 0;
    int m_repaints = 0;
    bool m_closed = false;
    int m_result = 0;
};

} // namespace vortalis::test
