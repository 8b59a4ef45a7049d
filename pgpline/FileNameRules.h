#pragma once
// PGP 2.x's rules for file names, on the text alone: a name part with a dot
// after its first character has an extension.

#include <string>

namespace vortalis::pgpline {

bool HasExtension(const std::string& path);
std::string WithDefaultExtension(const std::string& path, const std::string& extension);  // ".pgp"
std::string WithExtensionReplaced(const std::string& path, const std::string& extension);
std::string WithoutExtension(const std::string& path);

} // namespace vortalis::pgpline
