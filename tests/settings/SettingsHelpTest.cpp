// The help subjects of the Preferences and Directories dialogs against the
// dialogs themselves: a control renamed or a limit changed must not leave
// the help telling of another dialog.

#include "help/HelpTexts.h"
#include "resources/templates/Directories.h"
#include "resources/templates/Preferences.h"
#include "settings/DirectoriesDialog.h"
#include "ui/MessageStyle.h"
#include "ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortalis {
namespace {

// Runs of blanks made one, ends trimmed: the controls pad their texts, the
// help wraps its lines.
std::string collapsed(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string subjectText(const char* title)
{
    const int index = HelpSubjectIndex(title);
    EXPECT_GE(index, 0) << title;
    std::string text;
    for (const char* line : HelpSubjectTexts()[static_cast<std::size_t>(index)].lines)
        text += std::string(line ? line : "") + " ";
    return collapsed(text);
}

struct SubjectCase {
    const char* subject;
    const DialogTemplate& dialog;
    std::vector<int> controls;  // whose texts the subject names
};

TEST(SettingsHelp, EachSubjectNamesTheControlsOfItsDialog)
{
    const SubjectCase cases[] = {
        {kHelpPreferences, PreferencesTemplate(),
         {kPrefArmor, kPrefTextMode, kPrefKeepBinary, kPrefVerbose, kPrefShowPass, kPrefWipe, kPrefWindowed,
          kPrefVersionByteLabel, kPrefArmorVersionLabel, kPrefRestoreDefaults, kOkButtonId, kCancelButtonId}},
        {kHelpDirectories, DirectoriesTemplate(),
         {kDirChooseWindows, kDirChooseDocs, kDirChoosePgp, kDirRestoreDefaults, kOkButtonId, kCancelButtonId}},
    };
    for (const SubjectCase& c : cases) {
        SCOPED_TRACE(c.subject);
        const std::string text = subjectText(c.subject);
        for (int id : c.controls) {
            const ControlTemplate* control = c.dialog.control(id);
            ASSERT_NE(control, nullptr) << id;
            const std::string name = collapsed(control->text.substr(control->text.find_first_not_of(' ')));
            EXPECT_NE(text.find(name), std::string::npos) << "control " << id << " \"" << name << "\"";
        }
    }
}

TEST(SettingsHelp, TheDirectoriesSubjectTellsTheLongestFolderTaken)
{
    const std::string limit = "more than " + std::to_string(kMostDirectoryCharacters) + " characters";
    EXPECT_NE(subjectText(kHelpDirectories).find(limit), std::string::npos) << limit;
}

} // namespace
} // namespace vortalis
