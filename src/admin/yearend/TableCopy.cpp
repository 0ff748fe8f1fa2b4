/*
 * Copies registered tables from one database to another and checks beforehand that the target can
 * take them. A whole copy runs names check, target preparation, then one outer transaction in
 * which each table is dropped, created anew, indexed and filled; an append goes straight to the
 * filling. Both paths end in the same row copier, which matches columns by name, batches the
 * inserts and adds to the log and the table counter that the object keeps. The free functions
 * serve the steps around a copy: listing tables, refusing or upgrading a target, opening the other
 * database and saving the log.
 */
#include "admin/yearend/TableCopy.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/SentenceText.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/db/FittedValue.h"
#include "core/db/SpillingReads.h"
#include "core/db/TableBuilder.h"
#include "core/db/UnboundedStatements.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaMark.h"
#include "core/startup/PrivateFiles.h"
#include "stock/StockGuard.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace drav {

namespace {

// Bound values in one statement at most: well inside both databases' limits.
constexpr qsizetype kValuesPerStatement = 30000;

QString stamp()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// The registry's table; anything else is refused before a statement is built.
const TableDef &registryTable(const QString &name)
{
    // Callers put the table's name into SQL unquoted, so they take it from the definition returned
    // here, after the identifier test, and keep the caller's spelling for messages only.
    const TableDef *t = SchemaRegistry::instance().table(name, TableScope::Main);
    if (!t || t->scope != TableScope::Main || !isPlainIdentifier(t->name))
        throw AppError(ErrGeneral, QStringLiteral("Table %1 is not a table of this program.").arg(name));
    return *t;
}

} // namespace

TableCopy::TableCopy(Connection &source, Connection &destination, Direction direction)
    : m_source(source), m_destination(destination), m_direction(direction)
{
}

// Replaces each listed table in the destination, all or none. Errors from the copying carry a
// sentence saying that nothing was copied, both in the exception and in the log.
void TableCopy::copyTables(const QStringList &tables)
{
    m_log.clear();
    for (const QString &t : tables)
        registryTable(t); // every name checked before any drop
    // An import skips this step; an export must pass it before the transaction below opens, as it
    // can refuse the target or upgrade its schema.
    if (m_direction == Direction::Export) prepareTarget();
    // The whole copy is one transaction: a copy stopped part way (a refused row, a killed program) leaves
    // the destination as it was, never bills without their item rows. Its journals grow with every row
    // copied: into a file they are kept in a file, not in memory.
    const SpillingReads journals(m_destination, SpillingReads::Work::BulkWrite);
    try {
        // Each copyTable opens a transaction of its own inside this one, so its commit becomes
        // final only with the commit after the loop.
        Transaction all(m_destination);
        for (const QString &t : tables)
            copyTable(t);
        all.commit();
    } catch (const AppError &e) {
        // The outer transaction is a local of the try block, so it has already been undone when
        // this handler runs; only then is the sentence true. The error keeps its number.
        const QString kept = QStringLiteral("Nothing has been copied: the target database is as it was.");
        m_log += kept + QStringLiteral("\r\n");
        throw AppError(e.number(), e.message() + QStringLiteral("\r\n") + kept);
    }
    // Checked after the commit and outside the try block: when this throws, the copied rows stay
    // in the destination, so the error does not claim that nothing was copied.
    const QStringList missing = missingKeysAndIndexes(m_destination, tables);
    if (!missing.isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("The copied tables lack what the program gives them: %1.")
                                       .arg(missing.join(QStringLiteral(", "))));
}

void TableCopy::prepareTarget()
{
    for (const QString &told : prepareTargetDatabase(m_destination))
        m_log += told + QStringLiteral("\r\n\r\n");
}

void TableCopy::copyTable(const QString &name)
{
    const TableDef &table = registryTable(name);
    // The source is checked before the drop, so a table it lacks is not removed from the
    // destination for nothing.
    if (!tableExists(m_source, table.name))
        throw AppError(ErrGeneral,
                       QStringLiteral("Table %1 does not exist in the source database.").arg(name));
    Transaction tx(m_destination);
    // The table is replaced whole by the source's: the stock rows, the items and the batch table come with
    // the figures the source keeps of them.
    const StockWriteLetThrough replaced(m_destination, "a whole table copied from another database");
    m_destination.execute(QStringLiteral("drop table if exists %1").arg(table.name));
    // The cache is emptied after the drop and again after the create and the indexes, so that no
    // statement prepared against an earlier form of the table is used on the new one.
    m_destination.clearStatementCache();
    m_destination.execute(createTableSql(m_destination, table));
    // Its indexes before its rows: a row that breaks a unique key is refused and named like any other.
    createTableIndexes(m_destination, table.name);
    m_destination.clearStatementCache();
    // No filter and no skipped columns: every row is taken, with every column both sides know.
    copyRows(name, {}, {});
    tx.commit();
}

