/*
 * Writes tables read from XML into the hospital's database, for a short list of allowed tables
 * only. importBillTables() checks all the names first, then runs importTable() for each table
 * inside one transaction. A row whose key is already there is updated and others are inserted,
 * while the items in BILLTR are deleted for the registration and inserted anew.
 * missingBillImportFields() writes nothing and tells which of the file's fields the table lacks.
 */
#include "admin/settings/BillImport.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"

#include <QHash>

namespace drav {

namespace {

// The key of the tables whose rows may already be there.
QString keyColumn(const QString &table)
{
    // BILLTR has no entry and so gets an empty key, which makes importTable() insert its rows
    // without looking for existing ones.
    static const QHash<QString, QString> keys{{QStringLiteral("BILLS"), QStringLiteral("PATNO")},
                                              {QStringLiteral("PAYMENT"), QStringLiteral("RECTNO")},
                                              {QStringLiteral("PATIENT"), QStringLiteral("CODE")}};
    return keys.value(table.trimmed().toUpper());
}

const TableDef &hospitalTable(Connection &hosp, const QString &name)
{
    // The list is tested first, so another name is refused before the database or the registry is
    // asked.
    if (!isBillImportTable(name))
        throw AppError(ErrGeneral, QStringLiteral("The table ") + name.trimmed() +
                                       QStringLiteral(" cannot be imported into the hospital's bills"));
    const QString checked = checkedTable(name.trimmed(), hosp);
    const TableDef *def = SchemaRegistry::instance().table(checked, TableScope::External);
    if (!def) throw AppError(ErrGeneral, QStringLiteral("Unknown table ") + name);
    return *def;
}

// Returns the first field of that name, or null. The pointer leads into the row and is valid only
// as long as the row is.
const XmlField *field(const QList<XmlField> &row, const QString &name)
{
    for (const XmlField &f : row)
        if (f.name.trimmed().compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

void importTable(Connection &hosp, const XmlTable &table, const QStringList &skipped)
{
    const TableDef &def = hospitalTable(hosp, table.name);
    const QString name = checkedTable(table.name.trimmed(), hosp);
    const QString upper = table.name.trimmed().toUpper();
    const QString key = keyColumn(upper);
    const ColumnDef *keyDef = key.isEmpty() ? nullptr : def.column(key);
    if (!key.isEmpty() && !keyDef)
        throw AppError(ErrGeneral, QStringLiteral("The table ") + upper + QStringLiteral(" has no ") + key);
    if (upper == QLatin1String("BILLTR") && !table.rows.isEmpty()) {
        // The items of the registration are replaced by the file's.
        const XmlField *patno = field(table.rows.first(), QStringLiteral("PATNO"));
        if (patno && def.column(QStringLiteral("PATNO")))
            hosp.execute(QStringLiteral("DELETE FROM %1 WHERE PATNO = ?").arg(name), {patno->value});
    }
    const Dialect &d = hosp.dialect();
    int n = 0;
    for (const QList<XmlField> &row : table.rows) {
        // The place is taken with n counting from 0; after the increment n is the row's number
        // from 1, as the refusal message shows it. Rows passed over below are counted too.
        const ValuePlace place = xmlRowPlace(table, n);
        ++n;
        QStringList columns;
        QVariantList values;
        QVariant keyValue;
        for (const XmlField &f : row) {
            const ColumnDef *col = def.column(f.name.trimmed());
            // A field is left out when the table lacks it, when it is secret or skipped, when it
            // is BILLTRIDEN, or when its column already came in this row, so the first of two
            // equal names wins.
            if (!col || col->secret || skipped.contains(f.name.trimmed().toUpper()) ||
                f.name.trimmed().compare(QLatin1String("BILLTRIDEN"), Qt::CaseInsensitive) == 0 ||
                columns.contains(d.quoteIdent(col->name)))
                continue;
            const QVariant v = Connection::bindValue(xmlFieldValue(f, *col, place));
            // Both pointers come from the same definition, so comparing them is enough. If the key
            // field was left out, keyValue stays invalid and the row is inserted.
            if (col == keyDef) keyValue = v;
            columns << d.quoteIdent(col->name);
            values << v;
        }
        if (columns.isEmpty()) continue;
        bool present = false;
        if (keyDef && keyValue.isValid()) {
            SqlResult q = hosp.run(
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(name, d.quoteIdent(keyDef->name)),
                {keyValue});
            present = q.next();
        }
        try {
            if (present) {
                QStringList sets;
                for (const QString &c : std::as_const(columns))
                    sets << c + QStringLiteral(" = ?");
                // Only columns given in the file are changed. The key stands among them and is
                // bound once more at the end for the WHERE: CODE 7 with one other value x binds 7,
                // x, 7.
                hosp.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                 .arg(name, sets.join(QLatin1Char(',')), d.quoteIdent(keyDef->name)),
                             values + QVariantList{keyValue});
            } else {
                // One mark is made for each column, so three columns give "?,?,?".
                hosp.execute(
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(name, columns.join(QLatin1Char(',')),
                             QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    values);
            }
        } catch (const AppError &e) {
            throw AppError(ErrGeneral,
                           QStringLiteral("Row %1 of %2 was refused: %3").arg(n).arg(upper, e.message()));
        }
    }
}

} // namespace

// A table added here also needs an entry in keyColumn() if its rows may already be stored.
bool isBillImportTable(const QString &name)
{
    static const QStringList allowed{QStringLiteral("BILLS"), QStringLiteral("PAYMENT"),
                                     QStringLiteral("PATIENT"), QStringLiteral("BILLTR")};
    return allowed.contains(name.trimmed(), Qt::CaseInsensitive);
}

// Names come back as the file spells them. A secret column counts as present here, although
// importTable() does not write it.
QStringList missingBillImportFields(Connection &hosp, const XmlTable &table)
{
    const TableDef &def = hospitalTable(hosp, table.name);
    QStringList missing;
    for (const QString &f : table.fieldNames())
        if (!def.column(f.trimmed())) missing << f;
    return missing;
}

// The keys of skipped and the field names in its lists must be in upper case: both are compared
// with upper-case names, so an entry under "bills" would skip nothing.
void importBillTables(Connection &hosp, const QList<XmlTable> &tables,
                      const QHash<QString, QStringList> &skipped)
{
    for (const XmlTable &t : tables)
        hospitalTable(hosp, t.name); // every table checked before anything is written
    Transaction tx(hosp);
    for (const XmlTable &t : tables)
        importTable(hosp, t, skipped.value(t.name.trimmed().toUpper()));
    tx.commit();
}

} // namespace drav
