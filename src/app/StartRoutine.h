#pragma once

#include <memory>

namespace drav {

class Connection;
class MainWindow;
class ShopFileCheck;

// What the start routine leaves running: the shared connection and the main window, and the whole-file
// check of an SQLite file while it may still run (the saves wait for it).
struct StartedProgram {
    std::unique_ptr<Connection> conn;
    std::unique_ptr<MainWindow> window;
    std::shared_ptr<ShopFileCheck> check;
};

// Takes the program from nothing to a logged-on user in front of the main window: the connection file
// (asked for when missing), the shared connection, the schema and settings, the manager account, the
// log-on, the default data and counters. Returns an empty window when the program must end.
StartedProgram runStartRoutine();

// The two halves of the wiring the start routine does, which a test runs as the program does: the doors that
// need no window (before the connection opens), then every menu command bound into the window with the
// doors of the windows they open (after the log-on).
void installProgramDoors();
// The windows a ledger line opens by its document's code that the billing area cannot reach itself.
void installLedgerDocumentOpeners(MainWindow &window);
void wireProgram(MainWindow &window);

// The stock count's conversion to opening stock backs the database up first, into the folder of the
// "sybakdir" setting (the application folder when blank), as the backup tool does.
void installStockTickBackup();
// The conversion needs the database to itself: the other computers connected to it refuse it.
void installOtherUsersCheck();
// F7 of a stock adjustment line opens the batch picker of the bills.
void installAdjustmentBatchChooser();

} // namespace drav
