#pragma once
// An operation run from its button with every question answered in order:
// the exact questions asked (text, caption, style, beeps before them, the
// file dialogs' start), the line handed to the runner, and the CommandBuffer
// left behind.

#include "ids/IdCapacity.h"
#include "ids/IdDatabase.h"
#include "ids/IdDialogMode.h"
#include "operations/OperationContext.h"
#include "tests/support/ScriptedClipboard.h"
#include "tests/support/ScriptedPlatform.h"

#include <cctype>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vortalis::test {

// A message box; `beeps` is how many beeps came right before it.
struct Ask {
    std::string text;
    std::string caption;
    unsigned style;
    int answer;
    int beeps = 1;
};
// A file-open question starting from `start`; no answer is Cancel.
struct File {
    std::string caption;
    std::string start;
    std::optional<std::string> answer;
};
// The real User ID dialog in `mode`; the enabled fields with a text are typed.
struct Ids {
    IdDialogMode mode;
    std::string targetUserId;
    std::string targetKeyId;
    std::string ownUserId;
    std::string ownKeyId;
    bool ok = true;
};
// The confirmation dialog showing `shown`, optionally edited, then OK or Cancel.
struct Confirm {
    std::string shown;
    int answer = 1;
    std::optional<std::string> edited = std::nullopt;
};
// Beeps with no message right after them.
struct Beeps {
    int count;
};

using Question = std::variant<Ask, File, Ids, Confirm, Beeps>;

// A table row's name as a test name: letters and digits, "_" for the rest.
inline std::string ParameterName(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class RecordingRunner : public LineRunner {
public:
    void Run(WindowHandle, std::string_view command) override { lines.emplace_back(command); }
    std::vector<std::string> lines;
};

// Everything an operation works with, fresh for each case.
struct OperationBench {
    OperationBench();

    ScriptedPlatform platform;
    ScriptedClipboard clipboard;
    Settings settings;
    IdDatabase idDatabase;
    IdSelection ids;
    CommandBuffer commandBuffer;
    FileNameBuffer fileNameBuffer;
    FileDialogFlags fileDialogFlags;
    HelpState helpState{static_cast<long>(kMostIds)};
    RecordingRunner runner;
    OperationContext context;

    // Queues the questions on the platform, and the log lines they leave.
    void expect(const std::vector<Question>& questions);
    std::vector<std::string> expectedLog;
    std::vector<std::string> expectedFileStarts;
};

} // namespace vortalis::test
