#include "stock/StockGuard.h"

#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"

#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

namespace drav {

namespace {

constexpr char kHome[] = "stock";

QMutex g_mutex;
QString g_guarded; // the connection text of the guarded database; empty: none
QStringList g_refusals;

bool named(const char *a, const char *b)
{
    return a && qstricmp(a, b) == 0;
}

// What a write of SQLite's authorizer touches of the kept figures, in words; empty when nothing.
QString guardedWrite(int action, const char *table, const char *column)
{
    if (!table) return {};
    const bool rows = action == SQLITE_INSERT || action == SQLITE_DELETE;
    if (named(table, "billtr")) {
        if (rows)
            return action == SQLITE_INSERT ? QStringLiteral("an insert into billtr")
                                           : QStringLiteral("a delete from billtr");
        for (const char *counted :
             {"qty", "qty2", "qty3", "icode", "codefld1", "tc", "ri", "cancel", "notIncludeinStockHand"})
            if (named(column, counted)) return QStringLiteral("an update of billtr.") + QLatin1String(column);
        return {};
    }
    if (named(table, "item_Batch_Detail"))
        return action == SQLITE_INSERT ? QStringLiteral("an insert into item_Batch_Detail")
               : action == SQLITE_DELETE
                   ? QStringLiteral("a delete from item_Batch_Detail")
                   : QStringLiteral("an update of item_Batch_Detail.") + QLatin1String(column ? column : "");
    if (named(table, "item") && action == SQLITE_UPDATE)
        for (const char *balance : {"balance", "balance2", "balance3"})
            if (named(column, balance)) return QStringLiteral("an update of item.") + QLatin1String(column);
    return {};
}

// The table a DROP TABLE being prepared on this thread drops: SQLite asks for the delete of its rows too,
// which is the schema's change, not a write of rows (PostgreSQL fires no trigger for it).
thread_local QString t_dropping;

int checkStockWrite(Connection &conn, int action, const char *table, const char *column, const char *database)
{
    if (action == SQLITE_DROP_TABLE) {
        t_dropping = QString::fromUtf8(table);
        return SQLITE_OK;
    }
    if (action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE) return SQLITE_OK;
    // Only the database's own tables: not the connection's TEMP ones, nor a copy VACUUM INTO writes.
    if (!named(database, "main")) return SQLITE_OK;
    if (action == SQLITE_DELETE && !t_dropping.isEmpty()) {
        const bool dropped = t_dropping.compare(QString::fromUtf8(table), Qt::CaseInsensitive) == 0;
        t_dropping.clear();
        if (dropped) return SQLITE_OK;
    }
    const QString what = guardedWrite(action, table, column);
    if (what.isEmpty()) return SQLITE_OK;
    // The hospital's own billtr is its record of what was issued: no kept figure of ours counts it.
    if (conn.tableScope() == TableScope::External) return SQLITE_OK;
    if (HomeScope::inside(conn, kHome)) {
        HomeScope::noteHomeWrite(conn, kHome);
        return SQLITE_OK;
    }
    QMutexLocker lock(&g_mutex);
    if (g_guarded.isEmpty() || conn.connSpec().text != g_guarded) return SQLITE_OK;
    g_refusals << what + QStringLiteral(" outside the kept stock figures' home (src/stock): ") +
                      conn.statementText();
    return SQLITE_DENY;
}

// The server's side: statement triggers that refuse outside the home's setting, and their attachment to a
// table whenever it is made or altered (a column added later is guarded from then on).
const char *const kGuardFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF coalesce(current_setting('drav.home_stock', true), '') <> 'on' THEN
    RAISE EXCEPTION '% of % outside the kept stock figures'' home (src/stock): %', TG_OP, TG_ARGV[0],
      current_query();
  END IF;
  RETURN NULL;
END $f$)sql";

const char *const kAttachFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard_attach(rel regclass) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
  tab text := (SELECT lower(relname) FROM pg_class WHERE oid = rel);
  counted text[] := CASE tab
    WHEN 'billtr' THEN ARRAY['qty', 'qty2', 'qty3', 'icode', 'codefld1', 'tc', 'ri', 'cancel',
                             'notincludeinstockhand']
    WHEN 'item' THEN ARRAY['balance', 'balance2', 'balance3'] END;
  cols text;
BEGIN
  IF tab NOT IN ('billtr', 'item', 'item_batch_detail') THEN RETURN; END IF;
  IF EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = rel AND tgname = 'drav_stock_rows') THEN
    EXECUTE format('DROP TRIGGER drav_stock_rows ON %s', rel);
  END IF;
  IF EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = rel AND tgname = 'drav_stock_cols') THEN
    EXECUTE format('DROP TRIGGER drav_stock_cols ON %s', rel);
  END IF;
  IF tab <> 'item' THEN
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
END $f$)sql";

