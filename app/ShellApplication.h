#pragma once
// The application object "VORTALIS": refuses a second instance, creates the
// main window, runs the message loop, and always ends with exit code 0.

#include "app/ShellContext.h"
#include "app/SingleInstance.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtPlatform.h"

#include <memory>

class QApplication;

namespace vortalis {

class MainWindow;

class ShellApplication {
public:
    ShellApplication(QApplication& application, QtPlatform& platform);
    ~ShellApplication();

    int Run();

private:
    void InitApplication();
    bool InitMainWindow();

    QApplication& m_application;
    QtPlatform& m_platform;
    SingleInstance m_instance;
    SingleInstance::Outcome m_lockOutcome = SingleInstance::Outcome::Failed;
    QtClipboard m_clipboard;
    ShellContext m_context;
    std::unique_ptr<MainWindow> m_mainWindow;
    bool firstInstance = false;
};

} // namespace vortalis
