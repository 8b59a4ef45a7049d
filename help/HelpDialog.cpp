/*
 * Shows the help subjects in one list and the lines of the selected one in another. The
 * constructor turns a title into the subject to open at, SetupWindow builds the shared text table
 * and fills the index, and a selection change refills the lines from that table.
 */
#include "help/HelpDialog.h"

#include "help/HelpTexts.h"
#include "resources/templates/VORHelpDlg.h"
#include "text/TextOps.h"

namespace vortalis {

HelpDialog::HelpDialog(HelpState& state, WindowHandle parent, std::string_view subjectTitle)
    : Dialog(VORHelpDlgTemplate(), parent), m_state(state)
{
    const int subject = HelpSubjectIndex(subjectTitle);
    if (subject >= 0)
        m_state.firstSubject = static_cast<std::int16_t>(subject);
}

void HelpDialog::SetupWindow(DialogHost& host)
{
    Dialog::SetupWindow(host);
    // Must precede the loop, which takes its titles from the table.
    LoadHelpTexts();
    m_subjectShown = 0;
    for (const HelpSubject& subject : m_state.subjects) {
        m_lineBuffer = subject.title;
        host.addItem(kHelpSubjectIndexId, m_lineBuffer.view());
    }
    host.setCurrentIndex(kHelpSubjectIndexId, m_state.firstSubject);
    // Called directly, so the first lines do not depend on a notification from setCurrentIndex.
    ShowSubject(host);
}

void HelpDialog::Command(DialogHost& host, int id, int notification)
{
    if (id == kHelpSubjectIndexId) {
        if (notification == kSelectionChanged)
            ShowSubject(host);
        return;
    }
    Dialog::Command(host, id, notification);
}

void HelpDialog::ShowSubject(DialogHost& host)
{
    host.clearItems(kHelpLinesId);
    m_subjectShown = static_cast<std::int16_t>(host.currentIndex(kHelpSubjectIndexId));
    // The old lines are already cleared, so having no selection leaves the list empty.
    if (m_subjectShown < 0 || m_subjectShown >= kHelpSubjectCount)
        return;
    for (const HelpLine& line : m_state.subjects[static_cast<std::size_t>(m_subjectShown)].lines) {
        m_lineBuffer = line;
        host.addItem(kHelpLinesId, m_lineBuffer.view());
    }
}

void HelpDialog::LoadHelpTexts()
{
    const ShortString<5> number = DecimalText<5>(m_state.idListCapacity);
    const auto& texts = HelpSubjectTexts();
    for (std::size_t s = 0; s < texts.size(); ++s) {
        HelpSubject& subject = m_state.subjects[s];
        subject.title = texts[s].title;
        // The state outlives the dialog; without this, a second opening would append the lines
        // again.
        subject.lines.clear();
        for (const char* text : texts[s].lines) {
            if (text) {
                subject.lines.emplace_back(text);
                continue;
            }
            // A null entry becomes this line: a capacity of 100 gives "of up to 100 regular user
            // ID's, along with your own."
            HelpLine composed("of up to ");
            composed.append(number);
            composed.append(" regular user ID's, along with your own.");
            subject.lines.push_back(composed);
        }
    }
}

} // namespace vortalis