// A column a trigger names cannot change its type: an ALTER TABLE that may touch one of the tables takes
// their column triggers off at its start, and the end of every table's making or altering puts them back
// (on the tables it made or altered, and wherever they are missing).
const char *const kEventFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard_ddl() RETURNS event_trigger LANGUAGE plpgsql AS $f$
DECLARE r record;
BEGIN
  IF TG_EVENT = 'ddl_command_start' THEN
    IF current_query() ~* '(billtr|item)' THEN
      FOR r IN SELECT tgrelid::regclass AS rel FROM pg_trigger WHERE tgname = 'drav_stock_cols' LOOP
        EXECUTE format('DROP TRIGGER drav_stock_cols ON %s', r.rel);
      END LOOP;
    END IF;
    RETURN;
  END IF;
  FOR r IN SELECT DISTINCT objid FROM pg_event_trigger_ddl_commands() WHERE object_type = 'table' LOOP
    PERFORM drav_stock_guard_attach(r.objid::regclass);
  END LOOP;
  PERFORM drav_stock_guard_attach_missing();
END $f$)sql";

const char *const kAttachMissingFunction = R"sql(
CREATE OR REPLACE FUNCTION drav_stock_guard_attach_missing() RETURNS void LANGUAGE sql AS $f$
  SELECT drav_stock_guard_attach(c.oid::regclass) FROM pg_class c
    WHERE c.relkind = 'r' AND c.relnamespace = 'public'::regnamespace
      AND lower(c.relname) IN ('billtr', 'item', 'item_batch_detail')
      AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'drav_stock_cols');
$f$)sql";

const char *const kEventTriggers = R"sql(
  CREATE EVENT TRIGGER drav_stock_guard_ddl_start ON ddl_command_start
    WHEN TAG IN ('ALTER TABLE') EXECUTE FUNCTION drav_stock_guard_ddl();
  CREATE EVENT TRIGGER drav_stock_guard_ddl ON ddl_command_end
    WHEN TAG IN ('CREATE TABLE', 'ALTER TABLE') EXECUTE FUNCTION drav_stock_guard_ddl();
  PERFORM drav_stock_guard_attach_missing();
)sql";

} // namespace

StockHomeScope::StockHomeScope(Connection &conn) : m_scope(conn, kHome) {}

void guardStockFigures(const ConnectionSpec &target)
{
    setStatementCheck(checkStockWrite);
    QMutexLocker lock(&g_mutex);
    g_guarded = target.text;
    g_refusals.clear();
}

QString stockGuardTriggersSql()
{
    // One round trip: a test's start is what every database test pays.
    QString sql = QStringLiteral("DO $d$ BEGIN\n");
    for (const char *function : {kGuardFunction, kAttachFunction, kAttachMissingFunction, kEventFunction})
        sql += QString::fromLatin1(function) + QStringLiteral(";\n");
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

QStringList takeStockGuardRefusals()
{
    QMutexLocker lock(&g_mutex);
    return std::exchange(g_refusals, {});
}

} // namespace drav
