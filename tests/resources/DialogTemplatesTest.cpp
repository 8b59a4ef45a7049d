// Every dialog template, checked for what both hosts rely on.
#include "resources/templates/Directories.h"
#include "resources/templates/LMsgDlg.h"
#include "resources/templates/Preferences.h"
#include "resources/templates/VORHelpDlg.h"
#include "resources/templates/VORTALISAbout.h"
#include "ui/DialogTemplate.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <set>

namespace vortalis {
namespace {

// One row per template; a new dialog adds its own.
const DialogTemplate& (*const kTemplates[])() = {
    DirectoriesTemplate,
    LMsgDlgTemplate,
    PreferencesTemplate,
    VORHelpDlgTemplate,
    VORTALISAboutTemplate,
};

// Controls the program reads or changes; decorations may share an id.
bool isAddressed(ControlKind kind)
{
    // Decorations are the listed exceptions, so a new kind of control counts as addressed and
    // needs a unique id until it is added here.
    switch (kind) {
    case ControlKind::StaticText:
    case ControlKind::GroupBox:
    case ControlKind::Icon:
    case ControlKind::ShadeFrame:
    case ControlKind::ShadeLine:
        return false;
    default:
        return true;
    }
}

// The parameter is the function that returns a template, so a template is fetched only when its
// test runs.
class DialogTemplates : public ::testing::TestWithParam<const DialogTemplate& (*)()> {};

TEST_P(DialogTemplates, IdsAreUniqueStandardButtonsArePushButtonsAndControlsLieInside)
{
    const DialogTemplate& dialog = GetParam()();
    EXPECT_GT(dialog.width, 0);
    EXPECT_GT(dialog.height, 0);
    std::set<int> addressed;
    std::set<int> decorations;
    for (const ControlTemplate& control : dialog.controls) {
        SCOPED_TRACE("control " + std::to_string(control.id));
        if (isAddressed(control.kind)) {
            EXPECT_TRUE(addressed.insert(control.id).second) << "id used twice";
            // Checked in both branches, so a clash is found in either order: a label 7 before a
            // button 7 fails here, and a button 7 before a label 7 fails in the other branch.
            EXPECT_EQ(decorations.count(control.id), 0u) << "id shared with a decoration";
        } else {
            decorations.insert(control.id);
            EXPECT_EQ(addressed.count(control.id), 0u) << "id shared with a control";
        }
        // These ids are tied to push buttons; a template need not have all three.
        if (control.id == kOkButtonId || control.id == kCancelButtonId || control.id == kHelpButtonId) {
            EXPECT_EQ(control.kind, ControlKind::PushButton);
        }
        EXPECT_GT(control.width, 0);
        EXPECT_GT(control.height, 0);
        // A divider may run past the edges, where the window cuts it off.
        if (control.kind == ControlKind::ShadeLine)
            continue;
        EXPECT_GE(control.x, 0);
        EXPECT_GE(control.y, 0);
        // Touching the edge is allowed: a control at x 10 with width 40 fits a dialog 50 wide, but
        // not one of 49.
        EXPECT_LE(control.x + control.width, dialog.width);
        EXPECT_LE(control.y + control.height, dialog.height);
    }
}

INSTANTIATE_TEST_SUITE_P(All, DialogTemplates, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<const DialogTemplate& (*)()>& info) {
                             // GoogleTest puts this into the test's name, so the template names
                             // must be unique and hold only letters, digits and underscores.
                             return info.param().name;
                         });

} // namespace
} // namespace vortalis
