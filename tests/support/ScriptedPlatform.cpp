/*
 * Answers platform questions from a queue of expectations. The expect calls append to it, and each
 * question records itself, takes the front entry through next(), compares the details and returns
 * the scripted answer. A wrong or missing expectation fails the test but still gives the caller a
 * usable result, so the code under test runs on. Beeps need no expectation; they are logged and
 * marked on a message that follows directly.
 */
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace vortalis::test {

namespace {
// Indexed by the value of Kind, so the names must stay in the order of that enum.
const char* kindName(int kind)
{
    static const char* names[] = {"message", "file-open dialog", "file-save dialog", "dialog", "program start"};
    return names[kind];
}
} // namespace

// Runs when the test's platform goes out of scope, so a question that was never asked fails the
// test without an explicit check.
ScriptedPlatform::~ScriptedPlatform()
{
    for (const Expectation& e : m_expected)
        ADD_FAILURE() << "expected " << kindName(static_cast<int>(e.kind)) << " \"" << e.text << "\" never came";
}

ScriptedPlatform& ScriptedPlatform::expectMessage(std::string text, std::string caption, unsigned style, int answer)
{
    // The values are positional: they must follow the field order of Expectation, here and in the
    // other expect functions.
    Expectation e{Kind::Message, std::move(text), std::move(caption), style, answer, {}, {}, 0, {}};
    m_expected.push_back(std::move(e));
    return *this;
}

ScriptedPlatform& ScriptedPlatform::expectFileOpen(std::string caption, std::optional<std::string> answer)
{
    Expectation e{Kind::FileOpen, std::move(caption), {}, 0, 0, std::move(answer), {}, 0, {}};
    m_expected.push_back(std::move(e));
    return *this;
}

ScriptedPlatform& ScriptedPlatform::expectFileSave(std::string caption, std::optional<std::string> answer)
{
    Expectation e{Kind::FileSave, std::move(caption), {}, 0, 0, std::move(answer), {}, 0, {}};
    m_expected.push_back(std::move(e));
    return *this;
}

ScriptedPlatform& ScriptedPlatform::expectDialog(std::string templateName, DialogScript script)
{
    Expectation e{Kind::Dialog, std::move(templateName), {}, 0, 0, {}, std::move(script), 0, {}};
    m_expected.push_back(std::move(e));
    return *this;
}

ScriptedPlatform& ScriptedPlatform::expectWinExec(std::string line, unsigned result)
{
    Expectation e{Kind::WinExec, std::move(line), {}, 0, 0, {}, {}, result, {}};
    m_expected.push_back(std::move(e));
    return *this;
}

ScriptedPlatform& ScriptedPlatform::andThen(std::function<void()> check)
{
    if (m_expected.empty())
        ADD_FAILURE() << "andThen without an expectation";
    else
        m_expected.back().check = std::move(check);
    return *this;
}

std::optional<ScriptedPlatform::Expectation> ScriptedPlatform::next(Kind kind, const std::string& what)
{
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(static_cast<int>(kind)) << ": \"" << what << "\"";
        return std::nullopt;
    }
    // Taken off the queue before the check runs, so the check sees only what is still to come and
    // may add further expectations.
    Expectation e = std::move(m_expected.front());
    m_expected.pop_front();
    if (e.check)
        e.check();
    // A question of the wrong kind has already used up the entry, so the next question is held
    // against the following one.
    if (e.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(static_cast<int>(e.kind)) << " \"" << e.text << "\" but got "
                      << kindName(static_cast<int>(kind)) << " \"" << what << "\"";
        return std::nullopt;
    }
    return e;
}

int ScriptedPlatform::ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                                  unsigned style)
{
    // The beep flag is stored with the message before it is cleared; every other question clears
    // it too, so afterBeep means nothing was asked in between.
    m_messages.push_back({std::string(text), std::string(caption), style, owner, m_lastWasBeep});
    m_lastWasBeep = false;
    m_log.push_back("message " + std::string(caption));
    auto e = next(Kind::Message, std::string(text));
    if (!e)
        return IDCANCEL;
    // These report a difference without returning, so the scripted answer is given even when the
    // wording is off.
    EXPECT_EQ(e->text, text);
    EXPECT_EQ(e->caption, caption);
    EXPECT_EQ(e->style, style) << "for message \"" << text << "\"";
    return e->answer;
}

void ScriptedPlatform::Beep()
{
    ++m_beeps;
    m_lastWasBeep = true;
    m_log.emplace_back("beep");
}

bool ScriptedPlatform::fileQuestion(bool save, FileNameBuffer& buffer, std::string_view caption,
                                    FileDialogFlags& flags)
{
    m_lastWasBeep = false;
    flags.directoryChosen = false;
    // Recorded before the answer overwrites the buffer, so bufferIn shows what the caller
    // proposed.
    m_files.push_back({save, std::string(caption), buffer.str(), flags.directoryMode});
    m_log.push_back(std::string(save ? "save " : "open ") + std::string(caption));
    auto e = next(save ? Kind::FileSave : Kind::FileOpen, std::string(caption));
    // An unexpected question ends like a Cancel: the buffer gets the cancelled name, and the
    // caller sees false.
    if (!e || !e->path) {
        buffer = kCancelledFileName;
        return false;
    }
    EXPECT_EQ(e->text, caption);
    // In directory mode a path only means OK: its text is not used and the buffer stays as the
    // caller left it.
    if (flags.directoryMode)
        flags.directoryChosen = true;
    else
        buffer = *e->path;
    return true;
}

bool ScriptedPlatform::FileOpenDialog(WindowHandle, FileNameBuffer& buffer, std::string_view caption,
                                      FileDialogFlags& flags)
{
    return fileQuestion(false, buffer, caption, flags);
}

bool ScriptedPlatform::FileSaveDialog(WindowHandle, FileNameBuffer& buffer, std::string_view caption,
                                      FileDialogFlags& flags)
{
    return fileQuestion(true, buffer, caption, flags);
}

int ScriptedPlatform::RunModalDialog(Dialog& dialog)
{
    m_lastWasBeep = false;
    const std::string& name = dialog.dialogTemplate().name;
    m_log.push_back("dialog " + name);
    auto e = next(Kind::Dialog, name);
    if (!e)
        return IDCANCEL;
    EXPECT_EQ(e->text, name);
    FakeDialogHost host(dialog);
    // The dialog fills its controls before the script runs, as the script acts on the finished
    // window. Questions the script provokes take the next expectations, since this dialog's own
    // entry is already off the queue.
    dialog.SetupWindow(host);
    if (e->script)
        e->script(dialog, host);
    if (!host.closed()) {
        ADD_FAILURE() << "the script left dialog " << name << " open";
        return IDCANCEL;
    }
    return host.result();
}

unsigned ScriptedPlatform::WinExec(std::string_view line, int showCommand)
{
    m_lastWasBeep = false;
    m_launched.emplace_back(line);
    m_log.push_back("exec " + std::string(line));
    // With a starter set, launches use up no expectation but are still recorded above.
    if (m_starter)
        return m_starter(line, showCommand);
    auto e = next(Kind::WinExec, std::string(line));
    // WinExec reports success with values above 31, so 2 tells the caller that the start failed.
    if (!e)
        return 2;
    EXPECT_EQ(e->text, line);
    return e->execResult;
}

// Looks only in the test's own map, so variables of the real process cannot influence a result.
std::optional<std::string> ScriptedPlatform::Environment(std::string_view name)
{
    auto found = environment.find(std::string(name));
    if (found == environment.end())
        return std::nullopt;
    return found->second;
}

} // namespace vortalis::test
