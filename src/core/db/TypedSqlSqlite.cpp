#include "core/db/TypedSqlFence.h"

#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/SqliteHandle.h"
#include "core/db/StatementGuard.h"
#include "core/db/TableBuilder.h"
#include "core/util/SettingsCache.h"

#include <sqlite3.h>

namespace drav::typedsql {

const QString kSettingsTable = QStringLiteral("systun");

QSet<QString> secretColumns(const QString &table)
{
    QSet<QString> out;
    if (const TableDef *t = SchemaRegistry::instance().table(table, TableScope::Main))
        for (const ColumnDef &c : t->columns)
            if (c.secret) out << c.name.toLower();
    return out;
}

namespace {

// The secret settings' codes as an SQL list of texts (they are the program's own words).
QString secretCodesSql()
{
    QStringList quoted;
    for (QString code : secretSettingCodes())
        quoted << QLatin1Char('\'') + code.replace(QLatin1Char('\''), QLatin1String("''")) +
                      QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QString publicSettingsCondition(const QString &code)
{
    return QStringLiteral("lower(trim(%1)) NOT IN (%2)").arg(code, secretCodesSql());
}

namespace {

bool isSettingsTable(const char *name)
{
    return name && kSettingsTable.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isSecretColumn(const char *table, const char *column)
{
    if (!table || !column) return false;
    const ColumnDef *c = SchemaRegistry::instance().column(QString::fromUtf8(table),
                                                           QString::fromUtf8(column), TableScope::Main);
    return c && c->secret;
}

bool holdsSecretColumn(const char *table)
{
    return table && !secretColumns(QString::fromUtf8(table)).isEmpty();
}

// The functions a typed statement may call: arithmetic, text, dates and the aggregates a report uses.
bool isAllowedFunction(const char *name)
{
    static const QSet<QString> allowed = {
        QStringLiteral("abs"),          QStringLiteral("avg"),       QStringLiteral("ceil"),
        QStringLiteral("ceiling"),      QStringLiteral("char"),      QStringLiteral("coalesce"),
        QStringLiteral("concat"),       QStringLiteral("concat_ws"), QStringLiteral("count"),
        QStringLiteral("date"),         QStringLiteral("datetime"),  QStringLiteral("dense_rank"),
        QStringLiteral("floor"),        QStringLiteral("format"),    QStringLiteral("glob"),
        QStringLiteral("group_concat"), QStringLiteral("ifnull"),    QStringLiteral("iif"),
        QStringLiteral("instr"),        QStringLiteral("julianday"), QStringLiteral("length"),
        QStringLiteral("like"),         QStringLiteral("lower"),     QStringLiteral("ltrim"),
        QStringLiteral("max"),          QStringLiteral("min"),       QStringLiteral("mod"),
        QStringLiteral("nullif"),       QStringLiteral("printf"),    QStringLiteral("rank"),
        QStringLiteral("replace"),      QStringLiteral("round"),     QStringLiteral("row_number"),
        QStringLiteral("rtrim"),        QStringLiteral("sign"),      QStringLiteral("strftime"),
        QStringLiteral("string_agg"),   QStringLiteral("substr"),    QStringLiteral("substring"),
        QStringLiteral("sum"),          QStringLiteral("time"),      QStringLiteral("total"),
        QStringLiteral("trim"),         QStringLiteral("trunc"),     QStringLiteral("typeof"),
        QStringLiteral("unixepoch"),    QStringLiteral("upper")};
    return name && allowed.contains(QString::fromUtf8(name).toLower());
}

// The settings' table itself, written past its view: the secret rows could be changed there unseen.
bool writesSettings(const char *table, const char *db)
{
    return isSettingsTable(table) && db && qstrcmp(db, "main") == 0;
}

int authorize(int action, const char *a1, const char *a2, const char *db, const char *source, bool edit)
{
    switch (action) {
    case SQLITE_READ:
        if (isSecretColumn(a1, a2)) return SQLITE_DENY;
        // The settings' values are read through the view that leaves the secret rows out (the view reads
        // the table as itself); a statement naming main.systun reads its codes only.
        if (isSettingsTable(a1) && db && qstrcmp(db, "main") == 0 && !isSettingsTable(source) && a2 &&
            qstricmp(a2, "value") == 0)
            return SQLITE_DENY;
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return isAllowedFunction(a2) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    // A view or trigger would run later on the shared connection, past this authorizer.
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    // A transaction left open would hold the write lock past its statement.
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_DENY;
    case SQLITE_UPDATE:
        return edit && !isSecretColumn(a1, a2) && !writesSettings(a1, db) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
        // A row inserted into a table with a secret column would carry a password of the writer's choosing.
        return edit && !holdsSecretColumn(a1) && !writesSettings(a1, db) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_DELETE:
        return edit && !writesSettings(a1, db) ? SQLITE_OK : SQLITE_DENY;
    default:
        return edit ? SQLITE_OK : SQLITE_DENY;
    }
}

int authorizeRead(void *, int action, const char *a1, const char *a2, const char *db, const char *source)
{
    return authorize(action, a1, a2, db, source, false);
}

// A typed change passes the process's own check first (the tests' guard of the kept stock figures), as
// every other statement of the program does.
int authorizeEdit(void *conn, int action, const char *a1, const char *a2, const char *db, const char *source)
{
    if (const int checked = askStatementCheck(conn, action, a1, a2, db, source); checked != SQLITE_OK)
        return checked;
    return authorize(action, a1, a2, db, source, true);
}

// Called every few hundred steps of a statement: one past its deadline is interrupted, so that no typed
// statement holds the file's write lock, or runs, longer than its mode allows.
int interruptPastDeadline(void *clock)
{
    auto *c = static_cast<StatementClock *>(clock);
    if (c->deadline.isForever() || !c->deadline.hasExpired()) return 0;
    c->cut = true;
    return 1;
}

// SQLite's steps between two looks at the clock: often enough to stop within milliseconds, rare enough to
// cost nothing measurable.
constexpr int kStepsBetweenLooks = 1000;

} // namespace

std::unique_ptr<Connection> openFencedSqlite(Connection &main, TypedSqlMode mode, StatementClock &clock)
{
    auto conn = main.openSibling();
    // The connection's own view of the settings, named as the table so that typed statements find it first.
    if (tableExists(*conn, kSettingsTable))
        conn->execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM main.%1 WHERE %2")
                          .arg(kSettingsTable, publicSettingsCondition(QStringLiteral("code"))));
    if (mode == TypedSqlMode::Read) conn->run(QStringLiteral("PRAGMA query_only = ON"));
    conn->setBusyTimeout(TypedSqlSession::kLockWaitSeconds * 1000);
    sqlite3 *db = sqliteHandle(conn->database());
    if (!db || sqlite3_set_authorizer(db, mode == TypedSqlMode::Read ? authorizeRead : authorizeEdit,
                                      conn.get()) != SQLITE_OK)
        throw AppError(ErrGeneral,
                       QStringLiteral("Typed statements cannot be fenced on this database file."));
    sqlite3_progress_handler(db, kStepsBetweenLooks, interruptPastDeadline, &clock);
    // No value longer than a typed statement may show is made at all (a printf of a billion characters
    // would take the memory, and the time, before its result is seen).
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(TypedSqlSession::kValueBytes));
    // Statements prepared before the authorizer was installed would not pass through it.
    conn->clearStatementCache();
    return conn;
}

} // namespace drav::typedsql
