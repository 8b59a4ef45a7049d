#pragma once
// What pgp's exit code says, for pgp itself and for whoever ran it.

#include <string>

namespace vortalis::pgpline {

enum ExitCode { kSuccess = 0, kFailure = 1, kBadCommandLine = 2 };

// One short phrase: "a file or key was not found, ...".
std::string ExitCodeMeaning(int code);

} // namespace vortalis::pgpline
