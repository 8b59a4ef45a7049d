#pragma once
// One scratch file per fuzzing process, for the readers that take a path;
// removed with its folder when the process ends.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vortalis::fuzz {

class ScratchFolder {
public:
    ScratchFolder()
    {
        char folder[] = "/tmp/vortalis-fuzz-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        m_folder = folder;
        m_file = m_folder + "/VORTALIS.INI";
    }
    ~ScratchFolder()
    {
        ::unlink(m_file.c_str());
        ::rmdir(m_folder.c_str());
    }
    // Rewrites the scratch file with `bytes` and returns its path.
    const std::string& write(std::string_view bytes)
    {
        std::FILE* file = std::fopen(m_file.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
            std::abort();
        return m_file;
    }

private:
    std::string m_folder;
    std::string m_file;
};

inline const std::string& ScratchFile(std::string_view bytes)
{
    static ScratchFolder folder;
    return folder.write(bytes);
}

} // namespace vortalis::fuzz
