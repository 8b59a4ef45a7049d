/*
 * Reads a file into a string block by block, retrying interrupted reads and keeping a failed read
 * apart from the end of the file.
 */
#include "files/ReadWholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vortalis {

bool ReadWholeFile(const std::string& path, std::string& text, int& error, std::size_t limit)
{
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    char block[4096];
    bool failed = false;
    while (text.size() < limit) {
        const ssize_t count = ::read(fd, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Taken before the close below, which may change errno.
            error = errno;
            failed = true;
        }
        if (count <= 0)
            break;
        text.append(block, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (failed) {
        text.clear();
        return false;
    }
    // Blocks are appended whole, so the last may overshoot: with limit 5000, two full blocks give
    // 8192 bytes, cut to 5000.
    if (text.size() > limit)
        text.resize(limit);
    return true;
}

} // namespace vortalis
