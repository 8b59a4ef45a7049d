#pragma once
// Shows a finished command line for editing just before it runs. OK and
// Cancel both hand back the field's text; the caller decides what Cancel means.

#include "text/ShortString.h"
#include "ui/Dialog.h"

namespace vortalis {

// The hand-over texts of one opening.
struct ConfirmTexts {
    ShortString<81> confirmCaption;
    ShortString<255> confirmText;
    ShortString<254> editedCommand;
    bool editedWasCut = false;  // the field held more than editedCommand keeps
};

constexpr const char* kConfirmCaption = "Edit And/Or Execute This PGP Command Line String?";

class ConfirmCommandDialog : public Dialog {
public:
    ConfirmCommandDialog(WindowHandle parent, ConfirmTexts& texts);

    void SetupWindow(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

private:
    ConfirmTexts& m_texts;
};

} // namespace vortalis
