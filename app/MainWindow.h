#pragma once
// The shell's only frame window: fixed 640 x 480, centred on the screen, the
// menu "VORTALISMenu" and the painted logo. Closing it saves the settings.

#include "app/ShellContext.h"

#include <QMainWindow>

namespace vortalis {

class LogoView;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(ShellContext& context);

    // The set-up steps; false when the shell cannot run here.
    bool SetupWindow();
    LogoView* logoView() const { return m_logoView; }
    WindowHandle handle() { return {static_cast<QWidget*>(this)}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void command(int id);

    ShellContext& m_context;
    LogoView* m_logoView;
    bool m_shutDown = false;
};

} // namespace vortalis
