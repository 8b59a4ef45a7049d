// pgp's CONFIG.TXT read back: settings written as a person writes them (any
// spacing and case of the names, any spelling of on and off, comments, names
// in quotes, CR LF or LF) read back as written, with no warning.

#include "fuzz/FuzzCheck.h"
#include "gnupg-pgp/Options.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

using namespace vortalis::pgpcli;

namespace {

// Gives zero to two blanks, all spaces or all tabs, so names and values may also touch the "="
// directly.
std::string spacing(FuzzedDataProvider& input)
{
    return std::string(input.ConsumeIntegralInRange<std::size_t>(0, 2), input.ConsumeBool() ? ' ' : '\t');
}

std::string anyCase(FuzzedDataProvider& input, std::string name)
{
    // Expects the name in lower case and raises single letters as the input decides. The cast to
    // unsigned char is needed because toupper is undefined for negative values other than EOF.
    for (char& c : name)
        if (input.ConsumeBool())
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string flag(FuzzedDataProvider& input, bool on)
{
    static const char* const kOn[] = {"on", "ON", "1", "yes", "True"};
    static const char* const kOff[] = {"off", "Off", "0", "no", "FALSE"};
    // One index serves both tables, so they must keep the same length and the range must end at
    // their last entry.
    const std::size_t pick = input.ConsumeIntegralInRange<std::size_t>(0, 4);
    return on ? kOn[pick] : kOff[pick];
}

// A name as CONFIG.TXT can hold it: one line, no comment, quoted.
std::string name(FuzzedDataProvider& input)
{
    std::string text = input.ConsumeRandomLengthString(60);
    // A line feed would end the setting's line and "#" could start a comment. Quotation marks stay
    // in, so a name a"b is written as "a"b" and must still come back whole.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '#'; }),
               text.end());
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Options expected;
    std::string text;
    // Appends one line to the text. With key "armor" and value "yes" it may add " ARmor  = yes#
    // note" and a line end: the comment can follow the value without a blank.
    const auto setting = [&](const std::string& key, const std::string& value) {
        text += spacing(input) + anyCase(input, key) + spacing(input) + "=" + spacing(input) + value +
                spacing(input);
        if (input.ConsumeBool())
            text += "# " + name(input);
        text += input.ConsumeBool() ? "\r\n" : "\n";
    };
    // The same setting may be drawn more than once. Each draw overwrites its field in expected, so
    // after "armor=on" and then "armor=off" the reader must end with off: the last line wins.
    for (int count = input.ConsumeIntegralInRange(0, 12); count > 0; --count) {
        switch (input.ConsumeIntegralInRange(0, 8)) {
        // The value is stored in expected before it is spelled out, so the text and the
        // expectation come from the same draw.
        case 7: expected.keepBinary = input.ConsumeBool(); setting("keepbinary", flag(input, expected.keepBinary)); break;
        case 8: expected.showPass = input.ConsumeBool(); setting("showpass", flag(input, expected.showPass)); break;
        case 0: expected.armor = input.ConsumeBool(); setting("armor", flag(input, expected.armor)); break;
        case 1: expected.textMode = input.ConsumeBool(); setting("textmode", flag(input, expected.textMode)); break;
        case 2: expected.batchMode = input.ConsumeBool(); setting("batchmode", flag(input, expected.batchMode)); break;
        case 3: expected.force = input.ConsumeBool(); setting("force", flag(input, expected.force)); break;
        case 4:
            // Stays within 0 to 2, as these lines must be read without a warning.
            expected.verbose = input.ConsumeIntegralInRange(0, 2);
            setting("verbose", std::to_string(expected.verbose));
            break;
        // Only the text gets the quotation marks; expected holds the bare name, so the reader has
        // to strip them. The name may be empty, written as "".
        case 5: expected.myName = name(input); setting("myname", "\"" + expected.myName + "\""); break;
        case 6: expected.pubRing = name(input); setting("pubring", "\"" + expected.pubRing + "\""); break;
        }
        // Whole-line comments, indented or not, may stand between settings and must change
        // nothing.
        if (input.ConsumeBool())
            text += spacing(input) + "# " + name(input) + "\n";
    }

    // Starts from the same defaults as expected, so a setting that was not drawn must still have
    // its default after the reading; with no lines at all, everything must.
    Options options;
    std::vector<std::string> warnings;
    ApplyConfigText(options, text, warnings);
    FUZZ_CHECK(warnings.empty());
    FUZZ_CHECK(options.armor == expected.armor && options.textMode == expected.textMode &&
               options.batchMode == expected.batchMode && options.force == expected.force &&
               options.verbose == expected.verbose && options.keepBinary == expected.keepBinary &&
               options.showPass == expected.showPass);
    FUZZ_CHECK(options.myName == expected.myName);
    FUZZ_CHECK(options.pubRing == expected.pubRing);
    return 0;
}
