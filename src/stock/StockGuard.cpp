#include "stock/StockGuard.h"

#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/SqliteHandle.h"

#include <KeptStockList.h>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace drav {

namespace {

constexpr char kHome[] = "stock";

// One line of the list of what counts as kept stock (KeptStock.list).
struct KeptTable {
    QString name;
    bool rows = false;        // its inserts and deletes count
    bool everyColumn = false; // an update of any column counts
    QStringList columns;      // else the columns an update counts by
};

const QList<KeptTable> &keptTables()
{
    static const QList<KeptTable> tables = [] {
        QList<KeptTable> out;
        for (const QString &raw : QString::fromLatin1(kKeptStockList).split(QLatin1Char('\n'))) {
            const QStringList f =
                raw.section(QLatin1Char('#'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (f.size() < 5) continue;
            KeptTable t{f.at(0), f.at(1) != QLatin1String("-"), f.at(4) == QLatin1String("*"), f.mid(4)};
            if (t.everyColumn) t.columns.clear();
            out << t;
        }
        return out;
    }();
    return tables;
}

const KeptTable *keptTable(const char *table)
{
    if (!table) return nullptr;
    const QString name = QString::fromUtf8(table);
    for (const KeptTable &t : keptTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

bool named(const char *a, const char *b)
{
    return a && qstricmp(a, b) == 0;
}

QMutex g_mutex;
QString g_guarded; // the guarded SQLite file's path as the fixture named it; empty: none
QStringList g_refusals;

// What a statement SQLite's authorizer is asked about does to the kept figures, in words; empty when
// nothing. A table of them may not be dropped or renamed either: a copy made, changed and put in its place
// would change its rows as no write of them does.
QString guardedWrite(Connection &conn, int action, const char *table, const char *column)
{
    const KeptTable *t = keptTable(table);
    if (!t) return {};
    switch (action) {
    case SQLITE_INSERT:
        return t->rows ? QStringLiteral("an insert into ") + t->name : QString();
    case SQLITE_DELETE:
        return t->rows ? QStringLiteral("a delete from ") + t->name : QString();
    case SQLITE_UPDATE:
        if (t->everyColumn ||
            t->columns.contains(QString::fromUtf8(column ? column : ""), Qt::CaseInsensitive))
            return QStringLiteral("an update of ") + t->name + QLatin1Char('.') + QLatin1String(column);
        return {};
    case SQLITE_DROP_TABLE:
        return QStringLiteral("a drop of ") + t->name;
    case SQLITE_ALTER_TABLE: {
        // Asked alike of a new column, which an upgrade adds; only the rename takes the table's name away.
        static const QRegularExpression rename(QStringLiteral("\\brename\\s+to\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        return rename.match(conn.statementText()).hasMatch() ? QStringLiteral("a rename of ") + t->name
                                                             : QString();
    }
    default:
        return {};
    }
}

// Whether `database` of the connection is the guarded file, known by the file itself (its device and
// inode), not by the text it was opened by: a connection opened by another path (`dir/./file`, a link) or
// the same file attached under another name writes the same rows. The connection's TEMP tables and a copy
// VACUUM INTO writes are other files.
bool isGuardedFile(Connection &conn, const char *database)
{
    QString guarded;
    {
        QMutexLocker lock(&g_mutex);
        guarded = g_guarded;
    }
    if (guarded.isEmpty() || named(database, "temp")) return false;
    sqlite3 *handle = sqliteHandle(conn.database());
    const char *file = handle ? sqlite3_db_filename(handle, database ? database : "main") : nullptr;
    if (!file || !*file) return false;
    struct stat written {};
    struct stat kept {};
    return ::stat(file, &written) == 0 && ::stat(QFile::encodeName(guarded).constData(), &kept) == 0 &&
           written.st_dev == kept.st_dev && written.st_ino == kept.st_ino;
}

int checkStockWrite(Connection &conn, int action, const char *arg1, const char *arg2, const char *database)
{
    // SQLite names the database of a table's alteration first and the table second.
    const char *table = action == SQLITE_ALTER_TABLE ? arg2 : arg1;
    const char *column = action == SQLITE_ALTER_TABLE ? nullptr : arg2;
    if (action == SQLITE_ALTER_TABLE) database = arg1;
    const QString what = guardedWrite(conn, action, table, column);
    if (what.isEmpty()) return SQLITE_OK;
    // The hospital's own billtr is its record of what was issued: no kept figure of ours counts it.
    if (conn.tableScope() == TableScope::External) return SQLITE_OK;
    if (HomeScope::inside(conn, kHome)) {
        HomeScope::noteHomeWrite(conn, kHome);
        return SQLITE_OK;
    }
    if (!isGuardedFile(conn, database)) return SQLITE_OK;
    QMutexLocker lock(&g_mutex);
    g_refusals << what + QStringLiteral(" outside the kept stock figures' home (src/stock): ") +
                      conn.statementText();
    return SQLITE_DENY;
}

// The list as SQL: the tables' names in small letters, quoted and joined ("'billtr', 'item'"), of those
// `which` takes.
QString sqlNames(const std::function<bool(const KeptTable &)> &which)
{
    QStringList out;
    for (const KeptTable &t : keptTables())
        if (which(t)) out << QLatin1Char('\'') + t.name.toLower() + QLatin1Char('\'');
    return out.join(QStringLiteral(", "));
}

QString allNames()
{
    return sqlNames([](const KeptTable &) { return true; });
}

// The server's side. Each refusal is counted in a sequence, which no rollback takes back, so that a refusal
// whose error the code caught under a savepoint still fails the test at its tear-down. It names the
// statement the client sent: the driver's prepared statement's own text rather than its EXECUTE.
const char *const kStatementFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_statement() RETURNS text LANGUAGE plpgsql AS $f$
DECLARE
  q text := current_query();
  prepared text := lower((regexp_match(q, '^\s*execute\s+"?(\w+)', 'i'))[1]);
  s text;
BEGIN
  IF prepared IS NOT NULL THEN
    SELECT regexp_replace(p.statement, '^\s*prepare\s+"?\w+"?\s*(\([^)]*\))?\s*as\s+', '', 'i') INTO s
      FROM pg_prepared_statements p WHERE p.name = prepared;
  END IF;
  RETURN coalesce(s, q);
END $f$)sql";

const char *const kRefuseFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_refuse(what text) RETURNS void LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM nextval('drav_stock_refused');
  RAISE EXCEPTION '% outside the kept stock figures'' home (src/stock): %', what, drav_stock_statement();
END $f$)sql";

const char *const kTakeFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_take_refused() RETURNS bigint LANGUAGE plpgsql AS $f$
DECLARE n bigint;
BEGIN
  SELECT CASE WHEN is_called THEN last_value ELSE 0 END INTO n FROM drav_stock_refused;
  IF n > 0 THEN PERFORM setval('drav_stock_refused', 1, false); END IF;
  RETURN n;
END $f$)sql";

const char *const kGuardFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF coalesce(current_setting('drav.home_stock', true), '') <> 'on' THEN
    PERFORM drav_stock_refuse(TG_OP || ' of ' || TG_ARGV[0]);
  END IF;
  RETURN NULL;
END $f$)sql";

// The counted tables of the public schema by name and object: a table that takes one's name, or one that
// loses it, changes it.
QString tablesFunction()
{
    return QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION drav_stock_tables() RETURNS text LANGUAGE sql AS $f$
  SELECT coalesce(string_agg(lower(relname) || '=' || oid, ',' ORDER BY lower(relname)), '') FROM pg_class
    WHERE relkind = 'r' AND relnamespace = 'public'::regnamespace AND lower(relname) IN (%1)
$f$)sql")
        .arg(allNames());
}

QString attachFunction()
{
    QStringList counted;
    for (const KeptTable &t : keptTables()) {
        if (t.everyColumn) continue;
        QStringList columns;
        for (const QString &c : t.columns)
            columns << QLatin1Char('\'') + c.toLower() + QLatin1Char('\'');
        counted << QStringLiteral("WHEN '%1' THEN ARRAY[%2]").arg(t.name.toLower(), columns.join(", "));
    }
    return QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard_attach(rel regclass) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
  tab text := (SELECT lower(relname) FROM pg_class WHERE oid = rel);
  counted text[] := CASE tab %1 END;
  cols text;
BEGIN
  IF tab NOT IN (%2) THEN RETURN; END IF;
  IF EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = rel AND tgname = 'drav_stock_rows') THEN
    EXECUTE format('DROP TRIGGER drav_stock_rows ON %s', rel);
  END IF;
  IF EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = rel AND tgname = 'drav_stock_cols') THEN
    EXECUTE format('DROP TRIGGER drav_stock_cols ON %s', rel);
  END IF;
  IF tab IN (%3) THEN
    EXECUTE format('CREATE TRIGGER drav_stock_rows BEFORE INSERT OR DELETE OR TRUNCATE ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION drav_stock_guard(%L)', rel, tab);
  END IF;
  IF counted IS NULL THEN
    EXECUTE format('CREATE TRIGGER drav_stock_cols BEFORE UPDATE ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION drav_stock_guard(%L)', rel, tab);
    RETURN;
  END IF;
  SELECT string_agg(quote_ident(attname), ', ') INTO cols FROM pg_attribute
    WHERE attrelid = rel AND attnum > 0 AND NOT attisdropped AND lower(attname) = ANY (counted);
  IF cols IS NOT NULL THEN
    EXECUTE format('CREATE TRIGGER drav_stock_cols BEFORE UPDATE OF %s ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION drav_stock_guard(%L)', cols, rel, tab);
  END IF;
END $f$)sql")
        .arg(counted.join(QLatin1Char(' ')), allNames(), sqlNames([](const KeptTable &t) { return t.rows; }));
}