// Adds the source rows that match the filter to a table that must already stand in the
// destination; nothing is dropped or deleted first. A skipped column is left out of the insert, so
// the destination gives it its default. A refused row undoes the whole append.
void TableCopy::appendRows(const QString &name, const SqlPart &where, const QStringList &skipColumns)
{
    registryTable(name);
    Transaction tx(m_destination);
    copyRows(name, where, skipColumns);
    tx.commit();
}

void TableCopy::copyRows(const QString &name, const SqlPart &where, const QStringList &skipColumns)
{
    const TableDef &table = registryTable(name);
    const QString verb =
        m_direction == Direction::Export ? QStringLiteral("Exporting") : QStringLiteral("Importing");

    // Columns are matched by name: the source may hold them in another order, or lack some.
    QSet<QString> present;
    // Names are compared in lower case, here and for the skipped columns, so a difference in case
    // alone does not lose a column.
    for (const QString &c : existingColumns(m_source, table.name))
        present.insert(c.toLower());
    for (const QString &c : skipColumns)
        present.remove(c.toLower());
    // The definition decides the order and the set: a source column it does not name is not
    // copied, and one the source lacks is left out of both statements. The same list drives the
    // select and the insert, so position i means the same column in both.
    QList<const ColumnDef *> cols;
    for (const ColumnDef &c : table.columns)
        if (present.contains(c.name.toLower())) cols.push_back(&c);

    const Dialect &src = m_source.dialect();
    const Dialect &dst = m_destination.dialect();
    QStringList srcNames, dstNames, marks;
    for (const ColumnDef *c : cols) {
        srcNames << src.quoteIdent(c->name);
        dstNames << dst.quoteIdent(c->name);
        marks << QStringLiteral("?");
    }
    const QString insertSql =
        QStringLiteral("insert into %1 (%2) values ").arg(table.name, dstNames.join(QLatin1Char(',')));
    const QString rowMarks = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString filter = where.sql.trimmed().isEmpty() ? QString() : QStringLiteral(" where ") + where.sql;

    int total = 0;
    {
        // Counted with the same filter and parameters as the read below; the total serves the
        // progress text and the closing log line.
        SqlResult n =
            m_source.run(QStringLiteral("select count(*) from %1%2").arg(table.name, filter), where.params);
        if (n.next()) total = n.value(0).toInt();
    }

    if (total == 0) {
        ++m_counter;
        m_log += QStringLiteral("\r\n%1) Data does not found in table : %2.").arg(m_counter).arg(name);
    } else {
        m_log += QStringLiteral("%1 Table %2 Start Time : %3").arg(verb, name, stamp());
        // With no column in common there is nothing to select, and the code below divides by the
        // column count and uses the first column.
        if (!cols.isEmpty()) {
            // The read stays open on the source while every row is written to the destination.
            const UnboundedStatements unbounded(m_source);
            SqlResult rows = m_source.run(QStringLiteral("select %1 from %2%3")
                                              .arg(srcNames.join(QLatin1Char(',')), table.name, filter),
                                          where.params);
            // Several rows go in one statement, each batch under a savepoint: when the database refuses
            // one, the batch's rows go again one by one so the refused row can be named.
            const qsizetype perStatement = std::clamp<qsizetype>(kValuesPerStatement / cols.size(), 1, 40);
            // The batch grows to perStatement rows. Ten columns would allow 3000 rows by the value
            // limit but are held to 40; 1000 columns give 30 rows; more than 30000 columns still
            // give one.
            QList<QVariantList> batch;
            QStringList firstValues; // each batched row's first value, to name a refused row
            // Counts from 1 in reading order; when flush runs, it is the number of the last row in
            // the batch.
            int rowNo = 0;
            // Builds the error for one row. The first column's value helps to find the row, but is
            // left blank when that column is marked secret.
            const auto refused = [&](int row, const QString &first, const AppError &e) {
                return AppError(ErrGeneral, QStringLiteral("Table %1, row %2 (%3) was refused: %4")
                                                .arg(name)
                                                .arg(row)
                                                .arg(cols[0]->secret ? QString() : first, e.message()));
            };
            const auto flush = [&] {
                if (batch.isEmpty()) return;
                QString sql = insertSql + rowMarks;
                QVariantList values = batch.first();
                for (qsizetype i = 1; i < batch.size(); ++i) {
                    sql += QLatin1Char(',') + rowMarks;
                    values << batch.at(i);
                }
                // With 95 rows in batches of 40, the last flush holds 15 rows and rowNo is 95, so
                // the first of them is row 81.
                const int firstRow = rowNo - int(batch.size()) + 1;
                bool written = false;
                // A batch of one row skips this attempt, since the single-row path below writes it
                // and can name it at once.
                if (batch.size() > 1) {
                    try {
                        // The inner transaction is undone when the statement fails. Without it
                        // PostgreSQL would refuse every later statement of the outer transaction,
                        // the single-row attempts included.
                        Transaction part(m_destination);
                        m_destination.execute(sql, values);
                        part.commit();
                        written = true;
                    } catch (const AppError &) {
                        // Named below, row by row.
                    }
                }
                // Runs only if the joint insert did not succeed. Should every row pass on its own,
                // the copy simply goes on; otherwise the first refused row ends it.
                for (qsizetype i = 0; !written && i < batch.size(); ++i) {
                    try {
                        m_destination.execute(insertSql + rowMarks, batch.at(i));
                    } catch (const AppError &e) {
                        throw refused(firstRow + int(i), firstValues.at(i), e);
                    }
                }
                // Told after the rows are written, for each twentieth row in the batch: the batch
                // of rows 41 to 80 reports 60 and 80.
                if (m_progress)
                    for (int n = firstRow; n <= rowNo; ++n)
                        if (n % 20 == 0)
                            m_progress(QStringLiteral(" %1 %2 %3   of %4").arg(verb, name).arg(n).arg(total));
                batch.clear();
                firstValues.clear();
            };
            while (rows.next()) {
                ++rowNo;
                const QString first = rows.value(0).toString().trimmed();
                // A value the destination's column cannot hold as it is stops the copy, named; none is
                // cut or turned into 0.
                const ValuePlace place{
                    name, QStringLiteral("row %1 (%2)").arg(rowNo).arg(cols[0]->secret ? QString() : first)};
                QVariantList values;
                values.reserve(cols.size());
                for (int i = 0; i < cols.size(); ++i) {
                    // Fitting happens before the row joins the batch, so a value that does not fit
                    // stops the copy without waiting for the database to refuse it.
                    const Result<QVariant> fitted = fittedValue(rows.value(i), *cols[i], place);
                    if (!fitted) throw AppError(ErrGeneral, fitted.error());
                    values << *fitted;
                }
                batch << values;
                firstValues << first;
                if (batch.size() >= perStatement) flush();
            }
            // Writes the rows left over from the last full batch; it does nothing when the row
            // count is an exact multiple of the batch size.
            flush();
        }
        ++m_counter;
        m_log += QStringLiteral("\r\n\r\n%1) %2 Records exported to table : %3.")
                     .arg(m_counter)
                     .arg(total)
                     .arg(name);
    }
    // Written for an empty table too, which has no start line.
    m_log += QStringLiteral("\r\n%1 Table %2 Completion Time : %3\r\n\r\n").arg(verb, name, stamp());
}

