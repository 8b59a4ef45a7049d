// Any VORTALIS.INI: the reader keeps every value within its field, and what
// it read, saved and read again, comes back the same.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/SettingsValues.h"
#include "settings/SettingsFile.h"
#include "files/DosFile.h"

#include <cstdint>

using namespace vortalis;

namespace {

bool read(std::string_view text, Settings& settings, IdSelection& selection)
{
    FileErrorCode fileError;
    DosReadFile file(fileError);
    file.open(fuzz::ScratchFile(text));
    const bool idIntact = ReadSettingsLines(file, settings, selection);
    file.close();
    FUZZ_CHECK(!fileError.pending());
    return idIntact;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Settings settings;
    IdSelection selection;
    const bool idIntact = read({reinterpret_cast<const char*>(data), size}, settings, selection);

    const std::string saved = SettingsFileText(settings, selection);
    Settings again;
    IdSelection selectionAgain;
    FUZZ_CHECK(read(saved, again, selectionAgain));
    FUZZ_CHECK(fuzz::StoredValues(again, selectionAgain) == fuzz::StoredValues(settings, selection));
    if (idIntact)
        FUZZ_CHECK(SettingsFileText(again, selectionAgain) == saved);
    return 0;
}
