#pragma once

#include "ui/DialogTemplate.h"

namespace vortalis {

enum PreferencesControl : int {
    kPrefArmor = 401,
    kPrefTextMode = 402,
    kPrefKeepBinary = 403,
    kPrefVerbose = 404,
    kPrefShowPass = 405,
    kPrefWipe = 406,
    kPrefWindowed = 407,
    kPrefVersionByteLabel = 408,
    kPrefVersionByte = 409,
    kPrefArmorVersionLabel = 410,
    kPrefArmorVersion = 411,
    kPrefRestoreDefaults = 412,
};

// "Preferences": seven stand-alone toggles, the version byte and armor version lists.
const DialogTemplate& PreferencesTemplate();

} // namespace vortalis
