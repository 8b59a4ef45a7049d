// The Preferences dialog with real widgets: what it shows, what OK stores and
// saves, Restore Defaults with both answers, Cancel, Help.

#include "resources/templates/Preferences.h"
#include "settings/PreferencesDialog.h"
#include "settings/SettingsFileLines.h"
#include "tests/settings/SettingsDialogFixture.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace vortalis {
namespace {

using test::Click;
using test::IsChecked;

// The order fixes the positions in Shown::toggles: 0 armor, 1 text mode, 2 keep binary, 3 verbose,
// 4 show pass, 5 wipe, 6 windowed. The lists of booleans expected below depend on it.
constexpr int kToggleIds[] = {kPrefArmor,   kPrefTextMode, kPrefKeepBinary, kPrefVerbose,
                              kPrefShowPass, kPrefWipe,     kPrefWindowed};
const char* kRestoreCaption = "Restore VORTALIS Default Preferences";

// Controls carry their numeric id, written in decimal, as the Qt object name.
QComboBox* list(QWidget* dialog, int id)
{
    auto* combo = dialog->findChild<QComboBox*>(QString::number(id));
    EXPECT_NE(combo, nullptr) << "control " << id;
    return combo;
}

// What an opening shows: the toggles in id order, then the two selections.
struct Shown {
    std::vector<bool> toggles;
    // Qt reports -1 when nothing is selected, so -2 keeps a Shown that was never filled in from
    // passing for an empty selection.
    int versionByte = -2;
    int armorVersion = -2;
    bool operator==(const Shown& other) const
    {
        return toggles == other.toggles && versionByte == other.versionByte && armorVersion == other.armorVersion;
    }
};

// Makes failure messages readable: kDefaultsShown prints as "x.xxx.x version byte 0, armor version
// 2".
std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    for (bool on : shown.toggles)
        out << (on ? 'x' : '.');
    return out << " version byte " << shown.versionByte << ", armor version " << shown.armorVersion;
}

Shown shownIn(QWidget* dialog)
{
    Shown shown;
    for (int id : kToggleIds)
        shown.toggles.push_back(IsChecked(dialog, id));
    shown.versionByte = list(dialog, kPrefVersionByte)->currentIndex();
    shown.armorVersion = list(dialog, kPrefArmorVersion)->currentIndex();
    return shown;
}

// Text mode and wipe are off; index 0 stands for +version_byte=2 and index 2 for
// +armor_version=2.6.
const Shown kDefaultsShown{{true, false, true, true, true, false, true}, 0, 2};

// The settings file's lines of what this dialog sets, version byte to display mode.
constexpr std::size_t kFirstPreferenceLine = 2;
constexpr std::size_t kLastPreferenceLine = 10;

class PreferencesDialogTest : public test::SettingsDialogTest {
protected:
    // Compares through the settings file's own entries, so two settings count as equal if they
    // would be written alike. The same selection goes to both sides and cannot cause a difference.
    void expectPreferences(const Settings& expected)
    {
        for (std::size_t line = kFirstPreferenceLine; line <= kLastPreferenceLine; ++line) {
            const SettingsFileLine& entry = kSettingsFileLines[line - 1];
            EXPECT_EQ(entry.value(settings, selection), entry.value(expected, selection)) << entry.key;
        }
    }

    // Opens the dialog, notes what it shows, then acts.
    Shown open(const std::function<void(QWidget*)>& act)
    {
        // The first function runs the dialog until it closes, the second works on it meanwhile. So
        // act has to end by closing the dialog, and the state is read before act can change it.
        Shown shown;
        withDialog([&] { RunPreferencesDialog(context(), {}); },
                   [&](QWidget* dialog) {
                       shown = shownIn(dialog);
                       act(dialog);
                   });
        return shown;
    }
};

