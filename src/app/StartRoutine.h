#pragma once

#include <memory>

namespace drav {

class Connection;
class MainWindow;

// What the start routine leaves running: the shared connection and the main window.
struct StartedProgram {
    std::unique_ptr<Connection> conn;
    std::unique_ptr<MainWindow> window;
};

// Takes the program from nothing to a logged-on user in front of the main window: the connection file
// (asked for when missing), the shared connection, the schema and settings, the manager account, the
// log-on, the default data and counters. Returns an empty window when the program must end.
StartedProgram runStartRoutine();

// The stock count's conversion to opening stock backs the database up first, into the folder of the
// "sybakdir" setting (the application folder when blank), as the backup tool does.
void installStockTickBackup();
// F7 of a stock adjustment line opens the batch picker of the bills.
void installAdjustmentBatchChooser();

} // namespace drav
