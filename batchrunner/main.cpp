// vortalis-batch FILE: runs a VORTALIS batch file.

#include "batchrunner/BatchRunner.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vortalis-batch FILE\n");
        return 2;
    }
    const char* path = std::getenv("PATH");
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string selfPath = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string(argv[0]);
    vortalis::BatchRunner runner(path ? path : "", std::move(selfPath));
    return runner.runFile(argv[1]) ? 0 : 1;
}
