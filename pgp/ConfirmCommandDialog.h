#pragma once
// Shows a finished command line for editing just before it runs. OK and
// Cancel both hand back the field's text; the caller decides what Cancel means.

#include "text/ShortString.h"
#include "ui/Dialog.h"

#include <functional>
#include <string>
#include <string_view>

namespace vortalis {

// The hand-over texts of one opening.
struct ConfirmTexts {
    ShortString<81> confirmCaption;
    ShortString<255> confirmText;
    ShortString<254> editedCommand;
    bool editedWasCut = false;  // the field held more than editedCommand keeps
};

constexpr const char* kConfirmCaption = "Edit And/Or Execute This PGP Command Line String?";

// The explanation of a line as it stands in the field.
using ExplainText = std::function<std::string(std::string_view line)>;

class ConfirmCommandDialog : public Dialog {
public:
    // With `explain`, the dialog grows a band below the field that explains
    // the line at every change of it; OK and Cancel are the same either way.
    ConfirmCommandDialog(WindowHandle parent, ConfirmTexts& texts, ExplainText explain = {});

    void SetupWindow(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

private:
    void explain(DialogHost& host);

    ConfirmTexts& m_texts;
    ExplainText m_explain;
};

} // namespace vortalis
