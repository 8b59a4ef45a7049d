#pragma once
// The outcome of the most recent file operation, in DOS numbering. The first
// failure sticks: until it is taken, later file operations do nothing.

#include <cstdint>

namespace vortalis {

enum DosError : int {
    kDosOk = 0,
    kDosFileNotFound = 2,
    kDosPathNotFound = 3,
    kDosTooManyOpenFiles = 4,
    kDosAccessDenied = 5,
    kDosNotEnoughMemory = 8,
    kDosBadProgram = 11,
    kDosInvalidDrive = 15,
    kDosNoMoreFiles = 18,
    kDosReadError = 100,
    kDosWriteError = 101,
    kDosFileSizeOverflow = 242,
};

// Start: a program start, whose codes are only 2, 3, 5, 8 and, for anything
// else, 11 (not a program that can run).
enum class FileOperation { Read, Write, Other, Start };

class FileErrorCode {
public:
    bool pending() const { return m_code != kDosOk; }
    int peek() const { return m_code; }
    // The first failure sets the code; later ones leave it as it is.
    void fail(int code)
    {
        if (m_code == kDosOk)
            m_code = code;
    }
    // Reads and resets, as ReportFileError and callers that ignore a failure do.
    int take()
    {
        const int code = m_code;
        m_code = kDosOk;
        return code;
    }

private:
    int m_code = kDosOk;
};

// The DOS number for a host errno. `path` decides between "file" and "path
// not found" for ENOENT: 3 when a directory on the way is missing.
int DosErrorFromErrno(int error, FileOperation operation, const char* path = nullptr);

} // namespace vortalis
