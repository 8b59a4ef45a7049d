#pragma once
// File and directory services with DOS error numbers. Every operation records
// its failure in a FileErrorCode and does nothing while a failure is pending,
// so a caller reports once, right after the operations whose failure matters.

#include "files/FileErrorCode.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vortalis {

// Writes all of `bytes` to `fd`, again after an interruption; false with
// errno set (ENOSPC when nothing more could be written). Async-signal-safe.
using WriteFunction = long (*)(int fd, const void* data, unsigned long size);
long SystemWrite(int fd, const void* data, unsigned long size);
bool WriteAll(int fd, std::string_view bytes, WriteFunction writer = SystemWrite);

class DosReadFile {
public:
    explicit DosReadFile(FileErrorCode& fileError) : m_fileError(fileError) {}
    ~DosReadFile();
    DosReadFile(const DosReadFile&) = delete;
    DosReadFile& operator=(const DosReadFile&) = delete;

    void open(const std::string& path);
    // Reads up to `size` bytes; 0 at the end or on failure.
    std::size_t read(char* buffer, std::size_t size);
    // A DOS text line: ends at carriage return (a line feed after it is
    // skipped) or at a lone line feed; character 26 or the physical end ends
    // the file. Keeps at most `keep` characters and skips the rest of the
    // line. Past the end it yields an empty line and returns false, no error.
    // DOS itself ends a line only at its carriage return; the lone line feed
    // counts here because files edited on this host end their lines so. It is
    // the one line reader of every text file the system reads.
    bool readLine(std::string& line, std::size_t keep);
    bool atEnd();
    void close();
    bool isOpen() const { return m_fd >= 0; }

private:
    int nextByte();  // -1 at the end
    FileErrorCode& m_fileError;
    int m_fd = -1;
    std::string m_path;
    char m_buffer[4096];
    std::size_t m_fill = 0;
    std::size_t m_next = 0;
    bool m_ended = false;
};

// Creates (or empties) a file in place and writes it. For the files the
// system merely copies; files it rewrites go through SafeSave.
class DosWriteFile {
public:
    explicit DosWriteFile(FileErrorCode& fileError) : m_fileError(fileError) {}
    ~DosWriteFile();
    DosWriteFile(const DosWriteFile&) = delete;
    DosWriteFile& operator=(const DosWriteFile&) = delete;

    void create(const std::string& path);
    void write(std::string_view bytes);
    void close();
    bool isOpen() const { return m_fd >= 0; }

private:
    FileErrorCode& m_fileError;
    int m_fd = -1;
    std::string m_path;
};

// Rewrites a file safely: a temporary file in the same directory, every write
// and the close checked, flushed to disk, the old file's permissions kept, one
// rename over the target. A failure at any step leaves the old file whole and
// removes the temporary file. A symbolic link is followed and stays a link;
// an existing file the user may not write, or another user's, is refused as
// access denied (5) and left as it is. Hard links are not kept.
class SafeSave {
public:
    explicit SafeSave(FileErrorCode& fileError) : m_fileError(fileError) {}
    ~SafeSave();  // an uncommitted save is abandoned
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    void create(const std::string& path);   // opens the temporary file
    void write(std::string_view bytes);
    void commit();                           // flush, sync, close, rename
    bool isOpen() const { return m_fd >= 0; }

    // Tests replace the write call to fail part way; null restores ::write.
    using WriteFunction = vortalis::WriteFunction;
    static void setWriteFunctionForTesting(WriteFunction function);

private:
    void abandon();
    FileErrorCode& m_fileError;
    int m_fd = -1;
    std::string m_path;
    std::string m_target;  // the path with its links followed
    std::string m_temporaryPath;
};

// Directory and name services.
void ChangeDirectory(const std::string& path, FileErrorCode& fileError);
void DeleteFile(const std::string& path, FileErrorCode& fileError);
// Empty when it cannot be told; JoinPath then keeps names relative to it.
std::string CurrentDirectory();
bool IsExistingFile(const std::string& path);       // exists and is not a directory
bool IsExistingDirectory(const std::string& path);
// Directory, the host separator unless the directory already ends with one,
// name. An empty directory is the current one: the name alone.
std::string JoinPath(std::string_view directory, std::string_view name);
constexpr char kPathSeparator = '/';
constexpr char kPathListSeparator = ':';

} // namespace vortalis
