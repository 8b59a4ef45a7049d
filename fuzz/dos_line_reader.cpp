// The DOS text line reader against a second reading of its rules: a line ends
// at a carriage return (a line feed right after it belongs to it) or at a lone
// line feed, character 26 or the physical end ends the file, and a line keeps
// at most `keep` characters.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "files/DosFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace vortalis;

namespace {

std::vector<std::string> secondReading(std::string_view text, std::size_t keep)
{
    text = text.substr(0, text.find('\x1a'));
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\r'), text.find('\n'));
        lines.emplace_back(text.substr(0, std::min(end, keep)));
        if (end == std::string_view::npos)
            break;
        const bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (pair ? 2 : 1));
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t keep = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    FileErrorCode fileError;
    DosReadFile file(fileError);
    file.open(fuzz::ScratchFile(text));
    FUZZ_CHECK(!fileError.pending());
    std::vector<std::string> lines;
    std::string line;
    while (file.readLine(line, keep))
        lines.push_back(line);
    FUZZ_CHECK(line.empty());
    FUZZ_CHECK(!file.readLine(line, keep) && line.empty());
    file.close();
    FUZZ_CHECK(!fileError.pending());
    FUZZ_CHECK(lines == secondReading(text, keep));
    return 0;
}
