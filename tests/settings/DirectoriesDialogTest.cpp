// The Directories dialog with real widgets and the real directory chooser.

#include "resources/templates/Directories.h"
#include "settings/DirectoriesDialog.h"
#include "tests/settings/SettingsDialogFixture.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <string>

namespace vortalis {
namespace {

using test::Click;
using test::LabelText;

// Platform answers are prepared by caption, so this has to match the caption of the question
// exactly.
const char* kRestoreCaption = "Restore Default Directories";

// Gives each test three different starting locations and the means to open the dialog and answer
// its chooser. Expectations are mostly checked after the dialog has closed, from texts copied out
// while it was open.
class DirectoriesDialogTest : public test::SettingsDialogTest {
protected:
    void SetUp() override
    {
        // Must run first, since the lines below use the directory tree and the home PGP directory
        // of the base fixture.
        SettingsDialogTest::SetUp();
        settings.windowsDir = m_tree.makeDir("helpers");
        settings.docDir = m_tree.makeDir("docs");
        settings.pgpDir = m_homePgp;
    }

    // The callback must close the dialog itself, by OK or Cancel, after reading what it needs from
    // the widgets.
    void open(const std::function<void(QWidget*)>& act)
    {
        withDialog([&] { RunDirectoriesDialog(context(), {}); }, act);
    }

