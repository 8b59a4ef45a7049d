#pragma once
// The desktop's clipboard through QClipboard. It cannot be opened without a
// running application, and is held open by nobody else.

#include "ids/Clipboard.h"

namespace vortalis {

class QtClipboard : public Clipboard {
public:
    bool OpenClipboard(WindowHandle owner) override;
    bool ClipboardHasText() override;
    std::optional<std::string> ClipboardText() override;
    void EmptyClipboard() override;
    void CloseClipboard() override;
};

} // namespace vortalis
