#pragma once

#include "core/db/ColumnKind.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace drav {

// A table or column name as lookups key it: trimmed and case-folded. Our names are plain ASCII and take a
// short path; the row writer folds every column of every row it writes.
QString foldName(QStringView name);

// One column as the schema declares it. The registry is the only source of kinds and sizes.
struct ColumnDef {
    QString name; // as written in the definition; compared ignoring case
    ColumnKind kind = ColumnKind::Text;
    int size = 0;      // characters for text columns (0: unlimited)
    int precision = 0; // decimal(p,s)
    int scale = 0;
    bool fixed = false;   // char(n): values are right-trimmed when written
    bool integer = false; // whole numbers (int, smallint, bit, counter)
    bool notNull = false;
    bool primaryKey = false;
    QString defaultValue; // SQL default as written ("0", "'N'"), empty for none
    bool secret = false;  // never logged, exported or shown
    QString sourceText;   // the definition it was read from
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
};

// Where a table lives: our database, the hospital or accounting product's (reached only through their
// own connection), or a per-connection work table.
enum class TableScope { Main, External, Temp };

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;
    TableScope scope = TableScope::Main;

    const ColumnDef *column(const QString &name) const;
    int columnIndex(const QString &name) const;
    // Builds the lookup by folded name; the registry does it for every table it holds. A lookup that
    // finds the list changed since falls back to a search.
    void indexColumns();

private:
    QHash<QString, int> m_columnIndex;
};

// Reads one column definition as the system writes it: "code char(2) not null primary key",
// "amt decimal(20,3)", "[desc] varchar(50) null", "date datetime". Throws AppError when it cannot.
ColumnDef parseColumnDef(const QString &definition);

// Builds a table from specs of the form "check,definition" (the check name before the first comma).
TableDef tableFromSpecs(const QString &name, const QStringList &specs, TableScope scope = TableScope::Main);

// The truth about every table: read by the table builder, the row writer, recordsets and identifier checks.
// Tables are keyed by scope and name together: the hospital product has tables named like ours (billtr,
// panel, Patient), and neither replaces the other.
class SchemaRegistry {
public:
    static SchemaRegistry &instance();

    // Adds a table, or replaces the one of the same scope and name (names compare ignoring case). An
    // external table registered again by another part of the program gains the columns it lacked.
    void addTable(const TableDef &table);
    // The table as the main database sees it: ours, else a work table, else an external one.
    const TableDef *table(const QString &name) const;
    // The table as a connection of that scope sees it: External finds the other products' table of that
    // name, and only when none is registered ours; Main and Temp find ours, then the work tables.
    const TableDef *table(const QString &name, TableScope scope) const;
    const ColumnDef *column(const QString &table, const QString &column) const;
    const ColumnDef *column(const QString &table, const QString &column, TableScope scope) const;
    QList<const TableDef *> tables(TableScope scope) const;
    bool isEmpty() const { return m_tables.empty(); }

private:
    const TableDef *find(const QString &name, TableScope scope) const;

    // Tables are held by pointer so the addresses handed out stay valid as the registry grows.
    std::vector<std::unique_ptr<TableDef>> m_tables;
    QHash<QString, TableDef *> m_index; // scope and lower-cased name -> table
};

// True for a plain SQL identifier: letters, digits and underscores, not starting with a digit.
bool isPlainIdentifier(const QString &name);

} // namespace drav
