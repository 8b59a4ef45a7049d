/*
 * Searches for known files and turns the place where each is found into the Windows, PGP and
 * document directories of a Settings. Each result passes through directoryOf, which makes it
 * absolute and drops it when the field or a settings line could not hold it, and a dropped or
 * missing result gives way to a fall-back. The order in DetectDirectories counts, because the
 * document search starts from the PGP directory just settled.
 */
#include "settings/DirectoryDetection.h"

#include "files/DosFile.h"
#include "files/SearchFile.h"
#include "settings/SettingsFile.h"
#include "text/TextOps.h"

#include <optional>
#include <vector>

namespace vortalis {

namespace {

using DirectoryText = ShortString<56>;

constexpr const char* kWindowsMarker = "notepad";
constexpr const char* kPgpProgram = "pgp";

// A directory that does not fit its field is never cut and then used, nor
// is one that VORTALIS.INI could not hold on its line.
std::optional<DirectoryText> fitting(std::string_view directory)
{
    // WithinOneLine cuts at the first CR, LF or character 26, so an unchanged size means there is
    // none. A four-character "/a\nb" comes back with two and is refused.
    if (directory.empty() || directory.size() > DirectoryText::kCapacity ||
        WithinOneLine(directory).size() != directory.size())
        return std::nullopt;
    return DirectoryText(directory);
}

std::optional<DirectoryText> directoryOf(const std::string& found)
{
    // An empty path means nothing was found. Resolved like a file it would lose its last part and
    // yield the current directory's parent.
    if (found.empty())
        return std::nullopt;
    return fitting(DirectoryOfFoundFile(found, CurrentDirectory()));
}

bool hasDocExtension(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    // A separator after the last dot means the dot belongs to a directory, as in "/a.b/pgpdoc1",
    // and the file has no extension.
    if (dot == std::string_view::npos || path.find(kPathSeparator, dot) != std::string_view::npos)
        return false;
    return EqualsIgnoringCase(path.substr(dot), ".doc");
}

} // namespace

std::string DirectoryOfFoundFile(std::string_view found, std::string_view currentDirectory)
{
    // With "/home/u" current, "../bin/pgp" becomes "/home/u/../bin/pgp". The ".." removes "u", the
    // last part "pgp" is dropped, and "/home/bin" is returned.
    std::string absolute = found.empty() || found.front() != kPathSeparator
                               ? JoinPath(currentDirectory, found)
                               : std::string(found);
    // These are views into `absolute`, which must stay unchanged until the directory is put
    // together.
    std::vector<std::string_view> parts;
    std::string_view rest(absolute);
    while (!rest.empty()) {
        const std::size_t separator = rest.find(kPathSeparator);
        const std::string_view part = rest.substr(0, separator);
        if (part == "..") {
            // A ".." at the root stays at the root.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
    if (!parts.empty())
        parts.pop_back();  // the file's own name
    std::string directory;
    for (std::string_view part : parts) {
        directory.push_back(kPathSeparator);
        directory.append(part);
    }
    return directory.empty() ? std::string(1, kPathSeparator) : directory;
}

ShortString<56> FallbackWindowsDir(const Settings& settings)
{
    return fitting(settings.helperDir.view()).value_or(DirectoryText());
}

ShortString<56> FallbackPgpDir(const EnvironmentLookup& environment)
{
    const std::optional<std::string> home = environment("HOME");
    // An empty HOME counts as one that is not set.
    if (!home || home->empty())
        return {};
    return fitting(JoinPath(*home, ".pgp")).value_or(DirectoryText());
}

void DetectDirectories(Settings& settings, const EnvironmentLookup& environment)
{
    const std::string path = environment("PATH").value_or(std::string());
    // Every start runs this: each folder is read once for all the searches.
    DirectoryListings listings;

    settings.windowsDir =
        directoryOf(SearchFile(kWindowsMarker, path, &listings)).value_or(FallbackWindowsDir(settings));
    settings.pgpDir = directoryOf(SearchFile(kPgpProgram, path, &listings)).value_or(FallbackPgpDir(environment));

    const std::string pgpDir = settings.pgpDir.str();
    const std::string pgpDocDir = pgpDir.empty() ? std::string() : JoinPath(pgpDir, "doc");
    struct DocumentPlace {
        const char* name;
        const std::string& directory;
    };
    // The .wri volume wins over the .doc one in the same place.
    const DocumentPlace places[] = {
        {"pgpdoc1.wri", pgpDir},
        {"pgpdoc1.doc", pgpDir},
        {"pgpdoc1.wri", pgpDocDir},
        {"pgpdoc1.doc", pgpDocDir},
    };
    // The first document whose directory fits decides; one whose directory does not fit is passed
    // over like a miss.
    for (const DocumentPlace& place : places) {
        const std::string found = SearchFileInDirectory(place.name, place.directory, &listings);
        if (const std::optional<DirectoryText> directory = directoryOf(found)) {
            settings.docDir = *directory;
            settings.docIsWri = !hasDocExtension(found);
            return;
        }
    }
    // This is $HOME/.pgp even when pgp itself was found elsewhere, say in /usr/bin.
    settings.docDir = FallbackPgpDir(environment);
    settings.docIsWri = true;
}

} // namespace vortalis
