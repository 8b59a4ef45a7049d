#pragma once
// At most one shell per user: a lock file of the user's own in the runtime
// directory, held with flock, so the lock ends with the process however it
// ends. Whatever a lock file holds (nothing, garbage, a dead or another
// host's process) it is free unless a running shell holds it; another
// user's file is never touched.

#include <string>

namespace vortalis {

class SingleInstance {
public:
    enum class Outcome { First, AlreadyRunning, Failed };

    // `runtimeDirectory` empty: $XDG_RUNTIME_DIR, else a private folder in /tmp.
    explicit SingleInstance(std::string runtimeDirectory = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome acquire();
    const std::string& path() const { return m_path; }
    // Why the lock could not be made, after Failed.
    const std::string& failure() const { return m_failure; }

private:
    Outcome fail(const std::string& reason);
    std::string m_path;
    std::string m_failure;
    int m_fd = -1;
};

} // namespace vortalis
