/*
 * Offers a command line for editing: setup fills the field, each change refreshes the optional
 * explanation, and either button stores the text before the base class handles it.
 */
#include "pgp/ConfirmCommandDialog.h"

#include "resources/templates/LMsgDlg.h"
#include "ui/MessageStyle.h"

namespace vortalis {

// The base class is initialized first, so `explain` is tested for the template before it is moved
// away.
ConfirmCommandDialog::ConfirmCommandDialog(WindowHandle parent, ConfirmTexts& texts, ExplainText explain)
    : Dialog(explain ? LMsgDlgExplainedTemplate() : LMsgDlgTemplate(), parent), m_texts(texts),
      m_explain(std::move(explain))
{
}

void ConfirmCommandDialog::SetupWindow(DialogHost& host)
{
    Dialog::SetupWindow(host);
    host.setCaption(m_texts.confirmCaption.view());
    host.setText(kLMsgEdit, m_texts.confirmText.view());
    explain(host);
    host.setFocus(kLMsgEdit);
}

void ConfirmCommandDialog::explain(DialogHost& host)
{
    if (m_explain)
        host.setText(kLMsgExplanation, m_explain(host.text(kLMsgEdit)));
}

void ConfirmCommandDialog::Command(DialogHost& host, int id, int notification)
{
    if (id == kLMsgEdit && notification == kEditChanged)
        explain(host);
    if (id == kOkButtonId || id == kCancelButtonId) {
        const std::string edited = host.text(kLMsgEdit);
        m_texts.editedCommand = edited;
        // The field's length is compared with what was kept: 255 characters against 254 marks a
        // cut.
        m_texts.editedWasCut = edited.size() > m_texts.editedCommand.length();
    }
    Dialog::Command(host, id, notification);
}

} // namespace vortalis
