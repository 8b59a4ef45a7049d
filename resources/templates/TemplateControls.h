#pragma once
// Short forms for the controls that dialogs of buttons and descriptions repeat.

#include "ui/DialogTemplate.h"

namespace vortalis {

inline ControlTemplate PushButtonControl(int id, const char* label, int x, int y, int width, int height)
{
    return {id, ControlKind::PushButton, label, x, y, width, height, kTabStop, 0};
}

// A plain description: it sends no command.
inline ControlTemplate DescriptionControl(const char* text, int x, int y, int width, int height)
{
    return {-1, ControlKind::StaticText, text, x, y, width, height, kAlignLeft, 0};
}

inline ControlTemplate ShadeLineControl(int x, int y, int width, int height)
{
    return {-1, ControlKind::ShadeLine, "", x, y, width, height, kStyleNone, 0};
}

} // namespace vortalis
