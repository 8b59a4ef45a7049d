/*
 * Runs Qt's own file dialog, changed so that a typed pattern or folder re-lists instead of
 * closing. RunFileDialog splits the caller's buffer into a start folder, a name or pattern and a
 * default extension, runs ShellFileDialog modally and reports the outcome. The process's current
 * directory is shared state: it supplies the start folder, follows the user's browsing and carries
 * the result when a directory is chosen. Relative paths elsewhere in the process can therefore
 * resolve differently after a call, even a cancelled one.
 */
#include "ui/qt/QtFileDialog.h"

#include "ui/qt/QtText.h"
#include "ui/qt/QtWindowFlags.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace vortalis {

namespace {

bool hasWildcard(const QString& text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// Works by overriding accept(), which Qt calls for the accept button; returning without
// QDialog::accept() keeps the dialog open. Q_OBJECT in a source file needs the .moc include at the
// end.
class ShellFileDialog : public QFileDialog {
    Q_OBJECT

public:
    ShellFileDialog(QWidget* owner, const QString& title, bool chooseDirectory)
        : QFileDialog(owner, title), m_chooseDirectory(chooseDirectory)
    {
        setObjectName(QStringLiteral("FileDialog"));
        // A native dialog would have no fileNameEdit child to find and would bypass the logic in
        // accept().
        setOption(QFileDialog::DontUseNativeDialog, true);
        setWindowFlags(ModalDialogFlags());
        // Browsing changes the process's current directory, and the change stays.
        connect(this, &QFileDialog::directoryEntered, this, [](const QString& dir) { QDir::setCurrent(dir); });
    }

    QString chosenPath;

protected:
    void accept() override
    {
        if (m_chooseDirectory) {
            const QStringList picked = selectedFiles();
            const QString dir = picked.isEmpty() ? directory().absolutePath() : picked.first();
            if (QFileInfo(dir).isDir())
                QDir::setCurrent(dir);
            chosenPath = QDir::currentPath();
            QDialog::accept();
            return;
        }
        // A typed pattern re-lists its folder with that pattern instead of closing.
        if (auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QString typed = nameEdit->text();
            if (hasWildcard(typed)) {
                const QFileInfo pattern(QDir(directory()).absoluteFilePath(typed));
                if (!pattern.dir().exists()) {
                    QApplication::beep();
                    return;
                }
                const QString folder = pattern.dir().absolutePath();
                QDir::setCurrent(folder);
                setDirectory(folder);
                setNameFilter(pattern.fileName());
                nameEdit->clear();
                return;
            }
        }
        const QStringList picked = selectedFiles();
        if (picked.isEmpty())
            return;
        QString path = QDir(directory()).absoluteFilePath(picked.first());
        // The name need not exist, but its folder must.
        if (!QFileInfo(path).dir().exists()) {
            QApplication::beep();
            return;
        }
        if (QFileInfo(path).isDir()) {
            // A directory re-lists, and becomes the current one.
            QDir::setCurrent(path);
            setDirectory(path);
            if (auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nameEdit->clear();
            return;
        }
        // The suffix goes on before the length check so that it is counted too.
        if (QFileInfo(path).suffix().isEmpty() && !defaultSuffix().isEmpty())
            path += QLatin1Char('.') + defaultSuffix();
        // A path that does not fit the buffer is never cut and then used.
        if (FromWidgetText(path).size() > FileNameBuffer::kCapacity) {
            QApplication::beep();
            QMessageBox::warning(this, tr("Path Too Long"),
                                 tr("The path %1 has more than %2 characters. Choose a shorter path.")
                                     .arg(path)
                                     .arg(FileNameBuffer::kCapacity));
            return;
        }
        // Closing through QDialog skips QFileDialog's own acceptance, including its overwrite
        // question, so a caller that wants one must ask.
        chosenPath = path;
        QDialog::accept();
    }

private:
    bool m_chooseDirectory;
};

} // namespace

// Returns false on Cancel, with buffer set to kCancelledFileName. On true, check
// flags.directoryChosen first: if set, the choice is the process's current directory and buffer
// keeps its input; otherwise buffer holds the chosen path. directoryMode counts for Save only.
bool RunFileDialog(QWidget* owner, FileDialogKind kind, FileNameBuffer& buffer, std::string_view caption,
                   FileDialogFlags& flags)
{
    flags.directoryChosen = false;
    const bool chooseDirectory = kind == FileDialogKind::Save && flags.directoryMode;
    QString title = ToWidgetText(caption);
    if (title.isEmpty())
        title = kind == FileDialogKind::Open ? QStringLiteral("Select File") : QStringLiteral("File Save As");

    ShellFileDialog dialog(owner, title, chooseDirectory);
    const QString start = ToWidgetText(buffer.view());
    const QFileInfo startInfo(start);
    QString directory = QDir::currentPath();
    // Only a start with a slash names a folder; a bare *.txt starts in the current directory, as
    // does a folder that does not exist.
    if (start.contains(QLatin1Char('/')))
        directory = QDir(QDir::currentPath()).absoluteFilePath(startInfo.path());
    if (QFileInfo(directory).isDir())
        QDir::setCurrent(directory);
    dialog.setDirectory(QDir::currentPath());

    if (chooseDirectory) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The open dialog also names files still to be written (the output of a cipher).
        dialog.setFileMode(QFileDialog::AnyFile);
        const QString name = startInfo.fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // At most three characters are kept: notes.html gives htm. The pattern *.txt gives txt,
        // while *.* leaves a wildcard and so sets no default.
        const QString extension = dot >= 0 ? name.mid(dot + 1).left(3) : QString();
        if (!extension.isEmpty() && !hasWildcard(extension))
            dialog.setDefaultSuffix(extension);
        if (hasWildcard(name)) {
            dialog.setNameFilter(name);
        } else if (!name.isEmpty()) {
            dialog.selectFile(name);
        }
    }

    // This limits only the typed text; accept() measures the full path, folder included. The edit
    // owns the validator.
    if (auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameEdit->setValidator(new ByteLimitValidator(static_cast<int>(FileNameBuffer::kCapacity), nameEdit));

    const bool ok = dialog.exec() == QDialog::Accepted;
    if (!ok) {
        buffer = kCancelledFileName;
        return false;
    }
    if (chooseDirectory) {
        flags.directoryChosen = true;
        return true;
    }
    buffer = FromWidgetText(dialog.chosenPath);
    return true;
}

} // namespace vortalis

#include "QtFileDialog.moc"
