/*
 * Copies a file block by block and judges each attempt by the error code and by the destination's
 * size on disk. The code is taken after every attempt, so an old failure does not count against
 * the next one.
 */
#include "pgp/CopyFileBlocks.h"

#include "files/DosFile.h"

#include <sys/stat.h>

namespace vortalis {

namespace {

constexpr int kAttempts = 3;
constexpr std::size_t kBlockSize = 512;

long long fileSize(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

enum class Attempt { Succeeded, Failed, TryAgain };

Attempt copyOnce(const std::string& source, const std::string& destination, FileErrorCode& fileError)
{
    DosReadFile in(fileError);
    DosWriteFile out(fileError);
    in.open(source);
    out.create(destination);
    std::size_t sourceBytes = 0;
    char block[kBlockSize];
    for (;;) {
        const std::size_t count = in.read(block, sizeof block);
        if (count == 0)
            break;
        sourceBytes += count;
        out.write(std::string_view(block, count));
    }
    in.close();
    out.close();
    const bool failed = fileError.take() != kDosOk;
    // Asked only after both files are closed. A destination with bytes in it fails too when an
    // error was taken, and is not tried again.
    if (fileSize(destination) > 0)
        return failed ? Attempt::Failed : Attempt::Succeeded;
    // A source that gave no bytes, whether empty or unreadable, fails at once: another attempt is
    // only for lost output.
    if (sourceBytes == 0)
        return Attempt::Failed;  // the empty destination stays
    DeleteFile(destination, fileError);
    fileError.take();
    return Attempt::TryAgain;
}

} // namespace

bool CopyFileBlocks(const std::string& source, const std::string& destination, FileErrorCode& fileError)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const Attempt outcome = copyOnce(source, destination, fileError);
        if (outcome != Attempt::TryAgain)
            return outcome == Attempt::Succeeded;
    }
    return false;
}

} // namespace vortalis
