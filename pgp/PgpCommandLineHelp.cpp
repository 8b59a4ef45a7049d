/*
 * Puts a standalone -h command into the caller's command buffer and runs it from there.
 */
#include "pgp/PgpCommandLineHelp.h"

#include "pgp/Composition.h"
#include "pgp/LineRunner.h"

namespace vortalis {

void RunPgpCommandLineHelp(CommandBuffer& commandBuffer, LineRunner& runner, WindowHandle owner)
{
    commandBuffer = CommandStandingAlone("-h");
    runner.Run(owner, commandBuffer.view());
}

} // namespace vortalis
