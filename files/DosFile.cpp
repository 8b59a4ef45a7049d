/*
 * Reads, writes and replaces files through POSIX calls and reports failures as DOS error codes.
 * Opening, creating, writing, deleting and changing directory do nothing while an earlier failure
 * is pending, so a caller can run several steps and look at the error afterwards. DosReadFile
 * serves blocks and lines from one buffer, through nextByte. DosWriteFile writes straight into the
 * named file, while SafeSave fills a temporary file beside it that replaces the old one at commit;
 * without a commit the old file stays as it was.
 */
#include "files/DosFile.h"

#include "files/StaleSaves.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortalis {

namespace {

// Ends the text for readLine; read passes it on as an ordinary byte.
constexpr int kDosEndOfFile = 26;

// Shared by DosWriteFile and SafeSave, so replacing it affects both.
WriteFunction g_write = SystemWrite;

// Takes the reason from errno, so call it straight after the failed call, before any clean-up that
// could change errno.
void failWith(FileErrorCode& fileError, FileOperation operation, const std::string& path)
{
    fileError.fail(DosErrorFromErrno(errno, operation, path.c_str()));
}

} // namespace

long SystemWrite(int fd, const void* data, unsigned long size)
{
    return static_cast<long>(::write(fd, data, size));
}

// Goes on after a partial write: if the writer takes 4 of 10 bytes, the next call gets the other
// 6. A call broken off by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes, WriteFunction writer)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const long written = writer(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            // A writer that takes nothing sets no errno, so a full disk is reported; trying again
            // could loop forever.
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// --- DosReadFile ---------------------------------------------------------

DosReadFile::~DosReadFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DosReadFile::open(const std::string& path)
{
    if (m_fileError.pending())
        return;
    m_path = path;
    m_fill = m_next = 0;
    m_ended = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failWith(m_fileError, FileOperation::Other, path);
        return;
    }
    struct stat info {};
    // Opening a directory for reading succeeds on POSIX, so it has to be refused here.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        m_fileError.fail(kDosAccessDenied);
        return;
    }
    m_fd = fd;
}

// Returns the next byte as 0 to 255, or -1 at the end, after a failure or when no file is open.
// After a byte is returned m_next is at least 1, even if the buffer was just refilled, so a caller
// may put that one byte back with --m_next.
int DosReadFile::nextByte()
{
    if (m_ended || m_fd < 0)
        return -1;
    if (m_next == m_fill) {
        if (m_fileError.pending())
            return -1;
        long got;
        do {
            got = ::read(m_fd, m_buffer, sizeof m_buffer);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            failWith(m_fileError, FileOperation::Read, m_path);
        if (got <= 0) {
            m_ended = true;
            return -1;
        }
        m_fill = static_cast<std::size_t>(got);
        m_next = 0;
    }
    // Without the cast, bytes from 128 up could come out negative and look like the end.
    return static_cast<unsigned char>(m_buffer[m_next++]);
}

std::size_t DosReadFile::read(char* buffer, std::size_t size)
{
    if (m_fileError.pending() || m_fd < 0)
        return 0;
    std::size_t count = 0;
    while (count < size) {
        const int c = nextByte();
        if (c < 0)
            break;
        buffer[count++] = static_cast<char>(c);
    }
    return count;
}

// Reads up to a carriage return, a line feed or the pair of them. Characters beyond `keep` are
// read but dropped: with keep 3, "ABCDE" gives "ABC" and the next call starts on the following
// line. False means that no line was left.
bool DosReadFile::readLine(std::string& line, std::size_t keep)
{
    line.clear();
    if (m_fileError.pending() || m_fd < 0)
        return false;
    int c = nextByte();
    if (c < 0 || c == kDosEndOfFile) {
        m_ended = true;
        return false;
    }
    while (c >= 0 && c != '\r' && c != '\n') {
        if (c == kDosEndOfFile) {
            // The text before the end mark still counts as a line; the next call returns false.
            m_ended = true;
            return true;
        }
        if (line.size() < keep)
            line.push_back(static_cast<char>(c));
        c = nextByte();
    }
    if (c == '\r') {
        // Takes the line feed of a pair, so that it does not show up as an empty line. In "A",
        // carriage return, "B", the "B" is put back for the next line.
        const int after = nextByte();
        if (after != '\n' && after >= 0)
            --m_next;  // not part of this line end
    }
    return true;
}

// Looks one byte ahead and puts it back, which may refill the buffer.
bool DosReadFile::atEnd()
{
    if (m_fd < 0 || m_ended)
        return true;
    const int c = nextByte();
    if (c < 0 || c == kDosEndOfFile)
        return true;
    --m_next;
    return false;
}

void DosReadFile::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

// --- DosWriteFile --------------------------------------------------------

DosWriteFile::~DosWriteFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DosWriteFile::create(const std::string& path)
{
    if (m_fileError.pending())
        return;
    m_path = path;
    // O_TRUNC empties an existing file at once, so its old text is lost even if a later write
    // fails.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failWith(m_fileError, FileOperation::Other, path);
        return;
    }
    m_fd = fd;
}

void DosWriteFile::write(std::string_view bytes)
{
    if (m_fileError.pending() || m_fd < 0)
        return;
    if (!WriteAll(m_fd, bytes, g_write))
        failWith(m_fileError, FileOperation::Write, m_path);
}

// Call this rather than leave it to the destructor, which closes without reporting a failure.
void DosWriteFile::close()
{
    if (m_fd < 0)
        return;
    const int result = ::close(m_fd);
    m_fd = -1;
    if (result != 0)
        failWith(m_fileError, FileOperation::Write, m_path);
}

