#include "pgp/ConfirmCommandDialog.h"

#include "resources/templates/LMsgDlg.h"
#include "ui/MessageStyle.h"

namespace vortalis {

ConfirmCommandDialog::ConfirmCommandDialog(WindowHandle parent, ConfirmTexts& texts)
    : Dialog(LMsgDlgTemplate(), parent), m_texts(texts)
{
}

void ConfirmCommandDialog::SetupWindow(DialogHost& host)
{
    Dialog::SetupWindow(host);
    host.setCaption(m_texts.confirmCaption.view());
    host.setText(kLMsgEdit, m_texts.confirmText.view());
}

void ConfirmCommandDialog::Command(DialogHost& host, int id, int notification)
{
    if (id == kOkButtonId || id == kCancelButtonId) {
        const std::string edited = host.text(kLMsgEdit);
        m_texts.editedCommand = edited;
        m_texts.editedWasCut = edited.size() > m_texts.editedCommand.length();
    }
    Dialog::Command(host, id, notification);
}

} // namespace vortalis
