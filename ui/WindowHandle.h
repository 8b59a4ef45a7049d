#pragma once

namespace vortalis {

// An owner or parent window as the logic sees it: opaque, null for "no owner".
struct WindowHandle {
    void* native = nullptr;
    bool isNull() const { return native == nullptr; }
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

} // namespace vortalis
