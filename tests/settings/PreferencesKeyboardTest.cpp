// The Preferences dialog driven by the keyboard alone, as a user without a
// mouse meets it: the first focus, Tab and Shift+Tab through every control,
// Space on a toggle, the arrow keys in a list, Enter on OK, Escape as Cancel.

#include "resources/templates/Preferences.h"
#include "settings/PreferencesDialog.h"
#include "tests/settings/SettingsDialogFixture.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace vortalis {
namespace {

// Every control a user can reach, in the order Tab reaches them.
const std::vector<int> kTabOrder
    = {kPrefArmor, kPrefTextMode, kPrefKeepBinary, kPrefVerbose, kPrefShowPass, kPrefWipe, kPrefWindowed,
        kPrefVersionByte, kPrefArmorVersion, kPrefRestoreDefaults, kOkButtonId, kCancelButtonId, kHelpButtonId};

int focusedId(QWidget* dialog)
{
    QWidget* focused = dialog->focusWidget();
    return focused ? focused->objectName().toInt() : 0;
}

// One key, to whatever has the focus, as the keyboard delivers it.
void press(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        ASSERT_NE(dialog->focusWidget(), nullptr) << "nothing has the focus";
        QTest::keyClick(dialog->focusWidget(), key, modifiers);
    }
}

class PreferencesKeyboardTest : public test::SettingsDialogTest {
protected:
    // Runs the dialog; `act` starts once it is the active window, as a person
    // starts typing only then.
    void withActiveDialog(const std::function<void(QWidget*)>& act)
    {
        withDialog([&] { RunPreferencesDialog(context(), {}); },
            [&](QWidget* dialog) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                act(dialog);
            });
    }
};

TEST_F(PreferencesKeyboardTest, TabAndShiftTabReachEveryControlInOrderAndGoRound)
{
    std::vector<int> forward;
    std::vector<int> backward;
    withActiveDialog([&](QWidget* dialog) {
        forward.push_back(focusedId(dialog));
        for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
            press(dialog, Qt::Key_Tab);
            forward.push_back(focusedId(dialog));
        }
        for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
            press(dialog, Qt::Key_Tab, Qt::ShiftModifier);
            backward.push_back(focusedId(dialog));
        }
        press(dialog, Qt::Key_Escape);
    });
    std::vector<int> round = kTabOrder;
    round.push_back(kTabOrder.front());
    EXPECT_EQ(forward, round) << "the first focus is the first toggle";
    std::vector<int> back(kTabOrder.rbegin(), kTabOrder.rend() - 1);
    back.push_back(kTabOrder.front());
    EXPECT_EQ(backward, back);
}

TEST_F(PreferencesKeyboardTest, AWholeVisitByKeyboardStoresWhatWasChosen)
{
    withActiveDialog([&](QWidget* dialog) {
        press(dialog, Qt::Key_Space); // armor off
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Space); // text mode on
        press(dialog, Qt::Key_Tab, {}, 2);
        press(dialog, Qt::Key_Space); // verbose off
        press(dialog, Qt::Key_Tab, {}, 2);
        press(dialog, Qt::Key_Space); // wipe on
        press(dialog, Qt::Key_Tab, {}, 2);
        press(dialog, Qt::Key_Down); // the version byte's second item
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Up); // one armor version earlier
        press(dialog, Qt::Key_Tab, {}, 2);
        EXPECT_EQ(focusedId(dialog), kOkButtonId);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(settings.armorLetter.empty());
    EXPECT_EQ(settings.switchCluster.view(), "wt");
    EXPECT_EQ(settings.verboseLine.view(), "verbose=0");
    EXPECT_EQ(settings.versionByteArg.view(), "+version_byte=3");
    EXPECT_EQ(settings.armorVersionArg.view(), "+armor_version=2.4");
    EXPECT_EQ(iniLine(5), "Wipe=w");
    EXPECT_EQ(test::ReadFile(m_homePgp + "/CONFIG.TXT"), "verbose=0      # level of detail\r\n");
}

TEST_F(PreferencesKeyboardTest, EscapeDropsEverythingTypedAndSavesNothing)
{
    const Settings before = settings;
    withActiveDialog([&](QWidget* dialog) {
        for (std::size_t i = 0; i < 7; ++i) { // every toggle flipped
            press(dialog, Qt::Key_Space);
            press(dialog, Qt::Key_Tab);
        }
        press(dialog, Qt::Key_Down);
        press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(settings.switchCluster.view(), before.switchCluster.view());
    EXPECT_EQ(settings.versionByteArg.view(), before.versionByteArg.view());
    EXPECT_EQ(settings.verboseLine.view(), before.verboseLine.view());
    EXPECT_FALSE(test::FileExists(iniPath())) << "nothing is saved";
    EXPECT_EQ(test::ReadFile(m_homePgp + "/CONFIG.TXT"), "Verbose = 2 # Level Of Detail\r\n");
}

} // namespace
} // namespace vortalis