// A column a trigger names cannot change its type: an ALTER TABLE that may touch one of the tables takes
// their column triggers off at its start, and the end of every table's making or altering puts them back
// (on the tables it made or altered, and wherever they are missing). Outside the home an ALTER TABLE may
// not move a counted table's name (a rename, a change of schema) nor a DROP take one away: a copy made,
// changed and renamed into its place would change its rows unguarded.
QString eventFunction()
{
    QStringList names;
    for (const KeptTable &t : keptTables())
        names << t.name.toLower();
    return QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard_ddl() RETURNS event_trigger LANGUAGE plpgsql AS $f$
DECLARE
  r record;
  home boolean := coalesce(current_setting('drav.home_stock', true), '') = 'on';
BEGIN
  IF TG_EVENT = 'sql_drop' THEN
    IF NOT home AND EXISTS (SELECT 1 FROM pg_event_trigger_dropped_objects() d
        WHERE d.object_type = 'table' AND d.schema_name = 'public' AND lower(d.object_name) IN (%1)) THEN
      PERFORM drav_stock_refuse('a drop of a table of kept stock');
    END IF;
    RETURN;
  END IF;
  IF TG_EVENT = 'ddl_command_start' THEN
    PERFORM set_config('drav.stock_tables', drav_stock_tables(), true);
    IF current_query() ~* '(%2)' THEN
      FOR r IN SELECT tgrelid::regclass AS rel FROM pg_trigger WHERE tgname = 'drav_stock_cols' LOOP
        EXECUTE format('DROP TRIGGER drav_stock_cols ON %s', r.rel);
      END LOOP;
    END IF;
    RETURN;
  END IF;
  IF TG_TAG = 'ALTER TABLE' AND NOT home
      AND coalesce(current_setting('drav.stock_tables', true), '') <> drav_stock_tables() THEN
    PERFORM drav_stock_refuse('a rename of a table of kept stock');
  END IF;
  FOR r IN SELECT DISTINCT objid FROM pg_event_trigger_ddl_commands() WHERE object_type = 'table' LOOP
    PERFORM drav_stock_guard_attach(r.objid::regclass);
  END LOOP;
  PERFORM drav_stock_guard_attach_missing();
END $f$)sql")
        .arg(allNames(), names.join(QLatin1Char('|')));
}

