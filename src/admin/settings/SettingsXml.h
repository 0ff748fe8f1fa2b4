#pragma once

#include "core/db/FittedValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace drav {

class Connection;
struct ColumnDef;

// The settings export file: UTF-8 with a declaration; <Tables>, a <Table Name='...'> per table that has
// rows, a <Row id='n'> per row and a <Fld Name='...' Type='...'> per column, the column's ADO type code in
// Type. Values are escaped text (a carriage return as a character reference, so line breaks come back as
// they were), dates in ISO form, numbers with "." as the decimal point; a NULL is <Fld ... Null='Y'/>.
// Long binary columns, secret columns and the rows of secret settings are never written.

// The system tables "Export Settings" writes, in order.
const QStringList &systemSettingsTables();

// Writes the tables into the file (replacing it whole, mode 0600): nothing is written unless every table
// was read. A value holding a character XML cannot carry is refused, naming its table and column.
void exportSettingsXml(Connection &conn, const QStringList &tables, const QString &path);

// One table of a settings file, as read.
struct XmlField {
    QString name;
    QString value;
    bool isNull = false;
};
struct XmlTable {
    QString name;
    QList<QList<XmlField>> rows;
    QStringList fieldNames() const; // of its first row
};
// Reads every table of the file, in file order (also files of the older form, with CDATA values).
// Throws "XML not in correct format" for a file that is not well-formed.
QList<XmlTable> readSettingsXml(const QString &path);

// A field's value for its receiving column: dates and numbers read back from their text; a NULL stays NULL.
// A value the column cannot hold as it is (not a number, not a date, a text longer than the column) throws
// AppError in words naming the table, the column and the row (`where`); nothing is cut or turned into 0.
QVariant xmlFieldValue(const XmlField &field, const ColumnDef &column, const ValuePlace &where);
// The row of a table of the file, for those words: its number in the file and its first value.
ValuePlace xmlRowPlace(const XmlTable &table, int row);

// The tables an import may write; user rights, menus, accounts and bills are never among them.
bool isImportableTable(const QString &name);
// The fields of the table's first row that the receiving table lacks.
QStringList missingImportFields(Connection &conn, const XmlTable &table);
// Empties the receiving table and writes the file's rows into it, in one transaction: a failure leaves the
// table as it was. Fields named in `skipped` (and any "BILLTRIDEN") are left out of every row.
void importXmlTable(Connection &conn, const XmlTable &table, const QStringList &skipped = {});
// A table of the file to import, and its fields to leave out.
struct XmlImport {
    XmlTable table;
    QStringList skipped;
};
// Imports the tables, all of them or none: one transaction, so a row refused in the last table leaves the
// first as they were too, and the refusal says that nothing was imported.
void importXmlTables(Connection &conn, const QList<XmlImport> &tables);

} // namespace drav
