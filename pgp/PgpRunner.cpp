/*
 * Carries a confirmed PGP line to its start: Run moves to the PGP directory, picks the launch
 * target, shortens the line, checks it, writes the batch file and starts the target. The order
 * matters, because the target is a bare file name that relies on the PGP directory being current,
 * and the batch file must hold the new line before anything starts. Once the directory has
 * changed, each way out of Run goes through returnToProgramDirectory. File errors travel through
 * one m_fileError shared with the caller.
 */
#include "pgp/PgpRunner.h"

#include "pgp/AbbreviateCommand.h"
#include "pgp/BatchFile.h"
#include "pgp/CopyFileBlocks.h"
#include "files/SearchFile.h"
#include "files/DosFile.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"
#include "ui/ReportFileError.h"

#include <optional>
#include <string>

namespace vortalis {

namespace {

// Results 0 to 31 are failure codes: 8 is reported as a failed start, 33 passes as a start.
constexpr unsigned kFirstSuccessfulStart = 32;
constexpr unsigned kStartOutOfMemory = 8;
constexpr const char* kExecutionErrorCaption = "Program Execution Error!";

} // namespace

void PgpRunner::Run(WindowHandle owner, std::string_view command)
{
    // Only this copy is shortened; `command` keeps the confirmed wording for the comparison in
    // mayWrite and for the failure message.
    ShortString<255> line(command);
    // Named before the change, so a relative PGP directory still means the same folder.
    std::string pgpDir = m_settings.pgpDir.str();
    if (!pgpDir.empty() && pgpDir.front() != '/')
        pgpDir = JoinPath(CurrentDirectory(), pgpDir);

    ChangeDirectory(m_settings.pgpDir.str(), m_fileError);
    // Nothing has to be undone here, since the change of directory is the first step with an
    // effect.
    if (ReportFileError(m_platform, m_fileError, m_settings.pgpDir.view()))
        return;

    if (chooseLaunchTarget(owner, pgpDir) == Target::Abandoned) {
        returnToProgramDirectory();
        return;
    }

    AbbreviateCommand(line, m_ids);
    if (!mayWrite(owner, command, line.view())) {
        returnToProgramDirectory();
        return;
    }

    // A batch file that was not written must not start: the old one would
    // run the previous command again.
    if (!WriteBatchFile(pgpDir, line.view(), m_fileError)) {
        ReportFileError(m_platform, m_fileError, JoinPath(m_settings.pgpDir.view(), kBatchFileName));
        returnToProgramDirectory();
        return;
    }

    const unsigned result = m_platform.WinExec(m_launchTarget.view(), SW_SHOWNORMAL);
    if (result < kFirstSuccessfulStart)
        reportFailedStart(owner, result, command);

    returnToProgramDirectory();
}

PgpRunner::Target PgpRunner::chooseLaunchTarget(WindowHandle owner, std::string_view pgpDir)
{
    if (m_settings.displayModeLine == kDisplayModeWindowed) {
        if (!FindFileIgnoringCase(pgpDir, kPifFileName).empty()) {
            m_launchTarget = kPifFileName;
            return Target::Chosen;
        }
        // A PIF already in the PGP directory is used as it is; only without one is the program
        // directory's copy brought over. If that copy is missing or cannot be written, the user is
        // asked.
        const std::string supplied = SearchFileInDirectory(kPifFileName, m_settings.programDir.view());
        if (!supplied.empty() &&
            CopyFileBlocks(supplied, JoinPath(pgpDir, kPifFileName), m_fileError)) {
            m_launchTarget = kPifFileName;
            return Target::Chosen;
        }
        m_platform.Beep();
        const int answer = m_platform.ShowMessage(
            owner,
            "This VORTALIS file is necessary to run PGP.EXE in a Windows frame. VORTALIS must switch to full "
            "screen DOS display mode.",
            "\"VORTALIS.PIF\" Not Found!", MB_OKCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDCANCEL)
            return Target::Abandoned;
        // Changed in the settings themselves, so the next run goes full screen without asking
        // again.
        m_settings.displayModeLine = kDisplayModeFullScreen;
        m_launchTarget = kBatchFileName;
        return Target::Chosen;
    }
    if (m_settings.displayModeLine == kDisplayModeFullScreen) {
        m_launchTarget = kBatchFileName;
        const std::string stale = FindFileIgnoringCase(pgpDir, kPifFileName);
        if (!stale.empty()) {
            DeleteFile(stale, m_fileError);
            // The outcome of the delete is dropped, so a PIF that could not be removed does not
            // stop the run.
            m_fileError.take();
        }
    }
    // For any other display mode the target of the last run stands.
    return Target::Chosen;
}

bool PgpRunner::mayWrite(WindowHandle owner, std::string_view confirmed, std::string_view line)
{
    std::string refusal;
    // This test comes first, so a line that is both altered and impossible to carry is reported as
    // altered.
    if (!KeepsTheWordsOf(confirmed, line)) {
        refusal = "Shortening this line would have changed what it runs, so it was not run.  Shorten it in the "
                  "confirmation dialog instead.";
    } else if (const std::optional<UncarriedPiece> piece = FirstUncarriedPiece(line)) {
        refusal = UncarriedPieceText(*piece) + ", so the line was not run.";
    }
    if (refusal.empty())
        return true;
    m_platform.Beep();
    m_platform.ShowMessage(owner, refusal, kCommandNotRunCaption, MB_ICONEXCLAMATION);
    return false;
}

void PgpRunner::reportFailedStart(WindowHandle owner, unsigned result, std::string_view command)
{
    m_platform.Beep();
    if (result == kStartOutOfMemory) {
        m_platform.ShowMessage(owner, "Not Enough Memory to Run PGP!", kExecutionErrorCaption, MB_ICONEXCLAMATION);
        return;
    }
    const std::string text =
        "Unable to run " + std::string(command) + ".  Have you set VORTALIS directories?";
    m_platform.ShowMessage(owner, text, kExecutionErrorCaption, MB_ICONEXCLAMATION);
}

void PgpRunner::returnToProgramDirectory()
{
    ChangeDirectory(m_settings.programDir.str(), m_fileError);
    ReportFileError(m_platform, m_fileError, m_settings.programDir.view());
}

} // namespace vortalis
