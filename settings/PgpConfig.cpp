#include "settings/PgpConfig.h"

#include "files/DosFile.h"
#include "files/SearchFile.h"
#include "settings/PgpConfigEdit.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"
#include "ui/ReportFileError.h"

namespace vortalis {

namespace {

// The file's bytes; false (the failure pending in fileError) when it cannot be read whole.
bool readAll(const std::string& path, std::string& text, FileErrorCode& fileError)
{
    DosReadFile file(fileError);
    file.open(path);
    char buffer[4096];
    while (const std::size_t got = file.read(buffer, sizeof buffer))
        text.append(buffer, got);
    file.close();
    return !fileError.pending();
}

} // namespace

std::string PgpConfigNotFoundMessage(std::string_view pgpDir)
{
    std::string message = "The PGP file \"";
    message += kPgpConfigFileName;
    message += "\" at the location \"";
    message += pgpDir;
    message += "\" set in VORTALIS Preferences option was NOT found!";
    return message;
}

void UpdatePgpConfig(const Settings& settings, Platform& platform, FileErrorCode& fileError)
{
    const std::string path =
        settings.pgpDir.empty() ? std::string() : FindFileIgnoringCase(settings.pgpDir.view(), kPgpConfigFileName);
    if (path.empty()) {
        platform.Beep();
        platform.ShowMessage({}, PgpConfigNotFoundMessage(settings.pgpDir.view()), "Error!", MB_ICONEXCLAMATION);
        return;
    }

    // A file not read whole is not rewritten: what was not read would be lost.
    std::string text;
    if (!readAll(path, text, fileError)) {
        ReportFileError(platform, fileError, path);
        return;
    }
    const PgpConfigLines lines{settings.keepBinaryLine.view(), settings.verboseLine.view(),
                               settings.showPassLine.view()};
    const std::string edited = EditPgpConfigText(text, lines);
    // Nothing to change: the file, and a read-only one too, stays untouched.
    if (edited == text)
        return;

    SafeSave file(fileError);
    file.create(path);
    if (ReportFileError(platform, fileError, path))
        return;
    file.write(edited);
    file.commit();
    ReportFileError(platform, fileError, path);
}

} // namespace vortalis
