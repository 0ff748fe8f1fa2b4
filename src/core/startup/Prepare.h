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

// After the log-on: the default data and counters, the batch caption, and whether saved documents may
// still be edited.
void completeStartup(Connection &conn);

// False when the master settings stop editing of saved documents.
bool isEditAllowed();
void setEditAllowed(bool allowed);

// Records a backup in Dravolin_Data_Backup_Info.
void addBackupInfo(Connection &conn, const QString &path);

} // namespace drav