    // Presses a choose button and answers the chooser: a directory typed into
    // its name field and Enter, or Cancel (nullopt).
    static void choose(QWidget* dialog, int button, const std::optional<std::string>& directory)
    {
        // Set up before the click, because the click opens a modal chooser and does not return
        // until that is closed.
        test::OnNextModal([directory](QWidget* chooser) {
            auto* fileDialog = qobject_cast<QFileDialog*>(chooser);
            ASSERT_NE(fileDialog, nullptr);
            EXPECT_EQ(fileDialog->windowTitle(), "Select a Directory and Press OK");
            if (!directory) {
                fileDialog->reject();
                return;
            }
            // This is the object name Qt gives the name field of its own file dialog; a native
            // chooser would have no such child.
            auto* name = fileDialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->setText(QString::fromStdString(*directory));
            QTest::keyClick(name, Qt::Key_Return);
        });
        Click(dialog, button);
    }
};

TEST_F(DirectoriesDialogTest, ShowsTheThreeLocations)
{
    std::string caption;
    std::vector<std::string> shown;
    open([&](QWidget* dialog) {
        caption = dialog->windowTitle().toStdString();
        // Read inside the callback, as the labels belong to the open dialog. The texts come first
        // and the captions after them, in the order of the expected list.
        for (int id : {kDirWindowsText, kDirDocsText, kDirPgpText, kDirWindowsLabel, kDirDocsLabel, kDirPgpLabel})
            shown.push_back(LabelText(dialog, id));
        Click(dialog, kCancelButtonId);
    });
    EXPECT_EQ(caption, "Set Location of Important Files");
    EXPECT_EQ(shown, (std::vector<std::string>{settings.windowsDir.str(), settings.docDir.str(), m_homePgp,
                                               "Location of Notepad and Write Program Files:",
                                               "Location of PGP Document Help Files: ",
                                               "Location of PGP Executable file:"}));
}

TEST_F(DirectoriesDialogTest, AChosenPgpDirectoryIsStoredAtOkAndItsConfigTxtEdited)
{
    const std::string chosen = m_tree.makeDir("New PGP");
    // Mixed case, spaces and a value of 0 give the edit something to change, while the remark
    // after # has to survive.
    test::WriteFile(chosen + "/config.txt", "Verbose = 0 # quiet\r\n");
    std::string shown;
    open([&](QWidget* dialog) {
        choose(dialog, kDirChoosePgp, chosen);
        shown = LabelText(dialog, kDirPgpText);
        Click(dialog, kOkButtonId);
    });
    EXPECT_EQ(shown, chosen);
    EXPECT_EQ(settings.pgpDir.view(), chosen);
    EXPECT_EQ(iniLine(13), "PGP executable path=" + chosen);
    EXPECT_EQ(iniLine(11), "Windows path=" + settings.windowsDir.str());
    // The key is rewritten as verbose=1 and the remark follows after padding; the line end stays
    // CR LF.
    EXPECT_EQ(test::ReadFile(chosen + "/config.txt"), "verbose=1      # quiet\r\n");
    EXPECT_EQ(QDir::currentPath().toStdString(), chosen) << "browsing moved the current directory";
    // The directory mode is needed only while the chooser is up, so it must be off again once the
    // dialog has closed.
    EXPECT_FALSE(fileDialogFlags.directoryMode);
}

TEST_F(DirectoriesDialogTest, CancelDropsWhatWasChosen)
{
    const std::string chosen = m_tree.makeDir("elsewhere");
    std::vector<std::string> shown;
    open([&](QWidget* dialog) {
        // Two choices are made, so that Cancel has to drop both and not just the last.
        choose(dialog, kDirChooseDocs, chosen);
        choose(dialog, kDirChoosePgp, chosen);
        shown = {LabelText(dialog, kDirDocsText), LabelText(dialog, kDirPgpText)};
        Click(dialog, kCancelButtonId);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{chosen, chosen}));
    EXPECT_EQ(settings.docDir.view(), m_root + "/docs");
    EXPECT_EQ(settings.pgpDir.view(), m_homePgp);
    // The settings file did not exist before, so its absence shows that Cancel wrote nothing at
    // all.
    EXPECT_FALSE(test::FileExists(iniPath()));
}

TEST_F(DirectoriesDialogTest, ACancelledChooserLeavesTheLocationAsItWas)
{
    std::string shown;
    open([&](QWidget* dialog) {
        // nullopt makes the chooser end by reject. The OK that follows must then store the old
        // location and not an empty one.
        choose(dialog, kDirChooseWindows, std::nullopt);
        shown = LabelText(dialog, kDirWindowsText);
        Click(dialog, kOkButtonId);
    });
    EXPECT_EQ(shown, m_root + "/helpers");
    EXPECT_EQ(settings.windowsDir.view(), m_root + "/helpers");
    EXPECT_FALSE(fileDialogFlags.directoryMode);
}

// The root is the one path that consists of its slash alone, so removing a trailing slash as for
// other directories would leave nothing.
TEST_F(DirectoriesDialogTest, TheRootIsShownAndStoredAsASlash)
{
    std::string shown;
    open([&](QWidget* dialog) {
        choose(dialog, kDirChooseDocs, "/");
        shown = LabelText(dialog, kDirDocsText);
        Click(dialog, kOkButtonId);
    });
    EXPECT_EQ(shown, "/");
    EXPECT_EQ(iniLine(12), "PGP document path=/");
}

// Entered in the chooser's list and taken with its OK, as a name holding a
// line break cannot be typed.
void chooseEntered(QWidget* dialog, int button, const std::string& directory)
{
    test::OnNextModal([directory](QWidget* chooser) {
        auto* fileDialog = qobject_cast<QFileDialog*>(chooser);
        ASSERT_NE(fileDialog, nullptr);
        fileDialog->setDirectory(QString::fromStdString(directory));
        // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog*>(fileDialog)->accept();  // as its OK button does
    });
    Click(dialog, button);
}

TEST_F(DirectoriesDialogTest, ADirectoryThatCannotBeStoredIsRefusedAndTheLocationStays)
{
    struct Case {
        const char* what;
        std::string directory;
        const char* caption;
        std::string message;
    };
    // Pads the path to 60 characters, over the limit of 50 whatever the length of the temporary
    // root: with a root of 20, the slash and 39 times d make up the rest. The root must be no
    // longer than 59.
    const std::string deep = m_root + "/" + std::string(59 - m_root.size(), 'd');
    ASSERT_EQ(deep.size(), 60u);
    const std::string broken = m_root + "/two\nlines";
    const Case cases[] = {
        {"longer than fifty characters", deep, "Path Too Long",
         "The path " + deep + " has more than 50 characters. Choose a shorter path."},
        {"a line break in its name", broken, "Path Not Usable",
         "The path " + broken + " holds a line break, which VORTALIS.INI cannot keep. Choose another directory."},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directories really exist, so the refusal comes from the path's text and not from a
        // missing directory.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(c.directory)));
        platform.answer(c.caption, IDOK);
        std::string shown;
        open([&](QWidget* dialog) {
            chooseEntered(dialog, kDirChoosePgp, c.directory);
            shown = LabelText(dialog, kDirPgpText);
            Click(dialog, kOkButtonId);
        });
        // The list of questions grows over both cases, so the expected size is 1 after the first
        // and 2 after the second. A repeated message would fail here.
        ASSERT_EQ(platform.asked().size(), ++asked);
        EXPECT_EQ(platform.asked().back().text, c.message);
        EXPECT_TRUE(platform.asked().back().afterBeep);
        EXPECT_EQ(shown, m_homePgp);
        EXPECT_EQ(settings.pgpDir.view(), m_homePgp);
        // OK is still pressed after the refusal and saves, and what it saves is the location from
        // before.
        EXPECT_EQ(iniLine(13), "PGP executable path=" + m_homePgp);
    }
}

TEST_F(DirectoriesDialogTest, RestoreDefaultsSavesTheFallBacksAtOnceAndCancelKeepsThem)
{
    // The Windows location falls back to helperDir, the other two to the home PGP directory. The
    // values set here differ from those, so that each restored one shows as a change.
    settings.helperDir = m_root + "/helpers";
    settings.windowsDir = "/somewhere/else";
    settings.pgpDir = m_root + "/docs";
    // A pgp on PATH is not looked for: the fall-backs are fixed.
    const std::string onPath = m_tree.makeDir("onpath");
    test::WriteFile(onPath + "/pgp", "#!/bin/sh\n", 0755);
    platform.environment["PATH"] = onPath;
    platform.answer(kRestoreCaption, IDOK);
    std::vector<std::string> shown;
    std::string savedWhileOpen;
    open([&](QWidget* dialog) {
        Click(dialog, kDirRestoreDefaults);
        for (int id : {kDirWindowsText, kDirDocsText, kDirPgpText})
            shown.push_back(LabelText(dialog, id));
        // Read before Cancel is clicked, which proves that the restore button itself saved and not
        // the closing of the dialog.
        savedWhileOpen = iniLine(13);
        Click(dialog, kCancelButtonId);
    });
    ASSERT_EQ(platform.asked().size(), 1u);
    EXPECT_EQ(platform.asked()[0].text, "Are you sure you want to restore default directories?");
    EXPECT_EQ(platform.asked()[0].style, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(platform.asked()[0].afterBeep);
    EXPECT_EQ(shown, (std::vector<std::string>{m_root + "/helpers", m_homePgp, m_homePgp}));
    EXPECT_EQ(savedWhileOpen, "PGP executable path=" + m_homePgp);
    EXPECT_EQ(settings.pgpDir.view(), m_homePgp);
    EXPECT_EQ(settings.windowsDir.view(), m_root + "/helpers");
    // The configuration file in the restored directory is expected to hold verbose=1 although the
    // dialog was left by Cancel.
    EXPECT_EQ(test::ReadFile(m_homePgp + "/CONFIG.TXT"), "verbose=1      # level of detail\r\n");
}

TEST_F(DirectoriesDialogTest, RestoreDefaultsAnsweredCancelChangesNothing)
{
    const std::string chosen = m_tree.makeDir("chosen");
    platform.answer(kRestoreCaption, IDCANCEL);
    std::string shown;
    open([&](QWidget* dialog) {
        // A choice not yet stored is made first. Declining the restore must leave it on display,
        // and only the Cancel after it drops it.
        choose(dialog, kDirChooseWindows, chosen);
        Click(dialog, kDirRestoreDefaults);
        shown = LabelText(dialog, kDirWindowsText);
        Click(dialog, kCancelButtonId);
    });
    EXPECT_EQ(shown, chosen);
    EXPECT_EQ(settings.windowsDir.view(), m_root + "/helpers");
    EXPECT_FALSE(test::FileExists(iniPath()));
}

TEST_F(DirectoriesDialogTest, HelpOpensTheSubjectOnDirectories)
{
    // -1 is no valid entry, so the test also fails if the help dialog never opens.
    int subject = -1;
    open([&](QWidget* dialog) {
        // Help opens on top of the Directories dialog, so its answer is set up before the click
        // and the outer dialog is cancelled only after help has closed.
        test::OnNextModal([&](QWidget* helpDialog) {
            subject = helpDialog->findChild<QComboBox*>("403")->currentIndex();
            Click(helpDialog, kOkButtonId);
        });
        Click(dialog, kHelpButtonId);
        Click(dialog, kCancelButtonId);
    });
    // The index counts from 0, so this is the fifth subject in the list.
    EXPECT_EQ(subject, 4);
}

} // namespace
} // namespace vortalis
