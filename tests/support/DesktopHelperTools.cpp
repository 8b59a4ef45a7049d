/*
 * Supplies the absolute helper path and a folder of symlinks that can serve as a whole PATH.
 */
#include "tests/support/DesktopHelperTools.h"

#include "tests/support/TempDir.h"

#include <unistd.h>

#include <filesystem>

namespace vortalis::test {

namespace fs = std::filesystem;

std::string HelperDir()
{
    return fs::absolute(BinDir() + "/helpers").string();
}

std::string MakeBareToolFolder(const std::string& folder)
{
    fs::create_directories(folder);
    for (const char* tool : {"tr", "wc", "mktemp"}) {
        for (const char* dir : {"/usr/bin/", "/bin/"}) {
            const std::string real = std::string(dir) + tool;
            // The first executable found wins, so /bin counts only where /usr/bin lacks the tool;
            // one found in neither gets no link.
            if (::access(real.c_str(), X_OK) == 0) {
                fs::create_symlink(real, folder + "/" + tool);
                break;
            }
        }
    }
    return folder;
}

} // namespace vortalis::test
