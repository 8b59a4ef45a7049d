/*
 * Helpers that put a pgp program on disk, move the process between directories, and run or await a
 * batch file. RunBatchRunner starts the runner in a child process and collects its output through
 * files, while WaitForBatchEnd polls a log that another process is writing. A failed ChangeDir or
 * runner is recorded as a test failure and the caller carries on.
 */
#include "tests/pgp/PipelineFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace vortalis::test {

std::string FakePgpPath()
{
    return VORTALIS_FAKE_PGP;
}

void InstallFakePgp(const std::string& directory, const std::string& name)
{
    WriteFile(directory + "/" + name, ReadFile(FakePgpPath()), 0755);
}

std::string CurrentDir()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

void ChangeDir(const std::string& path)
{
    if (::chdir(path.c_str()) != 0)
        ADD_FAILURE() << "cannot change to " << path;
}

bool WaitForBatchEnd(const std::string& log, int timeoutMs)
{
    constexpr std::string_view kEnd = "Press any key to continue . . .\n";
    return WaitFor(
        [&] {
            const std::string text = ReadFile(log);
            // The size test comes first because the subtraction would wrap round for a log still
            // shorter than the ending.
            return text.size() >= kEnd.size() && text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
        },
        timeoutMs);
}

std::string RunBatchRunner(const std::string& directory, const std::string& batchFile, const std::string& input)
{
    TempDir io;
    WriteFile(io.file("input"), input);
    const std::string runner = BinDir() + "/vortalis-batch";
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open((io.file("input")).c_str(), O_RDONLY);
        const int out = ::open((io.file("output")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit keeps the forked copy from running exit handlers or flushing stdio buffers
        // inherited from the test process.
        if (in < 0 || out < 0 || ::chdir(directory.c_str()) != 0)
            ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(runner.c_str(), runner.c_str(), batchFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 126 and 127 are the child's own codes for failed setup and failed exec, so an ordinary
    // nonzero result below them is accepted.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 126) << "batch runner did not run";
    return ReadFile(io.file("output"));
}

} // namespace vortalis::test
