/*
 * Shows the stored PGP options as toggles and two lists and writes them back on OK. The kToggles
 * table ties each toggle to one Settings member and its two texts, and filling, clicking and
 * storing all go through it. Clicks change only the controls until store copies them to the
 * settings, while restoreDefaults bypasses the controls and rewrites the settings directly. Both
 * ways save and then rebuild the switch cluster from its letters.
 */
#include "settings/PreferencesDialog.h"

#include "help/HelpTexts.h"
#include "help/RunHelpDialog.h"
#include "resources/templates/Preferences.h"
#include "settings/SettingsDefaults.h"
#include "ui/MessageStyle.h"

namespace vortalis {

// The position is what counts: SetupWindow and store take index 0 for kVersionByteOld.
const std::array<const char*, 2> kVersionByteItems{"  Old  PGP  2.3a ", "  MIT  PGP  2.6  "};
const std::array<const char*, 4> kArmorVersionItems{"  Version   2.3a ", "  Version   2.4  ", "  Version   2.6  ",
                                                    "  Version   2.6ui"};

namespace {

constexpr const char* kVersionByteOld = "+version_byte=2";
constexpr const char* kVersionByteNew = "+version_byte=3";
// Runs parallel to kArmorVersionItems, the same index meaning the same version, so the two must be
// reordered together.
constexpr std::array<const char*, 4> kArmorVersionArgs{"+armor_version=2.3a", "+armor_version=2.4",
                                                       "+armor_version=2.6", "+armor_version=2.6ui"};

// A toggle, the setting it shows, and what OK stores for each state.
struct Toggle {
    int id;
    // Each entry sets exactly one of these two pointers. isOn and setTo use `letter` whenever
    // `line` is null, so an entry with neither would go through a null member pointer.
    ShortString<30> Settings::*line;    // for the CONFIG.TXT and display lines
    ShortString<3> Settings::*letter;   // for the switch letters
    const char* on;
    const char* off;
};

// A letter switched off is stored as empty text and so vanishes from the joined cluster: armor and
// text mode on with wipe off give "at".
constexpr Toggle kToggles[] = {
    {kPrefArmor, nullptr, &Settings::armorLetter, "a", ""},
    {kPrefTextMode, nullptr, &Settings::textModeLetter, "t", ""},
    {kPrefKeepBinary, &Settings::keepBinaryLine, nullptr, "keepbinary=on", "keepbinary=off"},
    {kPrefVerbose, &Settings::verboseLine, nullptr, "verbose=1", "verbose=0"},
    {kPrefShowPass, &Settings::showPassLine, nullptr, "showpass=on", "showpass=off"},
    {kPrefWipe, nullptr, &Settings::wipeLetter, "w", ""},
    {kPrefWindowed, &Settings::displayModeLine, nullptr, kDisplayModeWindowed, kDisplayModeFullScreen},
};

const Toggle* toggleOf(int id)
{
    for (const Toggle& toggle : kToggles)
        if (toggle.id == id)
            return &toggle;
    // Null tells Command that the id is no toggle and belongs to its switch.
    return nullptr;
}

// Exact and case-sensitive: any other stored value shows unchecked.
bool isOn(const Toggle& toggle, const Settings& settings)
{
    const std::string_view value =
        toggle.line ? (settings.*toggle.line).view() : (settings.*toggle.letter).view();
    return value == toggle.on;
}

void setTo(const Toggle& toggle, Settings& settings, bool checked)
{
    const char* value = checked ? toggle.on : toggle.off;
    if (toggle.line)
        settings.*toggle.line = value;
    else
        settings.*toggle.letter = value;
}

} // namespace

// The context is copied, but it holds references, so the dialog works on the caller's own settings
// and IDs.
PreferencesDialog::PreferencesDialog(WindowHandle parent, const SettingsDialogContext& context)
    : Dialog(PreferencesTemplate(), parent), m_context(context)
{
}

void PreferencesDialog::SetupWindow(DialogHost& host)
{
    Dialog::SetupWindow(host);
    const Settings& settings = m_context.settings;
    for (const Toggle& toggle : kToggles)
        host.setChecked(toggle.id, isOn(toggle, settings));

    for (const char* item : kVersionByteItems)
        host.addItem(kPrefVersionByte, item);
    // Any stored text other than the exact old argument shows the second item, and OK then stores
    // "+version_byte=3".
    host.setCurrentIndex(kPrefVersionByte, settings.versionByteArg.view() == kVersionByteOld ? 0 : 1);

    // Stays -1 when the stored argument is none of the four, so that no version is shown as chosen
    // that is not the stored one.
    int armorVersion = -1;
    for (std::size_t index = 0; index < kArmorVersionItems.size(); ++index) {
        host.addItem(kPrefArmorVersion, kArmorVersionItems[index]);
        if (settings.armorVersionArg.view() == kArmorVersionArgs[index])
            armorVersion = static_cast<int>(index);
    }
    host.setCurrentIndex(kPrefArmorVersion, armorVersion);
}

void PreferencesDialog::Command(DialogHost& host, int id, int notification)
{
    if (const Toggle* toggle = toggleOf(id)) {
        // Plain radio buttons: the dialog checks and unchecks them itself.
        host.setChecked(toggle->id, !host.isChecked(toggle->id));
        return;
    }
    switch (id) {
    case kOkButtonId:
        // store reads the controls, so it runs before the dialog closes, and the save after it
        // writes what store has set.
        store(host);
        host.close(IDOK);
        m_context.save();
        // The cluster is derived from the letters and goes stale whenever they change.
        ComputeSwitchCluster(m_context.settings);
        return;
    case kPrefRestoreDefaults:
        restoreDefaults(host);
        return;
    case kHelpButtonId:
        RunHelpDialog(m_context.platform, m_context.help, host.window(), kHelpPreferences);
        return;
    default:
        Dialog::Command(host, id, notification);
    }
}

void PreferencesDialog::store(DialogHost& host)
{
    Settings& settings = m_context.settings;
    for (const Toggle& toggle : kToggles)
        setTo(toggle, settings, host.isChecked(toggle.id));

    settings.versionByteArg = host.currentIndex(kPrefVersionByte) == 0 ? kVersionByteOld : kVersionByteNew;
    const int armorVersion = host.currentIndex(kPrefArmorVersion);
    // Without a valid choice the stored argument stays as it is; the check also keeps the index
    // inside the array.
    if (armorVersion >= 0 && armorVersion < static_cast<int>(kArmorVersionArgs.size()))
        settings.armorVersionArg = kArmorVersionArgs[static_cast<std::size_t>(armorVersion)];
}

void PreferencesDialog::restoreDefaults(DialogHost& host)
{
    Platform& platform = m_context.platform;
    platform.Beep();
    // Any answer but OK leaves the settings, the file and the open dialog untouched.
    if (platform.ShowMessage(host.window(), "Are you sure you want to restore default preferences?",
                             "Restore VORTALIS Default Preferences", MB_OKCANCEL | MB_ICONQUESTION)
        != IDOK)
        return;
    SetDefaults(m_context.settings, m_context.selection, platform);
    m_context.save();
    // SetDefaults does not touch the cluster. With the default letters it becomes "a", since wipe
    // and text mode are empty.
    ComputeSwitchCluster(m_context.settings);
    // What the user had changed in the controls is dropped.
    host.close(IDCANCEL);
}

void RunPreferencesDialog(const SettingsDialogContext& context, WindowHandle parent)
{
    PreferencesDialog dialog(parent, context);
    context.platform.RunModalDialog(dialog);
}

} // namespace vortalis
