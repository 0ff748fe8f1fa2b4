/*
 * Runs statements and registry-checked lookups on a given connection, or on the one connOrMain
 * picks when none is given. Whole statements go through openRecordset or execQuery, which surround
 * the database call with history, log and timing calls. The lookups build a small select: table
 * and column names cannot be bound, so they pass checkedTable or checkedColumn first, while key
 * values travel as ? parameters. Some lookups run directly on the connection and leave no trace in
 * the history; others go through openRecordset and do.
 */
#include "core/db/DbAccess.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/QueryLog.h"
#include "core/db/SchemaTypes.h"
#include "core/db/StatementObserver.h"
#include "core/db/TableBuilder.h"

#include <QElapsedTimer>
#include <QSet>

namespace drav {

namespace {

// Only a space ends the first word, so a caller has to put one right after SELECT: "select code
// from x" gives "select" and passes, while a statement starting with WITH is refused.
bool isSelect(const QString &sql)
{
    const QString t = sql.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QString first = (blank < 0 ? t : t.left(blank)).trimmed();
    return first.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

QString elapsedNote(const QElapsedTimer &timer)
{
    // Nanoseconds become seconds with six decimals: 1,500,000 ns is written as 0.001500.
    return QStringLiteral(" Time Taken ") + QString::number(timer.nsecsElapsed() / 1e9, 'f', 6);
}

// "col = ?" with its value bound as the column's kind: text right-trimmed, numbers checked.
QVariant keyValue(bool asText, const QString &value)
{
    if (asText) return rtrim(value);
    // A number key that does not parse raises the error here, before the lookup's statement
    // reaches the database.
    const auto n = parseAmount(value);
    if (!n) throw AppError(ErrGeneral, QStringLiteral("Not a number: ") + value);
    return *n;
}

QString withExtra(const QString &sql, const QString &extra)
{
    // The extra text is joined with " and ", so the statement must already have its where clause.
    // AND binds before OR, so an extra condition with an OR at its top level needs its own
    // parentheses.
    return extra.trimmed().isEmpty() ? sql : sql + QStringLiteral(" and ") + extra;
}

} // namespace

QString checkedTable(const QString &table)
{
    const TableDef *t = SchemaRegistry::instance().table(table);
    if (!t) throw AppError(ErrGeneral, QStringLiteral("Unknown table: ") + table.trimmed());
    // The registry's own spelling is returned, so the text that enters the SQL is not the
    // caller's.
    return t->name;
}

QString checkedTable(const QString &table, const Connection &conn)
{
    const TableDef *t = SchemaRegistry::instance().table(table, conn.tableScope());
    if (!t) throw AppError(ErrGeneral, QStringLiteral("Unknown table: ") + table.trimmed());
    return t->name;
}

QString checkedColumn(const QString &table, const QString &column, const Connection &conn)
{
    const ColumnDef *c = SchemaRegistry::instance().column(table, column, conn.tableScope());
    if (!c)
        throw AppError(
            ErrGeneral,
            QStringLiteral("Unknown column %1 of table %2").arg(column.trimmed(), table.trimmed()));
    // Quoting comes last, because a column known to the registry can still be a reserved word such
    // as "date".
    return conn.dialect().quoteIdent(c->name);
}

Recordset openRecordset(const QString &sql, const QVariantList &params, const OpenOptions &options)
{
    QElapsedTimer timer;
    timer.start();
    // Refused before anything runs; the form's guard shows the refusal once.
    if (!options.allowOther && !isSelect(sql))
        throw AppError(ErrGeneral,
                       QStringLiteral("Error in open Recordset. Only select commands are allowed"));
    Connection &conn = connOrMain(options.conn);
    // The statement enters the history before it runs, so one that fails is listed as well.
    if (options.track) addQryHistory(sql);
    // With debugSql at -1 the text is also logged ahead of the run; a statement that never returns
    // still leaves a line.
    if (app().debugSql == -1) logQuery(QStringLiteral("Query to RUN ") + sql, QString());
    try {
        Recordset rs = Recordset::fromQuery(conn, sql, params, options.hints);
        logQuery(sql, elapsedNote(timer));
        observeStatement(conn, sql, statementSeconds(timer));
        return rs;
    } catch (const DbError &e) {
        logQryError(conn, sql, e.message());
        // A failed statement has no meaningful duration, so a fixed marker is reported instead of
        // the elapsed time. The bare throw below passes on the same exception object, with its
        // type intact.
        observeStatement(conn, sql, kFailedStatementSeconds);
        throw;
    }
}

void execQuery(const QString &sql, const QVariantList &params, Connection *conn)
{
    QElapsedTimer timer;
    timer.start();
    addQryHistory(sql);
    Connection &c = connOrMain(conn);
    try {
        c.execute(sql, params);
        logQuery(sql, elapsedNote(timer));
        observeStatement(c, sql, statementSeconds(timer));
    } catch (const AppError &e) {
        // A lost, full or busy database is told in its own plain words.
        if (dbFailureOf(e) != DbFailure::Statement) throw;
        // The form's guard shows it, once.
        throw AppError(ErrGeneral, QStringLiteral("Error has ocurred in execution query ") + e.message());
    }
}

QDateTime getServerDate(Connection *conn)
{
    Connection &c = connOrMain(conn);
    // This branch must come first: serverDateSql is empty on SQLite, and openRecordset would
    // refuse an empty statement.
    if (c.isSqliteDb()) {
        const QDateTime now = QDateTime::currentDateTime();
        // Rebuilding the time from hour, minute and second drops the milliseconds: 23:59:59.600
        // becomes 23:59:59 and stays on the same day.
        return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    OpenOptions o;
    o.conn = &c;
    o.track = false;
    // MYDATE is computed, not read from a table column, so its kind has to be given as a hint.
    o.hints.insert(QStringLiteral("MYDATE"), ColumnKind::Date);
    Recordset rs = openRecordset(c.dialect().serverDateSql(), {}, o);
    if (rs.isEmpty()) return {};
    const QDateTime dt = rs.date(QStringLiteral("MYDATE"));
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
}

QDateTime serverDateOrLocal()
{
    try {
        return getServerDate();
    } catch (const AppError &) {
        // Unlike the server's answer, this value keeps its milliseconds.
        return QDateTime::currentDateTime();
    }
}

double firstNumber(Connection &conn, const QString &sql, const QVariantList &params)
{
    SqlResult q = conn.run(sql, params);
    // A count or sum without GROUP BY yields a row even over an empty table; the 0.0 is for a
    // select that finds none.
    return q.next() ? toNumber(q.value(0)) : 0.0;
}

bool isRecAbsent(KeyKind kind, const QString &key, const QString &column, const QString &table,
                 const QString &extraCondition, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const bool asText = kind == KeyKind::Text;
    const QString sql = withExtra(QStringLiteral("Select count(1) from %1 where %2 = ?")
                                      .arg(checkedTable(table, c), checkedColumn(table, column, c)),
                                  extraCondition);
    SqlResult q = c.run(sql, {keyValue(asText, key)});
    const double n = q.next() ? toNumber(q.value(0)) : 0.0;
    q.finish();
    return !(n > 0);
}

QString getFieldValue(KeyKind kind, const QString &value, const QString &column, const QString &table,
                      const QString &extraCondition, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const bool asText = kind == KeyKind::Text;
    const QString col = checkedColumn(table, column, c);
    const QString sql = withExtra(
        QStringLiteral("select %1 from %2 where %1 = ?").arg(col, checkedTable(table, c)), extraCondition);
    SqlResult q = c.run(sql, {keyValue(asText, value)});
    // The fallback is the value exactly as passed in, trailing blanks included; only the bound
    // copy is trimmed.
    QString out = value;
    if (q.next()) out = toText(q.value(0));
    q.finish();
    return out;
}

QString getCodeField(const QString &code, const QString &table, const QString &column, Connection *conn)
{
    Connection &c = connOrMain(conn);
    OpenOptions o;
    o.conn = &c;
    const Recordset rs = openRecordset(QStringLiteral("select %1 from %2 where code = ?")
                                           .arg(checkedColumn(table, column, c), checkedTable(table, c)),
                                       {rtrim(code)}, o);
    // Only a missing row falls back to the code. A row whose column is empty gives that empty
    // text.
    return rs.isEmpty() ? code : toText(rs.value(0));
}

QHash<QString, QString> getCodeFields(const QStringList &codes, const QString &table, const QString &column,
                                      Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Codes that differ only in case or outer blanks share one key, and the first spelling is the
    // one bound: "a1", "A1 " and "" leave just "a1" to look up.
    QStringList wanted;
    QSet<QString> seen;
    for (const QString &code : codes)
        if (const QString key = upperTrimmed(code); !key.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            wanted << rtrim(code);
        }
    QHash<QString, QString> found;
    if (wanted.isEmpty()) return found;
    const SqlPart in = c.dialect().inList(QStringLiteral("code"), wanted);
    // The text ends in "where" without a blank because the part from inList begins with one. The
    // code is selected too, since an IN list returns rows in no promised order and each must be
    // matched back to its key.
    SqlResult q = c.run(QStringLiteral("select code, %1 from %2 where")
                                .arg(checkedColumn(table, column, c), checkedTable(table, c)) +
                            in.sql,
                        in.params);
    // The first row for a key wins. Callers must look results up by the same trimmed, upper-case
    // form.
    while (q.next())
        if (const QString key = upperTrimmed(toText(q.value(0))); !found.contains(key))
            found.insert(key, toText(q.value(1)));
    return found;
}

QString lookupValue(const QString &keyCol1, const QString &keyVal1, const QString &table,
                    const QString &resultCol, const QString &keyCol2, const QString &keyVal2,
                    Connection *conn, const QString &keyCol3, const QString &keyVal3,
                    const QString &extraCondition)
{
    Connection &c = connOrMain(conn);
    QString sql = QStringLiteral("select %1 from %2 where %3 = ?")
                      .arg(checkedColumn(table, resultCol, c), checkedTable(table, c),
                           checkedColumn(table, keyCol1, c));
    QVariantList params{rtrim(keyVal1)};
    const QPair<QString, QString> more[] = {{keyCol2, keyVal2}, {keyCol3, keyVal3}};
    // Each mark and its value are added in the same pass, which keeps the parameters in the order
    // of the marks. A blank second pair does not stop the third from being used.
    for (const auto &[col, val] : more) {
        if (col.trimmed().isEmpty()) continue;
        sql += QStringLiteral(" and %1 = ?").arg(checkedColumn(table, col, c));
        params << rtrim(val);
    }
    OpenOptions o;
    o.conn = &c;
    const Recordset rs = openRecordset(withExtra(sql, extraCondition), params, o);
    return rs.isEmpty() ? QString() : toText(rs.value(0));
}

bool tableHasRows(const QString &table, Connection *conn)
{
    try {
        Connection &c = connOrMain(conn);
        OpenOptions o;
        o.conn = &c;
        // Inside a transaction the query may fail on purpose (a missing table): keep it to a savepoint.
        std::optional<Transaction> guard;
        // On PostgreSQL a failed statement blocks the rest of its transaction until a rollback, so
        // the probe gets an inner one. If the query throws, guard is destroyed uncommitted before
        // the catch below returns false.
        if (c.inTransaction()) guard.emplace(c);
        const Recordset rs =
            openRecordset(QStringLiteral("select count(1) from ") + checkedTable(table, c), {}, o);
        if (guard) guard->commit();
        return !rs.isEmpty() && toNumber(rs.value(0)) > 0;
    } catch (...) {
        return false;
    }
}

bool chkTableExists(const QString &tableName, Connection *conn)
{
    try {
        // connOrMain is called inside the try, so an error in finding the connection also ends as
        // false.
        return tableExists(connOrMain(conn), tableName.trimmed());
    } catch (...) {
        return false;
    }
}

} // namespace drav
