/*
 * Gives tests a scratch folder that removes itself, plain file helpers, a scoped change of the
 * current folder, a fixed environment and a polling wait. Setup errors in the folder and write
 * helpers are reported as test failures instead of exceptions, while cleanup ignores errors.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace vortalis::test {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = "/tmp/vt.XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so the string must be writable and
    // holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot make a temporary folder";
    m_path = pattern;
}

TempDir::~TempDir()
{
    // The error-code overloads are used throughout because an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    // Folders a test made read-only must be writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // Symbolic links are skipped because permissions() follows them and would change a folder
        // outside this one. The iterator yields a folder before entering it, so the rights come in
        // time.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_path, ignored);
}

std::string TempDir::makeDir(const std::string& relative) const
{
    // An absolute argument would replace m_path altogether, so it has to be relative. Missing
    // parents are made as well, and an existing folder is no error.
    const fs::path made = fs::path(m_path) / relative;
    std::error_code error;
    fs::create_directories(made, error);
    if (error)
        ADD_FAILURE() << "cannot make " << made << ": " << error.message();
    return made.string();
}

// A file that cannot be opened reads as an empty string, just like an empty file; FileExists tells
// a missing one apart.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes, unsigned mode)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out)
            ADD_FAILURE() << "cannot write " << path;
    }
    // Done after the inner scope has closed the file. chmod is not narrowed by the umask, and mode
    // 0 keeps the rights the file already has.
    if (mode != 0)
        ::chmod(path.c_str(), mode);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    // lstat looks at the link itself, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// Lists one level only. A folder that cannot be opened gives an empty set.
std::set<std::string> FileNames(const std::string& directory)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, ignored))
        names.insert(entry.path().filename().string());
    return names;
}

// The current folder belongs to the whole process, so scopes must nest. An empty name changes
// nothing yet, but the old folder is still restored at the end.
CurrentDirectoryScope::CurrentDirectoryScope(const std::string& directory)
    : m_previous(fs::current_path().string())
{
    if (!directory.empty())
        fs::current_path(directory);
}

CurrentDirectoryScope::~CurrentDirectoryScope()
{
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}

std::string BinDir()
{
    return VORTALIS_TEST_BIN_DIR;
}

std::string SourceDir()
{
    return VORTALIS_TEST_SOURCE_DIR;
}

std::string TestDataPath(const std::string& relative)
{
    return SourceDir() + "/tests/data/" + relative;
}

// Has to run before QApplication is constructed, which is when Qt chooses its platform plugin;
// "offscreen" needs no display.
void SetTestEnvironment()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("VORTALIS_TERMINAL", "none", 1);
    ::setenv("VORTALIS_BIN_DIR", VORTALIS_TEST_BIN_DIR, 1);
    ::setenv("VORTALIS_SOURCE_DIR", VORTALIS_TEST_SOURCE_DIR, 1);
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so it runs at least once even with a timeout of
    // 0. The wait blocks this thread and runs no event loop.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace vortalis::test
