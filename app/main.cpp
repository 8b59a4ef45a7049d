#include "app/ShellApplication.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    vortalis::QtPlatform platform;
    platform.setUnattended(qEnvironmentVariableIntValue("VORTALIS_UNATTENDED") == 1);
    vortalis::ShellApplication shell(application, platform);
    return shell.Run();
}