TEST_F(PreferencesDialogTest, ShowsItsTogglesAndListsWithTheirExactTexts)
{
    std::vector<std::string> toggles;
    std::vector<std::string> items;
    std::string caption;
    open([&](QWidget* dialog) {
        caption = dialog->windowTitle().toStdString();
        for (int id : kToggleIds)
            toggles.push_back(dialog->findChild<QAbstractButton*>(QString::number(id))->text().toStdString());
        for (int id : {kPrefVersionByte, kPrefArmorVersion})
            for (int i = 0; i < list(dialog, id)->count(); ++i)
                items.push_back(list(dialog, id)->itemText(i).toStdString());
        Click(dialog, kCancelButtonId);
    });
    EXPECT_EQ(caption, "VORTALIS Preferences For PGP");
    EXPECT_EQ(toggles, (std::vector<std::string>{"  ASCII  Radix-64 Armor  [-a]  ", "  Specify Text Mode [-t]  ",
                                                 "  Keep Binary File On Decryption  ", "  Verbose Diagnostic Messages  ",
                                                 "  Echo Password  When Entering  ",
                                                 "  Wipe  Source File On Encryption [-w]   ",
                                                 "  Execute PGP In Graphical Window"}));
    EXPECT_EQ(items, (std::vector<std::string>{"  Old  PGP  2.3a ", "  MIT  PGP  2.6  ", "  Version   2.3a ",
                                               "  Version   2.4  ", "  Version   2.6  ", "  Version   2.6ui"}));
    // The texts are padded with spaces to one width, so changing an item means adjusting its
    // blanks as well.
    for (const std::string& item : items)
        EXPECT_EQ(item.size(), 17u) << item;
}

// Opening and pressing OK at once stores what was shown: the stored values,
// except those the dialog does not know.
struct OpenAndOkCase {
    const char* name;
    std::function<void(Settings&)> stored;
    Shown shown;
    std::function<void(Settings&)> expected;  // applied to the stored settings
};

