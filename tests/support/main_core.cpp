#include "core/startup/PrivateFiles.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The tests never reach the desktop's session bus, its keyring above all: a test that needs a bus starts
    // one of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dravolin-tests-have-no-session-bus");
    QCoreApplication app(argc, argv);
    // A write past the file size limit fails as on a full disk, as the program's start makes it.
    drav::ignoreFileSizeSignal();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
