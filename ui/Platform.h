#pragma once
// Everything the logic may ask of the desktop, in the system's own words. The
// Qt implementation serves the shell; a scripted one serves the tests.

#include "ui/FileNameBuffer.h"
#include "ui/WindowHandle.h"

#include <optional>
#include <string>
#include <string_view>

namespace vortalis {

class Dialog;

constexpr int SW_SHOWNORMAL = 1;

class Platform {
public:
    virtual ~Platform() = default;

    // Message box with Windows style values; returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                            unsigned style) = 0;
    // MessageBeep(0).
    virtual void Beep() = 0;

    // File questions: true for OK, false for Cancel (the buffer then holds "*.*").
    virtual bool FileOpenDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                                FileDialogFlags& flags) = 0;
    virtual bool FileSaveDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                                FileDialogFlags& flags) = 0;

    // Runs the dialog modally over its parent; IDOK or IDCANCEL (also when it
    // could not be created).
    virtual int RunModalDialog(Dialog& dialog) = 0;

    // Starts a program asynchronously; 33 or more on success, a DOS code below 32 on failure.
    virtual unsigned WinExec(std::string_view line, int showCommand) = 0;

    virtual std::optional<std::string> Environment(std::string_view name) = 0;
};

} // namespace vortalis
