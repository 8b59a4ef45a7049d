/*
 * Composes the command lines for the two editors and the guide and starts them through the
 * platform's WinExec. A Run or Open function builds a LaunchLine, Launch copies it into the shared
 * CommandBuffer, and LaunchProgram starts what the buffer holds. The buffer is only a hand-over
 * place: it must be filled before LaunchProgram and is empty afterwards, so nothing may rely on
 * its content across a launch.
 */
#include "app/DocumentLaunch.h"

#include "pgp/CommandWords.h"
#include "files/SearchFile.h"
#include "ui/MessageStyle.h"

#include <string>

namespace vortalis {

namespace {

// WinExec answers with 32 or more when the program started, so 31 still counts as a refusal.
constexpr unsigned kFirstSuccessResult = 32;
constexpr unsigned kOutOfMemoryResult = 8;
constexpr const char* kLaunchErrorCaption = "Program Execution Error!";

// Directory, the host separator unless it already ends with one, and name.
void AppendPath(LaunchLine& line, std::string_view directory, std::string_view name)
{
    std::string path(directory);
    // An empty directory gets the separator too, so "notepad" becomes "/notepad"; "/win/" gives
    // "/win/notepad" with no doubled slash.
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    line.append(NeedsQuotes(path) ? QuoteWord(path) : path);
}

void Launch(const LaunchLine& line, CommandBuffer& commandBuffer, Platform& platform)
{
    commandBuffer = line;
    LaunchProgram(platform, commandBuffer);
}

} // namespace

void LaunchProgram(Platform& platform, CommandBuffer& commandBuffer)
{
    const unsigned result = platform.WinExec(commandBuffer.view(), SW_SHOWNORMAL);
    if (result < kFirstSuccessResult) {
        platform.Beep();
        std::string text;
        if (result == kOutOfMemoryResult) {
            text = "Not Enough Memory to Run Program!";
        } else {
            text = "Unable to run ";
            // The refused line is read back from the buffer, which is why the buffer is cleared
            // only after the message.
            text += commandBuffer.view();
            text += ".  Have you set VORTALIS directories?";
        }
        platform.ShowMessage(WindowHandle{}, text, kLaunchErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    }
    commandBuffer.clear();
}

LaunchLine NotepadLaunchLine(const Settings& settings)
{
    LaunchLine line;
    AppendPath(line, settings.windowsDir.view(), "notepad");
    return line;
}

LaunchLine WriteLaunchLine(const Settings& settings)
{
    LaunchLine line;
    AppendPath(line, settings.windowsDir.view(), "write");
    return line;
}

LaunchLine UsersGuideLaunchLine(const Settings& settings, GuideVolume volume)
{
    LaunchLine line = WriteLaunchLine(settings);
    line.append(' ');
    std::string name = volume == GuideVolume::First ? "pgpdoc1" : "pgpdoc2";
    name += settings.docIsWri ? ".wri" : ".doc";
    // Detection finds the guide whatever its case; it opens under the name it has.
    const std::string found = FindFileIgnoringCase(settings.docDir.view(), name);
    // A hit such as "/docs/PGPDOC1.DOC" replaces the name by "PGPDOC1.DOC". With no hit the
    // lower-case name stays and the start is still tried, so the refusal is reported by
    // LaunchProgram.
    if (!found.empty())
        name = found.substr(found.find_last_of('/') + 1);
    AppendPath(line, settings.docDir.view(), name);
    return line;
}

void RunNotepad(const Settings& settings, CommandBuffer& commandBuffer, Platform& platform)
{
    Launch(NotepadLaunchLine(settings), commandBuffer, platform);
}

void RunWrite(const Settings& settings, CommandBuffer& commandBuffer, Platform& platform)
{
    Launch(WriteLaunchLine(settings), commandBuffer, platform);
}

void OpenUsersGuide(const Settings& settings, CommandBuffer& commandBuffer, Platform& platform,
                    GuideVolume volume)
{
    Launch(UsersGuideLaunchLine(settings, volume), commandBuffer, platform);
}

} // namespace vortalis
