/*
 * Answers a few questions about paths and writes output files so that the target name appears only
 * at the end. OutputFile::open obtains a descriptor in the target's folder, unnamed where possible
 * and otherwise under a temporary name, and the caller writes through fd(). Then commit sets the
 * mode and puts the file in place, while discard or the destructor drops it. m_unnamed records
 * which of the two ways open took, and commit branches on it. WipeFile stands apart: it works on
 * an existing file in place.
 */
#include "gnupg-pgp/FileNames.h"

#include "gnupg-pgp/SignalCleanup.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vortalis::pgpcli {

namespace {

// The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives 0666 & ~022 = 0644.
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

// Device and inode are compared after links are followed, so two spellings, a symbolic link or a
// hard link all count as the same file. If either path cannot be examined, the answer is false.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

// Joins only, without resolving ".." or links. When the current directory cannot be read, the
// relative path comes back unchanged.
std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char directory[PATH_MAX];
    if (!getcwd(directory, sizeof directory))
        return path;
    return std::string(directory) + "/" + path;
}

OutputFile::~OutputFile()
{
    discard();
}

namespace {

constexpr char kTemporaryPrefix[] = ".pgp-output-";

// Named temporary files of runs that died (their process is gone) are removed.
void removeLeftovers(const std::string& directory)
{
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name + sizeof kTemporaryPrefix - 1, &end, 10);
        // ".pgp-output-1234-..." gives 1234 with end at the dash. Zero and negative numbers are
        // refused because kill would take them as process groups.
        if (pid <= 0 || !end || *end != '-')
            continue;
        // Signal 0 sends nothing and only tests whether the process exists. A live process of
        // another user gives EPERM, so only ESRCH allows the removal.
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            unlink((directory + "/" + name).c_str());
    }
    closedir(dir);
}

std::string temporaryName(const std::string& directory)
{
    static std::mt19937_64 random{std::random_device{}()};
    char name[96];
    std::snprintf(name, sizeof name, "%s%ld-%012llx", kTemporaryPrefix, static_cast<long>(getpid()),
                  static_cast<unsigned long long>(random() & 0xffffffffffffull));
    return directory + "/" + name;
}

} // namespace

bool OutputFile::open(const std::string& target)
{
    discard();
    m_target = target;
    const std::size_t slash = target.rfind('/');
    // "dir/out" gives "dir", "/out" gives "/" and "out" gives ".". Staying in the target's folder
    // matters because link and rename cannot cross file systems.
    m_directory = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash);
    m_fd = ::open(m_directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd >= 0) {
        m_unnamed = true;
        return true;
    }
    // These errors can mean that unnamed files are not supported here, so the named way is tried.
    // A folder that is really missing also gives ENOENT and fails again below. Anything else, such
    // as a denied permission, ends here.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != ENOENT && errno != EINVAL)
        return false;
    removeLeftovers(m_directory);
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temporary = temporaryName(m_directory);
        // Registered before the file is created, so the file never exists under an unregistered
        // name.
        SetTemporaryOutput(m_temporary.c_str());
        m_fd = ::open(m_temporary.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int error = errno;
        SetTemporaryOutput(nullptr);
        m_temporary.clear();
        errno = error;
        return false;
    }
    return true;
}

// Gives the unnamed file the target's name: directly when the name is free,
// else under a temporary name renamed over the target.
bool OutputFile::linkUnnamed()
{
    // An open unnamed file can be given a name through its /proc entry, with AT_SYMLINK_FOLLOW
    // leading to the file itself. linkat does not replace an existing name, hence the second way
    // below.
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temporary = temporaryName(m_directory);
        SetTemporaryOutput(temporary.c_str());
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            const bool renamed = rename(temporary.c_str(), m_target.c_str()) == 0;
            const int error = errno;
            if (!renamed)
                unlink(temporary.c_str());
            SetTemporaryOutput(nullptr);
            errno = error;
            return renamed;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    SetTemporaryOutput(nullptr);
    errno = error;
    return false;
}

// An unnamed file must be linked while its descriptor is open, since the /proc path depends on it.
// A named one is closed first, so that an error reported by close prevents the rename.
bool OutputFile::commit()
{
    if (m_fd < 0)
        return false;
    // Like gpg's own output, not forced to disk: the rename makes it all or nothing.
    bool ok = fchmod(m_fd, newFileMode()) == 0;
    if (ok && m_unnamed)
        ok = linkUnnamed();
    int error = errno;
    ok = close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && !m_unnamed)
        ok = rename(m_temporary.c_str(), m_target.c_str()) == 0;
    error = ok ? 0 : (error ? error : errno);
    if (!m_temporary.empty() && !ok)
        unlink(m_temporary.c_str());
    m_temporary.clear();
    SetTemporaryOutput(nullptr);
    errno = error;
    return ok;
}

// Closing is enough to free an unnamed file; a named one must also be unlinked. The fields are
// reset, so a second call does nothing.
void OutputFile::discard()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    if (!m_temporary.empty())
        SetTemporaryOutput(nullptr);
    m_temporary.clear();
    m_unnamed = false;
}

// A symbolic link as the last part of the path is refused, and so is anything but a regular file.
// On failure before the unlink the file keeps its name, though part of it may already be zeros.
bool WipeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    static const char zeros[65536] = {};
    for (off_t done = 0; ok && done < info.st_size;) {
        // 100000 bytes take one piece of 65536 and one of 34464; a short write just continues from
        // done.
        const std::size_t chunk = static_cast<std::size_t>(std::min<off_t>(info.st_size - done, sizeof zeros));
        const ssize_t written = write(fd, zeros, chunk);
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        done += written > 0 ? written : 0;
    }
    // The flush must come before the unlink, or the zeros might be dropped with the removed file
    // and never reach the disk.
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok && unlink(path.c_str()) == 0;
}

} // namespace vortalis::pgpcli
