#pragma once
// VORTALIS.INI: fifteen positional lines in the program directory. Both the
// save and the load end with the CONFIG.TXT edit, unless the file could not
// be opened. Failures reach the user through ReportFileError with the path.

#include "ids/IdSelection.h"
#include "settings/Settings.h"

#include <string>
#include <string_view>

namespace vortalis {

class DosReadFile;
class FileErrorCode;
class Platform;

// Carriage return, line feed and character 26 end a line or the whole file:
// no value may hold one, or every later line would shift.
bool BreaksASettingsLine(char c);
// The value up to the first such character: the writer never writes more.
std::string_view WithinOneLine(std::string_view value);

// The fifteen lines as the writer writes them.
std::string SettingsFileText(const Settings& settings, const IdSelection& selection);
// Takes the values from an open file; false when it ends before the own User ID's line.
bool ReadSettingsLines(DosReadFile& file, Settings& settings, IdSelection& selection);

// The settings file in `directory`: an existing one under the name it has,
// whatever its case, else a new VORTALIS.INI.
std::string SettingsFilePath(std::string_view directory);

// Replaces the file whole: a failed save leaves the previous file as it was.
void SaveSettingsFile(std::string_view directory, const Settings& settings, const IdSelection& selection,
                      Platform& platform, FileErrorCode& fileError);

// Reads by position only; values are cut to their fields. A file that ends
// before the own User ID's line shows "Your ID has become corrupted!".
void LoadSettingsFile(std::string_view directory, Settings& settings, IdSelection& selection,
                      Platform& platform, FileErrorCode& fileError);

} // namespace vortalis
