#pragma once
// Temporary folders, files and waits for the pipeline's tests.

#include <functional>
#include <set>
#include <string>

namespace vortalis::test {

// A fresh folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // Makes a folder inside and returns its path.
    std::string makeDir(const std::string& name) const;

private:
    std::string m_path;
};

void WriteFile(const std::string& path, const std::string& bytes, unsigned mode = 0644);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
// The names in a folder, "." and ".." left out.
std::set<std::string> FileNames(const std::string& directory);
// Copies the stand-in pgp into `directory` under `name`.
void InstallFakePgp(const std::string& directory, const std::string& name = "pgp");
std::string FakePgpPath();
std::string BinDir();
std::string CurrentDir();
void ChangeDir(const std::string& path);
// Polls until the condition holds; false when it did not within the time.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// Runs the batch runner on `batchFile` in `directory` with `input` as its
// standard input and returns what it wrote (standard output and error).
std::string RunBatchRunner(const std::string& directory, const std::string& batchFile, const std::string& input);

// Keeps the current directory for one test.
class CurrentDirGuard {
public:
    CurrentDirGuard() : m_saved(CurrentDir()) {}
    ~CurrentDirGuard() { ChangeDir(m_saved); }

private:
    std::string m_saved;
};

} // namespace vortalis::test
