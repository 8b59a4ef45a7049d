/*
 * Carries out the program's toolkit-neutral window requests with Qt widgets. Local helpers turn
 * window handles and Windows-style message flags into their Qt counterparts, and the pressed
 * button back into an ID value. File and modal dialogs are handed to RunFileDialog and
 * QtDialogHost, and those calls block until the dialog closes.
 */
#include "ui/qt/QtPlatform.h"

#include "ui/Dialog.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtDialogHost.h"
#include "ui/qt/QtFileDialog.h"
#include "ui/qt/QtText.h"
#include "ui/qt/QtWindowFlags.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace vortalis {

namespace {

// The cast is unchecked, so a handle must hold a QWidget pointer; QtDialogHost::window() converts
// to one first because that class has two bases.
QWidget* widgetOf(WindowHandle handle)
{
    return static_cast<QWidget*>(handle.native);
}

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & kMessageIconMask) {
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons buttonsOf(unsigned style)
{
    switch (style & kMessageButtonsMask) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int resultOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

} // namespace

int QtPlatform::ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption, unsigned style)
{
    if (m_unattended) {
        // Nobody to answer: say what would have been asked and take the first button.
        std::fprintf(stderr, "VORTALIS message [%.*s]: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        // Ok/Cancel takes IDOK, and both Yes styles take IDYES.
        const unsigned buttons = style & kMessageButtonsMask;
        return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
    }
    QMessageBox box(iconOf(style), ToWidgetText(caption), ToWidgetText(text), buttonsOf(style), widgetOf(owner),
                    ModalDialogFlags());
    box.setObjectName(QStringLiteral("MessageBox"));
    // Otherwise Qt would guess the format and show text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    return resultOf(box.exec());
}

void QtPlatform::Beep()
{
    QApplication::beep();
}

bool QtPlatform::FileOpenDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                                FileDialogFlags& flags)
{
    return RunFileDialog(widgetOf(owner), FileDialogKind::Open, buffer, caption, flags);
}

bool QtPlatform::FileSaveDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                                FileDialogFlags& flags)
{
    return RunFileDialog(widgetOf(owner), FileDialogKind::Save, buffer, caption, flags);
}

int QtPlatform::RunModalDialog(Dialog& dialog)
{
    QWidget* parent = widgetOf(dialog.parent());
    if (!parent)
        parent = m_mainWindow;
    QtDialogHost host(dialog, parent, m_mainWindow);
    const int result = host.run();
    // Every closing result other than IDOK is reported as IDCANCEL.
    return result == IDOK ? IDOK : IDCANCEL;
}

unsigned QtPlatform::WinExec(std::string_view line, int showCommand)
{
    // Windows' WinExec reports success with values above 31, so 2 tells the caller that nothing
    // was started.
    if (!m_starter)
        return 2;
    return m_starter(line, showCommand);
}

std::optional<std::string> QtPlatform::Environment(std::string_view name)
{
    // getenv needs a terminated string, which a string_view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    // Copied because a later change to the environment may invalidate the pointer. A variable set
    // to nothing gives an empty string, not nullopt.
    return std::string(value);
}

} // namespace vortalis
