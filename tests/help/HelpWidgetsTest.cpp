// The help dialog and the About box with real widgets, found by control id.
#include "help/AboutDialog.h"
#include "help/HelpTexts.h"
#include "help/RunHelpDialog.h"
#include "resources/templates/VORHelpDlg.h"
#include "resources/templates/VORTALISAbout.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtDialogHost.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace vortalis::test {
namespace {

// The line counts by subject number, as int because the widgets' count() returns int.
const int kLineCounts[kHelpSubjectCount] = {18, 28, 17, 28, 28, 27, 20, 29, 18};

QStringList linesShown(QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Takes the expected lines from the state, which the dialog fills when it opens; before that there
// is nothing to compare with.
QStringList expectedLines(const HelpState& state, int subject)
{
    QStringList lines;
    for (const HelpLine& line : state.subjects[static_cast<std::size_t>(subject)].lines)
        lines << QString::fromStdString(line.str());
    return lines;
}

TEST(HelpWidgets, TheSubjectIndexChoosesEachSubjectInTableOrder)
{
    QtPlatform platform;
    HelpState state{100};
    bool checked = false;
    // RunHelpDialog does not return until the dialog closes, so the steps have to be registered
    // before it is called. They run while the dialog is open and must close it themselves.
    OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "VORTALIS Help ");
        auto* index = ControlWidget<QComboBox>(dialog, kHelpSubjectIndexId);
        auto* list = ControlWidget<QListWidget>(dialog, kHelpLinesId);
        ASSERT_TRUE(index && list);
        ASSERT_EQ(index->count(), kHelpSubjectCount);
        for (int s = 0; s < kHelpSubjectCount; ++s)
            EXPECT_EQ(index->itemText(s).toStdString(), HelpSubjectTexts()[static_cast<std::size_t>(s)].title);
        EXPECT_EQ(index->currentIndex(), 0);
        EXPECT_EQ(list->count(), kLineCounts[0]);
        // The key has to reach the combo box, so it gets the focus first. Each press of Down moves
        // one subject on, from 0 to 8, and the list must follow at once.
        index->setFocus();
        for (int s = 1; s < kHelpSubjectCount; ++s) {
            QTest::keyClick(index, Qt::Key_Down);
            ASSERT_EQ(index->currentIndex(), s);
            EXPECT_EQ(list->count(), kLineCounts[s]) << index->currentText().toStdString();
            EXPECT_EQ(linesShown(list), expectedLines(state, s));
            // Every new subject must be shown from its first line, even if the list before it was
            // longer.
            EXPECT_EQ(list->verticalScrollBar()->value(), 0);
            // Subject 7 holds the composed line; the 100 in it comes from the HelpState made
            // above.
            if (s == 7) {
                EXPECT_EQ(list->item(2)->text().toStdString(),
                          "of up to 100 regular user ID's, along with your own.");
            }
        }
        QTest::mouseClick(ControlWidget<QPushButton>(dialog, kOkButtonId), Qt::LeftButton);
        // A failed ASSERT leaves only this lambda, not the test. The flag, set last, shows that
        // the steps ran to their end.
        checked = true;
    });
    RunHelpDialog(platform, state, {}, kHelpUsingHelp);
    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(HelpWidgets, EscapeClosesItAndTheNextOpenerChoosesTheSubject)
{
    QtPlatform platform;
    HelpState state{100};
    OnNextModal([&](QWidget* dialog) {
        auto* index = ControlWidget<QComboBox>(dialog, kHelpSubjectIndexId);
        index->setFocus();
        // The dialog opened at subject 5, the Key Manager, so Up leads to 4. Escape then closes it
        // with 4 on view, which the next opening must not take over.
        QTest::keyClick(index, Qt::Key_Up);
        EXPECT_EQ(index->currentIndex(), 4);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    RunHelpDialog(platform, state, {}, kHelpKeyManager);
    // -1 is no subject, so the check at the end also fails if the second dialog never opened.
    int shown = -1;
    OnNextModal([&](QWidget* dialog) {
        shown = ControlWidget<QComboBox>(dialog, kHelpSubjectIndexId)->currentIndex();
        EXPECT_EQ(ControlWidget<QListWidget>(dialog, kHelpLinesId)->count(), kLineCounts[6]);
        QTest::mouseClick(ControlWidget<QPushButton>(dialog, kOkButtonId), Qt::LeftButton);
    });
    RunHelpDialog(platform, state, {}, kHelpCipherManager);
    EXPECT_EQ(shown, 6);
}

TEST(HelpWidgets, AboutShowsItsTextsAndItsHelpOpensTheTermsOfUseOverIt)
{
    QtPlatform platform;
    HelpState help{100};
    bool helpChecked = false;
    bool aboutClosed = false;
    OnNextModal([&](QWidget* about) {
        EXPECT_EQ(about->windowTitle(), "ABOUT VORTALIS");
        QStringList nameAndVersion;
        // Both labels have the same control id as their object name. findChildren returns the two
        // of them, where a search for one widget would give only one.
        for (QLabel* label : about->findChildren<QLabel*>(QString::number(kAboutNameAndVersionId)))
            nameAndVersion << label->text();
        EXPECT_EQ(nameAndVersion, (QStringList{"VORTALIS", "Version 1.2"}));
        EXPECT_EQ(ControlWidget<QLabel>(about, kAboutReleaseId)->text(), "Command Shell For PGP 2.6 ui Release");
        for (int id : {kAboutCopyrightId, kAboutTermsId, kAboutWarrantyId, kAboutDetailsId}) {
            auto* line = ControlWidget<QLabel>(about, id);
            ASSERT_TRUE(line) << id;
            EXPECT_FALSE(line->text().isEmpty()) << id;
        }
        // The help dialog's steps are registered before Help is clicked, because the click does
        // not return until that dialog has closed. The outer steps then go on with the About box.
        OnNextModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->parentWidget(), about);
            EXPECT_EQ(ControlWidget<QComboBox>(dialog, kHelpSubjectIndexId)->currentIndex(), 8);
            EXPECT_EQ(ControlWidget<QListWidget>(dialog, kHelpLinesId)->count(), kLineCounts[8]);
            QTest::mouseClick(ControlWidget<QPushButton>(dialog, kOkButtonId), Qt::LeftButton);
            helpChecked = true;
        });
        QTest::mouseClick(ControlWidget<QPushButton>(about, kHelpButtonId), Qt::LeftButton);
        // By now the help dialog has come and gone. The About box must still be visible and again
        // be the active modal window, or its OK button could not be used.
        EXPECT_TRUE(helpChecked);
        EXPECT_TRUE(about->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), about);
        QTest::mouseClick(ControlWidget<QPushButton>(about, kOkButtonId), Qt::LeftButton);
        aboutClosed = true;
    });
    RunAboutDialog(platform, help, {});
    EXPECT_TRUE(aboutClosed);
}