QString attachMissingFunction()
{
    return QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard_attach_missing() RETURNS void LANGUAGE sql AS $f$
  SELECT drav_stock_guard_attach(c.oid::regclass) FROM pg_class c
    WHERE c.relkind = 'r' AND c.relnamespace = 'public'::regnamespace
      AND lower(c.relname) IN (%1)
      AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'drav_stock_cols');
$f$)sql")
        .arg(allNames());
}

const char *const kEventTriggers = R"sql(
  CREATE EVENT TRIGGER drav_stock_guard_ddl_start ON ddl_command_start
    WHEN TAG IN ('ALTER TABLE') EXECUTE FUNCTION drav_stock_guard_ddl();
  CREATE EVENT TRIGGER drav_stock_guard_ddl ON ddl_command_end
    WHEN TAG IN ('CREATE TABLE', 'ALTER TABLE') EXECUTE FUNCTION drav_stock_guard_ddl();
  CREATE EVENT TRIGGER drav_stock_guard_drop ON sql_drop
    WHEN TAG IN ('DROP TABLE', 'DROP SCHEMA', 'DROP OWNED') EXECUTE FUNCTION drav_stock_guard_ddl();
  PERFORM drav_stock_guard_attach_missing();
)sql";

} // namespace

StockHomeScope::StockHomeScope(Connection &conn) : m_scope(conn, kHome) {}

