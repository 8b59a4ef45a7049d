#pragma once
// The shared tail of every PGP operation: the line is shown for editing, the
// edited text replaces the CommandBuffer, a too long line is questioned, and
// the runner starts it.

#include "pgp/CommandBuffer.h"
#include "pgp/ConfirmCommandDialog.h"
#include "ui/WindowHandle.h"

#include <string_view>

namespace vortalis {

class Platform;
class LineRunner;

enum class LengthQuestion { Ask, Skip };

// after-text (" | more" for some key views) is appended after the
// confirmation: not shown, but counted for the length. A line that the
// confirmation or the after-text would cut is not run: the cut lands inside
// a piece. With `explain` (ExplainerIn of the PGP directory), the dialog
// explains the line as it is edited.
void ConfirmAndRun(Platform& platform, CommandBuffer& commandBuffer, LineRunner& runner, WindowHandle owner,
                   std::string_view afterText, LengthQuestion askLength, const ExplainText& explain = {});

// Beep and "Command Is Too Long!" for a line that cannot be run shortened.
void ReportUncuttableLine(Platform& platform, WindowHandle owner);

} // namespace vortalis
