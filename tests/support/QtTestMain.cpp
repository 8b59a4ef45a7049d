// The main of every test that opens real widgets: one QApplication for all.
#include "tests/support/TempDir.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QtMessageHandler g_qtHandler = nullptr;

// The shell's own warnings (an unknown control id, a menu command without a
// handler) fail the running test.
void failOnShellWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && context.category
        && std::strncmp(context.category, "vortalis.", 9) == 0)
        ADD_FAILURE() << message.toStdString();
    g_qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    vortalis::test::SetTestEnvironment();
    QApplication application(argc, argv);
    g_qtHandler = qInstallMessageHandler(failOnShellWarnings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
