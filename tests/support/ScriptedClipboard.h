#pragma once
// A clipboard of plain data that may refuse to open; it counts what was done.

#include "ids/Clipboard.h"

#include <optional>
#include <string>

namespace vortalis::test {

class ScriptedClipboard : public Clipboard {
public:
    bool opens = true;
    std::optional<std::string> text;
    bool isOpen = false;
    int emptied = 0;

    bool OpenClipboard(WindowHandle) override
    {
        isOpen = opens;
        return opens;
    }
    bool ClipboardHasText() override { return text.has_value(); }
    std::optional<std::string> ClipboardText() override { return text; }
    void EmptyClipboard() override
    {
        text.reset();
        ++emptied;
    }
    void CloseClipboard() override { isOpen = false; }
};

} // namespace vortalis::test
