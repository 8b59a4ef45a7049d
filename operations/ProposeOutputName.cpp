/*
 * Derives the default output name and path from an input path by plain text search, without
 * touching the disk.
 */
#include "operations/ProposeOutputName.h"

namespace vortalis {

std::string ProposeOutputName(std::string_view inputPath)
{
    const std::size_t slash = inputPath.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? inputPath : inputPath.substr(slash + 1);
    // Without a dot, find gives npos and substr keeps the whole name; "a.tar.gz" gives "a".
    const std::string_view stem = name.substr(0, name.find('.'));
    return std::string(stem.empty() ? name : stem);
}

std::string ProposeOutputPath(std::string_view inputPath)
{
    const std::size_t slash = inputPath.rfind('/');
    // The slash stays with the directory, so "/d/a.txt" becomes "/d/a".
    const std::string_view directory = slash == std::string_view::npos ? std::string_view() : inputPath.substr(0, slash + 1);
    return std::string(directory) + ProposeOutputName(inputPath);
}

} // namespace vortalis
