#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The tests never reach the desktop's session bus, its keyring above all: a test that needs a bus starts
    // one of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dravolin-tests-have-no-session-bus");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