void guardStockFigures(const ConnectionSpec &target)
{
    setStatementCheck(checkStockWrite);
    QMutexLocker lock(&g_mutex);
    g_guarded = target.kind == DbKind::Sqlite ? target.text.trimmed() : QString();
    g_refusals.clear();
}

QString stockGuardTriggersSql()
{
    // One round trip: a test's start is what every database test pays. Any role a test runs as may be
    // refused, so any may count it.
    QString sql = QStringLiteral("DO $d$ BEGIN\n"
                                 "CREATE SEQUENCE IF NOT EXISTS drav_stock_refused;\n"
                                 "GRANT USAGE, SELECT, UPDATE ON SEQUENCE drav_stock_refused TO PUBLIC;\n");
    for (const QString &function :
         {QString::fromLatin1(kStatementFunction), QString::fromLatin1(kRefuseFunction),
          QString::fromLatin1(kTakeFunction), QString::fromLatin1(kGuardFunction), tablesFunction(),
          attachFunction(), attachMissingFunction(), eventFunction()})
        sql += function + QStringLiteral(";\n");
    return sql + QString::fromLatin1(kEventTriggers) + QStringLiteral("END $d$");
}

void installStockGuardTriggers(Connection &conn)
{
    if (conn.isPostgresDb()) conn.execute(stockGuardTriggersSql());
}

void unguardStockFigures()
{
    QMutexLocker lock(&g_mutex);
    g_guarded.clear();
}

QStringList takeStockGuardRefusals(Connection *conn)
{
    QStringList out;
    {
        QMutexLocker lock(&g_mutex);
        out = std::exchange(g_refusals, {});
    }
    if (!conn || !conn->isPostgresDb()) return out;
    SqlResult taken = conn->run(QStringLiteral("SELECT drav_stock_take_refused()"));
    const qlonglong n = taken.next() ? taken.value(0).toLongLong() : 0;
    taken.finish();
    if (n > 0)
        out << QStringLiteral(
                   "%1 write(s) of the kept stock figures refused by the server outside their home "
                   "(src/stock), each named by its statement's error")
                   .arg(n);
    return out;
}

} // namespace drav
