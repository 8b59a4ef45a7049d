#pragma once
// What must not outlive pgp when it is stopped by a signal (SIGHUP when its
// terminal window closes, SIGTERM, SIGINT, SIGQUIT): the named temporary
// output file, removed, and the running gpg, stopped.

#include <sys/types.h>

namespace vortalis::pgpcli {

void InstallSignalCleanup();
// Null: none. The text is copied (the handler cannot allocate).
void SetTemporaryOutput(const char* path);
void SetRunningChild(pid_t child);  // 0: none

} // namespace vortalis::pgpcli
