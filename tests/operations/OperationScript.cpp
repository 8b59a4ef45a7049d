/*
 * Turns a list of expected questions into answers queued on the scripted platform and, in step
 * with them, the log those questions should leave. The dialog scripts first check what the dialog
 * shows or enables, then type and press a button. RunOperationCase sets a dialog up, presses one
 * button and compares the bench's records with the expected ones. Questions must be queued before
 * that press, because the operation asks them while the press is still being handled.
 */
#include "tests/operations/OperationScript.h"

#include "pgp/ConfirmCommandDialog.h"
#include "resources/templates/LMsgDlg.h"
#include "ids/RunUserIdDialog.h"
#include "resources/templates/UserIdDlg.h"

#include <gtest/gtest.h>

namespace vortalis::test {

namespace {

// Inherits the call operators of several lambdas, so std::visit picks the one that takes the
// question's type.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

DialogScript answerIds(const Ids& answer)
{
    // The answer is copied into the script, which runs when the dialog opens; by then the caller's
    // question list may be gone.
    return [answer](Dialog&, FakeDialogHost& host) {
        // A group is off just in the mode named for the other one: TargetOnly turns own off,
        // OwnOnly turns target off, and AllFields leaves both on.
        const bool target = answer.mode != IdDialogMode::OwnOnly;
        const bool own = answer.mode != IdDialogMode::TargetOnly;
        EXPECT_EQ(host.isEnabled(kUserIdList), target) << "the mode's target group";
        EXPECT_EQ(host.isEnabled(kTargetKeyIdField), target);
        EXPECT_EQ(host.isEnabled(kOwnUserIdField), own) << "the mode's own group";
        EXPECT_EQ(host.isEnabled(kOwnKeyIdField), own);
        if (!answer.ok) {
            host.press(kCancelButtonId);
            return;
        }
        // A field left empty in the answer keeps what the dialog showed.
        const auto typeInto = [&](int id, const std::string& text) {
            if (!text.empty())
                host.type(id, text);
        };
        // Text given for a disabled group is skipped, as a user could not type there either.
        if (target) {
            typeInto(kUserIdList, answer.targetUserId);
            typeInto(kTargetKeyIdField, answer.targetKeyId);
        }
        if (own) {
            typeInto(kOwnUserIdField, answer.ownUserId);
            typeInto(kOwnKeyIdField, answer.ownKeyId);
        }
        host.press(kOkButtonId);
    };
}

DialogScript answerConfirmation(const Confirm& answer)
{
    return [answer](Dialog&, FakeDialogHost& host) {
        EXPECT_EQ(host.caption(), kConfirmCaption);
        EXPECT_EQ(host.text(kLMsgEdit), answer.shown) << "the line shown for confirmation";
        if (answer.edited)
            host.type(kLMsgEdit, *answer.edited);
        // The answer doubles as the id of the button to press; the default 1 is IDOK.
        host.press(answer.answer);
    };
}

} // namespace

OperationBench::OperationBench()
    : context{platform,        commandBuffer, ids,    {},       fileNameBuffer,
              fileDialogFlags, settings,      runner, helpState}
{
    // With these two values a command that has room gets no version suffix, so cases can spell out
    // the plain line.
    settings.versionByteArg = "+version_byte=2";
    settings.armorVersionArg = "+armor_version=2.6";
    // The callback holds this bench's address, so a copy of the bench would still open dialogs on
    // the ids and clipboard of the first.
    context.openUserIdDialog = [this](WindowHandle owner, IdDialogMode mode) {
        RunUserIdDialog({platform, clipboard, helpState, idDatabase, ids}, owner, mode);
    };
}

void OperationBench::expect(const std::vector<Question>& questions)
{
    for (const Question& question : questions) {
        std::visit(Overload{
                       [&](const Ask& a) {
                           // Beeps go in ahead of their message: an Ask with beeps = 2 leaves
                           // "beep", "beep", "message <caption>".
                           expectedLog.insert(expectedLog.end(), static_cast<std::size_t>(a.beeps), "beep");
                           expectedLog.push_back("message " + a.caption);
                           platform.expectMessage(a.text, a.caption, a.style, a.answer);
                       },
                       [&](const File& f) {
                           expectedLog.push_back("open " + f.caption);
                           // The log line carries just the caption, so the starting path is kept
                           // in a list of its own and compared separately.
                           expectedFileStarts.push_back(f.start);
                           platform.expectFileOpen(f.caption, f.answer);
                       },
                       [&](const Ids& i) {
                           expectedLog.emplace_back("dialog UserIdDlg");
                           platform.expectDialog("UserIdDlg", answerIds(i));
                       },
                       [&](const Confirm& c) {
                           expectedLog.emplace_back("dialog LMsgDlg");
                           platform.expectDialog("LMsgDlg", answerConfirmation(c));
                       },
                       [&](const Beeps& b) {
                           expectedLog.insert(expectedLog.end(), static_cast<std::size_t>(b.count), "beep");
                       },
                   },
                   question);
    }
}

} // namespace vortalis::test

#include "tests/operations/OperationCase.h"

namespace vortalis::test {

void RunOperationCase(OperationBench& bench, Dialog& dialog, const OperationCase& c)
{
    // A known text goes in first, so a case can tell an untouched buffer from a written one; the
    // before hook runs later and may replace it.
    bench.commandBuffer = kLeftBefore;
    if (c.before)
        c.before(bench);
    bench.expect(c.questions);
    FakeDialogHost host(dialog);
    dialog.SetupWindow(host);
    // Counted after SetupWindow, so repaints made during setup don't add to those of the
    // operation.
    const int repaintsBefore = host.repaints();
    host.press(c.button);

    EXPECT_FALSE(host.closed()) << "the dialog stays open for the next operation";
    EXPECT_EQ(bench.platform.log(), bench.expectedLog);
    std::vector<std::string> starts;
    for (const AskedFile& asked : bench.platform.fileQuestions())
        starts.push_back(asked.bufferIn);
    EXPECT_EQ(starts, bench.expectedFileStarts) << "where the file questions start";
    EXPECT_EQ(host.repaints() - repaintsBefore, static_cast<int>(starts.size())) << "a repaint after every file dialog";
    for (const AskedMessage& message : bench.platform.messages())
        EXPECT_EQ(message.owner.native, host.window().native) << "owned by the dialog: " << message.text;
    if (c.ran)
        EXPECT_EQ(bench.runner.lines, std::vector<std::string>{*c.ran});
    else
        EXPECT_TRUE(bench.runner.lines.empty()) << "nothing runs";
    // An explicit buffer wins, then the line that ran; with neither, the text put in at the start
    // must still be there.
    const std::string after = c.buffer ? *c.buffer : c.ran ? *c.ran : std::string(kLeftBefore);
    EXPECT_EQ(bench.commandBuffer.view(), after) << "the CommandBuffer left behind";
    if (c.check)
        c.check(bench);
}

} // namespace vortalis::test