TEST(HelpWidgets, EnterInTheAboutBoxPressesTheFocusedButton)
{
    QtPlatform platform;
    HelpState help{100};
    bool helpShown = false;
    bool aboutOpenAfterHelp = false;
    OnNextModal([&](QWidget* about) {
        auto* ok = ControlWidget<QPushButton>(about, kOkButtonId);
        auto* helpButton = ControlWidget<QPushButton>(about, kHelpButtonId);
        ASSERT_TRUE(ok && helpButton);
        ok->setFocus();
        // Tab must lead from OK to Help, so that Help can be reached from the keyboard. The check
        // of the focus comes before Enter, since Enter is meant for the focused button.
        QTest::keyClick(ok, Qt::Key_Tab);
        ASSERT_EQ(about->focusWidget(), helpButton);
        OnNextModal([&](QWidget* dialog) {
            helpShown = ControlWidget<QComboBox>(dialog, kHelpSubjectIndexId)->currentIndex() == 8;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // If Enter went to a default button instead, it would press OK and close the box, and
        // helpShown would stay false.
        QTest::keyClick(helpButton, Qt::Key_Return);
        // Kept in a variable because the About box is closed by the next Enter, and its visibility
        // must be read before that.
        aboutOpenAfterHelp = about->isVisible();
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    RunAboutDialog(platform, help, {});
    EXPECT_TRUE(helpShown);
    EXPECT_TRUE(aboutOpenAfterHelp);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(HelpWidgets, TheAboutButtonsStandApartAtTheirTemplatesPlaces)
{
    QtPlatform platform;
    HelpState help{100};
    QRect ok;
    QRect helpButton;
    QRect okTemplate;
    QRect helpTemplate;
    Qt::WindowFlags flags;
    // The geometry and the flags are copied out while the box is open, and compared after it has
    // closed.
    OnNextModal([&](QWidget* about) {
        flags = about->windowFlags();
        ok = ControlWidget<QPushButton>(about, kOkButtonId)->geometry();
        helpButton = ControlWidget<QPushButton>(about, kHelpButtonId)->geometry();
        auto* host = dynamic_cast<QtDialogHost*>(about);
        ASSERT_NE(host, nullptr);
        // The numbers are the buttons' places in template units. OK ends at 59 + 25 = 84 and Help
        // starts at 105, which leaves 21 units between them. toPixels scales them as the host
        // does, so the test depends on no particular font size.
        okTemplate = host->toPixels(59, 117, 25, 16);
        helpTemplate = host->toPixels(105, 117, 25, 16);
        QTest::keyClick(about, Qt::Key_Escape);
    });
    RunAboutDialog(platform, help, {});
    // A button may be wider than its template asks, but it has to grow evenly about its centre,
    // keeping its top and height. One pixel of difference is allowed for the rounding of centres.
    for (const auto& [button, place] : {std::pair{ok, okTemplate}, std::pair{helpButton, helpTemplate}}) {
        EXPECT_LE(std::abs(button.center().x() - place.center().x()), 1);
        EXPECT_EQ(button.top(), place.top());
        EXPECT_EQ(button.height(), place.height());
        EXPECT_GE(button.width(), place.width());
    }
    // Since the buttons may grow towards each other, the gap left between them is checked
    // separately.
    EXPECT_GE(helpButton.left() - ok.right(), 10) << "the buttons touch";
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

} // namespace
} // namespace vortalis::test
