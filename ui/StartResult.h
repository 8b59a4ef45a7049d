#pragma once
// What starting a program answered (WinExec's number), and the report of a
// start that failed.

#include "ui/WindowHandle.h"

#include <string_view>

namespace vortalis {

class Platform;

class StartResult {
public:
    explicit StartResult(unsigned code) : m_code(code) {}
    // 32 and above is a started program; below, a DOS error code.
    bool started() const { return m_code >= 32; }
    bool outOfMemory() const { return m_code == 8; }
    unsigned code() const { return m_code; }

private:
    unsigned m_code;
};

// Nothing for a started program. Else a beep and "Program Execution Error!":
// `outOfMemoryText` when memory ran out, otherwise "Unable to run" and the line.
void ReportFailedStart(Platform& platform, WindowHandle owner, StartResult result, std::string_view line,
                       std::string_view outOfMemoryText);

} // namespace vortalis
