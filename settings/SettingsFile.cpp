#include "settings/SettingsFile.h"

#include "settings/PgpConfig.h"
#include "files/SearchFile.h"
#include "settings/SettingsFileLines.h"
#include "files/DosFile.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"
#include "ui/ReportFileError.h"

namespace vortalis {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Everything after the first "=", or the whole line without one.
std::string_view valueOf(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

} // namespace

std::string SettingsFilePath(std::string_view directory)
{
    std::string existing = FindFileIgnoringCase(directory, kSettingsFileName);
    if (!existing.empty())
        return existing;
    return directory.empty() ? std::string(kSettingsFileName) : JoinPath(directory, kSettingsFileName);
}

void SaveSettingsFile(std::string_view directory, const Settings& settings, const IdSelection& selection,
                      Platform& platform, FileErrorCode& fileError)
{
    const std::string path = SettingsFilePath(directory);
    SafeSave file(fileError);
    file.create(path);
    if (ReportFileError(platform, fileError, path))
        return;
    for (const SettingsFileLine& entry : kSettingsFileLines) {
        ShortString<kSettingsLineLength> line(entry.key);
        line.append(entry.value(settings, selection));
        file.write(line.view());
        file.write(kLineEnd);
    }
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
    if (ReportFileError(platform, fileError, path))
        return;
    std::string line;
    for (const SettingsFileLine& entry : kSettingsFileLines) {
        // Past the end every line reads as empty.
        const bool present = file.readLine(line, kSettingsLineLength);
        switch (entry.kind) {
        case SettingsLineKind::Header:
            break;
        case SettingsLineKind::OwnUserId:
            // An empty ID on a line that is there is simply no ID.
            if (!present) {
                platform.ShowMessage({}, "Your ID has become corrupted!", "Error Message!", MB_ICONEXCLAMATION);
                break;
            }
            entry.take(settings, selection, valueOf(line));
            break;
        case SettingsLineKind::Value:
            entry.take(settings, selection, valueOf(line));
            break;
        }
    }
    file.close();
    ReportFileError(platform, fileError, path);
    UpdatePgpConfig(settings, platform, fileError);
}

} // namespace vortalis
