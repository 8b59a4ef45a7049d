/*
 * Drives the About box through a scripted platform in place of real windows, then checks the
 * template the box is built from. A test queues its expected dialogs with expectDialog and then
 * calls RunAboutDialog, which hands the open box to the queued function. That function reads the
 * controls and presses the buttons, so most checks run while RunAboutDialog is still under way.
 * Afterwards allAnswered and the log show which dialogs were opened and in what order.
 */
#include "help/AboutDialog.h"
#include "help/HelpTexts.h"
#include "resources/templates/VORHelpDlg.h"
#include "resources/templates/VORTALISAbout.h"
#include "tests/support/ScriptedPlatform.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortalis::test {
namespace {

TEST(AboutDialog, HelpOpensTheTermsOfUseOverTheAboutBoxAndReturnsToIt)
{
    ScriptedPlatform platform;
    HelpState help{100};
    WindowHandle aboutWindow;
    // Help opens its dialog from inside the About box, so the second function runs before the
    // first one's press of kHelpButtonId returns. aboutWindow has to be filled before that press,
    // because the second function compares it with its parent.
    platform
        .expectDialog("VORTALISAbout",
                      [&](Dialog&, FakeDialogHost& host) {
                          aboutWindow = host.window();
                          host.press(kHelpButtonId);
                          EXPECT_FALSE(host.closed());
                          host.press(kOkButtonId);
                          EXPECT_EQ(host.result(), IDOK);
                      })
        .expectDialog("VORHelpDlg", [&](Dialog& dialog, FakeDialogHost& host) {
            EXPECT_EQ(dialog.parent().native, aboutWindow.native);
            EXPECT_EQ(host.currentIndex(kHelpSubjectIndexId), 8);
            EXPECT_EQ(host.items(kHelpLinesId).size(), 18u);
            host.press(kOkButtonId);
        });
    int mainWindow = 0;
    RunAboutDialog(platform, help, WindowHandle{&mainWindow});
    EXPECT_TRUE(platform.allAnswered());
    EXPECT_EQ(platform.log(), (std::vector<std::string>{"dialog VORTALISAbout", "dialog VORHelpDlg"}));
}

TEST(AboutDialog, ShowsItsTextsAndClosesWithOk)
{
    ScriptedPlatform platform;
    HelpState help{100};
    platform.expectDialog("VORTALISAbout", [](Dialog& dialog, FakeDialogHost& host) {
        EXPECT_EQ(host.caption(), "ABOUT VORTALIS");
        EXPECT_EQ(host.text(kAboutReleaseId), "Command Shell For PGP 2.6 ui Release");
        for (int id : {kAboutCopyrightId, kAboutTermsId, kAboutWarrantyId, kAboutDetailsId})
            EXPECT_EQ(host.text(id), dialog.dialogTemplate().control(id)->text);
        EXPECT_NE(host.text(kAboutCopyrightId).find("VORTALIS developers"), std::string::npos);
        EXPECT_NE(host.text(kAboutTermsId).find("GNU General Public License"), std::string::npos);
        host.press(kOkButtonId);
    });
    RunAboutDialog(platform, help, {});
}

TEST(AboutTemplate, NameAndVersionShareTheLineBesideTheIcon)
{
    const DialogTemplate& t = VORTALISAboutTemplate();
    EXPECT_EQ(t.name, "VORTALISAbout");
    EXPECT_EQ(t.width, 199);
    EXPECT_EQ(t.height, 138);
    std::vector<const ControlTemplate*> shared;
    // The name and the version carry one id between them, so the loop collects both in template
    // order. A lookup by id returns a single control.
    for (const ControlTemplate& c : t.controls)
        if (c.id == kAboutNameAndVersionId)
            shared.push_back(&c);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0]->text, "VORTALIS");
    EXPECT_EQ(shared[1]->text, "Version 1.2");
    const ControlTemplate* icon = t.control(kAboutIconId);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->text, "vortaicon");
    // The name must end at or before the icon's left edge and the version must start at or after
    // its right edge, so neither text runs under the icon.
    EXPECT_LE(shared[0]->x + shared[0]->width, icon->x);
    EXPECT_GE(shared[1]->x, icon->x + icon->width);
    EXPECT_NE(t.control(kHelpButtonId), nullptr);
    EXPECT_EQ(t.control(kCancelButtonId), nullptr);
}

} // namespace
} // namespace vortalis::test
