// The lock is the flock, not what the lock file says: a disk that takes no
// more bytes cannot stop the first shell, nor let a second one in.

#include "app/SingleInstance.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vortalis {
namespace {

TEST(SingleInstance, AFileThatTakesNoBytesStillLocksAndRefusesASecondShell)
{
    test::TempDir runtime;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Every write past byte 0 fails, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit nothing{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &nothing) != 0)
            ::_exit(10);
        SingleInstance first(runtime.path());
        if (first.acquire() != SingleInstance::Outcome::First)
            ::_exit(1);
        SingleInstance second(runtime.path());
        if (second.acquire() != SingleInstance::Outcome::AlreadyRunning)
            ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the first shell was refused, 2: a second one was let in";
    const std::string lock = runtime.file("vortalis-" + std::to_string(::getuid()) + ".lock");
    EXPECT_EQ(test::ReadFile(lock), "");  // the owner's text could not be written

    // The lock ended with its process; the file stays and is free.
    SingleInstance next(runtime.path());
    EXPECT_EQ(next.acquire(), SingleInstance::Outcome::First) << next.failure();
}

} // namespace
} // namespace vortalis
