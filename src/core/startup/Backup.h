#pragma once

#include <QString>

namespace drav {

class Connection;

// Backs the database up into `folder` (the application folder when empty) under the database's name and
// the date and time: SQLite's online backup of the file, or `pg_dump -Fc` of the PostgreSQL database.
// Returns the file written; throws AppError when the backup fails (a partial file is removed).
QString backupDatabase(Connection &conn, const QString &folder);

} // namespace drav
