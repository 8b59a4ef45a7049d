/*
 * Lets the user view, change and reset three directories. One table links each button to its text
 * control and its settings field, and loops over that table do the showing and storing. A chosen
 * directory first lives only in the dialog's text; OK copies the texts into the settings and saves
 * them. Restoring the defaults takes another path: it changes and saves the settings at once, so a
 * later Cancel does not undo it.
 */
#include "settings/DirectoriesDialog.h"

#include "files/DosFile.h"
#include "help/HelpTexts.h"
#include "help/RunHelpDialog.h"
#include "resources/templates/Directories.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsFile.h"
#include "ui/MessageStyle.h"

#include <optional>
#include <string>

namespace vortalis {

namespace {

// One row of the dialog. The pointer to member names a field without tying the row to a particular
// Settings object.
struct Location {
    int button;
    int text;
    ShortString<56> Settings::*directory;
};

// Showing, choosing and storing all loop over this table, so a further directory needs an entry
// here as well as its controls in the template.
constexpr Location kLocations[] = {
    {kDirChooseWindows, kDirWindowsText, &Settings::windowsDir},
    {kDirChooseDocs, kDirDocsText, &Settings::docDir},
    {kDirChoosePgp, kDirPgpText, &Settings::pgpDir},
};

struct Refusal {
    std::string caption;
    std::string text;
};

// Why a chosen directory cannot be stored, if it cannot: cut, it would name a
// directory that does not exist; a line break or end mark would end its line
// of VORTALIS.INI early and shift the lines after it.
std::optional<Refusal> refusalOf(const std::string& directory)
{
    // A path of exactly the permitted length passes; one character more is refused.
    if (directory.size() > kMostDirectoryCharacters)
        return Refusal{"Path Too Long", "The path " + directory + " has more than "
                                            + std::to_string(kMostDirectoryCharacters)
                                            + " characters. Choose a shorter path."};
    // A shorter result means that something was cut off at a break or end mark.
    if (WithinOneLine(directory).size() != directory.size())
        return Refusal{"Path Not Usable", "The path " + directory
                                              + " holds a line break, which VORTALIS.INI cannot keep. Choose "
                                                "another directory."};
    return std::nullopt;
}

} // namespace

DirectoriesDialog::DirectoriesDialog(WindowHandle parent, const SettingsDialogContext& context)
    : Dialog(DirectoriesTemplate(), parent), m_context(context)
{
}

void DirectoriesDialog::SetupWindow(DialogHost& host)
{
    // The base class sets up first, then the texts are filled from the settings.
    Dialog::SetupWindow(host);
    showLocations(host);
}

// Reads the settings and overwrites the texts, so choices not yet confirmed with OK are lost.
void DirectoriesDialog::showLocations(DialogHost& host)
{
    for (const Location& location : kLocations)
        host.setText(location.text, (m_context.settings.*location.directory).view());
}

// The location buttons are looked up in the table first, then the fixed buttons are handled.
// Anything else, Cancel included, goes to the base class.
void DirectoriesDialog::Command(DialogHost& host, int id, int notification)
{
    for (const Location& location : kLocations) {
        if (id == location.button) {
            chooseDirectory(host, location.text);
            return;
        }
    }
    switch (id) {
    case kOkButtonId:
        for (const Location& location : kLocations)
            m_context.settings.*location.directory = host.text(location.text);
        // Save after all texts are copied and before closing, so the file gets the new values.
        m_context.save();
        host.close(IDOK);
        return;
    case kDirRestoreDefaults:
        restoreDefaults(host);
        return;
    case kHelpButtonId:
        RunHelpDialog(m_context.platform, m_context.help, host.window(), kHelpDirectories);
        return;
    default:
        Dialog::Command(host, id, notification);
    }
}

void DirectoriesDialog::chooseDirectory(DialogHost& host, int textId)
{
    FileDialogFlags& flags = m_context.fileDialogFlags;
    // The flags are the context's own, not a local copy. Directory mode must be switched off again
    // at the end, or it would still be set for the next user of these flags; for that reason no
    // branch below returns early.
    flags.directoryMode = true;
    // Clears out any earlier name. Whether a directory was chosen is read from the flags, not from
    // this buffer.
    m_context.fileNameBuffer = kCancelledFileName;
    m_context.platform.FileSaveDialog(host.window(), m_context.fileNameBuffer, "Select a Directory and Press OK",
                                      flags);
    host.repaint();
    if (flags.directoryChosen) {
        // Browsing made the chosen directory the current one.
        const std::string chosen = CurrentDirectory();
        if (const std::optional<Refusal> refusal = refusalOf(chosen)) {
            m_context.platform.Beep();
            m_context.platform.ShowMessage(host.window(), refusal->text, refusal->caption, MB_ICONEXCLAMATION);
        } else {
            // Only the shown text changes here. After a refusal the previous text stays.
            host.setText(textId, chosen);
        }
    }
    flags.directoryMode = false;
}

// Asks first, and any answer but OK leaves settings and texts as they are.
void DirectoriesDialog::restoreDefaults(DialogHost& host)
{
    Platform& platform = m_context.platform;
    platform.Beep();
    if (platform.ShowMessage(host.window(), "Are you sure you want to restore default directories?",
                             "Restore Default Directories", MB_OKCANCEL | MB_ICONQUESTION)
        != IDOK)
        return;
    // The fall-backs as they are, without a search of PATH.
    SetFallbackDirectories(m_context.settings, platform);
    showLocations(host);
    m_context.save();
}

void RunDirectoriesDialog(const SettingsDialogContext& context, WindowHandle parent)
{
    DirectoriesDialog dialog(parent, context);
    context.platform.RunModalDialog(dialog);
}

} // namespace vortalis