// --- SafeSave ------------------------------------------------------------

void SafeSave::setWriteFunctionForTesting(WriteFunction function)
{
    // Null brings back the real write.
    g_write = function ? function : SystemWrite;
}

SafeSave::~SafeSave()
{
    abandon();
}

// Closes and removes the temporary file, if there is one; the target is not touched. Calling it
// again does nothing.
void SafeSave::abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporaryPath.empty()) {
        ::unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
}

namespace {

// The file a path names once its symbolic links are followed; the path itself
// when it is none. A link's relative target counts from the link's folder.
bool followLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        // A name that does not exist yet is a valid answer too: it is the file to be created.
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0)
            return false;
        // readlink adds no terminating null, so its result gives the length.
        link.resize(static_cast<std::size_t>(length));
        const std::size_t slash = target.find_last_of('/');
        // If "docs/a.txt" links to "../b.txt", the target becomes "docs/../b.txt"; an absolute
        // link replaces the whole path.
        target = (link.front() == '/' || slash == std::string::npos) ? link : target.substr(0, slash + 1) + link;
    }
    // More than 40 links are taken for a loop.
    errno = ELOOP;
    return false;
}

} // namespace

void SafeSave::create(const std::string& path)
{
    if (m_fileError.pending())
        return;
    abandon();
    m_path = path;
    // A link stays a link: the file it names is the one replaced, in its own folder.
    if (!followLinks(path, m_target)) {
        failWith(m_fileError, FileOperation::Write, path);
        return;
    }
    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    // What the user may not write is not replaced behind its back, nor is an
    // owner the new file could not keep: opening it for writing would be denied.
    if (exists && (::access(m_target.c_str(), W_OK) != 0 || (old.st_uid != ::geteuid() && ::geteuid() != 0))) {
        m_fileError.fail(kDosAccessDenied);
        return;
    }
    // The temporary file lies in the target's folder because rename cannot move a file to another
    // file system. mkostemp writes the name it chose into this string.
    std::string pattern = m_target + std::string(kSaveTemporaryInfix) + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        failWith(m_fileError, FileOperation::Other, path);
        return;
    }
    m_fd = fd;
    // From here on abandon, and so the destructor, removes the file.
    m_temporaryPath = pattern;
    // Keep the old file's permissions and owner; a new file gets the usual ones.
    mode_t mode = 0666;
    if (exists) {
        mode = old.st_mode & 07777;
        // Tries to keep owner and group, then the group alone. If both fail, a mode of 02664
        // becomes 0664.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0
            && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
            mode &= ~static_cast<mode_t>(S_ISGID);  // the group could not be kept, nor may its set-group-id bit
    } else {
        // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    // mkostemp gives access to the owner alone, so the mode must be set. This comes after fchown,
    // which may clear the set-id bits.
    if (::fchmod(fd, mode) != 0) {
        failWith(m_fileError, FileOperation::Other, path);
        abandon();
    }
}

void SafeSave::write(std::string_view bytes)
{
    if (m_fileError.pending() || m_fd < 0)
        return;
    if (!WriteAll(m_fd, bytes, g_write)) {
        failWith(m_fileError, FileOperation::Write, m_path);
        // Drops the incomplete copy, so a later commit finds nothing to put in place.
        abandon();
    }
}

void SafeSave::commit()
{
    if (m_fd < 0)
        return;
    if (m_fileError.pending()) {
        abandon();
        return;
    }
    // The data must be on the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(m_fd) != 0) {
        failWith(m_fileError, FileOperation::Write, m_path);
        abandon();
        return;
    }
    const int closed = ::close(m_fd);
    // Cleared before the result is checked, so that abandon does not close the same number twice.
    m_fd = -1;
    if (closed != 0) {
        failWith(m_fileError, FileOperation::Write, m_path);
        abandon();
        return;
    }
    // Replaces the target in one step: another program opening it gets either the old file or the
    // complete new one.
    if (::rename(m_temporaryPath.c_str(), m_target.c_str()) != 0) {
        failWith(m_fileError, FileOperation::Write, m_path);
        abandon();
        return;
    }
    // The file now belongs to the target's name, so the destructor has nothing left to remove.
    m_temporaryPath.clear();
}

// --- Directories and names -----------------------------------------------

void ChangeDirectory(const std::string& path, FileErrorCode& fileError)
{
    if (fileError.pending())
        return;
    if (::chdir(path.c_str()) != 0) {
        // A missing directory is a path that was not found, whatever its parent.
        fileError.fail(errno == ENOENT ? kDosPathNotFound : DosErrorFromErrno(errno, FileOperation::Other));
    }
}

void DeleteFile(const std::string& path, FileErrorCode& fileError)
{
    if (fileError.pending())
        return;
    if (::unlink(path.c_str()) != 0)
        failWith(fileError, FileOperation::Other, path);
}

// Gives an empty string when the directory cannot be named, for instance because it was removed.
std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return {};
    return buffer;
}

// Follows links, so a link to nothing does not count; devices and pipes do.
bool IsExistingFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsExistingDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An empty directory gives the name alone, since a separator in front would change which file is
// meant.
std::string JoinPath(std::string_view directory, std::string_view name)
{
    if (directory.empty())
        return std::string(name);
    std::string path(directory);
    if (path.back() != kPathSeparator)
        path.push_back(kPathSeparator);
    path.append(name);
    return path;
}

} // namespace vortalis
