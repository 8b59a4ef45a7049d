#pragma once
// For the Preferences and Directories dialogs with real widgets: a platform
// that is Qt's in everything but the person answering a message box, and a
// program directory, home and PGP directory in a temporary folder.

#include "files/FileErrorCode.h"
#include "help/HelpSubject.h"
#include "ids/IdSelection.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogContext.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "ui/qt/QtPlatform.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vortalis::test {

class AnsweringPlatform : public QtPlatform {
public:
    // The next message box with this caption is answered so; any other fails the test.
    void answer(std::string caption, int result) { m_answers.push_back({std::move(caption), result}); }
    bool allAnswered() const { return m_answers.empty(); }
    const std::vector<AskedMessage>& asked() const { return m_asked; }

    std::map<std::string, std::string> environment;

    int ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption, unsigned style) override;
    void Beep() override { m_lastWasBeep = true; }
    std::optional<std::string> Environment(std::string_view name) override;

private:
    struct Answer {
        std::string caption;
        int result;
    };
    std::deque<Answer> m_answers;
    std::vector<AskedMessage> m_asked;
    bool m_lastWasBeep = false;
};

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SettingsDialogContext context();
    // Runs `open` (which runs a dialog modally) and `act` on the dialog once it
    // shows. A dialog that `act` leaves open fails the test instead of hanging it.
    void withDialog(const std::function<void()>& open, const std::function<void(QWidget*)>& act);

    std::string iniPath() const { return m_programDir + "/VORTALIS.INI"; }
    std::string iniLine(int number) const;  // without its line end; empty when absent

    TempDir m_tree;
    std::string m_root;  // the folder's real path
    std::string m_programDir;
    std::string m_home;
    std::string m_homePgp;  // $HOME/.pgp, the PGP directory's fall-back, with a CONFIG.TXT
    std::string m_startDirectory;
    AnsweringPlatform platform;
    Settings settings;
    IdSelection selection;
    FileErrorCode fileError;
    HelpState help{100};  // the ID list's capacity, told in one help subject
    FileNameBuffer fileNameBuffer;
    FileDialogFlags fileDialogFlags;
};

// A click on a button (or the check mark of a radio button) as a person makes it.
void Click(QWidget* dialog, int id);
bool IsChecked(QWidget* dialog, int id);
std::string LabelText(QWidget* dialog, int id);

} // namespace vortalis::test
