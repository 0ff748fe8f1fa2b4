#pragma once

#include "core/Outcome.h"
#include "core/db/DbKind.h"
#include "core/db/SchemaTypes.h"
#include "core/numbering/TxCode.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace drav {

class Connection;
class SchemaCatalogue;

// Fills SchemaRegistry::instance() with every table of the program: the main tables in creation order, the
// report work tables (TableScope::Temp) and the hospital product's tables that the counters and links read
// (TableScope::External). Safe to call any number of times.
void registerSchema();

// What one run of upgradeSchema did.
struct UpgradeStats {
    int catalogueReads = 0;  // catalogue queries
    int ddlStatements = 0;   // CREATE and ALTER statements run
    int defaultRows = 0;     // default rows added (tcmas, PAYTYPE)
    QStringList keyFailures; // keys or indexes that could not be made (duplicates)
};

// Creates the schema on a blank database or adds what an older one lacks (tables, columns, keys, indexes,
// default rows), in one transaction. An up-to-date database costs one catalogue read and one read of the
// default rows, and nothing is written. A table or column that cannot be made throws AppError with one
// message; nothing is changed then. A key that existing rows prevent (duplicate codes) is told in the
// outcome, for the caller's form to show, and tried again at the next login. Another program's database
// (SchemaMark.h) is refused with AppError naming a table found, before anything is written; the program's
// own is marked as such in the same transaction.
Outcome upgradeSchema(Connection &conn, UpgradeStats *stats = nullptr);
// The same from the catalogue the caller read of this database just before (nothing changed since), so an
// up-to-date database is not read a second time.
Outcome upgradeSchema(Connection &conn, const SchemaCatalogue &known, UpgradeStats *stats = nullptr);
// The message about the keys the upgrade could not set; none when every key was set.
Outcome keyFailureNotice(const UpgradeStats &stats);

// Creates the report work table of that name (a TableScope::Temp table of the registry) as a TEMP table of
// this connection, or adds the registry columns it lacks. Other connections never see its rows.
void createWorkTable(Connection &conn, const QString &name);
// The same for a work table whose columns the caller defines (its name must be a plain identifier).
void createWorkTable(Connection &conn, const TableDef &table);

// The indexes and unique keys that the upgrade makes besides the primary keys, per database kind.
struct SchemaIndex {
    QString table;
    IndexDef index;      // with an expression in the key: the columns the key reads
    QStringList include; // PostgreSQL: columns carried in the index (INCLUDE)
    QString keySql;      // the key as SQL where it holds an expression; empty: the columns are the key
};
QList<SchemaIndex> schemaIndexes(DbKind kind);
// Indexes an earlier release made that another of schemaIndexes replaces: the upgrade drops them.
QStringList retiredIndexes(DbKind kind);
// The statement that makes the index when missing.
QString schemaIndexSql(const Connection &conn, const SchemaIndex &ix);
// The batch number as the stock queries compare it, blanks and case aside: an index carries this very
// expression, so a query that writes it so finds an item's batch without reading the item's other rows.
QString batchKeySql();

// The "Indexing" command: makes any missing index, rebuilds the indexes of the indexed tables, then runs the
// steps added with addIndexingStep (the batch table's rebuild), telling `progress` what runs as it starts.
void createIndexes(Connection &conn, const std::function<void(const QString &)> &progress = {});
// A rebuild the "Indexing" command runs at its end, with the caption it shows meanwhile; installed by the
// area that owns the table (a second step of the same caption replaces the first).
void addIndexingStep(const QString &caption, std::function<void(Connection &)> step);
// The name of the key the upgrade gives an older table that has none (a unique index of that name on SQLite).
QString primaryKeyName(const TableDef &table);
// The keys and indexes the registry declares for the tables (all of them when none is named) that the
// database lacks, one text each ("primary key of bill", "index tagmemo_tagname"); tables it lacks are left
// out.
QStringList missingKeysAndIndexes(Connection &conn, const QStringList &tables = {});
// Makes the declared indexes of one table that it lacks (a table just made holds only its primary key).
void createTableIndexes(Connection &conn, const QString &table);
// Whether an index of that name (ignoring case) exists on the table.
bool chkIndexExists(Connection &conn, const QString &table, const QString &indexName);
// The defined size of a registry column, or the default for an unknown or unsized column.
int getColumnSize(const QString &table, const QString &column, int defaultSize);
// Leaves one row (the first the database returns) of each group of rows sharing a key value, in one
// transaction. Table and column are checked against the registry.
void delDuplicates(Connection &conn, const QString &table, const QString &keyColumn);

// Bill history: copies the saved rows of one bill (number and transaction code) into
// Manulbill_Trigger_History or billtr_History with the next version (1, 1.1 ... 1.9, 2 ...), the server
// time, the user and the session. Runs under its own savepoint inside the caller's transaction (or its own
// transaction); a failure throws and fails the caller's save. Returns the version written, 0 when the bill
// has no rows.
double copyBillToHistory(Connection &conn, const QString &billNo, const QString &tc);
inline double copyBillToHistory(Connection &conn, const QString &billNo, TxCode tc)
{
    return copyBillToHistory(conn, billNo, txCodeText(tc));
}
double copyBilltrToHistory(Connection &conn, const QString &billNo, const QString &tc);
inline double copyBilltrToHistory(Connection &conn, const QString &billNo, TxCode tc)
{
    return copyBilltrToHistory(conn, billNo, txCodeText(tc));
}
// True when a history copy of the bill header exists.
bool hasBillHistory(Connection &conn, const QString &billNo, TxCode tc);

// Narrows billtr.icode to 8 characters by rebuilding the column, in one transaction. Refuses (with the
// warning, not done) when a stored code is longer than 8 characters; a failure is told, not done. Picks up
// the codes that an interrupted earlier run left in the work column, so no item code is lost.
Outcome changeBilltrIcodeLen(Connection &conn);

} // namespace drav
