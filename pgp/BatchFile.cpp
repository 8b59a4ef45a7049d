#include "pgp/BatchFile.h"

#include "files/DosFile.h"

namespace vortalis {

std::string LineAsRun(std::string_view line)
{
    std::string command(line);
    for (char& c : command)
        if (c == '\r' || c == '\n')
            c = ' ';
    return command;
}

std::string BatchFileText(std::string_view line)
{
    return "@echo off\r\necho * * *\r\n" + LineAsRun(line) + "\r\necho * * *\r\npause\r\n";
}

bool WriteBatchFile(std::string_view directory, std::string_view line, FileErrorCode& fileError)
{
    SafeSave file(fileError);
    file.create(JoinPath(directory, kBatchFileName));
    file.write(BatchFileText(line));
    file.commit();
    return !fileError.pending();
}

} // namespace vortalis
