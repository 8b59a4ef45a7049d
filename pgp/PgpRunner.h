#pragma once
// The last step of every PGP operation: the line goes into VORTALIS.BAT in
// the PGP directory, which is started in a window (through VORTALIS.PIF) or
// full screen, by the display mode. The runner does not wait for PGP.

#include "ids/IdSelection.h"
#include "pgp/LineRunner.h"
#include "settings/Settings.h"
#include "text/ShortString.h"
#include "files/FileErrorCode.h"
#include "ui/WindowHandle.h"

#include <string_view>

namespace vortalis {

class Platform;

constexpr const char* kPifFileName = "VORTALIS.PIF";
constexpr const char* kCommandNotRunCaption = "Command Not Run!";

// What a run starts: "VORTALIS.PIF" or "VORTALIS.BAT", empty before any run chose.
using LaunchTarget = ShortString<12>;

class PgpRunner : public LineRunner {
public:
    PgpRunner(Settings& settings, const IdSelection& ids, Platform& platform, FileErrorCode& fileError)
        : m_settings(settings), m_ids(ids), m_platform(platform), m_fileError(fileError)
    {
    }

    void Run(WindowHandle owner, std::string_view command) override;

    // Kept from one run to the next.
    const LaunchTarget& launchTarget() const { return m_launchTarget; }

private:
    enum class Target { Chosen, Abandoned };
    Target chooseLaunchTarget(WindowHandle owner, std::string_view pgpDir);
    // The line as abbreviated must have the words the user confirmed, and
    // nothing VORTALIS.BAT cannot carry; else the user is told, and false.
    bool mayWrite(WindowHandle owner, std::string_view confirmed, std::string_view line);
    void reportFailedStart(WindowHandle owner, unsigned result, std::string_view command);
    void returnToProgramDirectory();

    Settings& m_settings;
    const IdSelection& m_ids;
    Platform& m_platform;
    FileErrorCode& m_fileError;
    LaunchTarget m_launchTarget;
};

} // namespace vortalis
