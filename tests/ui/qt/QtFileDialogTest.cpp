/*
 * Runs the file dialogs of QtPlatform on a temporary folder and checks the answer, the name buffer
 * and the current directory. The buffer carries the starting pattern in and the chosen path out;
 * after a cancelled open dialog it holds "*.*". The current directory belongs to the whole process
 * and is part of the result, so each test starts in a fresh folder and leaves it at the end. As
 * the calls are modal, a lambda given to test::OnNextModal beforehand does the typing and closes
 * the dialog.
 */
#include "tests/support/QtModal.h"
#include "files/DosFile.h"
#include "ui/qt/QtPlatform.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vortalis {
namespace {

class QtFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Symbolic links are resolved, because the tests compare this text with paths that the
        // system reports for the current directory.
        m_root = QDir(m_dir.path()).canonicalPath();
        QDir(m_root).mkdir("sub");
        ASSERT_TRUE(QDir::setCurrent(m_root));
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time m_dir removes it.
    void TearDown() override { QDir::setCurrent(QDir::rootPath()); }

    // Types into the name field and presses Enter, as a person would.
    static void typeName(QWidget* dialog, const QString& name)
    {
        // This is the object name Qt gives the name field in its own file dialog; a native system
        // dialog has no such child.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir m_dir;
    QString m_root;
    QtPlatform m_platform;
    // Works both ways: a test sets directoryMode before the call and reads directoryChosen after
    // it.
    FileDialogFlags m_flags;
};

TEST_F(QtFileDialogTest, CancelLeavesExactlyStarDotStarEvenAfterTyping)
{
    // Starts with a pattern other than "*.*", so the check below proves that cancelling rewrites
    // the buffer.
    FileNameBuffer buffer("*.pgp");
    QString title;
    test::OnNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("typed");
        qobject_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(m_platform.FileOpenDialog({}, buffer, "Select Keyring File", m_flags));
    EXPECT_EQ(buffer.str(), "*.*");
    EXPECT_EQ(title, "Select Keyring File");
}

TEST_F(QtFileDialogTest, ANameWithoutExtensionGetsThePatternsExtensionAndNeedNotExist)
{
    FileNameBuffer buffer("*.pgp");
    // No file of this name is created. "Letter" takes ".pgp" from the pattern in the buffer.
    test::OnNextModal([&](QWidget* dialog) { typeName(dialog, "Letter"); });
    EXPECT_TRUE(m_platform.FileOpenDialog({}, buffer, "", m_flags));
    // The path comes back exactly as named: no case change on this file system.
    EXPECT_EQ(buffer.str(), (m_root + "/Letter.pgp").toStdString());
}

TEST_F(QtFileDialogTest, ANameInAFolderThatDoesNotExistKeepsTheDialogOpen)
{
    // An absolute folder, a relative one and a folder with a pattern, none of which exist.
    for (const QString& typed : {QStringLiteral("/nonexistent-dir/letter"), QStringLiteral("missing/letter.pgp"),
                                 QStringLiteral("/nonexistent-dir/*.txt")}) {
        FileNameBuffer buffer("*.pgp");
        bool stayedOpen = false;
        test::OnNextModal([&](QWidget* dialog) {
            typeName(dialog, typed);
            // The wait gives a wrongly accepted dialog time to close. The timer is tied to the
            // dialog, so if that is destroyed first, stayedOpen remains false. Otherwise the
            // dialog must be rejected here, or the call below would not return.
            QTimer::singleShot(50, dialog, [&, dialog] {
                stayedOpen = dialog->isVisible();
                qobject_cast<QDialog*>(dialog)->reject();
            });
        });
        EXPECT_FALSE(m_platform.FileOpenDialog({}, buffer, "", m_flags)) << typed.toStdString();
        EXPECT_TRUE(stayedOpen) << typed.toStdString();
        EXPECT_EQ(buffer.str(), "*.*") << typed.toStdString();
        EXPECT_EQ(QDir::currentPath(), m_root) << typed.toStdString();
    }
}

TEST_F(QtFileDialogTest, AFolderAndPatternListThatFolderWithThePatternAndMakeItCurrent)
{
    FileNameBuffer buffer("*.pgp");
    QString listed;
    QStringList filters;
    QString current;
    test::OnNextModal([&](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        // The first entry only changes the folder and the filter. The values are read before the
        // second entry, which closes the dialog.
        typeName(dialog, "sub/*.txt");
        listed = fileDialog->directory().absolutePath();
        filters = fileDialog->nameFilters();
        current = QDir::currentPath();
        EXPECT_TRUE(dialog->isVisible());
        typeName(dialog, "Letter.txt");
    });
    EXPECT_TRUE(m_platform.FileOpenDialog({}, buffer, "", m_flags));
    EXPECT_EQ(listed, m_root + "/sub");
    // The typed pattern replaces the "*.pgp" filter and is not added to it.
    EXPECT_EQ(filters, QStringList{"*.txt"});
    EXPECT_EQ(current, m_root + "/sub");
    EXPECT_EQ(buffer.str(), (m_root + "/sub/Letter.txt").toStdString());
}

TEST_F(QtFileDialogTest, PathsAndCaptionsKeepTheirBytesAndTheDialogHasNoMinimiseOrMaximise)
{
    ASSERT_TRUE(QDir(m_root).mkdir(QString::fromUtf8("s\xC3\xBC" "d")));
    // The literal is split before "d", which is a hex digit and would otherwise become part of the
    // escape.
    FileNameBuffer buffer(m_root.toStdString() + "/s\xC3\xBC" "d/*.pgp");
    QString title;
    Qt::WindowFlags flags;
    test::OnNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        flags = dialog->windowFlags();
        typeName(dialog, QString::fromUtf8("Br\xC3\xA9" "f"));
    });
    EXPECT_TRUE(m_platform.FileOpenDialog({}, buffer, "Select File for Ren\xE9", m_flags));
    // The caption's single E9 byte is taken as Latin-1, while the path keeps its UTF-8 bytes.
    EXPECT_EQ(title, QString::fromLatin1("Select File for Ren\xE9"));
    EXPECT_EQ(buffer.str(), m_root.toStdString() + "/s\xC3\xBC" "d/Br\xC3\xA9" "f.pgp");
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(QtFileDialogTest, BrowsingChangesTheCurrentDirectoryAndTheChangeStaysAfterCancel)
{
    FileNameBuffer buffer("*.*");
    test::OnNextModal([&](QWidget* dialog) {
        typeName(dialog, "sub");  // a directory re-lists instead of closing
        QTimer::singleShot(50, dialog, [dialog] { qobject_cast<QDialog*>(dialog)->reject(); });
    });
    EXPECT_FALSE(m_platform.FileOpenDialog({}, buffer, "", m_flags));
    // Cancelling gives up the file name but not the folder change.
    EXPECT_EQ(QDir::currentPath(), m_root + "/sub");
    EXPECT_EQ(buffer.str(), "*.*");
}

