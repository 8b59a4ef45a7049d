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
    // getenv returns null when PATH is not set, and a std::string must not be built from null.
    vortalis::BatchRunner runner(path ? path : "");
    return runner.runFile(argv[1]) ? 0 : 1;
}
