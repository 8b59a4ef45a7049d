// The two managers as a person uses them: real widgets under the offscreen
// platform, the button clicked, the User ID dialog, the file dialogs and the
// confirmation answered, VORTALIS.BAT written in the PGP folder and run by
// the batch runner with the project's pgp and real GnuPG.

#include "ids/IdCapacity.h"
#include "ids/IdDatabase.h"
#include "ids/RunUserIdDialog.h"
#include "operations/CipherManagerDialog.h"
#include "operations/KeyManagerDialog.h"
#include "pgp/ProgramStart.h"
#include "resources/templates/ENCRYPTION.h"
#include "resources/templates/Keymanagement.h"
#include "resources/templates/UserIdDlg.h"
#include "tests/e2e/OperationLines.h"
#include "tests/pgp/PipelineFixture.h"
#include "tests/support/QtModal.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogHost.h"
#include "ui/qt/QtPlatform.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <unistd.h>

namespace vortalis::test {
namespace {

using ModalAction = std::function<void(QWidget*)>;

// Each action on the next modal window in turn; the next is awaited before
// an action opens it. A window left open fails the test instead of hanging it.
void InTurn(std::vector<ModalAction> actions, std::size_t next = 0)
{
    if (next >= actions.size())
        return;
    // Waiting and acting happen inside nested event loops: the callback runs while the modal
    // window it receives is blocking the code that opened it.
    OnNextModal(
        [actions, next](QWidget* modal) {
            // The modal is the timer's context object, so a window destroyed within 30 seconds
            // takes its check with it, and one merely hidden returns early. A window still showing
            // is recorded as a failure and closed with IDCANCEL, which lets the blocked caller
            // return.
            QTimer::singleShot(30000, modal, [modal] {
                if (!modal->isVisible())
                    return;
                ADD_FAILURE() << "left open: " << modal->windowTitle().toStdString();
                static_cast<QDialog*>(modal)->done(IDCANCEL);
            });
            // A click in the action can run the next window's event loop and return after that
            // window has closed. Arming the wait after the action would therefore come too late.
            InTurn(actions, next + 1);
            actions[next](modal);
        },
        10000);
}

// Buttons are found by object name, which is the control id in decimal. A wrong title is recorded
// and the click still happens; a missing button ends the action, and the timer in InTurn then
// closes the window. The title is captured as a pointer, so it must outlive the action, as a
// string literal does.
ModalAction click(const char* title, int id)
{
    return [=](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle().toStdString(), title);
        QPushButton* button = Child<QPushButton>(modal, QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

// The modal must be a message box that offers the pressed button, because QMessageBox::button
// returns null for one it does not have.
ModalAction answer(const char* caption, QMessageBox::StandardButton pressed)
{
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->windowTitle().toStdString();
        EXPECT_EQ(box->windowTitle().toStdString(), caption);
        QTest::mouseClick(box->button(pressed), Qt::LeftButton);
    };
}

// Types the path into the name field and presses Enter.
ModalAction chooseFile(const char* title, std::string path)
{
    // The object name fileNameEdit belongs to Qt's own file dialog, so this works with that dialog
    // and not with a native one. setText replaces a name the dialog already proposed.
    return [=](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle().toStdString(), title);
        auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setText(QString::fromStdString(path));
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// A Key ID field may be a combo box or a plain line edit under the same kind of id. The combo is
// tried first and its inner edit returned, which is null when the combo is not editable; callers
// check for null.
QLineEdit* field(QWidget* modal, int id)
{
    if (auto* combo = Child<QComboBox>(modal, QString::number(id)))
        return combo->lineEdit();
    return Child<QLineEdit>(modal, QString::number(id));
}

// The real User ID dialog: the Key IDs typed into the enabled fields, then OK.
ModalAction typeIds(std::string targetKeyId, std::string ownKeyId)
{
    return [=](QWidget* modal) {
        // The first element spells out std::pair so that the braced second one can take its type.
        // Both fields must exist, even when no text is meant for them.
        for (const auto& [id, text] : {std::pair{int(kTargetKeyIdField), targetKeyId}, {int(kOwnKeyIdField), ownKeyId}}) {
            QLineEdit* edit = field(modal, id);
            ASSERT_NE(edit, nullptr) << id;
            // An empty ID leaves the field as the dialog filled it, where clearing it would test a
            // different case.
            if (text.empty())
                continue;
            edit->setFocus();
            edit->clear();
            // Key events are sent instead of setting the text, so the dialog's handlers react as
            // they do to typing.
            QTest::keyClicks(edit, QString::fromStdString(text));
        }
        QTest::mouseClick(Child<QPushButton>(modal, QString::number(kOkButtonId)), Qt::LeftButton);
    };
}

// The text is read through the Qt property plainText, so the edit's class need not be known here.
// A line that differs is recorded, and OK is still pressed so that the remaining actions get their
// windows.
ModalAction confirmLine(std::string expected)
{
    return [=](QWidget* modal) {
        auto* edit = modal->findChild<QWidget*>(QString::number(901));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->property("plainText").toString().toStdString(), expected);
        QTest::mouseClick(Child<QPushButton>(modal, QString::number(kOkButtonId)), Qt::LeftButton);
    };
}

class OperationWidgets : public ShellPipelineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates and fills the two folders copied into the
        // settings below.
        ShellPipelineTest::SetUp();
        settings.pgpDir = pgpDir;
        settings.programDir = programDir;
        settings.displayModeLine = kDisplayModeFullScreen;
        settings.armorLetter = "a";
        // In the hand-written line shapes these two values add no words, so an expected line ends
        // with its output file.
        settings.versionByteArg = "+version_byte=2";
        settings.armorVersionArg = "+armor_version=2.6";
        environment = ProgramStartEnvironment::fromProcess();
        // The start function of platform captures the fixture and reads environment at each
        // launch, so this change counts although platform was built earlier.
        environment.terminal = "none";
        // The dialog gets the same ids object that the runner and the context were built with,
        // which is how Key IDs typed there reach the command line.
        context.openUserIdDialog = [this](WindowHandle owner, IdDialogMode mode) {
            RunUserIdDialog({platform, clipboard, helpState, idDatabase, ids}, owner, mode);
        };
        // A log from an earlier run could be taken for the end of this one. A missing file is the
        // normal case, so the result is ignored.
        unlink((pgpDir + "/" + kBatchLogName).c_str());
    }

