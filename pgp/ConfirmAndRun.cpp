#include "pgp/ConfirmAndRun.h"

#include "pgp/AbbreviateCommand.h"
#include "pgp/ConfirmCommandDialog.h"
#include "pgp/LineExplanation.h"
#include "pgp/PgpRunner.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

namespace vortalis {

void ConfirmAndRun(Platform& platform, CommandBuffer& commandBuffer, PgpRunner& runner, WindowHandle owner,
                   std::string_view afterText, LengthQuestion askLength)
{
    ConfirmTexts texts;
    texts.confirmCaption = kConfirmCaption;
    texts.confirmText = commandBuffer;
    ConfirmCommandDialog dialog(owner, texts,
                                ExplainerIn(SurroundingsIn(runner.settings().pgpDir.str(), runner.idLookup())));
    const int result = platform.RunModalDialog(dialog);
    commandBuffer = texts.editedCommand;
    if (result == IDCANCEL)
        return;

    commandBuffer.append(afterText);

    if (askLength == LengthQuestion::Ask && commandBuffer.length() >= kTooLongForPgp) {
        platform.Beep();
        const int answer = platform.ShowMessage(
            owner, "This line is too long to pass to PGP.  Do you want VORTALIS to attempt an abbreviation?",
            "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION);
        if (answer == IDNO)
            return;
    }
    runner.Run(owner, commandBuffer.view());
}

} // namespace vortalis
