#pragma once

#include <QString>

namespace drav {

class Connection;
class SchemaCatalogue;

// The program's mark in a database: a row of drav_schema_mark, written in the transaction that first makes
// (or first brings up to date) the database's tables.
extern const QString kSchemaMarkTable;

// Whose a database is, told from its catalogue before anything is changed.
struct DatabaseOwner {
    enum class Kind {
        Blank,    // no table yet
        Marked,   // the mark's table is there
        Unmarked, // made by this program without a mark: an earlier release, or tables made one by one
        Foreign,  // another program's
    };
    Kind kind = Kind::Blank;
    QString table; // Foreign: a table found that this program did not make
};

// Unmarked: the program's core tables with their key columns (bill, billtr, item, CLIENT, accounts, systun,
// USERROLE), other tables left alone; or only tables of the program's names, each holding its key columns
// and no column the program does not give it (a first start that stopped after the error log wrote).
DatabaseOwner databaseOwner(const SchemaCatalogue &cat);

// What the login says of another program's database, naming the table found.
QString foreignDatabaseMessage(const QString &table);

// Writes the mark (and makes its table) when the database has none; returns the rows written. Inside the
// caller's transaction: a tool that makes a new database of the program's marks it as the login would.
int writeSchemaMark(Connection &conn);
// The SQL count of mark rows, for a read that checks several things at once.
QString schemaMarkCountSql();

} // namespace drav