    // Runs the manager with the actions and returns what the batch logged.
    std::string run(Dialog& manager, const GpgTestHome& home, const std::string& passphrase,
                    std::vector<ModalAction> actions)
    {
        // The batch is started from inside RunModalDialog, so both variables must be set before
        // it. GNUPGHOME stays set until TearDown.
        setenv("GNUPGHOME", home.path().c_str(), 1);
        setenv("PGPPASS", passphrase.c_str(), 1);
        InTurn(std::move(actions));
        // This call blocks until the manager closes, so the actions are queued before it and the
        // last one must press Cancel.
        EXPECT_EQ(platform.RunModalDialog(manager), IDCANCEL);
        // The batch may still be running here; a started process has its own copy of the
        // environment, so removing the variable does not reach it.
        unsetenv("PGPPASS");
        const std::string log = pgpDir + "/" + kBatchLogName;
        EXPECT_TRUE(WaitForBatchEnd(log, 60000)) << "the batch did not finish";
        return ReadFile(log);
    }

    std::string batchLine() const
    {
        // The 12 is the length of the mark with its line end. After "@echo off\r\n", 11
        // characters, the mark is found at 11, so the command starts at 23 and runs to the next
        // line end. The batch must contain the mark.
        const std::string batch = ReadFile(pgpDir + "/VORTALIS.BAT");
        const std::size_t start = batch.find("echo * * *\r\n") + 12;
        return batch.substr(start, batch.find("\r\n", start) - start);
    }

