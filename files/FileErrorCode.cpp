/*
 * Turns a host errno into the DOS number a file operation reports. An errno is first mapped by a
 * switch; for a program start the result is then narrowed to the few codes a start may give. No
 * state is kept, but ENOENT looks at the file system again, so that answer reflects the moment of
 * the call.
 */
#include "files/FileErrorCode.h"

#include "files/DosFile.h"

#include <cerrno>
#include <string>

namespace vortalis {

namespace {
bool parentDirectoryExists(const char* path)
{
    // Looking at the nearest parent is enough, since it cannot exist when a directory above it is
    // missing. "/x" has its slash at 0, so the root itself is checked.
    std::string p(path);
    const std::size_t slash = p.find_last_of(kPathSeparator);
    if (slash == std::string::npos)
        return true;  // relative to the current directory, which exists
    return IsExistingDirectory(slash == 0 ? std::string(1, kPathSeparator) : p.substr(0, slash));
}

int fileError(int error, FileOperation operation, const char* path)
{
    switch (error) {
    case 0:
        return kDosOk;
    case ENOENT:
        // For "/a/b/c.txt" this gives 3 when /a/b is missing and 2 when only c.txt is. Without a
        // path it is 2.
        return (path && !parentDirectoryExists(path)) ? kDosPathNotFound : kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
        return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return kDosAccessDenied;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
        return kDosNotEnoughMemory;
    case EIO:
        return operation == FileOperation::Read ? kDosReadError : kDosWriteError;
    case ENOSPC:
    case EDQUOT:
        return kDosWriteError;
    case EFBIG:
        return kDosFileSizeOverflow;
    default:
        // An unknown error still reports itself, with a number above the DOS range.
        return 1000 + error;
    }
}

int startError(int fileCode)
{
    switch (fileCode) {
    case kDosFileNotFound:
    case kDosPathNotFound:
    case kDosAccessDenied:
    case kDosNotEnoughMemory:
        return fileCode;
    case kDosTooManyOpenFiles:
        // A start has no code 4, so 4 becomes 8; a read error 100 or an unknown 1000 + errno falls
        // to 11.
        return kDosNotEnoughMemory;
    default:
        return kDosBadProgram;
    }
}

} // namespace

int DosErrorFromErrno(int error, FileOperation operation, const char* path)
{
    if (error == 0)
        return kDosOk;
    const int code = fileError(error, operation, path);
    return operation == FileOperation::Start ? startError(code) : code;
}

} // namespace vortalis
