// vortalis-screens OUTPUT_DIR: opens each dialog of the shell over its main
// window on a real display and saves a PNG picture of the screen for each.

#include "app/MainWindow.h"
#include "app/ShellContext.h"
#include "help/AboutDialog.h"
#include "help/HelpDialog.h"
#include "ids/RunUserIdDialog.h"
#include "operations/CipherManagerDialog.h"
#include "operations/KeyManagerDialog.h"
#include "pgp/ConfirmCommandDialog.h"
#include "pgp/LineExplanation.h"
#include "settings/DirectoriesDialog.h"
#include "settings/PreferencesDialog.h"
#include "settings/SettingsDefaults.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using namespace vortalis;

// Set once in main before the first picture is requested, then read by the timer callbacks when
// they build a file path.
QString g_outputDir;

// Waits while events keep being handled. A plain sleep would stop painting and timers, and the
// windows would not get drawn.
void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Once the next modal window is up and drawn, saves the screen and closes it.
void pictureNextModal(const QString& name)
{
    // Call this before the modal dialog is run, since the caller then waits for that dialog to
    // close. The timer keeps firing in the dialog's own event loop and does the work from there.
    auto* timer = new QTimer(qApp);
    // Remembers a modal window that is already open, so that it is not mistaken for the next one;
    // null if there is none.
    QWidget* before = QApplication::activeModalWidget();
    // The values are captured by copy because this function has returned by the time the timer
    // fires.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, before] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible())
            return;
        // Stop before settling: settle handles events, so a running timer would enter this
        // callback again and take the picture twice. The timer is still emitting its signal, hence
        // deleteLater instead of delete.
        timer->stop();
        timer->deleteLater();
        settle(400);
        const QString path = g_outputDir + "/" + name + ".png";
        // Window 0 stands for the whole screen, so the main window behind the dialog is in the
        // picture too. A failed save is reported and the run goes on.
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        // Ending with reject gives the result of Cancel, which lets the waiting call in main
        // return.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    timer->start(20);
}

} // namespace

// Builds the shell's objects, shows the main window, then repeats one pattern: request a picture,
// then run the dialog. The request must come first each time.
int main(int argc, char** argv)
{
    // Qt removes the options it knows from argc and argv, so the arguments are counted only after
    // this line.
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    g_outputDir = QString::fromLocal8Bit(argv[1]);
    // Platform and clipboard are declared before the context made from them, and so are destroyed
    // after it.
    QtPlatform platform;
    QtClipboard clipboard;
    ShellContext context(platform, clipboard);
    context.settings.programDir = QDir::tempPath().toStdString();
    context.settings.helperDir = (QCoreApplication::applicationDirPath() + "/helpers").toStdString();
    SetDefaults(context.settings, context.idSelection, platform);
    MainWindow window(context);
    platform.setMainWindow(&window);
    window.show();
    settle(1500);  // the logo's slide

    pictureNextModal("confirm-command");
    ConfirmTexts texts;
    texts.confirmCaption = kConfirmCaption;
    texts.confirmText = "PGP -esa /home/jane/letter.txt \"Jane Roe <jane@example.org>\" -u 0x1A2B3C4D -o "
                        "/home/jane/letter";
    // Explained as in the shell: the files named are not there, so it warns of the input.
    ConfirmCommandDialog confirm(window.handle(), texts, ExplainerIn(SurroundingsIn("/home/jane", {})));
    platform.RunModalDialog(confirm);

    // Closed with Cancel: nothing is saved.
    pictureNextModal("preferences");
    PreferencesDialog preferences(window.handle(), context.settingsDialogs());
    platform.RunModalDialog(preferences);

    pictureNextModal("directories");
    DirectoriesDialog directories(window.handle(), context.settingsDialogs());
    platform.RunModalDialog(directories);

    OperationContext operations = context.operations();
    pictureNextModal("key-manager");
    KeyManagerDialog keyManager(window.handle(), operations);
    platform.RunModalDialog(keyManager);

    pictureNextModal("cipher-manager");
    CipherManagerDialog cipherManager(window.handle(), operations);
    platform.RunModalDialog(cipherManager);

    pictureNextModal("help");
    HelpDialog help(context.helpState, window.handle(), "Using VORTALIS Help");
    platform.RunModalDialog(help);

    // The User ID dialog in each of its modes, over a small list.
    context.idDatabase.Add(platform, "Jane Roe <jane@example.org>", "1A2B3C4D");
    context.idDatabase.Add(platform, "John Doe <john@example.org>", "89ABCDEF");
    // The bytes C3 BC are a u with umlaut in UTF-8. Each escape ends there because the letters
    // that follow, r and l, are not hex digits.
    context.idDatabase.Add(platform, "J\xC3\xBCrgen M\xC3\xBCller <juergen@example.de>", "0F1E2D3C");
    context.idSelection.ownUserId = "Alex Example <alex@example.net>";
    context.idSelection.ownKeyId = "5A6B7C8D";
    const std::pair<const char*, IdDialogMode> userIdModes[] = {
        {"user-id-all-fields", IdDialogMode::AllFields},
        {"user-id-target-only", IdDialogMode::TargetOnly},
        {"user-id-own-only", IdDialogMode::OwnOnly},
    };
    // The first half of each pair becomes the picture's file name, the second chooses the fields
    // shown.
    for (const auto& [name, mode] : userIdModes) {
        pictureNextModal(name);
        RunUserIdDialog(context.userIdDialog(), window.handle(), mode);
    }

    pictureNextModal("about");
    AboutDialog about(platform, context.helpState, window.handle());
    platform.RunModalDialog(about);

    // The answer is not used, so this question does not end the program.
    pictureNextModal("message-exit");
    platform.ShowMessage(window.handle(), "Are you sure you want to quit VORTALIS?", "Exit Program",
                         MB_OKCANCEL | MB_ICONQUESTION);

    pictureNextModal("file-open");
    FileNameBuffer buffer("*.pgp");
    platform.FileOpenDialog(window.handle(), buffer, "Select Keyring File", context.fileDialogFlags);
    return 0;
}
