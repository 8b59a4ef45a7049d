#pragma once
// Message box styles and results keep their Windows values: callers compare them.

namespace vortalis {

enum MessageStyle : unsigned {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_ICONQUESTION = 32,
    MB_ICONEXCLAMATION = 48,
    MB_ICONINFORMATION = 64,
};

constexpr unsigned kMessageButtonsMask = 0x0F;
constexpr unsigned kMessageIconMask = 0xF0;

enum DialogResultId : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// Control ids that mean the same on every dialog.
enum StandardControlId : int {
    kOkButtonId = 1,
    kCancelButtonId = 2,
    kHelpButtonId = 998,
};

} // namespace vortalis
