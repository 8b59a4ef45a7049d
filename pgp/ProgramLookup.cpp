/*
 * Resolves a program name to the path of a file that can be started, or to a DOS error code.
 * FindProgram settles which directories to search, candidateNames lists the spellings to try, and
 * searchDirectory tries them in one directory at a time until a startable file turns up. Files
 * that exist but cannot be started do not end the search; they only change the final code.
 */
#include "pgp/ProgramLookup.h"

#include "files/DosFile.h"
#include "files/SearchFile.h"
#include "text/TextOps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vortalis {

namespace {

constexpr std::string_view kDosExtensions[] = {".com", ".exe", ".bat", ".pif"};

bool endsWithIgnoringCase(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && EqualsIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

bool hasExtension(std::string_view name)
{
    // A leading dot does not begin an extension: ".pgp" has none, "pgp.exe" has one.
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && dot != 0;
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isStartable(const std::string& path)
{
    // Batch and program-information files need no execute permission, because they are read by
    // other programs and not executed themselves.
    return KindOfProgram(path) != ProgramKind::Executable || ::access(path.c_str(), X_OK) == 0;
}

// The names a DOS user means by `name`: itself, "pgp" for "pgp.exe", and
// "pgp.com", "pgp.exe", ... for a name given without extension.
std::vector<std::string> candidateNames(std::string_view name)
{
    // "PGP.EXE" gives "PGP.EXE" and "PGP"; "pgp" gives itself and then the four DOS extensions in
    // their order; "pgp.bat" gives only itself.
    std::vector<std::string> names{std::string(name)};
    if (endsWithIgnoringCase(name, ".exe") || endsWithIgnoringCase(name, ".com"))
        names.emplace_back(name.substr(0, name.size() - 4));
    else if (!hasExtension(name))
        for (std::string_view extension : kDosExtensions)
            names.push_back(std::string(name) + std::string(extension));
    return names;
}

struct DirectoryMatch {
    std::string startable;
    bool sawNonStartable = false;
};

// The order of the names decides between files in one directory, and an exact match of a later
// name beats a match by case of an earlier one. A "pgp" without execute permission does not hide a
// "pgp.exe" beside it.
DirectoryMatch searchDirectory(const std::string& directory, const std::vector<std::string>& names)
{
    DirectoryMatch match;
    // Exact names first: one stat each, no listing of a large directory.
    for (const std::string& name : names) {
        const std::string path = JoinPath(directory, name);
        if (isRegularFile(path)) {
            if (isStartable(path)) {
                match.startable = path;
                return match;
            }
            match.sawNonStartable = true;
        }
    }
    for (const std::string& name : names) {
        const std::string path = FindFileIgnoringCase(directory, name);
        if (path.empty())
            continue;
        if (isStartable(path)) {
            match.startable = path;
            return match;
        }
        match.sawNonStartable = true;
    }
    return match;
}

} // namespace

ProgramKind KindOfProgram(std::string_view path)
{
    if (endsWithIgnoringCase(path, ".bat"))
        return ProgramKind::BatchFile;
    if (endsWithIgnoringCase(path, ".pif"))
        return ProgramKind::ProgramInformationFile;
    return ProgramKind::Executable;
}

FoundProgram FindProgram(std::string_view name, std::string_view pathVariable)
{
    FoundProgram result;
    if (name.empty()) {
        result.dosError = 2;
        return result;
    }
    const auto slash = name.rfind(kPathSeparator);
    std::vector<std::string> directories;
    std::string_view baseName = name;
    if (slash != std::string_view::npos) {
        // The slash is kept, so "/pgp" is looked up in "/" and not in an empty directory name.
        std::string directory(name.substr(0, slash + 1));
        baseName = name.substr(slash + 1);
        struct stat info {};
        if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            result.dosError = 3;
            return result;
        }
        // Made absolute, so the path found stays valid if the current directory changes later.
        if (directory[0] != kPathSeparator)
            directory = JoinPath(CurrentDirectory(), directory);
        directories.push_back(directory);
    } else {
        directories.push_back(CurrentDirectory());
        for (std::string_view entry : SplitPathList(pathVariable))
            // An empty PATH entry is the current directory, already searched.
            if (!entry.empty())
                directories.emplace_back(entry);
    }
    // A name that ends in a slash, such as "bin/", names no program; it gets here only if the
    // directory exists, else the code is 3.
    if (baseName.empty()) {
        result.dosError = 2;
        return result;
    }
    const std::vector<std::string> names = candidateNames(baseName);
    bool sawNonStartable = false;
    for (const std::string& directory : directories) {
        DirectoryMatch match = searchDirectory(directory, names);
        if (!match.startable.empty()) {
            result.path = std::move(match.startable);
            return result;
        }
        sawNonStartable = sawNonStartable || match.sawNonStartable;
    }
    // 11 tells that a matching file was seen in some directory but none could be started; 2 that
    // no name matched at all.
    result.dosError = sawNonStartable ? 11 : 2;
    return result;
}

} // namespace vortalis
