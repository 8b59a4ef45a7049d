// The CONFIG.TXT edit on any bytes: no crash, the same lines with the same
// line ends, every line no rule touches and everything from the end mark on
// byte for byte as it came in, and each rebuilt line one of the three
// settings before a comment taken from the line. The first byte chooses the
// settings; the rest is the file.

#include "fuzz/FuzzCheck.h"
#include "settings/PgpConfigEdit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace vortalis;

namespace {

struct Line {
    std::string_view text;
    std::string_view end;
};

// Lines up to the first character 26, read one character at a time.
std::vector<Line> splitLines(std::string_view region)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < region.size()) {
        const char c = region[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        const std::size_t endLength = (c == '\r' && i + 1 < region.size() && region[i + 1] == '\n') ? 2 : 1;
        lines.push_back({region.substr(start, i - start), region.substr(i, endLength)});
        i += endLength;
        start = i;
    }
    if (start < region.size())
        lines.push_back({region.substr(start), {}});
    return lines;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool anyRuleApplies(std::string_view line)
{
    const std::string head = lower(line.substr(0, 128));
    const bool keyword = head.find("keepbinary") != std::string::npos || head.find("verbose") != std::string::npos
                         || head.find("showpass") != std::string::npos;
    return keyword && head.find('#', 2) != std::string::npos;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    const std::string keepBinary = choice & 1 ? "keepbinary=on" : "keepbinary=off";
    const std::string verbose = choice & 2 ? "verbose=1" : "verbose=0";
    const std::string showPass = choice & 4 ? "showpass=on" : "showpass=off";
    const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string out = EditPgpConfigText(in, {keepBinary, verbose, showPass});

    const std::size_t inMark = std::min(in.find('\x1a'), in.size());
    const std::size_t outMark = std::min(out.find('\x1a'), out.size());
    FUZZ_CHECK(std::string_view(out).substr(outMark) == in.substr(inMark));

    const std::vector<Line> before = splitLines(in.substr(0, inMark));
    const std::vector<Line> after = splitLines(std::string_view(out).substr(0, outMark));
    FUZZ_CHECK(before.size() == after.size());
    const std::string prefixes[] = {keepBinary + "     #", verbose + "      #", showPass + "      #"};
    for (std::size_t n = 0; n < before.size(); ++n) {
        const Line& was = before[n];
        const Line& now = after[n];
        FUZZ_CHECK(now.end == was.end);
        if (!anyRuleApplies(was.text)) {
            FUZZ_CHECK(now.text == was.text);
            continue;
        }
        const std::string* prefix = nullptr;
        for (const std::string& p : prefixes)
            if (startsWith(now.text, p))
                prefix = &p;
        FUZZ_CHECK(prefix != nullptr);
        // From its "#" on, the rebuilt line is the end of the old one, the
        // looked-at part in lower case, the rest as it was.
        const std::string old = lower(was.text.substr(0, 128)) + std::string(was.text.substr(std::min<std::size_t>(128, was.text.size())));
        const std::string_view comment = std::string_view(now.text).substr(prefix->size() - 1);
        FUZZ_CHECK(comment.size() <= old.size() && old.compare(old.size() - comment.size(), comment.size(), comment) == 0);
    }
    return 0;
}
