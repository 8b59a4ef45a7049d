// vortalis-message CAPTION TEXT: the shell's message box for the desktop
// helpers, so that a helper that can open nothing says so where the user looks.
// Without a display it stays silent (the helper has said it on standard error).

#include "ui/MessageStyle.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: vortalis-message CAPTION TEXT\n", stderr);
        return 2;
    }
    vortalis::QtPlatform platform;
    const char* unattended = std::getenv("VORTALIS_UNATTENDED");
    if (unattended && std::strcmp(unattended, "1") == 0) {
        platform.setUnattended(true);
        platform.ShowMessage({}, argv[2], argv[1], vortalis::MB_ICONEXCLAMATION);
        return 0;
    }
    if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return 1;
    QApplication application(argc, argv);
    platform.Beep();
    platform.ShowMessage({}, argv[2], argv[1], vortalis::MB_ICONEXCLAMATION);
    return 0;
}
