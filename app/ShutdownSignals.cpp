/*
 * Turns termination signals into an ordinary window close: the handler writes a byte to a pipe,
 * and a notifier in the event loop reads it and closes the window.
 */
#include "app/ShutdownSignals.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vortalis {

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // A signal handler may call write() but not Qt. The pipe is non-blocking, so a full one cannot
    // hang the handler.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

void CloseOnShutdownSignals(QWidget* window)
{
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte;
        // Empties the pipe, so several waiting signals lead to one close; the read fails once
        // nothing is left.
        while (::read(g_signalPipe[0], &byte, 1) > 0) {
        }
        window->close();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace vortalis
