#pragma once
// An open dialog as its logic sees it: controls addressed by id. The Qt host
// implements it with real widgets, the test host with plain data.

#include "ui/WindowHandle.h"

#include <string>
#include <string_view>

namespace vortalis {

// Notification codes passed with a control's command, as Windows numbers them.
enum Notification : int {
    kClicked = 0,           // BN_CLICKED
    kSelectionChanged = 1,  // CBN_SELCHANGE, LBN_SELCHANGE
    kDoubleClicked = 2,     // LBN_DBLCLK
    kEditChanged = 0x300,   // EN_CHANGE
};

class DialogHost {
public:
    virtual ~DialogHost() = default;

    virtual WindowHandle window() = 0;
    virtual void setCaption(std::string_view caption) = 0;

    virtual std::string text(int id) = 0;
    virtual void setText(int id, std::string_view text) = 0;
    virtual bool isChecked(int id) = 0;
    virtual void setChecked(int id, bool checked) = 0;
    virtual void setEnabled(int id, bool enabled) = 0;
    virtual bool isEnabled(int id) = 0;
    virtual void setFocus(int id) = 0;
    // An edit field's caret stands before its first character with nothing selected.
    virtual bool isCaretAtStart(int id) = 0;

    // List and combo boxes.
    virtual void clearItems(int id) = 0;
    virtual void addItem(int id, std::string_view text) = 0;
    virtual int itemCount(int id) = 0;
    virtual std::string itemText(int id, int index) = 0;
    virtual int currentIndex(int id) = 0;   // -1 when nothing is selected
    virtual void setCurrentIndex(int id, int index) = 0;

    // Placement in screen pixels; the main window's rectangle for centring.
    virtual Rect rect() = 0;
    virtual Rect mainWindowRect() = 0;
    virtual void move(int x, int y) = 0;
    virtual void repaint() = 0;

    // Ends the modal run with the given result.
    virtual void close(int result) = 0;
};

} // namespace vortalis
