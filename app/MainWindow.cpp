/*
 * Builds the frame window and turns menu picks into work on the shared ShellContext. The
 * constructor makes the logo view and the menu; SetupWindow is a separate step because it can
 * refuse to go on. Menu actions carry their number to command(), which settles Exit itself and
 * leaves the others to RunMenuCommand. Closing passes through closeEvent, where the shell is shut
 * down.
 */
#include "app/MainWindow.h"

#include "app/LogoView.h"
#include "app/MenuDispatch.h"
#include "app/ShellStartup.h"
#include "resources/Menu.h"
#include "files/DosFile.h"
#include "resources/pictures/Pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QScreen>

namespace vortalis {

// A menu command without a handler is a fault; the tests fail on this category.
Q_LOGGING_CATEGORY(lcMenu, "vortalis.menu")

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
} // namespace

MainWindow::MainWindow(ShellContext& context)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context), m_logoView(new LogoView(this))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("VORTALIS for PGP Version 2.6ui"));
    setWindowIcon(QIcon(LoadIcon("VORTAIcon")));
    setCentralWidget(m_logoView);
    buildMenu();
    setFixedSize(kWidth, kHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, kWidth, kHeight);
    // On a 1920 x 1080 screen the corner lands at 640, 300. Without a screen the area equals the
    // window and the corner is 0, 0.
    move(area.width() / 2 - kWidth / 2, area.height() / 2 - kHeight / 2);
}

void MainWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("VORTALISMenu"));
    for (const DropDownMenu& dropDown : VortalisMenu()) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(dropDown.title));
        for (const MenuItem& item : dropDown.items) {
            QAction* action = menu->addAction(QString::fromLatin1(item.text));
            action->setObjectName(QStringLiteral("command%1").arg(item.command));
            // The lambda captures this copy by value, since the loop's item is out of scope when
            // the action fires.
            const int id = item.command;
            connect(action, &QAction::triggered, this, [this, id] { command(id); });
        }
    }
}

bool MainWindow::SetupWindow()
{
    return SetupShell(m_context, handle(), CurrentDirectory());
}

void MainWindow::command(int id)
{
    if (id == kCmdExit) {
        // A refusal leaves the window open; consent goes through close(), so closeEvent does the
        // saving.
        if (ConfirmExit(m_context, handle()))
            close();
        return;
    }
    if (!RunMenuCommand(m_context, handle(), id))
        qCWarning(lcMenu, "no handler for menu command %d", id);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A window can get more than one close event. The flag keeps a later one from saving again
    // after the ID database was released.
    if (!m_shutDown) {
        m_shutDown = true;
        ShutDownShell(m_context);
    }
    event->accept();
}

} // namespace vortalis