// Lists, in capitals and sorted, the registry's main tables that exist in this database, leaving
// out those whose names begin with "xt".
QStringList copyableTables(Connection &conn)
{
    QStringList out;
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main)) {
        // The mark belongs to the database it stands in, not to the data that moves.
        if (t->name.startsWith(QStringLiteral("xt"), Qt::CaseInsensitive) ||
            t->name.compare(kSchemaMarkTable, Qt::CaseInsensitive) == 0)
            continue;
        if (tableExists(conn, t->name)) out << t->name.toUpper();
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the reason why the target cannot take an export, in words for the user, or an empty
// string when none is found. It only reads, so it can be asked before anything is decided.
QString exportTargetRefusal(Connection &target)
{
    if (target.isPostgresDb()) {
        // One row answers everything: extension installed, extension available, user may add it,
        // user may create tables. With no current schema the privilege test gives null, which
        // coalesce turns into a refusal.
        SqlResult q = target.run(QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_extension WHERE extname = 'citext'), "
            "EXISTS (SELECT 1 FROM pg_catalog.pg_available_extensions WHERE name = 'citext'), "
            "(SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user) OR "
            "has_database_privilege(current_database(), 'CREATE'), "
            "coalesce(has_schema_privilege(current_schema(), 'CREATE'), false), current_database()::text, "
            "current_user::text, coalesce(current_schema()::text, '')"));
        if (q.next()) {
            const bool citext = q.value(0).toBool();
            const QString db = q.value(4).toString(), user = q.value(5).toString();
            // The two extension tests matter only while citext is not installed. Availability
            // comes first, because a right to create the extension is of no use on a server that
            // does not have it.
            if (!citext && !q.value(1).toBool())
                return QStringLiteral("The server of the database %1 lacks the citext extension that this "
                                      "program's tables need. Install the server's contrib package (it holds "
                                      "citext), then choose the database again.")
                    .arg(db);
            if (!citext && !q.value(2).toBool())
                return QStringLiteral(
                           "The database %1 lacks the citext extension that this program's tables "
                           "need, and the user %2 may not add it. Ask the database administrator to "
                           "run CREATE EXTENSION citext in the database %1 (or to give %2 the right "
                           "to create in it), then choose the database again.")
                    .arg(db, user);
            if (!q.value(3).toBool())
                return QStringLiteral(
                           "The user %1 may not create tables in the schema %2 of the database %3. "
                           "Ask the database administrator to run: GRANT CREATE ON SCHEMA %2 TO %1")
                    .arg(user, q.value(6).toString(), db);
        }
    }
    // Applies to both kinds of database: one whose tables mark it as another program's is refused,
    // naming the table that shows it.
    const DatabaseOwner owner = databaseOwner(SchemaCatalogue::read(target));
    if (owner.kind == DatabaseOwner::Kind::Foreign) return foreignDatabaseMessage(owner.table);
    return {};
}

