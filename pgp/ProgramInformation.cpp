/*
 * Turns the text of a program-information file into a ProgramInformation, starting from the
 * defaults and replacing a field for each key it knows. ReadProgramInformation reads the file and
 * passes its text to ParseProgramInformation, which cannot fail: lines it does not understand are
 * skipped.
 */
#include "pgp/ProgramInformation.h"

#include "files/FileErrorCode.h"
#include "files/ReadWholeFile.h"
#include "text/TextOps.h"

namespace vortalis {

namespace {

std::string_view trimmed(std::string_view text)
{
    // "\r" counts as blank, so files with DOS line ends give "RUN.BAT" and not "RUN.BAT\r".
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

constexpr std::size_t kLongestPif = 64 * 1024;

} // namespace

ProgramInformation ParseProgramInformation(std::string_view text)
{
    ProgramInformation information;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // A last line without a newline is still read; start then passes the end of the text and
        // the loop stops.
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string value(trimmed(line.substr(equals + 1)));
        // An empty Batch is ignored, so batchFile is never empty, which startProgramInformation
        // needs when it looks at its first character. If a key is repeated, the last value counts.
        if (EqualsIgnoringCase(key, "Batch") && !value.empty())
            information.batchFile = value;
        else if (EqualsIgnoringCase(key, "Title"))
            information.title = value;
        else if (EqualsIgnoringCase(key, "Terminal"))
            information.terminal = value;
    }
    return information;
}

bool ReadProgramInformation(const std::string& path, ProgramInformation& information, int& dosError)
{
    std::string text;
    int error = 0;
    if (!ReadWholeFile(path, text, error, kLongestPif + 1)) {
        dosError = DosErrorFromErrno(error, FileOperation::Start);
        return false;
    }
    information = ParseProgramInformation(text);
    return true;
}

} // namespace vortalis
