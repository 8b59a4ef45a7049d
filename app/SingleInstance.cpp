#include "app/SingleInstance.h"

#include <QDir>
#include <QString>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vortalis {

namespace {

QString runtimeDirectory()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return QString::fromLocal8Bit(runtime);
    // A private folder, so no other user can take or fake the lock.
    const QString dir = QStringLiteral("/tmp/vortalis-%1").arg(::getuid());
    ::mkdir(dir.toLocal8Bit().constData(), 0700);
    struct stat info {};
    if (::lstat(dir.toLocal8Bit().constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return QDir::homePath();
    ::chmod(dir.toLocal8Bit().constData(), 0700);
    return dir;
}

} // namespace

SingleInstance::SingleInstance()
    : m_lock(std::make_unique<QLockFile>(runtimeDirectory() + QStringLiteral("/vortalis.lock")))
{
    m_lock->setStaleLockTime(0);  // only a dead owner makes a lock stale
}

bool SingleInstance::acquire()
{
    return m_lock->tryLock(0);
}

} // namespace vortalis
