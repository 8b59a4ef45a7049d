// "Paste ID" at the clipboard's boundary: a clipboard that will not open, has
// no text or gives none, and what each kind of text does to the two fields.

#include "help/HelpSubject.h"
#include "ids/IdDatabase.h"
#include "ids/IdSelection.h"
#include "ids/PasteId.h"
#include "ids/UserIdDialog.h"
#include "resources/templates/UserIdDlg.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/ScriptedClipboard.h"
#include "tests/support/ScriptedPlatform.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vortalis {
namespace {

// Calls PasteId directly on a fake dialog, so that each state of the clipboard can be set up
// without a window system.
class PasteIdTest : public ::testing::Test {
protected:
    // Both fields start filled, so that "left as it was" and "emptied" can be told apart.
    void SetUp() override
    {
        m_host.setText(kUserIdList, "typed before");
        m_host.setText(kTargetKeyIdField, "KEYBEFOR");
    }
    bool paste() { return PasteId(m_platform, m_clipboard, m_host); }
    void expectFieldsUnchanged()
    {
        EXPECT_EQ(m_host.text(kUserIdList), "typed before");
        EXPECT_EQ(m_host.text(kTargetKeyIdField), "KEYBEFOR");
    }

    // The order matters: members are constructed as declared, and the dialog is built from the
    // ones above it, the host from the dialog.
    test::ScriptedPlatform m_platform;
    test::ScriptedClipboard m_clipboard;
    HelpState m_help{MaxIdRecords};
    IdDatabase m_database;
    IdSelection m_selection;
    UserIdDialog m_dialog{{m_platform, m_clipboard, m_help, m_database, m_selection}, {}, IdDialogMode::AllFields};
    test::FakeDialogHost m_host{m_dialog};
};

TEST_F(PasteIdTest, AClipboardThatWillNotOpenIsSaidAndLeftAlone)
{
    // The text is there all the same, so a paste that read it without a successful open would
    // change the fields and be noticed.
    m_clipboard.opens = false;
    m_clipboard.text = "pub  1024/1A2B3C4D 1994/05/12 Jane Roe";
    m_platform.expectMessage("Clipboard would not open!", "Windows Clipboard Failure...", MB_ICONINFORMATION);
    EXPECT_FALSE(paste());
    expectFieldsUnchanged();
    EXPECT_EQ(m_clipboard.emptied, 0);
    EXPECT_FALSE(m_platform.messages().back().afterBeep);
    // The box must belong to the dialog's window, not stand without an owner.
    EXPECT_EQ(m_platform.messages().back().owner.native, m_host.window().native);
}

TEST_F(PasteIdTest, NoTextIsSaidAndTheClipboardIsClosedUntouched)
{
    // No text was given to the scripted clipboard, so it opens but has nothing to offer. It must
    // be closed again on this path too.
    m_platform.expectMessage("Clipboard does not contain text information. Mark and copy a User ID, and paste it "
                             "into the User ID edit control.  Press Ok to save it.",
                             "Windows Clipboard contains no text...", MB_ICONINFORMATION);
    EXPECT_FALSE(paste());
    expectFieldsUnchanged();
    EXPECT_FALSE(m_clipboard.isOpen);
    EXPECT_EQ(m_clipboard.emptied, 0);
}

// Text offered but not handed over: nothing said, nothing changed.
class TextThatCannotBeFetched : public test::ScriptedClipboard {
public:
    // The two answers contradict each other on purpose: the check for text succeeds and the fetch
    // after it still gives nothing.
    bool ClipboardHasText() override { return true; }
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
};

TEST_F(PasteIdTest, TextThatCannotBeFetchedChangesNothingSilently)
{
    TextThatCannotBeFetched clipboard;
    EXPECT_FALSE(PasteId(m_platform, clipboard, m_host));
    expectFieldsUnchanged();
    EXPECT_FALSE(clipboard.isOpen);
    EXPECT_EQ(clipboard.emptied, 0);
    EXPECT_TRUE(m_platform.messages().empty());
}

// The field texts are those shown after the paste; "typed before" and "KEYBEFOR" stand for a field
// that was not touched.
struct PasteCase {
    const char* name;
    const char* text;
    const char* userIdField;
    const char* keyIdField;
};

class PasteTextTest : public PasteIdTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTextTest, SetsTheFieldsMovesTheFocusAndEmptiesTheClipboard)
{
    m_clipboard.text = GetParam().text;
    EXPECT_TRUE(paste());
    EXPECT_EQ(m_host.text(kUserIdList), GetParam().userIdField);
    EXPECT_EQ(m_host.text(kTargetKeyIdField), GetParam().keyIdField);
    EXPECT_EQ(m_host.focus(), kUserIdList);
    // A clipboard without a value has been emptied, which happens after every text that was
    // fetched, even one that changed neither field.
    EXPECT_FALSE(m_clipboard.text.has_value());
    EXPECT_FALSE(m_clipboard.isOpen);
    EXPECT_TRUE(m_platform.messages().empty());
    // Paste writes to the fields alone; the selection stays as it was.
    EXPECT_EQ(m_selection.targetUserId.str(), "");
}

// Text that is no listing line replaces the User ID and empties the Key ID, so an old Key ID
// cannot stay beside a new name. A listing line with too few slashes changes only the fields it
// has a value for.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTextTest,
    ::testing::Values(PasteCase{"ListingLine", "pub  1024/1A2B3C4D 1994/05/12 Jane Roe\r\n", "Jane Roe", "1A2B3C4D"},
                      PasteCase{"OtherText", "Jane Roe <jane@example.org>", "Jane Roe <jane@example.org>", ""},
                      PasteCase{"BlanksOnly", "     ", "", ""},
                      PasteCase{"FewerThanThreeSlashes", "pub  1024/1A2B3C4D 1994", "typed before", "1A2B3C4D"},
                      PasteCase{"NoSlash", "pub  1024 Jane Roe", "typed before", "KEYBEFOR"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vortalis
