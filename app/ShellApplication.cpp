/*
 * Takes one run of the shell from the instance lock to the end of the message loop. The
 * constructor tries the lock but shows nothing; InitMainWindow acts on the outcome and creates the
 * window only for the first instance. Run then sets the shell up, connects signals and listeners,
 * shows the window and destroys it after the loop.
 */
#include "app/ShellApplication.h"

#include "app/LogoView.h"
#include "app/MainWindow.h"
#include "app/ShutdownSignals.h"
#include "ui/MessageStyle.h"

#include <QApplication>

#include <cstdio>
#include <new>

namespace vortalis {

namespace {

// Without a person, scripts and benchmarks learn from these lines when the shell is up.
void ReportProgressOnStandardError(LogoView& view)
{
    view.setFirstFrameListener([] { std::fprintf(stderr, "VORTALIS: first frame\n"); });
    // The view is held by reference because the time is known only after the slide. The listener
    // is stored in that same view, so the reference stays valid.
    view.setSlideDoneListener([&view] {
        std::fprintf(stderr, "VORTALIS: slide done in %.3f ms\n", view.slideMilliseconds());
    });
}

} // namespace

ShellApplication::ShellApplication(QApplication& application, QtPlatform& platform)
    : m_application(application), m_platform(platform), m_context(platform, m_clipboard)
{
    m_application.setApplicationName(QStringLiteral("VORTALIS"));
    m_context.settings.helperDir = (QCoreApplication::applicationDirPath() + QStringLiteral("/helpers"))
                                       .toLocal8Bit()
                                       .toStdString();
    m_lockOutcome = m_instance.acquire();
    if (m_lockOutcome == SingleInstance::Outcome::First)
        InitApplication();
}

ShellApplication::~ShellApplication() = default;

void ShellApplication::InitApplication()
{
    firstInstance = true;
}

bool ShellApplication::InitMainWindow()
{
    // Tested before firstInstance, which is false in this case too; otherwise a lock file that
    // cannot be made would be reported as a second running shell.
    if (m_lockOutcome == SingleInstance::Outcome::Failed) {
        m_platform.Beep();
        m_platform.ShowMessage({},
                               "VORTALIS cannot make its lock file " + m_instance.path() + ": " +
                                   m_instance.failure() + ".",
                               "System Error!", MB_ICONEXCLAMATION);
        return false;
    }
    if (!firstInstance) {
        m_platform.Beep();
        m_platform.ShowMessage({}, "VORTALIS is already running!", "Application Error!", MB_ICONEXCLAMATION);
        return false;
    }
    try {
        m_mainWindow = std::make_unique<MainWindow>(m_context);
    } catch (const std::bad_alloc&) {
        m_platform.Beep();
        m_platform.ShowMessage({}, "Out of system memory!", "System Error!", MB_ICONEXCLAMATION);
        return false;
    }
    m_platform.setMainWindow(m_mainWindow.get());
    return true;
}

int ShellApplication::Run()
{
    if (!InitMainWindow())
        return 0;
    if (!m_mainWindow->SetupWindow())
        return 0;
    // Signals and listeners are connected before show(), because the first paint starts the slide
    // that calls the listeners.
    CloseOnShutdownSignals(m_mainWindow.get());
    if (m_platform.unattended())
        ReportProgressOnStandardError(*m_mainWindow->logoView());
    m_mainWindow->show();
    m_application.exec();
    // The platform gives up its pointer before the window it names is destroyed.
    m_platform.setMainWindow(nullptr);
    m_mainWindow.reset();
    return 0;
}

} // namespace vortalis