    ProgramStartEnvironment environment;
    QtPlatform platform{[this](std::string_view line, int) { return StartProgram(line, environment); }};
    QtClipboard clipboard;
    Settings settings;
    IdDatabase idDatabase;
    IdSelection ids;
    CommandBuffer commandBuffer;
    FileErrorCode fileError;
    FileNameBuffer fileNameBuffer;
    FileDialogFlags fileDialogFlags;
    HelpState helpState{static_cast<long>(kMostIds)};
    // The runner and the context are built from members declared above them, and members are
    // initialized in declaration order, so these two stay last.
    PgpRunner runner{settings, ids, platform, fileError};
    OperationContext context{platform, commandBuffer, ids, {}, fileNameBuffer, fileDialogFlags, settings, runner,
                             helpState};
};

TEST_F(OperationWidgets, SignedWritesAFileTheCorrespondentDecryptsAndVerifies)
{
    const std::string input = work.file("letter.txt");
    WriteFile(input, "Dear Bob,\nthe parcel leaves on Tuesday.\n");
    // The output is named without an extension; with the armor letter "a" the file is later
    // expected as letter.asc.
    const std::string output = work.file("letter");
    const std::string expected = lines::Signed("a", input, shortId(keys.bob), shortId(keys.jane), output).str();

    // The actions follow the order in which the windows appear. After the confirmation the options
    // window is awaited once more, and its Cancel ends the run.
    CipherManagerDialog manager({}, context);
    run(manager, jane, kJanePass,
        {click("File Encryption/Decryption Options", kCipherSigned), chooseFile("Select File To Encrypt", input),
         typeIds(shortId(keys.bob), shortId(keys.jane)), chooseFile("Encrypted File Output Destination:", output),
         confirmLine(expected), click("File Encryption/Decryption Options", kCancelButtonId)});

    EXPECT_EQ(batchLine(), expected);
    ASSERT_TRUE(FileExists(work.file("letter.asc")));
    // Reading with Bob's home proves the recipient, and the signature line proves the signer.
    // GnuPG writes the text to standard output and its signature report to standard error.
    const ProgramResult read = bob.gpg({"--decrypt", work.file("letter.asc")}, kBobPass);
    EXPECT_EQ(read.out, "Dear Bob,\nthe parcel leaves on Tuesday.\n") << read.err;
    EXPECT_NE(read.err.find("Good signature from \"Jane Roe <jane@example.org>\""), std::string::npos) << read.err;
}

TEST_F(OperationWidgets, ViewKeysListsTheKeys)
{
    KeyManagerDialog manager({}, context);
    const std::string log =
        run(manager, jane, {},
            {click("Key Manager", kKeyView), answer("View All Or Selected Key Signatures", QMessageBox::No),
             answer("View All Or Selected Keys", QMessageBox::No), answer("Select Keyring File", QMessageBox::No),
             confirmLine("PGP -kv "), click("Key Manager", kCancelButtonId)});

    // The confirmed line already ends in a blank and " | more" is added to it, hence the two
    // blanks before the bar.
    EXPECT_EQ(batchLine(), "PGP -kv  | more");
    EXPECT_NE(log.find("Jane Roe <jane@example.org>"), std::string::npos) << log;
    EXPECT_NE(log.find("Bob Smith <bob@example.net>"), std::string::npos) << log;
    EXPECT_NE(log.find("2 matching keys found."), std::string::npos) << log;
}

// Each button's description stands whole on one line beside it.
TEST(OperationDescriptions, ShowWholeInTheirPlaces)
{
    for (const DialogTemplate* t : {&KeymanagementTemplate(), &ENCRYPTIONTemplate()}) {
        SCOPED_TRACE(t->name);
        Dialog dialog(*t, {});
        QtDialogHost host(dialog, nullptr, nullptr);
        int descriptions = 0;
        for (const QLabel* label : host.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            ++descriptions;
            // The width is measured in the label's own font against the room inside its margins;
            // an exact fit passes.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
        // Without this count, a template that produced no labels with text would pass unnoticed.
        EXPECT_GT(descriptions, 0);
    }
}

} // namespace
} // namespace vortalis::test
