/*
 * Joins the Qt application, a platform that is given StartProgram for its launches, and the shell,
 * which is declared last and so destroyed first.
 */
#include "app/ShellApplication.h"
#include "pgp/ProgramStart.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    vortalis::QtPlatform platform([](std::string_view line, int) {
        return vortalis::StartProgram(line, vortalis::ProgramStartEnvironment::fromProcess());
    });
    platform.setUnattended(qEnvironmentVariableIntValue("VORTALIS_UNATTENDED") == 1);
    vortalis::ShellApplication shell(application, platform);
    return shell.Run();
}
