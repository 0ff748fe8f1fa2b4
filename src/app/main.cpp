#include "app/StartRoutine.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/links/KeptConnections.h"
#include "shell/forms/MainWindow.h"
#include "ui/KeyedApplication.h"
#include "ui/QtPrompt.h"
#include "ui/icons/ProgramIcon.h"
#include "ui/keyboard/ProgramKeys.h"

using namespace drav;

int main(int argc, char **argv)
{
    // Without TZ the C library looks at /etc/localtime again on every local-time conversion (a fifth of a
    // year's ledger); named so, it reads the same zone once.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    // No failure of a window's event (a close, a timer, a focus change) ends the program, and keys typed
    // ahead land where they would at a slow pace.
    KeyedApplication qapp(argc, argv);
    // Made after the application object and so ended before it: the hospital's and every other connection
    // kept for later close while Qt's registry of connections is still there.
    KeptConnectionsCloser keptConnections;
    QApplication::setApplicationName(QStringLiteral("Dravolin"));
    QApplication::setWindowIcon(programIcon());
    installProgramKeys();
    QtPrompt prompt;
    setPromptBackend(&prompt);
    StartedProgram started = runStartRoutine();
    if (!started.window) return 1;
    const int rc = qapp.exec();
    started.window.reset();
    app().conn = nullptr;
    return rc;
}
