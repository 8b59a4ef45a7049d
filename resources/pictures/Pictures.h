#pragma once

#include <QPixmap>

namespace vortalis {

// The compiled-in pictures by resource name ("VORLogo", "VORLogotext", "vortaicon", "qmark").
QPixmap LoadBitmap(const char* name);
QPixmap LoadIcon(const char* name);

} // namespace vortalis