TEST_F(QtFileDialogTest, TheDirectoryChooserChoosesTheCurrentDirectoryAndKeepsTheBuffer)
{
    FileNameBuffer buffer("*.*");
    m_flags.directoryMode = true;
    // Starts as true, so the check below fails if the lambda never runs.
    bool nameFieldShown = true;
    test::OnNextModal([&](QWidget* dialog) {
        nameFieldShown = qobject_cast<QFileDialog*>(dialog)->fileMode() != QFileDialog::Directory;
        // Accepted without choosing anything, so the answer is the folder the dialog opened in.
        qobject_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_TRUE(m_platform.FileSaveDialog({}, buffer, "Select Directory", m_flags));
    EXPECT_TRUE(m_flags.directoryChosen);
    EXPECT_FALSE(nameFieldShown);
    // The chosen folder is reported through the flag and the current directory, not through the
    // buffer.
    EXPECT_EQ(buffer.str(), "*.*");
    EXPECT_EQ(QDir::currentPath(), m_root);
}

TEST_F(QtFileDialogTest, APathThatDoesNotFitIsRefusedAndTheDialogStaysOpen)
{
    // The separator, 70 letters and "/name.txt" make 80 characters before the root is counted, so
    // the path exceeds 79 wherever the temporary folder lies.
    const QString deep = m_root + "/" + QString(70, 'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir::setCurrent(deep));
    FileNameBuffer buffer("*.*");
    QString refusal;
    test::OnNextModal([&](QWidget* dialog) {
        // Registered before the name is typed, because the refusal is a second modal window that
        // appears in answer to it.
        test::OnNextModal([&, dialog](QWidget* box) {
            refusal = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QDialog*>(box)->accept();
            // Looks at the file dialog only after the message box has had time to close, then
            // rejects it so that the outer call can return.
            QTimer::singleShot(20, dialog, [dialog] {
                EXPECT_TRUE(dialog->isVisible());
                qobject_cast<QDialog*>(dialog)->reject();
            });
        });
        typeName(dialog, "name.txt");
    });
    EXPECT_FALSE(m_platform.FileOpenDialog({}, buffer, "", m_flags));
    EXPECT_TRUE(refusal.contains("more than 79 characters"));
    EXPECT_EQ(buffer.str(), "*.*");
}

} // namespace
} // namespace vortalis