std::ostream& operator<<(std::ostream& out, const OpenAndOkCase& c) { return out << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class OpenAndOk : public PreferencesDialogTest, public ::testing::WithParamInterface<OpenAndOkCase> {};

TEST_P(OpenAndOk, StoresWhatWasShown)
{
    const OpenAndOkCase& c = GetParam();
    c.stored(settings);
    // Copied before the dialog runs, because OK writes into settings. The case's expected function
    // then changes only what the dialog cannot keep.
    Settings expected = settings;
    c.expected(expected);
    const Shown shown = open([](QWidget* dialog) { Click(dialog, kOkButtonId); });
    EXPECT_EQ(shown, c.shown);
    expectPreferences(expected);
    // The key text already includes its "=", so key and value are simply joined, as in "Wipe=" and
    // "w".
    for (std::size_t line = kFirstPreferenceLine; line <= kLastPreferenceLine; ++line) {
        const SettingsFileLine& entry = kSettingsFileLines[line - 1];
        EXPECT_EQ(iniLine(static_cast<int>(line)), std::string(entry.key) + std::string(entry.value(expected, selection)));
    }
}

// Values are matched exactly. "A", "x", "KeepBinary=on" and "displaymode=WIN" are not the checked
// values, so their toggles show off and OK stores the off form. The unknown version byte 9 shows
// as index 1 and is stored as 3. An unknown armor version differs: the list has no selection,
// index -1, and OK leaves the stored text alone.
INSTANTIATE_TEST_SUITE_P(
    Preferences, OpenAndOk,
    ::testing::Values(
        OpenAndOkCase{"Defaults", [](Settings&) {}, kDefaultsShown, [](Settings&) {}},
        OpenAndOkCase{"EveryOtherKnownValue",
                      [](Settings& s) {
                          // Nine fields, each at the value its control does not have by default;
                          // OK must store them back unchanged.
                          s.armorLetter.clear();
                          s.textModeLetter = "t";
                          s.keepBinaryLine = "keepbinary=off";
                          s.verboseLine = "verbose=0";
                          s.showPassLine = "showpass=off";
                          s.wipeLetter = "w";
                          s.displayModeLine = kDisplayModeFullScreen;
                          s.versionByteArg = "+version_byte=3";
                          s.armorVersionArg = "+armor_version=2.6ui";
                      },
                      Shown{{false, true, false, false, false, true, false}, 1, 3}, [](Settings&) {}},
        OpenAndOkCase{"UnknownValuesBecomeTheUncheckedOnes",
                      [](Settings& s) {
                          s.armorLetter = "A";
                          s.wipeLetter = "x";
                          s.keepBinaryLine = "KeepBinary=on";
                          s.displayModeLine = "displaymode=WIN";
                          s.versionByteArg = "+version_byte=9";
                      },
                      Shown{{false, false, false, true, true, false, false}, 1, 2},
                      [](Settings& s) {
                          s.armorLetter.clear();
                          s.wipeLetter.clear();
                          s.keepBinaryLine = "keepbinary=off";
                          s.displayModeLine = kDisplayModeFullScreen;
                          s.versionByteArg = "+version_byte=3";
                      }},
        OpenAndOkCase{"AnUnknownArmorVersionIsKept",
                      [](Settings& s) { s.armorVersionArg = "+armor_version=2.5"; },
                      Shown{kDefaultsShown.toggles, 0, -1}, [](Settings&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesDialogTest, AToggleClickedTwiceStaysAndSpaceTogglesTheFocusedOne)
{
    // Takes four readings: text mode after one click and after two, armor after the click on wipe,
    // and verbose after the space key, which gives true, false, true, false.
    std::vector<bool> seen;
    open([&](QWidget* dialog) {
        Click(dialog, kPrefTextMode);
        seen.push_back(IsChecked(dialog, kPrefTextMode));
        Click(dialog, kPrefTextMode);
        seen.push_back(IsChecked(dialog, kPrefTextMode));
        // Each stands alone: checking one leaves the others as they were.
        Click(dialog, kPrefWipe);
        seen.push_back(IsChecked(dialog, kPrefArmor));
        auto* verbose = dialog->findChild<QAbstractButton*>(QString::number(kPrefVerbose));
        verbose->setFocus();
        QTest::keyClick(verbose, Qt::Key_Space);
        seen.push_back(verbose->isChecked());
        Click(dialog, kOkButtonId);
    });
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(settings.textModeLetter.empty());
    EXPECT_EQ(settings.wipeLetter.view(), "w");
    EXPECT_EQ(settings.verboseLine.view(), "verbose=0");
}

TEST_F(PreferencesDialogTest, CancelStoresNothing)
{
    // The test then changes seven toggles and one list, so a value stored before Cancel would
    // differ from this copy.
    const Settings before = settings;
    open([](QWidget* dialog) {
        for (int id : kToggleIds)
            Click(dialog, id);
        list(dialog, kPrefVersionByte)->setCurrentIndex(1);
        Click(dialog, kCancelButtonId);
    });
    expectPreferences(before);
    EXPECT_FALSE(test::FileExists(iniPath())) << "nothing is saved";
    // An update run with the old settings would already have turned this line into "verbose=1
    // # level of detail", so the old text proves that none took place.
    EXPECT_EQ(test::ReadFile(m_homePgp + "/CONFIG.TXT"), "Verbose = 2 # Level Of Detail\r\n");
}

TEST_F(PreferencesDialogTest, OkMakesTheSwitchClusterAndEditsConfigTxt)
{
    open([](QWidget* dialog) {
        Click(dialog, kPrefWipe);        // armor stays checked, text mode unchecked
        Click(dialog, kPrefVerbose);     // off
        Click(dialog, kPrefKeepBinary);  // off
        // One step up from index 2 selects index 1, version 2.4.
        QTest::keyClick(list(dialog, kPrefArmorVersion), Qt::Key_Up);
        Click(dialog, kOkButtonId);
    });
    // Armor "a", wipe "w" and an empty text mode letter join to "aw".
    EXPECT_EQ(settings.switchCluster.view(), "aw");
    EXPECT_EQ(settings.armorVersionArg.view(), "+armor_version=2.4");
    // The file has only a verbose line, and keepbinary=off leaves no trace in it: a setting the
    // file lacks is not added.
    EXPECT_EQ(test::ReadFile(m_homePgp + "/CONFIG.TXT"), "verbose=0      # level of detail\r\n");
    EXPECT_EQ(iniLine(5), "Wipe=w");
}

TEST_F(PreferencesDialogTest, RestoreDefaultsAnsweredOkRestoresSavesAndCloses)
{
    // What the user set before, and a pgp that the detection will now find.
    settings.armorLetter.clear();
    settings.textModeLetter = "t";
    settings.verboseLine = "verbose=0";
    settings.versionByteArg = "+version_byte=3";
    settings.pgpDir = "/chosen/by/hand";
    selection.ownUserId = "Jane <jane@example.org>";
    selection.ownKeyId = "1A2B3C4D";
    selection.targetUserId = "Bob";
    selection.targetKeyId = "5E6F7A8B";
    const std::string found = m_tree.makeDir("found");
    test::WriteFile(found + "/pgp", "#!/bin/sh\n", 0755);
    test::WriteFile(found + "/CONFIG.TXT", "verbose = 0 # quiet\r\n");
    // PATH now leads to a pgp, so restoring has to replace /chosen/by/hand with the detected
    // directory.
    platform.environment["PATH"] = found;

    // Must be queued before the dialog opens, since the question comes up while the click on
    // Restore Defaults is still being handled.
    platform.answer(kRestoreCaption, IDOK);
    const Shown before = open([](QWidget* dialog) {
        // This change is not stored yet when Restore Defaults is clicked, and the defaults must
        // win over it. No click on OK follows: the answer to the question closes the dialog.
        Click(dialog, kPrefWipe);
        Click(dialog, kPrefRestoreDefaults);
    });
    // Position 1 is text mode, shown checked because of the stored "t".
    EXPECT_EQ(before.toggles[1], true);
    ASSERT_EQ(platform.asked().size(), 1u);
    const test::AskedMessage& question = platform.asked()[0];
    EXPECT_EQ(question.text, "Are you sure you want to restore default preferences?");
    EXPECT_EQ(question.style, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(question.afterBeep);
    EXPECT_FALSE(question.owner.isNull()) << "owned by the dialog";

    EXPECT_EQ(settings.pgpDir.view(), found) << "directories detected again";
    EXPECT_TRUE(settings.wipeLetter.empty()) << "the click before is dropped";
    EXPECT_EQ(settings.switchCluster.view(), "a");
    EXPECT_TRUE(selection.ownUserId.empty());
    EXPECT_TRUE(selection.targetUserId.empty());
    EXPECT_TRUE(selection.ownKeyId.empty());
    EXPECT_TRUE(selection.targetKeyId.empty());
    // Restoring also saves: the file has the new path and the emptied user ID although the
    // dialog's own OK was not clicked.
    EXPECT_EQ(iniLine(13), "PGP executable path=" + found);
    EXPECT_EQ(iniLine(14), "Your User ID=");
    // The edit went to the directory just found, so detection has to come before the CONFIG.TXT
    // update.
    EXPECT_EQ(test::ReadFile(found + "/CONFIG.TXT"), "verbose=1      # quiet\r\n");

    // Opening the dialog again shows that the controls follow the restored settings.
    const Shown next = open([](QWidget* dialog) { Click(dialog, kCancelButtonId); });
    EXPECT_EQ(next, kDefaultsShown);
}

TEST_F(PreferencesDialogTest, RestoreDefaultsAnsweredCancelLeavesTheDialogAsTheUserLeftIt)
{
    settings.verboseLine = "verbose=0";
    platform.answer(kRestoreCaption, IDCANCEL);
    Shown afterCancel;
    bool stillOpen = false;
    open([&](QWidget* dialog) {
        Click(dialog, kPrefTextMode);
        list(dialog, kPrefVersionByte)->setCurrentIndex(1);
        Click(dialog, kPrefRestoreDefaults);
        // Has to be read in here, because by the time open() returns the dialog is closed in any
        // case.
        stillOpen = dialog->isVisible();
        afterCancel = shownIn(dialog);
        Click(dialog, kCancelButtonId);
    });
    EXPECT_TRUE(stillOpen);
    // Compared with the defaults, text mode is on by the click, verbose is off by the stored
    // verbose=0, and the version byte is at index 1 by the list change. The refused question reset
    // none of them.
    EXPECT_EQ(afterCancel, (Shown{{true, true, true, false, true, false, true}, 1, 2}));
    EXPECT_EQ(settings.verboseLine.view(), "verbose=0");
    EXPECT_FALSE(test::FileExists(iniPath()));
}

TEST_F(PreferencesDialogTest, HelpOpensTheSubjectOnPreferencesOverTheDialog)
{
    int subject = -1;
    bool overTheDialog = false;
    open([&](QWidget* dialog) {
        // Registered before the click on Help, which does not return until the help dialog has
        // closed. The handler therefore has to close it, or the click on Cancel below would not be
        // reached.
        test::OnNextModal([&, dialog](QWidget* helpDialog) {
            subject = helpDialog->findChild<QComboBox*>("403")->currentIndex();
            overTheDialog = helpDialog->parentWidget() == dialog;
            Click(helpDialog, kOkButtonId);
        });
        Click(dialog, kHelpButtonId);
        Click(dialog, kCancelButtonId);
    });
    // subject starts at -1, so the test also fails if no help dialog came up.
    EXPECT_EQ(subject, 3);
    EXPECT_TRUE(overTheDialog);
}

} // namespace
} // namespace vortalis
