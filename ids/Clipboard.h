#pragma once
// The clipboard as "Paste ID" and the start-up use it: a service that may
// refuse to open, holds text or not, and is emptied by whoever consumes it.

#include "ui/WindowHandle.h"

#include <optional>
#include <string>

namespace vortalis {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual bool OpenClipboard(WindowHandle owner) = 0;
    virtual bool ClipboardHasText() = 0;
    // The text's bytes; none when there is no text to fetch.
    virtual std::optional<std::string> ClipboardText() = 0;
    virtual void EmptyClipboard() = 0;
    virtual void CloseClipboard() = 0;
};

} // namespace vortalis
