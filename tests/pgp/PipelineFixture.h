#pragma once
// Temporary folders, files and waits for the pipeline's tests.

#include "tests/support/TempDir.h"

#include <functional>
#include <string>

namespace vortalis::test {

// Copies the stand-in pgp into `directory` under `name`.
void InstallFakePgp(const std::string& directory, const std::string& name = "pgp");
std::string FakePgpPath();
std::string CurrentDir();
void ChangeDir(const std::string& path);
// Waits until a batch run without a terminal has written its last: the pause
// and the line break after the key, so the log is whole.
bool WaitForBatchEnd(const std::string& log, int timeoutMs = 10000);

// Runs the batch runner on `batchFile` in `directory` with `input` as its
// standard input and returns what it wrote (standard output and error).
std::string RunBatchRunner(const std::string& directory, const std::string& batchFile, const std::string& input);

} // namespace vortalis::test
