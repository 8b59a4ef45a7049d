#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vortalis {

namespace {

std::string defaultRuntimeDirectory()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    // A private folder, so no other user can take or fake the lock.
    const std::string dir = "/tmp/vortalis-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    struct stat info {};
    if (::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
        ::chmod(dir.c_str(), 0700);
        return dir;
    }
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

std::string hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
}

} // namespace

SingleInstance::SingleInstance(std::string runtimeDirectory)
{
    if (runtimeDirectory.empty())
        runtimeDirectory = defaultRuntimeDirectory();
    // The user's own name: in a runtime folder that others share too, another
    // user's lock is another file.
    m_path = runtimeDirectory + "/vortalis-" + std::to_string(::getuid()) + ".lock";
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd);  // the file stays; the lock ends with it
}

SingleInstance::Outcome SingleInstance::fail(const std::string& reason)
{
    m_failure = reason;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return Outcome::Failed;
}

SingleInstance::Outcome SingleInstance::acquire()
{
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (m_fd < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return fail("it is not a regular file");
    if (info.st_uid != ::geteuid())
        return fail("it belongs to another user");
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return fail(std::strerror(errno));
        ::close(m_fd);
        m_fd = -1;
        return Outcome::AlreadyRunning;
    }
    // Who holds it, for a person looking; the lock itself is the flock, so a
    // full disk that refuses these bytes changes nothing.
    const std::string owner = std::to_string(::getpid()) + "\n" + hostName() + "\nvortalis\n";
    if (::ftruncate(m_fd, 0) == 0)
        (void)!::pwrite(m_fd, owner.data(), owner.size(), 0);
    return Outcome::First;
}

} // namespace vortalis
