#pragma once

namespace drav {

class Connection;

// The one system-wide switch of table MasterSettings: "Stop All Editing of Bills in Software".
// True when the stored row says editing is stopped (StopEdit 1); an empty table or any other value allows it.
bool readStopEdit(Connection &conn);
// Keeps exactly one row, written in one transaction, and switches this program at once once it has
// committed (the other PCs follow at their next start).
void saveStopEdit(Connection &conn, bool stop);

} // namespace drav
