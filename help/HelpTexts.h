#pragma once
// The help texts: one entry per subject, in Subject Index order.

#include "help/HelpSubject.h"

#include <array>
#include <string_view>
#include <vector>

namespace vortalis {

struct HelpSubjectText {
    const char* title;
    std::vector<const char*> lines;  // nullptr marks the line composed at run time
};

const std::array<HelpSubjectText, kHelpSubjectCount>& HelpSubjectTexts();

// Index of the subject with exactly this title, or -1.
int HelpSubjectIndex(std::string_view title);

// Subject titles, for the openers.
constexpr const char* kHelpUsingHelp = "Using VORTALIS Help";
constexpr const char* kHelpUsingProgram = "Using The VORTALIS Program";
constexpr const char* kHelpUsingEditors = "Using The VORTALIS Editors";
constexpr const char* kHelpPreferences = "Setting VORTALIS Preferences";
constexpr const char* kHelpDirectories = "Setting VORTALIS Directories";
constexpr const char* kHelpKeyManager = "Using The Key Manager";
constexpr const char* kHelpCipherManager = "Using the Cipher Manager";
constexpr const char* kHelpSelectingIds = "Selecting PGP ID's";
constexpr const char* kHelpLegal = "Legally Using VORTALIS";

} // namespace vortalis
