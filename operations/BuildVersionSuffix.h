#pragma once

#include "settings/Settings.h"
#include "text/ShortString.h"
#include "ui/Platform.h"

namespace vortalis {

using VersionSuffix = ShortString<128>;

constexpr const char* kDefaultVersionByte = "+version_byte=2";
constexpr const char* kDefaultArmorVersion = "+armor_version=2.6";

// The PGP arguments for the version byte and the armor version that differ
// from PGP's defaults, each after a blank, for a line of `lineLength`
// characters; an argument that would bring it to 128 is left out with a
// message. A value the settings file does not define counts as the default.
VersionSuffix BuildVersionSuffix(Platform& platform, WindowHandle owner, const Settings& settings,
                                 std::size_t lineLength);

} // namespace vortalis
