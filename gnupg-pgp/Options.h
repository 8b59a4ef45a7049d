#pragma once
// The settings that CONFIG.TXT and +name=value give: one table of names for
// both, so a setting means the same wherever it is written.

#include "gnupg-pgp/PgpCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace vortalis::pgpcli {

struct Options {
    bool armor = false;
    bool textMode = false;
    int verbose = 1;  // 0 quiet, 1 normal, 2 detailed
    bool batchMode = false;
    bool force = false;  // overwrite output files without asking
    bool keepBinary = false;  // decrypting an armored file keeps its binary form beside it
    bool showPass = false;    // accepted; the pass phrase is never echoed all the same
    std::string myName;
    std::string pubRing;
};

// Applies one setting; returns a warning for a name it does not know or a
// value it cannot read (the setting is then ignored), else empty.
std::string ApplySetting(Options& options, const std::string& name, const std::string& value,
                         bool bare);

// The path of CONFIG.TXT in `directory`, its name compared without regard to
// case; empty when there is none.
std::string FindConfigFile(const std::string& directory);

// Reads CONFIG.TXT (name compared without regard to case) from `directory`.
// Missing file: defaults, no warning.
Options ReadConfigFile(const std::string& directory, std::vector<std::string>& warnings);

// Parses the text of a CONFIG.TXT file.
void ApplyConfigText(Options& options, const std::string& text, std::vector<std::string>& warnings);

void ApplyPlusOptions(Options& options, const std::vector<PlusOption>& plusOptions,
                      std::vector<std::string>& warnings);

} // namespace vortalis::pgpcli
