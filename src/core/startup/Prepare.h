#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>

namespace drav {

class Connection;
class SchemaCatalogue;

// Before the log-on: the schema created or upgraded, every setting registered, the cache loaded, and a
// manager account made sure of. Returns the messages to show (keys the upgrade could not set, the manager
// account). `catalogue`, when given, is the database's as read when it was opened: not read again.
Outcome prepareDatabase(Connection &conn, const SchemaCatalogue *catalogue = nullptr);

// After the log-on: the default data and counters and the batch caption.
void completeStartup(Connection &conn);

// Whether the shop's edit stop is set ("Stop All Editing of Bills in Software": the first MasterSettings
// row's StopEdit is 1), as the database holds it now: one PC's stop holds on every other at once.
bool editStopSet(Connection &conn);
// False while the edit stop holds the logged-on user; a manager ("MANAGER", "ADMIN") passes it, as every
// gate. Read from the database each time it decides.
bool isEditAllowed(Connection &conn);

// Records a backup in Dravolin_Data_Backup_Info.
void addBackupInfo(Connection &conn, const QString &path);

} // namespace drav
