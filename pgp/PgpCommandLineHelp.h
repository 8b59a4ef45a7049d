#pragma once

#include "pgp/CommandBuffer.h"
#include "ui/WindowHandle.h"

namespace vortalis {

class LineRunner;

// Menu command 420: PGP's command summary, straight to the runner.
void RunPgpCommandLineHelp(CommandBuffer& commandBuffer, LineRunner& runner, WindowHandle owner);

} // namespace vortalis
