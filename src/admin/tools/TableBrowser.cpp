/*
 * Describes the tables of a database by joining two sources: the catalogue says which tables and
 * columns exist, the registry says how the program defines them. Where the registry does not know
 * a name, the catalogue's entry is still shown, with a placeholder type. No catalogue is kept
 * between calls, so each answer reflects the database at that moment. The same column listing
 * feeds the screen, the structure report and the printed lines.
 */
#include "admin/tools/TableBrowser.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/SchemaCatalogue.h"
#include "reports/outputs/ReportSupport.h"

#include <algorithm>

namespace drav {

namespace {

// Builds the shown type from the registry's definition, not from the database: an Amount of
// precision 20 and scale 3 gives "Numeric(20,3)".
QString typeText(const ColumnDef &c)
{
    switch (c.kind) {
    case ColumnKind::Text:
        return (c.fixed ? QStringLiteral("char(%1)") : QStringLiteral("varChar(%1)")).arg(c.size);
    case ColumnKind::Memo:
        return QStringLiteral("Long var char");
    case ColumnKind::Number:
        return c.integer ? QStringLiteral("Integer") : QStringLiteral("Double");
    case ColumnKind::Amount:
        return QStringLiteral("Numeric(%1,%2)").arg(c.precision).arg(c.scale);
    case ColumnKind::Date:
        return QStringLiteral("Date Time");
    case ColumnKind::Blob:
        return QStringLiteral("Long Var Binery");
    }
    return QStringLiteral("not defined");
}

bool isWorkTable(const QString &name)
{
    if (name.startsWith(QLatin1String("XT"), Qt::CaseInsensitive)) return true;
    const TableDef *def = SchemaRegistry::instance().table(name);
    // A table the registry does not know is no work table, so it stays in the browser's list.
    return def && def->scope == TableScope::Temp;
}

} // namespace

QStringList browsableTables(Connection &conn)
{
    QStringList out;
    for (const QString &name : SchemaCatalogue::read(conn).tableNames())
        if (!isWorkTable(name)) out << name.toUpper();
    // Sorted after the names were put in capitals, so the stored letter case does not affect the
    // order.
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

// The columns of one table of a catalogue already read.
QList<TableColumnInfo> catalogueColumns(const SchemaCatalogue &catalogue, const QString &table)
{
    const SchemaCatalogue::Table *t = catalogue.table(table.trimmed());
    if (!t) return {};
    // Looked up by the catalogue's spelling of the name, not by the text passed in.
    const TableDef *def = SchemaRegistry::instance().table(t->name);
    QList<TableColumnInfo> out;
    for (const QString &name : t->columns) {
        const ColumnDef *c = def ? def->column(name) : nullptr;
        // The column exists but has no definition: it is listed all the same, marked nullable.
        if (!c) {
            out << TableColumnInfo{name, QStringLiteral("not defined"), 2};
            continue;
        }
        // A fixed column that is not null gives 1, a nullable fixed one 3, a nullable varChar 2,
        // and a varChar that is not null 0.
        out << TableColumnInfo{name, typeText(*c), (c->fixed ? 1 : 0) + (c->notNull ? 0 : 2)};
    }
    return out;
}

} // namespace

QList<TableColumnInfo> tableColumns(Connection &conn, const QString &table)
{
    return catalogueColumns(SchemaCatalogue::read(conn), table);
}

QStringList structureLines(Connection &conn)
{
    // Read once for the whole listing; calling tableColumns in the loop would read the catalogue
    // again for every table.
    const SchemaCatalogue catalogue = SchemaCatalogue::read(conn);
    QStringList out;
    for (const QString &table : catalogue.tableNames()) {
        const QString name = table.toUpper();
        // The control character stands before the aligned text, so it takes none of the 79
        // characters.
        out << QChar(18) +
                   alignLeft(QStringLiteral("*****************") + name + QStringLiteral("************"), 79);
        out << alignLeft(QStringLiteral("---Fields--"), 30) + alignLeft(QStringLiteral("---Type--"), 30);
        for (const TableColumnInfo &c : catalogueColumns(catalogue, table))
            out << alignLeft(c.name, 30) + alignLeft(c.type, 30);
    }
    return out;
}

ColumnReport tableStructureReport(Connection &conn, const QString &table)
{
    ColumnReport rep;
    rep.rows.appendField(QStringLiteral("fld"), ColumnKind::Text, 80);
    const QString name = table.trimmed().toUpper();
    // An empty name skips the catalogue; the report still gets its column and heading below.
    if (!name.isEmpty())
        for (const TableColumnInfo &c : tableColumns(conn, name)) {
            rep.rows.addNew();
            rep.rows.setValue(0, c.name + QStringLiteral("    ") + c.type);
        }
    rep.rows.moveFirst();
    addPrnCol(rep.columns, QStringLiteral("Field"), QStringLiteral("fld"), 50);
    rep.headings[0] = name;
    return rep;
}

int findTableRow(const QStringList &tables, const QString &typed)
{
    // Compares the text as given; exportListedTable trims it first.
    for (int i = 0; i < tables.size(); ++i)
        if (tables.at(i).compare(typed, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString primaryKeyMessage(Connection &conn, const QString &table)
{
    const QString name = table.trimmed();
    const SchemaCatalogue catalogue = SchemaCatalogue::read(conn);
    const SchemaCatalogue::Table *t = catalogue.table(name);
    if (!t || name.isEmpty()) return QStringLiteral("Table Not found");
    // The database decides whether there is a key; the registry is asked only for its columns.
    if (!t->hasPrimaryKey)
        return QStringLiteral("No primary set on This '") + name + QStringLiteral("' table");
    const TableDef *def = SchemaRegistry::instance().table(t->name);
    if (def && !def->primaryKey.isEmpty())
        return QStringLiteral("Primary key: ") + def->primaryKey.join(QStringLiteral(", "));
    // The database has a key whose columns the registry does not tell, so only its presence is
    // reported.
    return QStringLiteral("Primary key set");
}

QString exportListedTable(Connection &conn, const QString &typed)
{
    const QStringList tables = browsableTables(conn);
    // Searches the browser's own list, so a work table is refused as not found even though it
    // exists.
    const int row = findTableRow(tables, typed.trimmed());
    if (row < 0) throw AppError(ErrGeneral, typed.trimmed() + QStringLiteral("Does not found"));
    // The registry's spelling of the listed name, never the typed text, names the file.
    const TableDef *def = SchemaRegistry::instance().table(tables.at(row), TableScope::Main);
    // A listed table may be unknown to the registry, for instance one added to the database by
    // hand; it is refused here.
    if (!def)
        throw AppError(ErrGeneral,
                       QStringLiteral("The table \"%1\" is not one of the program's.").arg(tables.at(row)));
    return exportTableXml(def->name);
}

} // namespace drav
