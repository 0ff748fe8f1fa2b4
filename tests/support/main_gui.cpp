#include "core/startup/PrivateFiles.h"
#include "ui/KeyedApplication.h"
#include "ui/keyboard/ProgramKeys.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The tests never reach the desktop's session bus, its keyring above all: a test that needs a bus starts
    // one of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dravolin-tests-have-no-session-bus");
    // Widget tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, with its guard over every event and its key road.
    drav::KeyedApplication app(argc, argv);
    // The forms are tested with the keys the program gives every window.
    drav::installProgramKeys();
    // A write past the file size limit fails as on a full disk, as the program's start makes it.
    drav::ignoreFileSizeSignal();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
