#pragma once
// "VORHelpDlg": the Subject Index (403) and the lines of the chosen subject (404).

#include "help/HelpSubject.h"
#include "ui/Dialog.h"

#include <cstdint>
#include <string_view>

namespace vortalis {

class HelpDialog : public Dialog {
public:
    // A title that is none of the nine leaves the subject to show first as it was.
    HelpDialog(HelpState& state, WindowHandle parent, std::string_view subjectTitle);

    void SetupWindow(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

    // Fills the list with the subject selected in the Subject Index.
    virtual void ShowSubject(DialogHost& host);
    // Fills the subject table, composing the ID list line.
    virtual void LoadHelpTexts();

    std::int16_t subjectShown() const { return m_subjectShown; }

private:
    HelpState& m_state;
    std::int16_t m_subjectShown = 0;
    HelpLine m_lineBuffer;
};

} // namespace vortalis
