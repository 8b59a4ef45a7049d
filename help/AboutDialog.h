#pragma once
// "VORTALISAbout": the About box; its Help opens the notice on the terms of use.

#include "help/HelpSubject.h"
#include "ui/Dialog.h"
#include "ui/Platform.h"

namespace vortalis {

class AboutDialog : public Dialog {
public:
    AboutDialog(Platform& platform, HelpState& help, WindowHandle parent);

    void Command(DialogHost& host, int id, int notification) override;

private:
    Platform& m_platform;
    HelpState& m_help;
};

// Menu command 450.
void RunAboutDialog(Platform& platform, HelpState& help, WindowHandle parent);

} // namespace vortalis
