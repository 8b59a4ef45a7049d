#pragma once
// A platform that answers the questions in the order a test gives and fails on
// one nobody expected. It records everything asked, beeps included.

#include "tests/support/FakeDialogHost.h"
#include "ui/Dialog.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vortalis::test {

struct AskedMessage {
    std::string text;
    std::string caption;
    unsigned style = 0;
    WindowHandle owner;
    bool afterBeep = false;  // a beep came right before it
};

struct AskedFile {
    bool save = false;
    std::string caption;
    std::string bufferIn;
    bool directoryMode = false;
};

using DialogScript = std::function<void(Dialog&, FakeDialogHost&)>;

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform() = default;
    ~ScriptedPlatform() override;

    // Expectations, answered in this order.
    ScriptedPlatform& expectMessage(std::string text, std::string caption, unsigned style, int answer = 1);
    // nullopt answers Cancel; a path answers OK with that text in the buffer.
    ScriptedPlatform& expectFileOpen(std::string caption, std::optional<std::string> answer);
    ScriptedPlatform& expectFileSave(std::string caption, std::optional<std::string> answer);
    // The script acts on the dialog through its host and must close it.
    ScriptedPlatform& expectDialog(std::string templateName, DialogScript script);
    ScriptedPlatform& expectWinExec(std::string line, unsigned result);
    // Runs `check` when the last expectation is answered (to look at files then, say).
    ScriptedPlatform& andThen(std::function<void()> check);

    // Hands every WinExec to a real starter instead of expectations.
    void setWinExec(std::function<unsigned(std::string_view, int)> starter) { m_starter = std::move(starter); }

    std::map<std::string, std::string> environment;

    const std::vector<AskedMessage>& messages() const { return m_messages; }
    const std::vector<AskedFile>& fileQuestions() const { return m_files; }
    const std::vector<std::string>& launched() const { return m_launched; }
    int beeps() const { return m_beeps; }
    bool allAnswered() const { return m_expected.empty(); }
    // A line per event ("beep", "message CAPTION", "dialog NAME", "exec LINE", "open CAPTION"), in order.
    const std::vector<std::string>& log() const { return m_log; }

    int ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                    unsigned style) override;
    void Beep() override;
    bool FileOpenDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                        FileDialogFlags& flags) override;
    bool FileSaveDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                        FileDialogFlags& flags) override;
    int RunModalDialog(Dialog& dialog) override;
    unsigned WinExec(std::string_view line, int showCommand) override;
    std::optional<std::string> Environment(std::string_view name) override;

private:
    enum class Kind { Message, FileOpen, FileSave, Dialog, WinExec };
    struct Expectation {
        Kind kind;
        std::string text;     // message text, file caption, dialog name, launch line
        std::string caption;  // message caption
        unsigned style = 0;
        int answer = 0;
        std::optional<std::string> path;
        DialogScript script;
        unsigned execResult = 0;
        std::function<void()> check;
    };
    std::optional<Expectation> next(Kind kind, const std::string& what);
    bool fileQuestion(bool save, FileNameBuffer& buffer, std::string_view caption, FileDialogFlags& flags);

    std::deque<Expectation> m_expected;
    std::vector<AskedMessage> m_messages;
    std::vector<AskedFile> m_files;
    std::vector<std::string> m_launched;
    std::vector<std::string> m_log;
    std::function<unsigned(std::string_view, int)> m_starter;
    int m_beeps = 0;
    bool m_lastWasBeep = false;
};

} // namespace vortalis::test
