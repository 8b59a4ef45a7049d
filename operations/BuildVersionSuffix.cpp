/*
 * Chooses the version arguments that end a PGP line. Each setting is first checked against the
 * values listed here, then its argument is weighed against the line's length and added if it
 * differs from the default. The caller passes the length of the line it has composed, so this step
 * comes after the other pieces.
 */
#include "operations/BuildVersionSuffix.h"

#include "pgp/AbbreviateCommand.h"
#include "ui/MessageStyle.h"

#include <algorithm>
#include <array>

namespace vortalis {

namespace {

constexpr const char* kTooLongCaption = "Command Is Too Long!";

// A setting passes when it equals one of the listed texts; anything else, an empty setting
// included, gives the fallback. The view may point into `value`, so the settings must outlive its
// use.
template <std::size_t N, std::size_t M>
std::string_view knownOr(const ShortString<N>& value, const std::array<const char*, M>& known, const char* fallback)
{
    const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) { return value == k; });
    return isKnown ? value.view() : std::string_view(fallback);
}

} // namespace

VersionSuffix BuildVersionSuffix(Platform& platform, WindowHandle owner, const Settings& settings,
                                 std::size_t lineLength)
{
    static const std::array<const char*, 2> versionBytes{"+version_byte=2", "+version_byte=3"};
    static const std::array<const char*, 4> armorVersions{"+armor_version=2.3a", "+armor_version=2.4",
                                                         "+armor_version=2.6", "+armor_version=2.6ui"};
    const std::string_view versionByte = knownOr(settings.versionByteArg, versionBytes, kDefaultVersionByte);
    const std::string_view armorVersion = knownOr(settings.armorVersionArg, armorVersions, kDefaultArmorVersion);

    // With room for both, "+version_byte=3" and "+armor_version=2.6ui" give " +version_byte=3
    // +armor_version=2.6ui"; two defaults give an empty suffix.
    VersionSuffix suffix;
    if (lineLength + versionByte.size() >= kTooLongForPgp) {
        platform.Beep();
        platform.ShowMessage(owner,
                             "Command line string is too long to add additional pgp arguments for +version_byte or "
                             "+armor_version!",
                             kTooLongCaption, MB_ICONINFORMATION);
    } else if (versionByte != kDefaultVersionByte) {
        suffix += " ";
        suffix += versionByte;
    }
    if (lineLength + armorVersion.size() >= kTooLongForPgp) {
        platform.Beep();
        platform.ShowMessage(owner, "Command line string is too long to add additional pgp arguments for +armor_version!",
                             kTooLongCaption, MB_ICONINFORMATION);
    } else if (armorVersion != kDefaultArmorVersion) {
        suffix += " ";
        suffix += armorVersion;
    }
    return suffix;
}

} // namespace vortalis
