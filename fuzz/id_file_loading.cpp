// Any bytes as VORIDREC.DTA, loaded from a real file: no crash, at most 100
// records, every text within its capacity; saved and loaded again, the list
// comes back as the save trims it, and what lay beyond the 100th record stays.

#include "fuzz/FuzzCheck.h"
#include "ids/IdDatabase.h"
#include "ids/IdFileFormat.h"
#include "text/TextOps.h"
#include "files/DosFile.h"
#include "files/FileErrorCode.h"
#include "ui/Platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace vortalis;

namespace {

// Nobody answers: every message is taken with its first button.
class SilentPlatform : public Platform {
public:
    int ShowMessage(WindowHandle, std::string_view, std::string_view, unsigned) override { return 1; }
    void Beep() override {}
    bool FileOpenDialog(WindowHandle, FileNameBuffer&, std::string_view, FileDialogFlags&) override { return false; }
    bool FileSaveDialog(WindowHandle, FileNameBuffer&, std::string_view, FileDialogFlags&) override { return false; }
    int RunModalDialog(Dialog&) override { return 2; }
    unsigned WinExec(std::string_view, int) override { return 2; }
    std::optional<std::string> Environment(std::string_view) override { return std::nullopt; }
};

const std::string& directory()
{
    static const std::string made = [] {
        char pattern[] = "/tmp/vortalis-fuzz-ids-XXXXXX";
        const char* dir = mkdtemp(pattern);
        FUZZ_CHECK(dir != nullptr);
        return std::string(dir);
    }();
    return made;
}

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string trimmed(std::string_view text)
{
    return textops::trimmedTrailing(textops::trimmedLeading(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = directory() + "/VORIDREC.DTA";
    writeBytes(path, data, size);
    SilentPlatform platform;
    FileErrorCode fileError;
    IdDatabase database;
    FUZZ_CHECK(!database.Load(directory(), platform, fileError));
    FUZZ_CHECK(database.Count() >= 0 && database.Count() <= MaxIdRecords);
    for (int position = 1; position <= database.Count(); ++position) {
        const IdRecord& record = database.At(position);
        FUZZ_CHECK(record.userId.length() >= 1 && record.userId.length() <= kUserIdCapacity);
        FUZZ_CHECK(record.keyId.length() <= kKeyIdCapacity);
    }
    FUZZ_CHECK(database.unloadedTail().empty() || database.Count() == MaxIdRecords);

    FUZZ_CHECK(!database.Save(directory(), platform, fileError));
    const std::string saved = readBytes(path);
    const std::size_t listBytes = static_cast<std::size_t>(database.Count()) * kIdRecordBytes;
    FUZZ_CHECK(saved.size() == listBytes + database.unloadedTail().size());
    FUZZ_CHECK(saved.compare(listBytes, std::string::npos, database.unloadedTail()) == 0);

    IdDatabase again;
    FUZZ_CHECK(!again.Load(directory(), platform, fileError));
    int expected = 0;
    for (int position = 1; position <= database.Count(); ++position)
        if (!trimmed(database.At(position).userId.view()).empty())
            ++expected;  // a User ID of blanks saves as none and is skipped
    // Records beyond the 100th may move up into the room of skipped ones.
    FUZZ_CHECK(database.unloadedTail().empty() ? again.Count() == expected : again.Count() >= expected);
    for (int position = 1, next = 1; position <= database.Count() && next <= again.Count(); ++position) {
        const IdRecord& before = database.At(position);
        if (trimmed(before.userId.view()).empty())
            continue;
        FUZZ_CHECK(again.At(next).userId.view() == trimmed(before.userId.view()));
        FUZZ_CHECK(again.At(next).keyId.view() == trimmed(before.keyId.view()));
        ++next;
    }
    return 0;
}
