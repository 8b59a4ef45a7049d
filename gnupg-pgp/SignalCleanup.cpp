/*
 * Removes the temporary output and stops the child when one of four signals arrives, then lets
 * that signal end the process. The setters share the path buffer and the child's ID with the
 * handler.
 */
#include "gnupg-pgp/SignalCleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace vortalis::pgpcli {

namespace {

char g_temporary[PATH_MAX + 1];
std::atomic<pid_t> g_child{0};
constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

void onSignal(int signal)
{
    if (g_temporary[0])
        unlink(g_temporary);
    if (const pid_t child = g_child.load())
        kill(child, SIGTERM);
    // With the default action back, the raised signal ends the process by signal, which its parent
    // can see.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

} // namespace

void InstallSignalCleanup()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Keeps a second of these signals from interrupting the handler.
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

void SetTemporaryOutput(const char* path)
{
    sigset_t all, previous;
    // Signals wait while the buffer changes, so the handler cannot unlink a half-written path.
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    if (path && std::strlen(path) <= PATH_MAX)
        std::strcpy(g_temporary, path);
    else
        g_temporary[0] = '\0';
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void SetRunningChild(pid_t child)
{
    g_child.store(child);
}

} // namespace vortalis::pgpcli
