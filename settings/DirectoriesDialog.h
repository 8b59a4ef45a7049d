#pragma once
// "Directories": the Windows (desktop helper), PGP document and PGP
// directories, each changed through the directory chooser. OK stores the
// shown locations and saves; Restore Defaults sets the fall-backs and saves
// at once; Cancel drops what was chosen since opening.

#include "settings/SettingsDialogContext.h"
#include "ui/Dialog.h"

#include <cstddef>

namespace vortalis {

// The most characters a location may have to be stored.
constexpr std::size_t kMostDirectoryCharacters = 50;

class DirectoriesDialog : public Dialog {
public:
    DirectoriesDialog(WindowHandle parent, const SettingsDialogContext& context);

    void SetupWindow(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

private:
    void chooseDirectory(DialogHost& host, int textId);
    void showLocations(DialogHost& host);
    void restoreDefaults(DialogHost& host);

    SettingsDialogContext m_context;
};

// Menu command 220.
void RunDirectoriesDialog(const SettingsDialogContext& context, WindowHandle parent);

} // namespace vortalis
