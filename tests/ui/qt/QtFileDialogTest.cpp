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
        m_root = QDir(m_dir.path()).canonicalPath();
        QDir(m_root).mkdir("sub");
        ASSERT_TRUE(QDir::setCurrent(m_root));
    }
    void TearDown() override { QDir::setCurrent(QDir::rootPath()); }

    // Types into the name field and presses Enter, as a person would.
    static void typeName(QWidget* dialog, const QString& name)
    {
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir m_dir;
    QString m_root;
    QtPlatform m_platform;
    FileDialogFlags m_flags;
};

TEST_F(QtFileDialogTest, CancelLeavesExactlyStarDotStarEvenAfterTyping)
{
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
    test::OnNextModal([&](QWidget* dialog) { typeName(dialog, "Letter"); });
    EXPECT_TRUE(m_platform.FileOpenDialog({}, buffer, "", m_flags));
    // The path comes back exactly as named: no case change on this file system.
    EXPECT_EQ(buffer.str(), (m_root + "/Letter.pgp").toStdString());
}

TEST_F(QtFileDialogTest, BrowsingChangesTheCurrentDirectoryAndTheChangeStaysAfterCancel)
{
    FileNameBuffer buffer("*.*");
    test::OnNextModal([&](QWidget* dialog) {
        typeName(dialog, "sub");  // a directory re-lists instead of closing
        QTimer::singleShot(50, dialog, [dialog] { qobject_cast<QDialog*>(dialog)->reject(); });
    });
    EXPECT_FALSE(m_platform.FileOpenDialog({}, buffer, "", m_flags));
    EXPECT_EQ(QDir::currentPath(), m_root + "/sub");
    EXPECT_EQ(buffer.str(), "*.*");
}

TEST_F(QtFileDialogTest, TheDirectoryChooserChoosesTheCurrentDirectoryAndKeepsTheBuffer)
{
    FileNameBuffer buffer("*.*");
    m_flags.directoryMode = true;
    bool nameFieldShown = true;
    test::OnNextModal([&](QWidget* dialog) {
        nameFieldShown = qobject_cast<QFileDialog*>(dialog)->fileMode() != QFileDialog::Directory;
        qobject_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_TRUE(m_platform.FileSaveDialog({}, buffer, "Select Directory", m_flags));
    EXPECT_TRUE(m_flags.directoryChosen);
    EXPECT_FALSE(nameFieldShown);
    EXPECT_EQ(buffer.str(), "*.*");
    EXPECT_EQ(QDir::currentPath(), m_root);
}

TEST_F(QtFileDialogTest, APathThatDoesNotFitIsRefusedAndTheDialogStaysOpen)
{
    const QString deep = m_root + "/" + QString(70, 'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir::setCurrent(deep));
    FileNameBuffer buffer("*.*");
    QString refusal;
    test::OnNextModal([&](QWidget* dialog) {
        test::OnNextModal([&, dialog](QWidget* box) {
            refusal = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QDialog*>(box)->accept();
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
