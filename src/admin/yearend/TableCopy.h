#pragma once

#include "core/db/DbKind.h"
#include "core/db/Dialect.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace drav {

class Connection;

// Copies chosen tables from one database to another: each table is dropped in the destination, created
// there from the schema registry with its keys and indexes and filled with the source rows, values bound by
// column kind (NULL stays NULL, blanks and seconds are kept). A value the column cannot hold as it is (not a
// number, not a date, a text longer than the column) is refused in words naming the table, the column and
// the row (fittedValue), never cut or turned into 0. The whole copy is one transaction: a refused row rolls
// every table back and the run stops with the row and the database's text.
class TableCopy {
public:
    enum class Direction { Export, Import };

    TableCopy(Connection &source, Connection &destination, Direction direction);

    // Copies the tables in the order given, each with the keys and indexes the registry declares for it,
    // and checks them against the registry at the end. Names are checked against the registry before
    // anything is dropped; an export first prepares the other database as a first start would (refused
    // with what to do, see exportTargetRefusal). Throws AppError naming the table (and the row) on failure;
    // the destination's tables then stay as they were.
    void copyTables(const QStringList &tables);

    // Appends the source rows that meet `where` (program text over the table's own columns, with its
    // values) to the destination's table as it is, leaving out `skipColumns`; one transaction (a savepoint
    // inside the caller's). The log gets the table's lines.
    void appendRows(const QString &table, const SqlPart &where, const QStringList &skipColumns = {});
    // Empties the log before a new run.
    void clearLog() { m_log.clear(); }

    // The log of the last run, one entry per table with "HH:mm:ss" time stamps.
    const QString &log() const { return m_log; }
    // Told " Exporting NAME n   of m" every 20 rows.
    void setProgress(std::function<void(const QString &)> progress) { m_progress = std::move(progress); }

private:
    void prepareTarget();
    void copyTable(const QString &table);
    void copyRows(const QString &table, const SqlPart &where, const QStringList &skipColumns);

    Connection &m_source;
    Connection &m_destination;
    Direction m_direction;
    QString m_log;
    int m_counter = 0; // numbers the tables on across runs of the same window
    std::function<void(const QString &)> m_progress;
};

// The program's tables (registry) that the database holds, in capitals and sorted, without work tables and
// the program's mark.
QStringList copyableTables(Connection &conn);

// Why the database cannot take an export, saying what to do; empty when it can. Refused: another program's
// database, and a server database without citext that the user may not add or where it may not create
// tables.
QString exportTargetRefusal(Connection &target);

// Every road that makes or fills another database (an export, a year closing) makes it ready this one way,
// as a first start would: the extension, every table with its keys and indexes, the default rows. A database
// that cannot be made ready is refused (AppError with exportTargetRefusal's words) before anything is written
// into it. Gives what the preparation told, for the log.
QStringList prepareTargetDatabase(Connection &target);

// Opens the database that "fromdb.txt" in the application folder names. Refuses a file that is missing or
// names the same database as `main`. Throws AppError with the message to show.
std::unique_ptr<Connection> openFromDb(const Connection &main);

// Where a database stands, as a text that names it and no secret: an SQLite file's full path, a server's
// host, port and database name. Two connections to one database give the same text.
QString databasePlace(const ConnectionSpec &where);

// Writes the log in one piece to "Translog.log" in the application folder, replacing an earlier file.
// Returns the path written.
QString writeTransferLog(const QString &log);

} // namespace drav
