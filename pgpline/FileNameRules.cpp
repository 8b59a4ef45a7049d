/*
 * Finds, adds and strips a file name's extension purely as text, with every function resting on
 * extensionDot to decide whether there is one.
 */
#include "pgpline/FileNameRules.h"

namespace vortalis::pgpline {

namespace {

std::size_t namePartStart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot, or npos.
std::size_t extensionDot(const std::string& path)
{
    const std::size_t start = namePartStart(path);
    const std::size_t dot = path.rfind('.');
    // The dot must come after the first character of the name part: "dir.d/file" and ".profile"
    // have no extension, while "a.tar.gz" yields its last dot, so stripping it leaves "a.tar".
    return dot != std::string::npos && dot > start ? dot : std::string::npos;
}

} // namespace

bool HasExtension(const std::string& path)
{
    return extensionDot(path) != std::string::npos;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    return HasExtension(path) ? path : path + extension;
}

std::string WithExtensionReplaced(const std::string& path, const std::string& extension)
{
    return WithoutExtension(path) + extension;
}

std::string WithoutExtension(const std::string& path)
{
    const std::size_t dot = extensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace vortalis::pgpline
