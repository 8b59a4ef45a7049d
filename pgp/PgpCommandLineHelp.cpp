#include "pgp/PgpCommandLineHelp.h"

#include "pgp/Composition.h"
#include "pgp/PgpRunner.h"

namespace vortalis {

void RunPgpCommandLineHelp(CommandBuffer& commandBuffer, PgpRunner& runner, WindowHandle owner)
{
    commandBuffer = CommandStandingAlone("-h");
    runner.Run(owner, commandBuffer.view());
}

} // namespace vortalis
