#pragma once
// File name rules of PGP 2.x (default extensions, output names) and the
// careful writing of output files: into an unnamed file in the target's
// folder (O_TMPFILE) linked into place only after success, so nothing stays
// when pgp dies at any point; where the file system has no unnamed files, a
// named temporary file removed on a signal and by the next run. And wiping a
// plaintext file.

#include "pgpline/FileNameRules.h"

#include <string>

namespace vortalis::pgpcli {

bool IsRegularFile(const std::string& path);
bool SameFile(const std::string& a, const std::string& b);
std::string AbsolutePath(const std::string& path);

// The extension rules are the shell's too: it names the output pgp will write.
using pgpline::HasExtension;
using pgpline::WithDefaultExtension;
using pgpline::WithExtensionReplaced;
using pgpline::WithoutExtension;

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file in the target's directory; false with errno set.
    bool open(const std::string& target);
    int fd() const { return m_fd; }
    // Another name in the same folder for the commit (the name a message stores).
    void retarget(const std::string& target) { m_target = target; }
    // Gives the file the mode a new file gets and renames it to the target.
    bool commit();
    void discard();

private:
    bool linkUnnamed();

    std::string m_target;
    std::string m_directory;
    std::string m_temporary;  // the named fallback
    int m_fd = -1;
    bool m_unnamed = false;
};

// Overwrites the file's bytes, flushes them to disk, then removes it.
bool WipeFile(const std::string& path);

} // namespace vortalis::pgpcli
