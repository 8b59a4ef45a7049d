/*
 * Writes and reads the settings file as one line for each entry of kSettingsFileLines. The table's
 * order is the file's format, because reading goes by position and never compares the keys. Once
 * the file has been created or opened, saving and loading both end by bringing CONFIG.TXT in line
 * with the settings.
 */
#include "settings/SettingsFile.h"

#include "settings/PgpConfig.h"
#include "files/SearchFile.h"
#include "settings/SettingsFileLines.h"
#include "files/DosFile.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"
#include "ui/ReportFileError.h"

#include <algorithm>

namespace vortalis {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Everything after the first "=", or the whole line without one.
std::string_view valueOf(std::string_view line)
{
    // Only the first "=" splits, since values may hold one too: "x=+version_byte=2" gives
    // "+version_byte=2".
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

} // namespace

bool BreaksASettingsLine(char c)
{
    return c == '\r' || c == '\n' || c == '\x1a';
}

std::string_view WithinOneLine(std::string_view value)
{
    const auto end = std::find_if(value.begin(), value.end(), BreaksASettingsLine);
    return value.substr(0, static_cast<std::size_t>(end - value.begin()));
}

std::string SettingsFilePath(std::string_view directory)
{
    // A file whose name differs only in case is used again, so a save does not put a second one
    // beside it.
    std::string existing = FindFileIgnoringCase(directory, kSettingsFileName);
    if (!existing.empty())
        return existing;
    return directory.empty() ? std::string(kSettingsFileName) : JoinPath(directory, kSettingsFileName);
}

std::string SettingsFileText(const Settings& settings, const IdSelection& selection)
{
    std::string text;
    for (const SettingsFileLine& entry : kSettingsFileLines) {
        ShortString<kSettingsLineLength> line(entry.key);
        // A line break inside a value would push every later entry one line down and so into the
        // wrong setting.
        line.append(WithinOneLine(entry.value(settings, selection)));
        text += line.view();
        text += kLineEnd;
    }
    return text;
}

bool ReadSettingsLines(DosReadFile& file, Settings& settings, IdSelection& selection)
{
    bool idIntact = true;
    std::string line;
    for (const SettingsFileLine& entry : kSettingsFileLines) {
        // Past the end every line reads as empty.
        const bool present = file.readLine(line, kSettingsLineLength);
        switch (entry.kind) {
        case SettingsLineKind::Header:
            // The line had to be read to move on to the next entry, but its text is not kept.
            break;
        case SettingsLineKind::OwnUserId:
            // An empty ID on a line that is there is simply no ID.
            if (!present) {
                // Only a missing ID line is reported. Other missing lines hand an empty value to
                // their entry, and the loop goes on.
                idIntact = false;
                break;
            }
            entry.take(settings, selection, valueOf(line));
            break;
        case SettingsLineKind::Value:
            entry.take(settings, selection, valueOf(line));
            break;
        }
    }
    return idIntact;
}

void SaveSettingsFile(std::string_view directory, const Settings& settings, const IdSelection& selection,
                      Platform& platform, FileErrorCode& fileError)
{
    const std::string path = SettingsFilePath(directory);
    SafeSave file(fileError);
    file.create(path);
    // When the file cannot be created, CONFIG.TXT is left alone as well.
    if (ReportFileError(platform, fileError, path))
        return;
    file.write(SettingsFileText(settings, selection));
    file.commit();
    ReportFileError(platform, fileError, path);
    UpdatePgpConfig(settings, platform, fileError);
}

void LoadSettingsFile(std::string_view directory, Settings& settings, IdSelection& selection,
                      Platform& platform, FileErrorCode& fileError)
{
    const std::string path = SettingsFilePath(directory);
    DosReadFile file(fileError);
    file.open(path);
    // When the file cannot be opened, the settings and IDs keep what the caller had put there, and
    // CONFIG.TXT is not edited.
    if (ReportFileError(platform, fileError, path))
        return;
    if (!ReadSettingsLines(file, settings, selection))
        platform.ShowMessage({}, "Your ID has become corrupted!", "Error Message!", MB_ICONEXCLAMATION);
    file.close();
    // A failure while reading is reported only here, after the lines have already been taken over.
    ReportFileError(platform, fileError, path);
    UpdatePgpConfig(settings, platform, fileError);
}

} // namespace vortalis
