// Any values (any bytes) in every setting, saved and loaded again: each comes
// back as saved, cut to its field and at the first character that would break
// its line, and the file has exactly its fifteen lines.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/SettingsValues.h"
#include "settings/SettingsFile.h"
#include "files/DosFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>

using namespace vortalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Settings settings;
    IdSelection selection;
    std::vector<std::string> expected;
    for (const SettingsFileLine& entry : kSettingsFileLines) {
        entry.take(settings, selection, input.ConsumeRandomLengthString(100));
        if (entry.kind != SettingsLineKind::Header)
            expected.emplace_back(WithinOneLine(entry.value(settings, selection)));
    }

    const std::string text = SettingsFileText(settings, selection);
    FUZZ_CHECK(std::count(text.begin(), text.end(), '\n') == static_cast<long>(kSettingsFileLineCount));
    FUZZ_CHECK(std::count(text.begin(), text.end(), '\r') == static_cast<long>(kSettingsFileLineCount));
    FUZZ_CHECK(text.find('\x1a') == std::string::npos);

    FileErrorCode fileError;
    DosReadFile file(fileError);
    file.open(fuzz::ScratchFile(text));
    Settings loaded;
    IdSelection loadedSelection;
    FUZZ_CHECK(ReadSettingsLines(file, loaded, loadedSelection));
    file.close();
    FUZZ_CHECK(!fileError.pending());
    FUZZ_CHECK(fuzz::StoredValues(loaded, loadedSelection) == expected);
    return 0;
}
