#pragma once
// At most one shell per user session: a lock file in the runtime directory.
// A lock left by a crashed run is taken over.

#include <QLockFile>
#include <memory>

namespace vortalis {

class SingleInstance {
public:
    SingleInstance();
    // True when no other instance holds the lock (and this one now does).
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vortalis
