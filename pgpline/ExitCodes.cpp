#include "pgpline/ExitCodes.h"

namespace vortalis::pgpline {

std::string ExitCodeMeaning(int code)
{
    switch (code) {
    case kSuccess: return "success";
    case kFailure: return "a file or key was not found, a key was refused or a file was not written";
    case kBadCommandLine: return "PGP did not understand the command line, or an operand is missing";
    case 127: return "the program could not be started";
    default: break;
    }
    // A program ended by a signal is reported as 128 and its number, as shells do.
    if (code > 128 && code < 128 + 65)
        return "stopped by signal " + std::to_string(code - 128);
    return "GnuPG failed with this code";
}

} // namespace vortalis::pgpline
