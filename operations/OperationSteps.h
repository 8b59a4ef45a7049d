#pragma once
// The steps the Key Manager's and the Cipher Manager's operations are made
// of. Each asks through the platform, owned by the operation's dialog, and
// says whether the operation goes on.

#include "operations/OperationContext.h"
#include "pgp/Composition.h"
#include "pgp/ConfirmAndRun.h"
#include "ui/DialogHost.h"

#include <string>
#include <string_view>

namespace vortalis {

enum class Step { Go, End };

// The composer of an operation's line, messages owned by its dialog.
CommandComposer ComposerFor(OperationContext& context, DialogHost& dialog);

// A file-open question starting at `start`, then a repaint of the dialog.
// End when cancelled; else `path` holds the chosen file.
Step AskForFile(OperationContext& context, DialogHost& dialog, std::string_view start, std::string_view caption,
                std::string& path);

// A message box after a beep.
int AskAfterBeep(OperationContext& context, DialogHost& dialog, std::string_view text, std::string_view caption,
                 unsigned style);

void OpenUserIdDialog(OperationContext& context, DialogHost& dialog, IdDialogMode mode);
// End when it was cancelled.
Step AskForIds(OperationContext& context, DialogHost& dialog, IdDialogMode mode);

// "0x" and the target Key ID, or the quoted target User ID, after `before`;
// "No User Id Entered!" when there is neither.
Step AppendTargetKey(OperationContext& context, DialogHost& dialog, CommandComposer& line,
                     std::string_view before = {});

// The own key after a blank, for revoking it; an error when there is none.
Step AppendOwnKey(OperationContext& context, DialogHost& dialog, CommandComposer& line);

enum class MissingOwnId { AskToProceed, IsAnError };
// A blank, "-u " and the own key; without own IDs, asked or refused.
Step AppendSigner(OperationContext& context, DialogHost& dialog, CommandComposer& line, MissingOwnId missing);

struct KeyringQuestion {
    const char* question;
    const char* fileDialogTitle;
    const char* separator;  // between the blank and the path: "" or " "
    bool beep = true;
};
enum class Keyring { Default, Chosen, End };
Keyring AppendKeyring(OperationContext& context, DialogHost& dialog, CommandComposer& line,
                      const KeyringQuestion& keyring);

// After a chosen key ring: a blank and the own User ID.
Step AppendOwnUserIdAfterKeyring(OperationContext& context, CommandComposer& line);

// Whether an ID, as pgp reads it from a line (a Key ID with "0x"), is one of
// the ID list or the user's own: the User ID, case aside, or the Key ID.
std::function<bool(std::string_view id)> KnownIds(const IdDatabase& ids, const IdSelection& own);

// The confirmation tail, unless the line was cut while it was composed.
void ConfirmLine(OperationContext& context, DialogHost& dialog, const CommandComposer& line,
                 std::string_view afterText, LengthQuestion askLength);

constexpr const char* kErrorCaption = "Error Message";
constexpr const char* kNoUserIdEntered = "No User Id Entered!";
constexpr const char* kNoOwnId = "You failed to enter own your ID.";

} // namespace vortalis
