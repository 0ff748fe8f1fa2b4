#pragma once

namespace drav {

class Connection;

// The one system-wide switch of table MasterSettings: "Stop All Editing of Bills in Software" (read by
// editStopSet, core/startup/Prepare.h). Keeps exactly one row, written in one transaction; every PC reads it
// from the database where it decides, so it holds on all of them once committed.
void saveStopEdit(Connection &conn, bool stop);

} // namespace drav
