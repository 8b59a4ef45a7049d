// The two dialogs around the operations: templates, Cancel, Help, and a
// dialog that stays usable however an operation ended.

#include "operations/CipherManagerDialog.h"
#include "operations/CipherManagerOperations.h"
#include "operations/KeyManagerDialog.h"
#include "resources/templates/ENCRYPTION.h"
#include "resources/templates/Keymanagement.h"
#include "resources/templates/VORHelpDlg.h"
#include "tests/operations/OperationScript.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <set>

namespace vortalis::test {
namespace {

// Rows stand in the order of the operations table, because the test compares entry i of one with
// entry i of the other.
struct ButtonRow {
    int id;
    const char* label;
    const char* description;  // the text standing to the button's right, in its row
};

// The plain text whose row overlaps the button's and that starts right of it.
const ControlTemplate* descriptionBeside(const DialogTemplate& dialog, const ControlTemplate& button)
{
    const ControlTemplate* nearest = nullptr;
    for (const ControlTemplate& control : dialog.controls) {
        // Two vertical spans overlap only if each starts before the other ends. Both comparisons
        // are strict: a button at y 10 with height 14 ends at 24, and a text starting at 24 is not
        // in its row.
        const bool sameRow = control.y < button.y + button.height && button.y < control.y + control.height;
        if (control.kind != ControlKind::StaticText || !sameRow || control.x < button.x + button.width)
            continue;
        // The leftmost candidate wins, and on equal x the earlier control stays. With no candidate
        // the result is null, which the caller has to check.
        if (!nearest || control.x < nearest->x)
            nearest = &control;
    }
    return nearest;
}

// Checks both templates against literal tables, and the operation tables against the buttons, so a
// moved, relabelled or wrongly wired button shows up here.
TEST(OperationTemplates, HoldTheirButtonsAndNoOkButton)
{
    // The label "-kd" stands on two buttons, so rows are told apart by id and description, not by
    // label.
    const std::vector<ButtonRow> keyButtons = {
        {kKeyGenerate, "-kg", "Generation a Key"},
        {kKeyAdd, "-ka", "Add a Key to a Ring"},
        {kKeyExtract, "-kx", "Extract a Key from a Ring"},
        {kKeyView, "-kv", "View Key Ring Contents"},
        {kKeyFingerprints, "-kvc", "Check Key Fingerprints"},
        {kKeyCheckSignatures, "-kc", "Check Certifying Signatures"},
        {kKeyEdit, "-ke", "Edit User ID or Pass Phrase"},
        {kKeyRemove, "-kr", "Remove a Key or User ID"},
        {kKeySign, "-ks", "Sign/Certify a Public Key"},
        {kKeyRemoveSignatures, "-krs", "Remove Keyring Signatures"},
        {kKeyRevokeOwn, "-kd", "Revoke Your Own Key"},
        {kKeyRevokeAnother, "-kd", "Revoke Another User's Key"},
    };
    const std::vector<ButtonRow> cipherButtons = {
        {kCipherSigned, "Signed", "Signed Encryption With Public Key [-es]"},
        {kCipherUnsigned, "Unsigned", "Unsigned Encryption With Public Key [-e]"},
        {kCipherConventional, "Conventional ", "Conventional Encryption W/O Keys [-c]"},
        {kCipherSignOnly, "Sign Only", "Signed Text File Without Encryption [-s]"},
        {kCipherDecrypt, "Decrypt", "Decrypt a PGP Encrypted Ciphertextfile"},
    };
    // The members are references, so the two button lists above have to outlive this array.
    const struct {
        const DialogTemplate& dialog;
        const char* name;
        const char* caption;
        int width, height;
        const std::vector<ButtonRow>& buttons;
        const std::vector<OperationEntry>& operations;
    } dialogs[] = {
        {KeymanagementTemplate(), "Keymanagement", "Key Manager", 241, 125, keyButtons, KeyManagerOperations()},
        {ENCRYPTIONTemplate(), "ENCRYPTION", "File Encryption/Decryption Options", 229, 130, cipherButtons,
         CipherManagerOperations()},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(d.dialog.name, d.name);
        EXPECT_EQ(d.dialog.caption, d.caption);
        EXPECT_EQ(d.dialog.width, d.width);
        EXPECT_EQ(d.dialog.height, d.height);
        EXPECT_EQ(d.dialog.control(kOkButtonId), nullptr);
        ASSERT_NE(d.dialog.control(kCancelButtonId), nullptr);
        ASSERT_NE(d.dialog.control(kHelpButtonId), nullptr);
        // The loop below reads operations with the buttons' index, so a shorter table must stop
        // the test here instead of being read past its end.
        ASSERT_EQ(d.operations.size(), d.buttons.size());
        std::set<Operation> distinct;
        for (std::size_t i = 0; i < d.buttons.size(); ++i) {
            const ControlTemplate* button = d.dialog.control(d.buttons[i].id);
            // A hard stop, since the next checks dereference the button; the description below is
            // handled the same way.
            ASSERT_NE(button, nullptr) << d.buttons[i].id;
            EXPECT_EQ(button->kind, ControlKind::PushButton);
            EXPECT_EQ(button->text, d.buttons[i].label);
            const ControlTemplate* description = descriptionBeside(d.dialog, *button);
            ASSERT_NE(description, nullptr) << d.buttons[i].label;
            EXPECT_EQ(description->text, d.buttons[i].description);
            EXPECT_EQ(d.operations[i].buttonId, d.buttons[i].id) << "the table in button order";
            // A set drops repeats, so one operation wired to two buttons makes it smaller: the key
            // manager's 12 rows must leave 12 entries.
            distinct.insert(d.operations[i].run);
        }
        EXPECT_EQ(distinct.size(), d.buttons.size()) << "every button its own operation";
        // Edges may touch the dialog's border: in the 241 wide key manager a control may end at
        // 241 but not at 242.
        for (const ControlTemplate& control : d.dialog.controls) {
            EXPECT_GE(control.x, 0);
            EXPECT_LE(control.x + control.width, d.dialog.width) << control.text;
            EXPECT_LE(control.y + control.height, d.dialog.height) << control.text;
        }
    }
}

// Runs either manager modally, opens Help from inside it, and closes both. The help dialog is
// nested: its script runs to the end while the manager's script is still waiting in its press of
// the Help button.
TEST(OperationDialogs, HelpOpensTheDialogsSubjectAndCancelCloses)
{
    const struct {
        bool keyManager;
        const char* name;
        int subject;
        const char* title;
    } cases[] = {{true, "Keymanagement", 5, "Using The Key Manager"},
                 {false, "ENCRYPTION", 6, "Using the Cipher Manager"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench for both rounds, so the subject remembered in helpState can't carry over
        // from the first manager to the second.
        OperationBench bench;
        std::unique_ptr<Dialog> manager;
        if (c.keyManager)
            manager = std::make_unique<KeyManagerDialog>(WindowHandle{}, bench.context);
        else
            manager = std::make_unique<CipherManagerDialog>(WindowHandle{}, bench.context);
        // Shared between the two scripts: the manager's script stores its window before pressing
        // Help, and the help script compares its parent with it. Both capture by reference and run
        // within this round.
        void* managerWindow = nullptr;
        // Queued ahead of the help dialog because the manager opens first.
        bench.platform.expectDialog(c.name, [&](Dialog&, FakeDialogHost& host) {
            managerWindow = host.window().native;
            host.press(kHelpButtonId);
            EXPECT_FALSE(host.closed());
            host.press(kCancelButtonId);
        });
        bench.platform.expectDialog("VORHelpDlg", [&](Dialog& help, FakeDialogHost& host) {
            EXPECT_EQ(help.parent().native, managerWindow) << "a child of the manager";
            // The subject number and the title picked in the list are checked separately, so a
            // right number that selects the wrong entry still fails.
            EXPECT_EQ(bench.helpState.firstSubject, c.subject);
            EXPECT_EQ(host.itemText(kHelpSubjectIndexId, host.currentIndex(kHelpSubjectIndexId)), c.title);
            host.press(kOkButtonId);
        });
        EXPECT_EQ(bench.platform.RunModalDialog(*manager), IDCANCEL);
        // An answer left over would mean that one of the two dialogs never opened.
        EXPECT_TRUE(bench.platform.allAnswered());
    }
}

// Presses the twelve key buttons in turn on one dialog, ending the operations by cancelling, then
// runs the first one through. State left behind by a cancelled operation would show in a later
// press or in the log.
TEST(OperationDialogs, EveryButtonWorksAgainAfterAnyEnding)
{
    OperationBench bench;
    // The shared form of a cancelled User ID dialog. The mode still counts, because the script
    // checks the enabled fields before it presses Cancel.
    const Ids cancelled{IdDialogMode::TargetOnly, "", "", "", "", false};
    const auto cancelledAs = [&](IdDialogMode mode) {
        Ids ids = cancelled;
        ids.mode = mode;
        return ids;
    };
    bench.ids.targetUserId = "Bob";  // so a cancelled -kx ends silently
    // One question for each press, in the order of KeyManagerOperations: the first twelve end
    // their operations, and the thirteenth confirms the second press of -kg. A new or moved table
    // entry needs its question at the same place here.
    bench.expect({
        Confirm{"PGP -kg", IDCANCEL},
        File{"Select Key File To Add", "*.*", std::nullopt},
        cancelled,
        Ask{"The default displays ONE Signature attached to each key.  Do you want to view all Signatures attached "
            "to each key? (-kvv)",
            "View All Or Selected Key Signatures", MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
        Ask{"The default displays ALL public Fingerprints in the Keyring.  Do you want to view only those "
            "Fingerprints matching a specific user?",
            "View All Or Selected Key Fingerprints", MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
        Ask{"The default displays ALL Certifying Signatures in the Keyring.  Do you want to view only Signatures "
            "matching a specific user?",
            "View All Or Selected Key Signatures", MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
        cancelled,
        cancelled,
        cancelledAs(IdDialogMode::AllFields),
        cancelled,
        cancelledAs(IdDialogMode::OwnOnly),
        cancelled,
        Confirm{"PGP -kg"},
    });
    // The dialog is driven through a host directly, without RunModalDialog, so SetupWindow has to
    // be called by hand before the first press.
    KeyManagerDialog keys({}, bench.context);
    FakeDialogHost host(keys);
    keys.SetupWindow(host);
    for (const OperationEntry& operation : KeyManagerOperations()) {
        host.press(operation.buttonId);
        // Stops at the first closed dialog, since presses after that would say nothing about the
        // remaining buttons.
        ASSERT_FALSE(host.closed());
    }
    // Checked before the confirmed run, so the single line expected below can only come from that
    // last press.
    EXPECT_TRUE(bench.runner.lines.empty());
    host.press(kKeyGenerate);
    EXPECT_EQ(bench.runner.lines, std::vector<std::string>{"PGP -kg"});
    // The log covers the whole walk, so a question asked twice, left out or asked out of order
    // fails here even though nothing ran.
    EXPECT_EQ(bench.platform.log(), bench.expectedLog);
    host.press(kCancelButtonId);
    EXPECT_TRUE(host.closed());
    EXPECT_EQ(host.result(), IDCANCEL);
}

// The cipher buttons ask several questions, so the five presses break off at different depths: at
// the input file, the User ID dialog, the output file, an error message and the confirmation. A
// sixth press then goes through to the runner.
TEST(OperationDialogs, EveryCipherButtonWorksAgainAfterAnyEnding)
{
    OperationBench bench;
    const std::string in = "/home/jo/letter.txt";
    // Grouped by press, the questions number 1, 2, 2, 3 and 3, then 4 for the final signed
    // encryption. The output questions start at /home/jo/letter, the input path up to the first
    // dot of its name. In the last group the key IDs typed as 1234ABCD and 89ABCDEF come back in
    // the command with 0x in front, the second one after -u.
    bench.expect({
        File{"Select File To Encrypt", "*.*", std::nullopt},
        File{"Select File To Encrypt", "*.*", in},
        Ids{IdDialogMode::TargetOnly, "", "", "", "", false},
        File{"Select File To Encrypt", "*.*", in},
        File{"Encrypted File Output Location:", "/home/jo/letter", std::nullopt},
        File{"Select File To Encrypt", "*.*", in},
        Ids{IdDialogMode::OwnOnly, "", "", "", ""},
        Ask{"You failed to enter own your ID.", "Error Message", MB_ICONEXCLAMATION, IDOK},
        File{"Select File To Decrypt", "*.*", "/home/jo/letter.asc"},
        File{"Decrypt Output File As:", "/home/jo/letter", "/home/jo/letter.out"},
        Confirm{"PGP /home/jo/letter.asc -o /home/jo/letter.out", IDCANCEL},
        File{"Select File To Encrypt", "*.*", in},
        Ids{IdDialogMode::AllFields, "", "1234ABCD", "", "89ABCDEF"},
        File{"Encrypted File Output Destination:", "/home/jo/letter", "/home/jo/letter"},
        Confirm{"PGP -es " + in + " 0x1234ABCD -u 0x89ABCDEF -o /home/jo/letter"},
    });
    CipherManagerDialog cipher({}, bench.context);
    FakeDialogHost host(cipher);
    cipher.SetupWindow(host);
    // The same dialog and bench serve all the presses, so a path or ID left in the shared buffers
    // would reach the next operation.
    for (const OperationEntry& operation : CipherManagerOperations()) {
        host.press(operation.buttonId);
        ASSERT_FALSE(host.closed());
    }
    EXPECT_TRUE(bench.runner.lines.empty());
    host.press(kCipherSigned);
    // Exactly one line is expected, the one shown for confirmation, so the runner gets what the
    // user agreed to.
    EXPECT_EQ(bench.runner.lines,
              std::vector<std::string>{"PGP -es " + in + " 0x1234ABCD -u 0x89ABCDEF -o /home/jo/letter"});
    EXPECT_EQ(bench.platform.log(), bench.expectedLog);
    // Makes sure the operations asked as far as scripted; an operation that gave up early would
    // leave answers in the queue.
    EXPECT_TRUE(bench.platform.allAnswered());
    host.press(kCancelButtonId);
    EXPECT_TRUE(host.closed());
    EXPECT_EQ(host.result(), IDCANCEL);
}

} // namespace
} // namespace vortalis::test
