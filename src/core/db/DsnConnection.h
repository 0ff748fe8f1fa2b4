#pragma once

#include <QString>
#include <memory>

namespace drav {

class Connection;

// The data source names of this system are PostgreSQL service names (pg_service.conf, or the file named by
// PGSERVICEFILE): "DSN=NAME" becomes the conninfo "service=NAME". A blank user adds no user; the password
// goes to the driver only. With a target, opens a new connection into it; with none, opens the shared
// connection and remembers the name for the about box (app().dsnName) — refused while the shared connection
// is open, since an open connection keeps its text. False when the connection cannot be opened; never a
// message.
bool openDsnConnection(const QString &dsn, std::unique_ptr<Connection> *target, const QString &user,
                       const QString &password);

// The shared connection opened by openDsnConnection, if any (it owns it for the rest of the run).
Connection *dsnSharedConnection();
// Closes the shared connection opened by openDsnConnection and clears app().conn and the name.
void closeDsnSharedConnection();

} // namespace drav
