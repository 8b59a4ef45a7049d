#pragma once
// File name rules of PGP 2.x (default extensions, output names) and the
// careful writing of output files: into a temporary file beside the target,
// renamed over it only after success; and wiping a plaintext file.

#include <string>

namespace vortalis::pgpcli {

bool IsRegularFile(const std::string& path);
bool SameFile(const std::string& a, const std::string& b);
std::string AbsolutePath(const std::string& path);

// A name part with a dot after its first character has an extension.
bool HasExtension(const std::string& path);
std::string WithDefaultExtension(const std::string& path, const std::string& extension);  // ".pgp"
std::string WithExtensionReplaced(const std::string& path, const std::string& extension);
std::string WithoutExtension(const std::string& path);

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file in the target's directory; false with errno set.
    bool open(const std::string& target);
    int fd() const { return m_fd; }
    // Gives the file the mode a new file gets and renames it to the target.
    bool commit();
    void discard();

private:
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
};

// Overwrites the file's bytes, flushes them to disk, then removes it.
bool WipeFile(const std::string& path);

} // namespace vortalis::pgpcli
