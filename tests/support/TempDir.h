#pragma once
// Real files for the tests: a temporary folder removed with everything in it,
// and whole-file reads and writes.

#include <functional>
#include <set>
#include <string>

namespace vortalis::test {

// A fresh folder of mode 0700 under /tmp. Its path is short, because
// gpg-agent's socket path inside a GnuPG home must stay short.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Makes the folder (and those on the way) and returns its path.
    std::string makeDir(const std::string& relative) const;

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path);
// A `mode` other than 0 is set on the file after writing.
void WriteFile(const std::string& path, const std::string& bytes, unsigned mode = 0);
bool FileExists(const std::string& path);
// The names in a folder, "." and ".." left out.
std::set<std::string> FileNames(const std::string& directory);  // anything at all, a dangling link too
std::string BinDir();                 // the build's programs
std::string SourceDir();              // the source tree
std::string TestDataPath(const std::string& relative);  // a file below tests/data

// The environment every test runs in: the offscreen platform, a fixed
// locale, no terminal, the build's programs. The test mains set it first.
void SetTestEnvironment();

// Polls `condition` until it holds; false when `timeoutMs` passed first.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// Enters `directory` (none: stays) and goes back to where it was at the end.
class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& directory = {});
    ~CurrentDirectoryScope();
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    std::string m_previous;
};                      // where the built programs are ($VORTALIS_BIN_DIR)

} // namespace vortalis::test
