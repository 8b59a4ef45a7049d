/*
 * Drives real modal dialogs from test code, inside a temporary folder tree, and answers the
 * message boxes they raise from a queue filled beforehand. SetUp builds the folders, makes their
 * root the current directory and fills in default settings; a test then passes withDialog one
 * function that opens a dialog and one that acts on it. TearDown restores the directory and fails
 * the test if queued answers are left over.
 */
#include "tests/settings/SettingsDialogFixture.h"

#include "settings/SettingsDefaults.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <sstream>

namespace vortalis::test {

int AnsweringPlatform::ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                                   unsigned style)
{
    // The beep flag is stored with this box and then cleared, so a beep counts only for the first
    // box after it.
    m_asked.push_back({std::string(text), std::string(caption), style, owner, m_lastWasBeep});
    m_lastWasBeep = false;
    // Only the front answer is compared, so boxes must come in the order they were queued. A
    // mismatch leaves the queue as it was.
    if (m_answers.empty() || m_answers.front().caption != caption) {
        ADD_FAILURE() << "unexpected message [" << caption << "]: " << text;
        return IDCANCEL;
    }
    const int result = m_answers.front().result;
    m_answers.pop_front();
    return result;
}

std::optional<std::string> AnsweringPlatform::Environment(std::string_view name)
{
    const auto found = environment.find(std::string(name));
    if (found == environment.end())
        return std::nullopt;
    return found->second;
}

void SettingsDialogTest::SetUp()
{
    m_root = std::filesystem::canonical(m_tree.path()).string();
    m_programDir = m_tree.makeDir("program");
    m_home = m_tree.makeDir("home");
    m_homePgp = m_tree.makeDir("home/.pgp");
    WriteFile(m_homePgp + "/CONFIG.TXT", "Verbose = 2 # Level Of Detail\r\n");
    m_startDirectory = QDir::currentPath().toStdString();
    QDir::setCurrent(QString::fromStdString(m_root));
    // HOME and PATH must be in place before SetDefaults, which is handed this platform.
    platform.environment["HOME"] = m_home;
    platform.environment["PATH"] = "";
    settings.programDir = m_programDir;
    SetDefaults(settings, selection, platform);
    ComputeSwitchCluster(settings);
}

void SettingsDialogTest::TearDown()
{
    QDir::setCurrent(QString::fromStdString(m_startDirectory));
    EXPECT_TRUE(platform.allAnswered()) << "a message box that was to come never came";
}

SettingsDialogContext SettingsDialogTest::context()
{
    return {settings, selection, platform, fileError, help, fileNameBuffer, fileDialogFlags};
}

void SettingsDialogTest::withDialog(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
{
    // The hook has to be set before open(), which blocks until the dialog closes.
    OnNextModal([act](QWidget* dialog) {
        act(dialog);
        // The dialog is the timer's context, so destroying it within the three seconds cancels the
        // failure.
        QTimer::singleShot(3000, dialog, [dialog] {
            ADD_FAILURE() << "the dialog stayed open";
            static_cast<QDialog*>(dialog)->done(2);
        });
    });
    open();
}

std::string SettingsDialogTest::iniLine(int number) const
{
    std::istringstream in(ReadFile(iniPath()));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n == number)
            return line.substr(0, line.find('\r'));
    }
    return {};
}

void Click(QWidget* dialog, int id)
{
    // Controls are looked up by object name, which is their ID in decimal.
    auto* button = dialog->findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << "control " << id;
    // Near the left edge: a radio button takes clicks only on its mark and text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

bool IsChecked(QWidget* dialog, int id)
{
    auto* button = dialog->findChild<QAbstractButton*>(QString::number(id));
    EXPECT_NE(button, nullptr) << "control " << id;
    return button && button->isChecked();
}

std::string LabelText(QWidget* dialog, int id)
{
    auto* label = dialog->findChild<QLabel*>(QString::number(id));
    EXPECT_NE(label, nullptr) << "control " << id;
    return label ? label->text().toStdString() : std::string();
}

} // namespace vortalis::test
