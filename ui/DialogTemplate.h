#pragma once
// A dialog resource as data: the dialog and its controls, places in dialog units.
// One host builds real widgets from it; ids double as the widgets' object names.

#include <string>
#include <vector>

namespace vortalis {

enum class ControlKind {
    PushButton,     // any button; ids 1, 2 and 998 are OK, Cancel and Help
    StaticText,
    Edit,
    ComboBox,       // drop-down list (or drop-down with an edit field, see kComboEditable)
    ListBox,
    CheckBox,
    RadioButton,
    GroupBox,
    Icon,           // text names the icon resource
    ShadeFrame,     // sunken frame
    ShadeLine,      // horizontal or vertical divider
};

enum ControlStyle : unsigned {
    kStyleNone = 0,
    kAlignLeft = 0,
    kAlignCenter = 1u << 0,
    kAlignRight = 1u << 1,
    kEditMultiLine = 1u << 2,
    kEditWordWrap = 1u << 3,
    kEditWantReturn = 1u << 4,
    kEditReadOnly = 1u << 5,
    kEditPassword = 1u << 6,
    kListSorted = 1u << 7,
    kListNotify = 1u << 8,
    kVerticalScroll = 1u << 9,
    kComboEditable = 1u << 10,
    kTabStop = 1u << 11,
    kBorder = 1u << 12,
    kDefaultButton = 1u << 13,
    kGroupStart = 1u << 14,   // first radio button of a group
    kPlainButton = 1u << 15,  // radio button in no group that only the dialog checks and unchecks
};

struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::StaticText;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned style = kStyleNone;
    int textLimit = 0;   // edit fields: most characters accepted, 0 for no limit
};

struct DialogTemplate {
    std::string name;      // resource name, e.g. "LMsgDlg"
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool systemMenu = false;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* control(int id) const
    {
        for (const ControlTemplate& c : controls)
            if (c.id == id)
                return &c;
        return nullptr;
    }
};

} // namespace vortalis
