/*
 * Checks the help dialog's behaviour on fake hosts, without real widgets. Some tests go through
 * RunHelpDialog and a scripted platform, as the program's openers do; others build a HelpDialog
 * directly, call SetupWindow and then send it commands. HelpState is shared by all openings in a
 * test: it holds the loaded subjects and the subject to start with. The combo box position is the
 * subject number, and it selects which lines of the state the list shows.
 */
#include "help/HelpDialog.h"
#include "help/HelpTexts.h"
#include "help/RunHelpDialog.h"
#include "resources/templates/VORHelpDlg.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/ScriptedPlatform.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortalis::test {
namespace {

const std::vector<std::string> kTitles = {
    "Using VORTALIS Help",          "Using The VORTALIS Program",   "Using The VORTALIS Editors",
    "Setting VORTALIS Preferences", "Setting VORTALIS Directories", "Using The Key Manager",
    "Using the Cipher Manager",     "Selecting PGP ID's",           "Legally Using VORTALIS",
};
// Runs parallel to kTitles: entry n is the number of lines under title n. A subject that gains or
// loses a line needs its count changed here.
const std::vector<std::size_t> kLineCounts = {18, 28, 17, 28, 28, 27, 20, 29, 18};

// Reads the table as it stands in the state, so it gives useful lines only after a dialog has
// loaded the texts. The subject must be a valid position, because it is used as an index
// unchecked.
std::vector<std::string> linesOf(const HelpState& state, int subject)
{
    std::vector<std::string> lines;
    for (const HelpLine& line : state.subjects[static_cast<std::size_t>(subject)].lines)
        lines.push_back(line.str());
    return lines;
}

struct Opener {
    const char* openedFrom;
    const char* title;
    int subject;
};

class HelpOpeners : public ::testing::TestWithParam<Opener> {};

TEST_P(HelpOpeners, OpenWithTheirSubjectSelectedAndItsLinesShown)
{
    const Opener opener = GetParam();
    ScriptedPlatform platform;
    HelpState state{100};
    int parentMarker = 0;
    const WindowHandle parent{&parentMarker};
    // The function runs while the dialog is open, when the state has already been loaded, so
    // linesOf can serve as the expected list. The separate count guards against both sides being
    // empty or cut short in the same way.
    platform.expectDialog("VORHelpDlg", [&](Dialog& dialog, FakeDialogHost& host) {
        EXPECT_EQ(dialog.parent().native, parent.native);
        EXPECT_EQ(host.items(kHelpSubjectIndexId), kTitles);
        EXPECT_EQ(host.currentIndex(kHelpSubjectIndexId), opener.subject);
        const std::vector<std::string> shown = host.items(kHelpLinesId);
        EXPECT_EQ(shown.size(), kLineCounts[static_cast<std::size_t>(opener.subject)]);
        EXPECT_EQ(shown, linesOf(state, opener.subject));
        host.press(kOkButtonId);
        EXPECT_EQ(host.result(), IDOK);
    });
    RunHelpDialog(platform, state, parent, opener.title);
    EXPECT_TRUE(platform.allAnswered());
    // The opener's title has been turned into a subject number and kept in the state, where the
    // next opening can find it.
    EXPECT_EQ(state.firstSubject, opener.subject);
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, HelpOpeners,
                         ::testing::Values(Opener{"menu 410", kHelpUsingHelp, 0},
                                           Opener{"Preferences", kHelpPreferences, 3},
                                           Opener{"Directories", kHelpDirectories, 4},
                                           Opener{"Key Manager", kHelpKeyManager, 5},
                                           Opener{"Cipher Manager", kHelpCipherManager, 6},
                                           Opener{"User ID dialog", kHelpSelectingIds, 7},
                                           Opener{"About box", kHelpLegal, 8}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "menu 410" becomes "menu_410". The cast is needed because
                             // isalnum is undefined for a negative char.
                             std::string name = info.param.openedFrom;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(HelpDialog, ChoosingEachSubjectShowsExactlyItsLines)
{
    HelpState state{100};
    HelpDialog dialog(state, {}, kHelpUsingHelp);
    FakeDialogHost host(dialog);
    // A dialog built directly has to be set up by hand: SetupWindow loads the table and fills the
    // index, and select has nothing to choose from before that.
    dialog.SetupWindow(host);
    // Backwards, so every choice replaces a list of another length.
    for (int subject = kHelpSubjectCount - 1; subject >= 0; --subject) {
        host.select(kHelpSubjectIndexId, subject);
        const std::vector<std::string> shown = host.items(kHelpLinesId);
        ASSERT_EQ(shown.size(), kLineCounts[static_cast<std::size_t>(subject)]) << kTitles[subject];
        EXPECT_EQ(shown, linesOf(state, subject));
        EXPECT_EQ(dialog.subjectShown(), subject);
    }
}

TEST(HelpDialog, IdListLineIsComposedAsOneEntryWithTheCapacityHandedIn)
{
    // 37 differs from the 100 used in the other tests, so a number fixed in the text would show up
    // here. The line is the third one, at index 2.
    HelpState state{37};
    HelpDialog dialog(state, {}, kHelpSelectingIds);
    FakeDialogHost host(dialog);
    dialog.SetupWindow(host);
    const std::vector<std::string> shown = host.items(kHelpLinesId);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[2], "of up to 37 regular user ID's, along with your own.");
}

TEST(HelpDialog, ReopeningStartsAtTheOpenersSubjectNotTheLastOneViewed)
{
    ScriptedPlatform platform;
    HelpState state{100};
    // The first opening starts at subject 7 and moves to 2, and the second must start at 4, the
    // subject of its own title. The third title has a blank at its end, so it matches no subject
    // and the dialog starts at 4 again.
    platform
        .expectDialog("VORHelpDlg",
                      [](Dialog&, FakeDialogHost& host) {
                          host.select(kHelpSubjectIndexId, 2);
                          host.press(kOkButtonId);
                      })
        .expectDialog("VORHelpDlg",
                      [](Dialog&, FakeDialogHost& host) {
                          EXPECT_EQ(host.currentIndex(kHelpSubjectIndexId), 4);
                          EXPECT_EQ(host.items(kHelpLinesId).size(), 28u);
                          host.press(kOkButtonId);
                      })
        // A title that is none of the nine keeps the subject of the last opener.
        .expectDialog("VORHelpDlg", [](Dialog& dialog, FakeDialogHost& host) {
            EXPECT_EQ(host.currentIndex(kHelpSubjectIndexId), 4);
            dialog.Command(host, kCancelButtonId, kClicked);  // the window's close command
            EXPECT_TRUE(host.closed());
        });
    RunHelpDialog(platform, state, {}, kHelpSelectingIds);
    RunHelpDialog(platform, state, {}, kHelpDirectories);
    RunHelpDialog(platform, state, {}, "Setting VORTALIS Directories ");
    EXPECT_TRUE(platform.allAnswered());
}

TEST(HelpDialog, OnlyASelectionChangeOfTheIndexReplacesTheList)
{
    HelpState state{100};
    HelpDialog dialog(state, {}, kHelpUsingEditors);
    FakeDialogHost host(dialog);
    dialog.SetupWindow(host);
    // setCurrentIndex moves the selection but leaves the list alone, so the commands are sent by
    // hand. The index now says 5, which has 27 lines; seeing 17 still shows that neither a double
    // click nor an edit change refilled the list.
    host.setCurrentIndex(kHelpSubjectIndexId, 5);
    dialog.Command(host, kHelpSubjectIndexId, kDoubleClicked);
    dialog.Command(host, kHelpSubjectIndexId, kEditChanged);
    EXPECT_EQ(host.items(kHelpLinesId).size(), 17u);
    EXPECT_FALSE(host.closed());

    // With no subject selected the list stays empty.
    host.setCurrentIndex(kHelpSubjectIndexId, -1);
    dialog.Command(host, kHelpSubjectIndexId, kSelectionChanged);
    EXPECT_TRUE(host.items(kHelpLinesId).empty());
    EXPECT_EQ(dialog.subjectShown(), -1);
}

TEST(HelpDialog, TableIsRebuiltAtEveryOpening)
{
    HelpState state{100};
    // Three stale lines are planted before the dialog opens. Loading must replace them: appending
    // would leave 3 + 29 = 32 lines instead of 29.
    state.subjects[7].lines.assign(3, HelpLine("stale"));
    HelpDialog dialog(state, {}, kHelpSelectingIds);
    FakeDialogHost host(dialog);
    dialog.SetupWindow(host);
    EXPECT_EQ(state.subjects[7].lines.size(), 29u);
    EXPECT_EQ(state.subjects[0].title.str(), kTitles[0]);
}

TEST(HelpDialogTemplate, MatchesTheResource)
{
    const DialogTemplate& t = VORHelpDlgTemplate();
    EXPECT_EQ(t.name, "VORHelpDlg");
    EXPECT_EQ(t.caption, "VORTALIS Help ");
    EXPECT_EQ(t.width, 207);
    EXPECT_EQ(t.height, 142);
    const ControlTemplate* index = t.control(kHelpSubjectIndexId);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->kind, ControlKind::ComboBox);
    // The index must stay unsorted, because a position in it is used directly as the subject
    // number. It must not be editable either, so that only listed titles can be chosen.
    EXPECT_FALSE(index->style & (kListSorted | kComboEditable));
    const ControlTemplate* list = t.control(kHelpLinesId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, ControlKind::ListBox);
    // Sorting would scramble the help text, whose lines are read from top to bottom.
    EXPECT_FALSE(list->style & kListSorted);
    ASSERT_NE(t.control(kOkButtonId), nullptr);
    EXPECT_EQ(t.control(kCancelButtonId), nullptr);
    ASSERT_NE(t.control(kHelpSubjectIndexLabelId), nullptr);
    EXPECT_EQ(t.control(kHelpSubjectIndexLabelId)->text, "Subject Index");
}

} // namespace
} // namespace vortalis::test