QStringList prepareTargetDatabase(Connection &target)
{
    // The refusal must come before upgradeSchema, which changes the target.
    const QString why = exportTargetRefusal(target);
    if (!why.isEmpty()) throw AppError(ErrGeneral, why);
    QStringList told;
    for (const Notice &n : upgradeSchema(target).notices)
        told << n.text;
    return told;
}

namespace {

// Value of one key in a space-separated connection text, empty when the key is absent: "host=db1
// port=5432" gives "5432" for port. The first match wins, and the value may itself hold an equals
// sign.
QString pgPart(const QString &conninfo, const QString &key)
{
    for (const QString &p : conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = p.indexOf(QLatin1Char('='));
        if (eq > 0 && p.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return p.mid(eq + 1).trimmed();
    }
    return {};
}

bool sameDatabase(const ConnectionSpec &a, const ConnectionSpec &b)
{
    if (a.kind != b.kind) return false;
    if (a.kind == DbKind::Sqlite) {
        // The canonical path sees through links and relative parts, but Qt gives an empty one for
        // a file that does not exist, so absolute paths are compared unless both files are there.
        const QFileInfo fa(a.text.trimmed()), fb(b.text.trimmed());
        if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
        return fa.absoluteFilePath() == fb.absoluteFilePath();
    }
    // The user and password are left out on purpose of comparing places: two logins to one
    // database are still the same database.
    for (const char *key : {"dbname", "host", "port"})
        if (pgPart(a.text, QLatin1String(key)) != pgPart(b.text, QLatin1String(key))) return false;
    return true;
}

} // namespace

// Names the database for display. For PostgreSQL just host, port and database name are taken, so a
// password in the connection text does not reach the words; a part not given shows nothing after
// its equals sign.
QString databasePlace(const ConnectionSpec &where)
{
    if (where.kind == DbKind::Sqlite) {
        const QFileInfo f(where.text.trimmed());
        return QStringLiteral("SQLite ") + (f.exists() ? f.canonicalFilePath() : f.absoluteFilePath());
    }
    QStringList parts;
    for (const char *key : {"host", "port", "dbname"})
        parts << QLatin1String(key) + QLatin1Char('=') + pgPart(where.text, QLatin1String(key));
    return QStringLiteral("PostgreSQL ") + parts.join(QLatin1Char(' '));
}

// Opens the database named in the export connection file and hands its ownership to the caller. A
// missing file, the open database itself and a failed connection each end in an error that names
// the file.
std::unique_ptr<Connection> openFromDb(const Connection &main)
{
    const QString path = connectionFilePath(QString::fromLatin1(kExportConnFileName));
    std::optional<ConnectionSpec> other = readConnectionFile(path);
    if (!other)
        throw AppError(ErrGeneral,
                       QStringLiteral("No connection can be made based on entry in %1 : the file is "
                                      "missing.")
                           .arg(QString::fromLatin1(kExportConnFileName)));
    // A whole copy drops the destination's table before reading the source's, so source and
    // destination must not be one database.
    if (sameDatabase(*other, main.connSpec()))
        throw AppError(ErrGeneral, QStringLiteral("The database named in %1 is the open database; choose "
                                                  "another one.")
                                       .arg(QString::fromLatin1(kExportConnFileName)));
    try {
        return Connection::open(*other);
    } catch (const AppError &e) {
        throw AppError(ErrGeneral,
                       joinSentences(QStringLiteral("No connection can be made based on entry in %1")
                                         .arg(QString::fromLatin1(kExportConnFileName)),
                                     e.message()));
    }
}

// Writes the log in the system's local 8-bit encoding to the program's folder and returns the
// path, so the caller can tell where it lies.
QString writeTransferLog(const QString &log)
{
    const QString path = appFolder() + QStringLiteral("/Translog.log");
    if (const FileMade made = writePrivateFile(path, log.toLocal8Bit()); !made)
        throw AppError(ErrGeneral,
                       QStringLiteral("The log file %1 cannot be written: %2").arg(path, made.why));
    return path;
}

} // namespace drav
