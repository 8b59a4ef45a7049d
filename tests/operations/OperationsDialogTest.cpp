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

struct ButtonRow {
    int id;
    const char* label;
};

TEST(OperationTemplates, HoldTheirButtonsAndNoOkButton)
{
    const std::vector<ButtonRow> keyButtons = {
        {kKeyGenerate, "-kg"}, {kKeyAdd, "-ka"},          {kKeyExtract, "-kx"},
        {kKeyView, "-kv"},     {kKeyFingerprints, "-kvc"}, {kKeyCheckSignatures, "-kc"},
        {kKeyEdit, "-ke"},     {kKeyRemove, "-kr"},        {kKeySign, "-ks"},
        {kKeyRemoveSignatures, "-krs"}, {kKeyRevokeOwn, "-kd"}, {kKeyRevokeAnother, "-kd"},
    };
    const std::vector<ButtonRow> cipherButtons = {
        {kCipherSigned, "Signed"},       {kCipherUnsigned, "Unsigned"}, {kCipherConventional, "Conventional "},
        {kCipherSignOnly, "Sign Only"}, {kCipherDecrypt, "Decrypt"},
    };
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
        ASSERT_EQ(d.operations.size(), d.buttons.size());
        std::set<Operation> distinct;
        for (std::size_t i = 0; i < d.buttons.size(); ++i) {
            const ControlTemplate* button = d.dialog.control(d.buttons[i].id);
            ASSERT_NE(button, nullptr) << d.buttons[i].id;
            EXPECT_EQ(button->kind, ControlKind::PushButton);
            EXPECT_EQ(button->text, d.buttons[i].label);
            EXPECT_EQ(d.operations[i].buttonId, d.buttons[i].id) << "the table in button order";
            distinct.insert(d.operations[i].run);
        }
        EXPECT_EQ(distinct.size(), d.buttons.size()) << "every button its own operation";
        for (const ControlTemplate& control : d.dialog.controls) {
            EXPECT_GE(control.x, 0);
            EXPECT_LE(control.x + control.width, d.dialog.width) << control.text;
            EXPECT_LE(control.y + control.height, d.dialog.height) << control.text;
        }
    }
}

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
        OperationBench bench;
        std::unique_ptr<Dialog> manager;
        if (c.keyManager)
            manager = std::make_unique<KeyManagerDialog>(WindowHandle{}, bench.context);
        else
            manager = std::make_unique<CipherManagerDialog>(WindowHandle{}, bench.context);
        void* managerWindow = nullptr;
        bench.platform.expectDialog(c.name, [&](Dialog&, FakeDialogHost& host) {
            managerWindow = host.window().native;
            host.press(kHelpButtonId);
            EXPECT_FALSE(host.closed());
            host.press(kCancelButtonId);
        });
        bench.platform.expectDialog("VORHelpDlg", [&](Dialog& help, FakeDialogHost& host) {
            EXPECT_EQ(help.parent().native, managerWindow) << "a child of the manager";
            EXPECT_EQ(bench.helpState.firstSubject, c.subject);
            EXPECT_EQ(host.itemText(kHelpSubjectIndexId, host.currentIndex(kHelpSubjectIndexId)), c.title);
            host.press(kOkButtonId);
        });
        EXPECT_EQ(bench.platform.RunModalDialog(*manager), IDCANCEL);
        EXPECT_TRUE(bench.platform.allAnswered());
    }
}

TEST(OperationDialogs, EveryButtonWorksAgainAfterAnyEnding)
{
    OperationBench bench;
    const Ids cancelled{IdDialogMode::TargetOnly, "", "", "", "", false};
    const auto cancelledAs = [&](IdDialogMode mode) {
        Ids ids = cancelled;
        ids.mode = mode;
        return ids;
    };
    bench.ids.targetUserId = "Bob";  // so a cancelled -kx ends silently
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
    KeyManagerDialog keys({}, bench.context);
    FakeDialogHost host(keys);
    keys.SetupWindow(host);
    for (const OperationEntry& operation : KeyManagerOperations()) {
        host.press(operation.buttonId);
        ASSERT_FALSE(host.closed());
    }
    EXPECT_TRUE(bench.runner.lines.empty());
    host.press(kKeyGenerate);
    EXPECT_EQ(bench.runner.lines, std::vector<std::string>{"PGP -kg"});
    EXPECT_EQ(bench.platform.log(), bench.expectedLog);
    host.press(kCancelButtonId);
    EXPECT_TRUE(host.closed());
    EXPECT_EQ(host.result(), IDCANCEL);
}

} // namespace
} // namespace vortalis::test
