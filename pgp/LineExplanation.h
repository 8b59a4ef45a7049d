#pragma once
// What a PGP command line will do, in plain words, from the same reading of
// the line that `pgp` uses: one sentence, one line per option, and a warning
// for each thing that would fail or surprise. A line it cannot read is said
// to be so, never explained wrongly.

#include "pgpline/CommandLine.h"
#include "pgpline/OutputName.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

constexpr const char* kCannotExplain = "VORTALIS cannot explain this line; PGP will be given it as it stands";
// For a line the batch file cannot hold: the runner refuses it.
constexpr const char* kNotRun = "VORTALIS will not run this line: it cannot be written into VORTALIS.BAT as it is.";

// Where the line will run, and what the shell knows there.
struct LineSurroundings {
    std::string pgpDir;  // the line runs here; relative file names are read from it
    // True for a regular file at this full path.
    std::function<bool(const std::string& path)> fileExists;
    // True when a User ID or Key ID (as written on the line, "0x" included)
    // is in the ID list; left empty, no ID is questioned.
    std::function<bool(std::string_view id)> idInList;
    bool armorByDefault = false;     // armor = on in CONFIG.TXT
    bool textModeByDefault = false;  // textmode = on in CONFIG.TXT
};

struct LineExplanation {
    bool explained = false;
    std::string sentence;
    std::vector<std::string> details;   // one per option, in the order typed
    std::vector<std::string> warnings;  // each begins with "Warning: "
    // The reading it rests on, when explained.
    pgpline::PgpCommand command;
    pgpline::OutputFile output;

    // The sentence, the details and the warnings, one a line.
    std::string Text() const;
};

LineExplanation ExplainLine(std::string_view line, const LineSurroundings& surroundings);

// A regular file at `path`, as pgp looks for one.
bool RegularFileExists(const std::string& path);

// The PGP directory as it is now: its files, and the armor setting of its
// CONFIG.TXT (found whatever the case of its name).
LineSurroundings SurroundingsIn(const std::string& pgpDir, std::function<bool(std::string_view)> idInList);

// The explanation's text for any line, in these surroundings.
std::function<std::string(std::string_view line)> ExplainerIn(LineSurroundings surroundings);

} // namespace vortalis
