/*
 * Takes a composed line through the user's confirmation to the runner. The order matters: the
 * edited text goes back into the shared buffer, then the after-text is added, then a line that
 * lost characters is turned away, and only a complete line gets the length question. Each way out
 * before the last statement leaves the line unrun.
 */
#include "pgp/ConfirmAndRun.h"

#include "pgp/AbbreviateCommand.h"
#include "pgp/ConfirmCommandDialog.h"
#include "pgp/LineRunner.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

namespace vortalis {

void ConfirmAndRun(Platform& platform, CommandBuffer& commandBuffer, LineRunner& runner, WindowHandle owner,
                   std::string_view afterText, LengthQuestion askLength, const ExplainText& explain)
{
    ConfirmTexts texts;
    texts.confirmCaption = kConfirmCaption;
    texts.confirmText = commandBuffer;
    ConfirmCommandDialog dialog(owner, texts, explain);
    const int result = platform.RunModalDialog(dialog);
    // Enter presses OK, so a line break in an edited line was pasted: it
    // joins the lines, as the field showed them. One left in a composed
    // piece stops the run in the runner, by name.
    if (texts.editedCommand.view() != texts.confirmText.view())
        for (std::size_t i = 1; i <= texts.editedCommand.length(); ++i)
            if (texts.editedCommand.at(i) == '\r' || texts.editedCommand.at(i) == '\n')
                texts.editedCommand.setAt(i, ' ');
    // Done before the cancel test, so the buffer takes the dialog's text on a cancel as well.
    commandBuffer = texts.editedCommand;
    if (result == IDCANCEL)
        return;

    // Measured before the append to show whether all of it fitted: after 250 characters " | more"
    // has room for 5 of its 7, and the line is not run.
    const std::size_t confirmedLength = commandBuffer.length();
    commandBuffer.append(afterText);
    if (texts.editedWasCut || commandBuffer.length() - confirmedLength < afterText.size()) {
        ReportUncuttableLine(platform, owner);
        return;
    }

    // The after-text counts here: 121 confirmed characters and " | more" make 128, which is enough
    // to ask.
    if (askLength == LengthQuestion::Ask && commandBuffer.length() >= kTooLongForPgp) {
        platform.Beep();
        const int answer = platform.ShowMessage(
            owner, "This line is too long to pass to PGP.  Do you want VORTALIS to attempt an abbreviation?",
            "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION);
        if (answer == IDNO)
            return;
    }
    // A yes changes nothing in the line at this point; the runner gets it at full length.
    runner.Run(owner, commandBuffer.view());
}

void ReportUncuttableLine(Platform& platform, WindowHandle owner)
{
    platform.Beep();
    platform.ShowMessage(owner,
                         "This line is longer than a PGP command line can be, and it cannot be shortened without "
                         "changing what it says.  Nothing was run.",
                         "Command Is Too Long!", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace vortalis
