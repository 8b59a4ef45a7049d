#pragma once
// The shared tail of every PGP operation: the line is shown for editing, the
// edited text replaces the CommandBuffer, a too long line is questioned, and
// the runner starts it.

#include "pgp/CommandBuffer.h"
#include "ui/WindowHandle.h"

#include <string_view>

namespace vortalis {

class Platform;
class PgpRunner;

enum class LengthQuestion { Ask, Skip };

// after-text (" | more" for some key views) is appended after the
// confirmation: not shown, but counted for the length.
void ConfirmAndRun(Platform& platform, CommandBuffer& commandBuffer, PgpRunner& runner, WindowHandle owner,
                   std::string_view afterText, LengthQuestion askLength);

} // namespace vortalis
