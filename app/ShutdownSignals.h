#pragma once

class QWidget;

namespace vortalis {

// SIGTERM, SIGINT and SIGHUP close the window as its close command does, so
// a logout or a kill still saves the settings.
void CloseOnShutdownSignals(QWidget* window);

} // namespace vortalis
