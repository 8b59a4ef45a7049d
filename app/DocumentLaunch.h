#pragma once
// Menu commands 110, 120, 430 and 440: the editors and the PGP User's Guide,
// started straight from the Windows directory (no batch file).

#include "pgp/CommandBuffer.h"
#include "settings/Settings.h"
#include "text/ShortString.h"
#include "ui/Platform.h"

#include <string_view>

namespace vortalis {

enum class GuideVolume { First = 1, Second = 2 };

using LaunchLine = ShortString<255>;

// Starts the line in the CommandBuffer, reports a refused start, and empties
// the buffer either way.
void LaunchProgram(Platform& platform, CommandBuffer& commandBuffer);

void RunNotepad(const Settings& settings, CommandBuffer& commandBuffer, Platform& platform);
void RunWrite(const Settings& settings, CommandBuffer& commandBuffer, Platform& platform);
void OpenUsersGuide(const Settings& settings, CommandBuffer& commandBuffer, Platform& platform,
                    GuideVolume volume);

// The launch lines. A path piece that would not split back as one word (a
// blank or a double quote in it) is quoted as the program start reads it.
LaunchLine NotepadLaunchLine(const Settings& settings);
LaunchLine WriteLaunchLine(const Settings& settings);
LaunchLine UsersGuideLaunchLine(const Settings& settings, GuideVolume volume);

} // namespace vortalis
