// A stand-in `pgp` for tests: writes its arguments one per line to the file
// named by VORTALIS_FAKE_PGP_LOG (replacing it), and says on standard output
// that it ran, with each argument on a line of its own.

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (const char* log = std::getenv("VORTALIS_FAKE_PGP_LOG"); log && *log) {
        if (std::FILE* file = std::fopen(log, "w")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(file, "%s\n", argv[i]);
            std::fclose(file);
        }
    }
    std::printf("stand-in pgp, %d arguments\n", argc - 1);
    for (int i = 1; i < argc; ++i)
        std::printf("[%s]\n", argv[i]);
    return 0;
}
