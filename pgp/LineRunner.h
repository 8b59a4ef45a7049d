#pragma once

#include "ui/WindowHandle.h"

#include <string_view>

namespace vortalis {

// Where a confirmed PGP line goes: the PgpRunner in the shell, a recorder in
// the operations' tests.
class LineRunner {
public:
    virtual ~LineRunner() = default;
    virtual void Run(WindowHandle owner, std::string_view command) = 0;
};

} // namespace vortalis
