#include "gnupg-pgp/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortalis::pgpcli {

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
    return dot != std::string::npos && dot > start ? dot : std::string::npos;
}

mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char directory[PATH_MAX];
    if (!getcwd(directory, sizeof directory))
        return path;
    return std::string(directory) + "/" + path;
}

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

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::open(const std::string& target)
{
    discard();
    m_target = target;
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    std::string pattern = directory + (slash == std::string::npos ? "/" : "") + ".pgp-output-XXXXXX";
    m_fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_temporary = pattern;
    return true;
}

bool OutputFile::commit()
{
    if (m_fd < 0)
        return false;
    // Like gpg's own output, not forced to disk: the rename makes it all or nothing.
    const bool written = fchmod(m_fd, newFileMode()) == 0;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!written || !closed || rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        unlink(m_temporary.c_str());
        m_temporary.clear();
        errno = error;
        return false;
    }
    m_temporary.clear();
    return true;
}

void OutputFile::discard()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool WipeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    static const char zeros[65536] = {};
    for (off_t done = 0; ok && done < info.st_size;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<off_t>(info.st_size - done, sizeof zeros));
        const ssize_t written = write(fd, zeros, chunk);
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        done += written > 0 ? written : 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok && unlink(path.c_str()) == 0;
}

} // namespace vortalis::pgpcli
