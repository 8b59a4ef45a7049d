/*
 * Builds the table that ties each settings line to one field of Settings or IdSelection. From a
 * pointer to member, line() deduces the owning class and the field type, takes the capacity from
 * that type and supplies two functions, one that reads the field and one that assigns to it.
 * Callers hand over both owners and ownerOf picks the right one, so entries for either class share
 * one struct type.
 */
#include "settings/SettingsFileLines.h"

#include <type_traits>
#include <utility>

namespace vortalis {

namespace {

template <typename Owner>
Owner& ownerOf(Settings& settings, IdSelection& selection)
{
    // The choice has to be made at compile time: the two branches return different types, and only
    // the one that matches Owner may be compiled.
    if constexpr (std::is_same_v<Owner, Settings>)
        return settings;
    else
        return selection;
}

template <typename Owner>
const Owner& ownerOf(const Settings& settings, const IdSelection& selection)
{
    if constexpr (std::is_same_v<Owner, Settings>)
        return settings;
    else
        return selection;
}

// Has no body because it is named only inside decltype, where deduction yields the class that a
// member pointer belongs to.
template <typename Owner, typename Field>
constexpr Owner ownerType(Field Owner::*);

template <auto Member>
constexpr SettingsFileLine line(std::string_view key, SettingsLineKind kind = SettingsLineKind::Value)
{
    using Owner = decltype(ownerType(Member));
    using Field = std::remove_reference_t<decltype(std::declval<Owner&>().*Member)>;
    // Member is a template argument, so the lambdas need no capture and convert to the plain
    // function pointers of the struct.
    return {kind, key, Field::kCapacity,
            [](const Settings& settings, const IdSelection& selection) {
                return (ownerOf<Owner>(settings, selection).*Member).view();
            },
            [](Settings& settings, IdSelection& selection, std::string_view value) {
                ownerOf<Owner>(settings, selection).*Member = value;
            }};
}

} // namespace

// Loading goes by position, so moving an entry makes existing files load into the wrong fields. An
// array with fewer entries than kSettingsFileLineCount still compiles, but its tail would hold
// null function pointers.
const std::array<SettingsFileLine, kSettingsFileLineCount> kSettingsFileLines = {{
    line<&Settings::iniHeader>("", SettingsLineKind::Header),
    line<&Settings::versionByteArg>("Versionbyte="),
    line<&Settings::armorVersionArg>("Armorversion="),
    line<&Settings::armorLetter>("Asciiarmor="),
    line<&Settings::wipeLetter>("Wipe="),
    line<&Settings::textModeLetter>("TxtMode="),
    line<&Settings::keepBinaryLine>("Keepbinary="),
    line<&Settings::verboseLine>("Verbose="),
    line<&Settings::showPassLine>("Showpass="),
    line<&Settings::displayModeLine>("DisplayMode="),
    line<&Settings::windowsDir>("Windows path="),
    line<&Settings::docDir>("PGP document path="),
    line<&Settings::pgpDir>("PGP executable path="),
    line<&IdSelection::ownUserId>("Your User ID=", SettingsLineKind::OwnUserId),
    line<&IdSelection::ownKeyId>("Your Key ID="),
}};

} // namespace vortalis
