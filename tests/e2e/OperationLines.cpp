/*
 * Presses one button of the real Key Manager or Cipher Manager dialog and returns the command line
 * that the dialog handed to its runner. Each operation takes the expected line from lines::,
 * scripts the questions with their answers in the order the dialog should ask them, and passes
 * both to run. The confirmation comes last, because it shows the finished line. Each run builds
 * its own bench and dialog, so nothing carries over from one operation to the next. Differences
 * are reported as test failures in the calling test, and what comes back is the dialog's own line,
 * not the expected one.
 */
#include "tests/e2e/OperationLines.h"

#include "operations/CipherManagerDialog.h"
#include "operations/KeyManagerDialog.h"
#include "operations/ProposeOutputName.h"
#include "resources/templates/ENCRYPTION.h"
#include "resources/templates/Keymanagement.h"
#include "tests/operations/OperationQuestions.h"

#include <gtest/gtest.h>

#include <functional>

namespace vortalis::test::operation {

namespace {

// Goes after a listing's line when it is run, but is left out of the text that the confirmation
// shows.
constexpr const char* kMore = " | more";

enum class Manager { Keys, Cipher };

// What one button press needs: the questions in asking order, and an optional step that prepares
// the bench.
struct Script {
    std::vector<Question> questions;
    // May be empty, as in Decrypt; run tests it before calling, since calling an empty
    // std::function throws.
    std::function<void(OperationBench&)> before;
};

// The confirmation of `expected` as it is shown, then the length question
// where the line with its after-text needs one.
void confirm(Script& script, const CommandBuffer& expected, const std::string& afterText = {})
{
    script.questions.push_back(Confirm{expected.str()});
    // The limit counts the after-text although the confirmation doesn't show it. With the 7
    // characters of " | more", a line of 120 gives 127 and no question, while one of 121 gives 128
    // and the length question, answered Yes.
    if (expected.length() + afterText.size() >= 128)
        script.questions.push_back(TooLongQuestion(IDYES));
}

// The box also offers Cancel, but a script answers only Yes or No, so the operation always goes
// on.
Ask yesNo(const char* text, const char* caption, bool yes)
{
    return {text, caption, kYesNoCancelQuestion, yes ? IDYES : IDNO};
}

// An empty ring stands for the default key ring: the question is answered No and no file dialog
// follows. A named ring is answered Yes and then picked in the file dialog.
void ringQuestion(Script& script, const char* question, const char* title, const std::string& ring, int beeps = 1)
{
    script.questions.push_back(RingQuestion(question, ring.empty() ? IDNO : IDYES, beeps));
    if (!ring.empty())
        script.questions.push_back(File{title, "*.pgp", ring});
}

// Plays a script against a fresh dialog. The checks are EXPECTs because ASSERT macros can't be
// used in a function that returns a value.
CommandBuffer run(Manager manager, int button, const Script& script, const CommandBuffer& expected,
                  const std::string& afterText = {})
{
    OperationBench bench;
    // Preferences and user IDs must be in the bench before the dialog is created and set up from
    // its context.
    if (script.before)
        script.before(bench);
    bench.expect(script.questions);
    std::unique_ptr<Dialog> dialog;
    if (manager == Manager::Keys)
        dialog = std::make_unique<KeyManagerDialog>(WindowHandle{}, bench.context);
    else
        dialog = std::make_unique<CipherManagerDialog>(WindowHandle{}, bench.context);
    FakeDialogHost host(*dialog);
    dialog->SetupWindow(host);
    host.press(button);
    // Compares everything the dialog asked with what the script foresaw, so a missing, extra or
    // differently worded question fails here.
    EXPECT_EQ(bench.platform.log(), bench.expectedLog);
    EXPECT_EQ(bench.runner.lines.size(), 1u) << "the operation runs one line";
    CommandBuffer line;
    // front() on an empty list is undefined. If the dialog ran nothing, the count check above has
    // already failed and an empty line goes back.
    if (!bench.runner.lines.empty())
        line = bench.runner.lines.front();
    // The runner's line includes the after-text, unlike the confirmed one, so it is added to the
    // expected line here.
    EXPECT_EQ(line.view(), expected.str() + afterText) << "the shape the operation must build";
    return line;
}

// Turns a cluster into the saved preferences from which the dialog builds its own switches. "at"
// sets the armor letter to "a" and the text letter to "t", and clears the wipe letter.
std::function<void(OperationBench&)> preferences(const std::string& cluster, const Version& version)
{
    // Captures by value, because the function runs later, inside run, and must not depend on the
    // references passed in here.
    return [=](OperationBench& b) {
        b.settings.armorLetter = cluster.find('a') != std::string::npos ? "a" : "";
        b.settings.wipeLetter = cluster.find('w') != std::string::npos ? "w" : "";
        b.settings.textModeLetter = cluster.find('t') != std::string::npos ? "t" : "";
        b.settings.versionByteArg = version.versionByte;
        b.settings.armorVersionArg = version.armorVersion;
    };
}

} // namespace

// The owner's User ID is not asked for in any question; it is placed in the bench's IDs, where the
// dialog can find it.
CommandBuffer KeyAdd(const std::string& keyFile, const std::string& ring, const std::string& ownUserId)
{
    const CommandBuffer expected = lines::KeyAdd(keyFile, ring, ownUserId);
    Script script;
    script.before = [ownUserId](OperationBench& b) { b.ids.ownUserId = ownUserId; };
    script.questions.push_back(File{"Select Key File To Add", "*.*", keyFile});
    // The ring question comes without a beep here, while the other operations keep the default of
    // one.
    ringQuestion(script, kKaRing, "Select Keyring File To Add Keys Into", ring, 0);
    confirm(script, expected);
    return run(Manager::Keys, kKeyAdd, script, expected);
}

CommandBuffer KeyExtract(const std::string& keyId, const std::string& userId, const std::string& keyFile,
                         const std::string& ring, const std::string& ownUserId)
{
    const CommandBuffer expected = lines::KeyExtract(keyId, userId, keyFile, ring, ownUserId);
    Script script;
    script.before = [ownUserId](OperationBench& b) { b.ids.ownUserId = ownUserId; };
    // In target-only mode the two own-ID fields stay blank. Both the User ID and the Key ID may be
    // filled in, and the expected line decides which one must win.
    script.questions.push_back(Ids{IdDialogMode::TargetOnly, userId, keyId, "", ""});
    script.questions.push_back(File{"Select Key File To Receive Extracted Key", "*.*", keyFile});
    ringQuestion(script, kKxRing, "Select Keyring File For Key Extraction", ring);
    confirm(script, expected);
    return run(Manager::Keys, kKeyExtract, script, expected);
}

// Works backwards from the switch to the button and answers that produce it. "-kv" and "-kvv"
// share one button and differ in the first answer, while "-kvc" and "-kc" have buttons of their
// own.
CommandBuffer KeyView(const std::string& pgpSwitch, const std::string& keyId, const std::string& userId,
                      const std::string& ring)
{
    const CommandBuffer expected = lines::KeyView(pgpSwitch, keyId, userId, ring);
    // Either ID is enough to choose a single user. With both empty the answer is No and the ID
    // dialog must not appear.
    const bool oneUser = !keyId.empty() || !userId.empty();
    Script script;
    int button = kKeyView;
    if (pgpSwitch == "-kv" || pgpSwitch == "-kvv") {
        // Yes asks for all signatures and gives "-kvv"; No gives "-kv".
        script.questions.push_back(yesNo(kKvAll, "View All Or Selected Key Signatures", pgpSwitch == "-kvv"));
        script.questions.push_back(yesNo(kKvUser, "View All Or Selected Keys", oneUser));
        if (oneUser)
            script.questions.push_back(Ids{IdDialogMode::TargetOnly, userId, keyId, "", ""});
        ringQuestion(script, kKvRing, "Select Keyring File Containing Keys To View", ring);
    } else {
        // Any switch other than "-kvc" that reaches this branch is treated as the signature check,
        // "-kc".
        const bool fingerprints = pgpSwitch == "-kvc";
        button = fingerprints ? kKeyFingerprints : kKeyCheckSignatures;
        script.questions.push_back(fingerprints
                                       ? yesNo(kKvcUser, "View All Or Selected Key Fingerprints", oneUser)
                                       : yesNo(kKcUser, "View All Or Selected Key Signatures", oneUser));
        if (oneUser)
            script.questions.push_back(Ids{IdDialogMode::TargetOnly, userId, keyId, "", ""});
        ringQuestion(script, fingerprints ? kKvcRing : kSourceRing,
                     fingerprints ? "Select Keyring File To View Public Key Fingerprints"
                                  : "Select Keyring File To View Public Key Signatures",
                     ring);
    }
    // The same after-text goes to both calls: confirm needs it for the length limit, and run for
    // the final comparison.
    confirm(script, expected, kMore);
    return run(Manager::Keys, button, script, expected, kMore);
}

CommandBuffer KeyEditLike(const std::string& pgpSwitch, const std::string& keyId, const std::string& ring)
{
    const CommandBuffer expected = lines::KeyEditLike(pgpSwitch, keyId, ring);
    // These three operations ask the same questions and differ only in the button and the title of
    // the ring file dialog.
    const struct {
        const char* pgpSwitch;
        int button;
        const char* ringTitle;
    } kinds[] = {{"-ke", kKeyEdit, "Select Keyring File Containing Keys To Edit"},
                 {"-kr", kKeyRemove, "Select Keyring File Containing Keys Or ID's To Remove"},
                 {"-krs", kKeyRemoveSignatures, "Select Keyring File Containing Signatures To Remove"}};
    for (const auto& kind : kinds) {
        // The left side is a std::string, so this compares the text and not the pointers.
        if (pgpSwitch != kind.pgpSwitch)
            continue;
        Script script;
        script.questions.push_back(Ids{IdDialogMode::TargetOnly, "", keyId, "", ""});
        ringQuestion(script, kSourceRing, kind.ringTitle, ring);
        confirm(script, expected);
        return run(Manager::Keys, kind.button, script, expected);
    }
    // Reached only when no row matches. The failure is recorded before the empty line is returned,
    // so a mistyped switch can't pass unnoticed.
    ADD_FAILURE() << "no key editing operation for " << pgpSwitch;
    return {};
}

CommandBuffer KeySign(const std::string& keyId, const std::string& ownKeyId, const std::string& ring)
{
    const CommandBuffer expected = lines::KeySign(keyId, ownKeyId, ring);
    Script script;
    // Certifying needs two keys, so the dialog shows all fields: the key to be signed and the
    // signer's own.
    script.questions.push_back(Ids{IdDialogMode::AllFields, "", keyId, "", ownKeyId});
    ringQuestion(script, kKsRing, "Select Keyring File To Edit Keys", ring);
    confirm(script, expected);
    return run(Manager::Keys, kKeySign, script, expected);
}

// There is no ring parameter and no ring question: after the key is chosen, the confirmation
// follows directly.
CommandBuffer KeyRevoke(const std::string& keyId)
{
    const CommandBuffer expected = lines::KeyRevoke(keyId);
    Script script;
    script.questions.push_back(Ids{IdDialogMode::TargetOnly, "", keyId, "", ""});
    confirm(script, expected);
    return run(Manager::Keys, kKeyRevokeAnother, script, expected);
}

CommandBuffer Signed(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                     const std::string& ownKeyId, const std::string& output, const Version& version)
{
    const CommandBuffer expected = lines::Signed(cluster, input, targetKeyId, ownKeyId, output, version);
    // ProposeOutputPath(input) is the name the dialog should offer, and output is the answer that
    // replaces it. A wrong proposal therefore fails even though the final line would be the same.
    Script script{{File{kEncrypt, "*.*", input}, Ids{IdDialogMode::AllFields, "", targetKeyId, "", ownKeyId},
                   File{"Encrypted File Output Destination:", ProposeOutputPath(input), output}},
                  preferences(cluster, version)};
    confirm(script, expected);
    return run(Manager::Cipher, kCipherSigned, script, expected);
}

CommandBuffer Unsigned(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                       const std::string& output, const Version& version)
{
    const CommandBuffer expected = lines::Unsigned(cluster, input, targetKeyId, output, version);
    // Asks for the recipient only, as no own key signs. The output dialog's title also differs
    // from the signed form, with "Location" in place of "Destination".
    Script script{{File{kEncrypt, "*.*", input}, Ids{IdDialogMode::TargetOnly, "", targetKeyId, "", ""},
                   File{"Encrypted File Output Location:", ProposeOutputPath(input), output}},
                  preferences(cluster, version)};
    confirm(script, expected);
    return run(Manager::Cipher, kCipherUnsigned, script, expected);
}

CommandBuffer Conventional(const std::string& cluster, const std::string& input, const std::string& output,
                           const Version& version)
{
    const CommandBuffer expected = lines::Conventional(cluster, input, output, version);
    // No ID question is scripted, since a pass phrase takes the place of keys; the output question
    // follows the input file at once.
    Script script{{File{kEncrypt, "*.*", input},
                   File{"Encrypted File Output Location:", ProposeOutputPath(input), output}},
                  preferences(cluster, version)};
    confirm(script, expected);
    return run(Manager::Cipher, kCipherConventional, script, expected);
}

CommandBuffer SignOnly(const std::string& cluster, const std::string& input, const std::string& ownKeyId,
                       const std::string& output, const Version& version)
{
    const CommandBuffer expected = lines::SignOnly(cluster, input, ownKeyId, output, version);
    // Own-only mode leaves the recipient's fields blank. The input dialog still carries the
    // encryption title, while the output dialog has one of its own.
    Script script{{File{kEncrypt, "*.*", input}, Ids{IdDialogMode::OwnOnly, "", "", "", ownKeyId},
                   File{"Signed File Output Location:", ProposeOutputPath(input), output}},
                  preferences(cluster, version)};
    confirm(script, expected);
    return run(Manager::Cipher, kCipherSignOnly, script, expected);
}

CommandBuffer Decrypt(const std::string& input, const std::string& output)
{
    const CommandBuffer expected = lines::Decrypt(input, output);
    // The confirmation is listed directly instead of through confirm, so no length question is
    // expected, however long the line is. The empty braces leave out the preparing step, as
    // decryption takes no cluster or version.
    Script script{{File{"Select File To Decrypt", "*.*", input},
                   File{"Decrypt Output File As:", ProposeOutputPath(input), output}, Confirm{expected.str()}},
                  {}};
    return run(Manager::Cipher, kCipherDecrypt, script, expected);
}

} // namespace vortalis::test::operation
