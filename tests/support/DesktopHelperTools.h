#pragma once
// For tests of the desktop helpers: where the built helpers are, and a PATH
// folder holding only the few tools they need besides the shell's builtins,
// so no desktop program of this machine answers.

#include <string>

namespace vortalis::test {

std::string HelperDir();  // $VORTALIS_BIN_DIR/helpers, absolute
// Makes `folder` with links to those tools and returns it.
std::string MakeBareToolFolder(const std::string& folder);

} // namespace vortalis::test
