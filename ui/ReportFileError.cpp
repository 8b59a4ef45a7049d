/*
 * Turns a pending file error into a message box. ReportFileError takes the code out of the
 * caller's error object and stops there if it is kDosOk; otherwise FileErrorMessage finds the
 * code's row and builds the text around the name. A code without a row still gets a message with
 * its number.
 */
#include "ui/ReportFileError.h"

#include "text/TextOps.h"
#include "ui/MessageStyle.h"
#include "ui/Platform.h"

#include <string>

namespace vortalis {

namespace {

struct FileErrorText {
    int code;
    const char* before;  // text before the name
    const char* after;   // text after the name
    bool namesFile;
};

// "name" stands between `before` and `after` where `namesFile` is set.
const FileErrorText kFileErrorTexts[] = {
    {2, "", " Not Found!", true},
    {3, "",
     " is an invalid path!  Have you set locations for important files with the VORTALIS Controller, Set "
     "Directories option?",
     true},
    {4, "The file ", " is reported not open!", true},
    {5, "Access to the file ", " was denied!", true},
    {8, "Out of System Memory!", "", false},
    {15, "Invalid Drive Number!", "", false},
    {18, "No files found on drive at: ", "", true},
    {100, "Disk Read Error at: ", "", true},
    {101, "Disk Write Error at: ", "", true},
    {152, "Drive NOT Ready at: ", "", true},
    {156, "Disk Seek Error at: ", "", true},
    {157, "General Error Reading Disk at: ", "", true},
    {158, "Disk Sector Not Found at: ", "", true},
    {162, "General Error Reading Disk at: ", "", true},
    {241, "Directory Full at: ", "", true},
    {242, "File Size Overflow!", "", false},
};

} // namespace

// Code 2 with the name A.TXT gives "A.TXT Not Found!". The name goes in before the closing words,
// so a very long one can push them past the 255 bytes.
ShortString<255> FileErrorMessage(int code, std::string_view name)
{
    ShortString<255> message;
    for (const FileErrorText& entry : kFileErrorTexts) {
        if (entry.code != code)
            continue;
        message = entry.before;
        if (entry.namesFile)
            message.append(name);
        message.append(entry.after);
        return message;
    }
    message = "Unknown System Error #";
    // At most four characters of the number survive: 12345 would show as 1234.
    message.append(DecimalText<4>(code));
    return message;
}

bool ReportFileError(Platform& platform, FileErrorCode& fileError, std::string_view name)
{
    // Taken once and kept, as both the test and the message need the same code.
    const int code = fileError.take();
    if (code == kDosOk)
        return false;
    platform.Beep();
    platform.ShowMessage({}, FileErrorMessage(code, name).view(), "System Error!", MB_ICONEXCLAMATION);
    return true;
}

} // namespace vortalis
