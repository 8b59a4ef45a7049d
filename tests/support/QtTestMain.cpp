// The main of every test that opens real widgets: one QApplication for all.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QtMessageHandler g_qtHandler = nullptr;

// A dialog host's warning (an unknown control id) fails the running test.
void failOnDialogWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && context.category
        && std::strcmp(context.category, "vortalis.dialog") == 0)
        ADD_FAILURE() << message.toStdString();
    g_qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    g_qtHandler = qInstallMessageHandler(failOnDialogWarnings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
