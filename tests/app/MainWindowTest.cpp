/*
 * Checks the main window as a real widget: its title, fixed size and menus, the logo's opening
 * slide, and the saving of settings on close. The fixture prepares a program directory and makes
 * it the current one, and each test then builds its own ShellContext and window. Tests that depend
 * on loaded settings or on the slide call SetupWindow before they show the window.
 */
#include "app/LogoView.h"
#include "app/MainWindow.h"
#include "app/ShellStartup.h"
#include "tests/support/ScriptedClipboard.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>


namespace vortalis {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A prepared program directory: no first-run message, and a CONFIG.TXT to edit.
        test::WriteFile(m_root.makeDir("PGP") + "/CONFIG.TXT", "verbose = 1   # level\r\n");
        // All fifteen lines are present, in file order. The empty Wipe value and the user ID "Me"
        // are what the closing test starts from.
        test::WriteFile(m_dir + "/VORTALIS.INI",
                        "[CONFIGURATION]\r\nVersionbyte=+version_byte=2\r\nArmorversion=+armor_version=2.6\r\n"
                        "Asciiarmor=a\r\nWipe=\r\nTxtMode=\r\nKeepbinary=keepbinary=on\r\nVerbose=verbose=1\r\n"
                        "Showpass=showpass=on\r\nDisplayMode=displaymode=win\r\nWindows path=/w\r\n"
                        "PGP document path=/d\r\nPGP executable path=" + m_dir + "/PGP\r\nYour User ID=Me\r\nYour Key ID=\r\n");
        m_platform.environment["PATH"] = "";
        m_platform.environment["HOME"] = m_dir;
    }
    // Each of the first three members is built from the one before it. On destruction the
    // directory scope ends before the temporary folder does.
    test::TempDir m_root;
    const std::string m_dir = m_root.path();
    test::CurrentDirectoryScope m_cwd{m_dir};
    test::ScriptedPlatform m_platform;
    test::ScriptedClipboard m_clipboard;
};

TEST_F(MainWindowTest, HasItsTitleFixedSizeAndTheMenuWithItsMnemonics)
{
    ShellContext context(m_platform, m_clipboard);
    // SetupWindow is not called in this test, so the path is set by hand and not taken from the
    // settings file.
    context.settings.pgpDir = m_dir + "/PGP";
    MainWindow window(context);
    EXPECT_EQ(window.windowTitle(), "VORTALIS for PGP Version 2.6ui");
    EXPECT_EQ(window.size(), QSize(640, 480));
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());

    // The items of all menus are collected into one list, so the comparison below covers their
    // order within each menu and across menus.
    QStringList menus;
    QStringList items;
    for (QAction* top : window.menuBar()->actions()) {
        menus << top->text();
        for (QAction* item : top->menu()->actions())
            items << item->text();
    }
    EXPECT_EQ(menus, (QStringList{"&Editors", "&VORTALIS Controller", "&PGP Controller", "&Help"}));
    EXPECT_EQ(items, (QStringList{"Run &Notepad", "Run &Write", "&Exit", "Set &Preferences", "Set &Directories",
                                  "&Edit User ID's", "&Key Manager", "&Cipher Manager", "&VORTALIS Help",
                                  "PGP &Command Line Help", "PGP User's Guide Vol. &1", "PGP User's Guide Vol. &2",
                                  "&About VORTALIS"}));
    window.close();
}

TEST_F(MainWindowTest, TheFirstPaintSlidesTheStripInAndLaterPaintsDrawItAtRest)
{
    ShellContext context(m_platform, m_clipboard);
    MainWindow window(context);
    ASSERT_TRUE(window.SetupWindow());
    window.show();
    LogoView* view = window.logoView();
    // The slide is drawn while events are processed, so the test keeps them running until the
    // first paint is over, for five seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->firstPaint(); }, 5000));
    // The strip moves two pixels per frame, from offset 605 through 603 and so on down to 1, which
    // makes 303 frames.
    std::vector<int> expected;
    for (int offset = 605; offset >= 1; offset -= 2)
        expected.push_back(offset);
    std::vector<int> frames = view->framesDrawn();
    // More paints may already have followed the slide, so at least 303 frames are required and
    // only the first 303 are compared.
    ASSERT_GE(frames.size(), expected.size());
    frames.resize(expected.size());
    EXPECT_EQ(frames, expected);

    const std::size_t before = view->framesDrawn().size();
    // Paints at once, without waiting for the event loop, so the new frame can be checked on the
    // next line. Offset 0 is the strip at rest.
    view->repaint();
    ASSERT_GT(view->framesDrawn().size(), before);
    EXPECT_EQ(view->framesDrawn().back(), 0);
    window.close();
}

TEST_F(MainWindowTest, ClosingTheWindowSavesWithoutAsking)
{
    ShellContext context(m_platform, m_clipboard);
    MainWindow window(context);
    ASSERT_TRUE(window.SetupWindow());
    EXPECT_EQ(context.idSelection.ownUserId.str(), "Me");
    // Changed after loading and saved by nothing but the close, so the new value can reach the
    // file in no other way.
    context.settings.wipeLetter = "w";
    window.show();
    window.close();
    const std::string text = test::ReadFile(m_dir + "/VORTALIS.INI");
    // The line breaks on both sides make the whole line match, not just a part of a longer one.
    EXPECT_NE(text.find("\r\nWipe=w\r\n"), std::string::npos);
    EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace
} // namespace vortalis
