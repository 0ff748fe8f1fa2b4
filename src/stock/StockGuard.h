#pragma once

#include "core/db/DbKind.h"
#include "core/db/StatementGuard.h"

#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// The kept figures' scope: the home's writers (StockRows.h, the document writer, the balance and batch
// table functions beneath them) open it inside their transaction around their writes of billtr's counted
// columns, item's balances and item_Batch_Detail. Scopes nest; outside one such a write is refused where the
// gate below stands.
class StockHomeScope {
public:
    explicit StockHomeScope(Connection &conn);

private:
    HomeScope m_scope;
};

// A write of those tables that keeps no kept figure of this program, let through by name with why (an
// upgrade that copies each row's own code back into it): the same scope, named for what it lets through.
class StockWriteLetThrough {
public:
    // `why` is for the reader of the call: it says what keeps the figures.
    StockWriteLetThrough(Connection &conn, const char *why) : m_scope(conn) { (void)why; }

private:
    StockHomeScope m_scope;
};

// The kept figures' gate at run time, which the tests' database fixture stands on every database test's
// database: a write of what KeptStock.list counts as stock (billtr's rows and counted columns, item's
// balances, item_Batch_Detail) made outside the home's scope fails, naming the statement, whatever its shape
// (an alias, a schema name, insert or replace, a row value, a table named in a variable, the generic row
// writer), and so does a drop or rename of one of those tables, by which a copy changed unguarded could take
// its place. Every refusal is counted for the tear-down, whether or not the code caught its error.
// - SQLite: SQLite's authorizer, which names the table and column each statement writes as it is prepared
//   (core/db/StatementGuard.h), on every connection of the process to the guarded file, known by the file
//   itself, however the connection named it and under whatever name it attached it.
// - PostgreSQL: statement triggers on the tables that refuse a statement unless the home's setting
//   "drav.home_stock" is on in its transaction (the scope sets it), attached again by an event trigger
//   whenever one of the tables is made or altered, so a fixture that makes its tables later is guarded too;
//   event triggers refuse the drop and the rename. The refusals are counted in a sequence of the database,
//   which no rollback takes back.
// Let through by name: the hospital's own billtr (a connection of the External scope, another database),
// the connection's TEMP tables, and an item's insertion (a master's row: its balances are the tear-down's to
// find apart).
void guardStockFigures(const ConnectionSpec &target);
void installStockGuardTriggers(Connection &conn);
// What installStockGuardTriggers runs: a fixture that installs it once into a template names the template
// by it, so that a template made by another version of it is not taken.
QString stockGuardTriggersSql();
// Takes the gate away from the database (the tear-down); the triggers go with the test's database.
void unguardStockFigures();
// The writes the gate refused since it stood or was last asked: on SQLite each naming the table, column and
// statement; on a server (read over `conn`, which must be outside a failed transaction) how many, each
// named by its statement's error.
QStringList takeStockGuardRefusals(Connection *conn);

} // namespace drav
