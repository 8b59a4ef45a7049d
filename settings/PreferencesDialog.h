#pragma once
// "Preferences": the PGP switches, the three CONFIG.TXT options, the display
// mode and the two PGP arguments. OK stores and saves, Restore Defaults puts
// every setting back (directories and own IDs too) and saves, Cancel drops.

#include "settings/SettingsDialogContext.h"
#include "ui/Dialog.h"

#include <array>

namespace vortalis {

// The lists' items, 17 characters each, in their order.
extern const std::array<const char*, 2> kVersionByteItems;
extern const std::array<const char*, 4> kArmorVersionItems;

class PreferencesDialog : public Dialog {
public:
    PreferencesDialog(WindowHandle parent, const SettingsDialogContext& context);

    void SetupWindow(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

private:
    void store(DialogHost& host);
    void restoreDefaults(DialogHost& host);

    SettingsDialogContext m_context;
};

// Menu command 210.
void RunPreferencesDialog(const SettingsDialogContext& context, WindowHandle parent);

} // namespace vortalis
