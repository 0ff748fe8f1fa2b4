#pragma once

#include "admin/maintenance/XlsxSheet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What a sheet is imported into: new items, or a code-and-name master ("Igroup" also takes "IsMain").
struct ExcelImportTarget {
    enum class Kind { Items, Master };
    Kind kind = Kind::Items;
    QString table = QStringLiteral("Item"); // "Igroup" or "dravMakeMaster" for a master

    static ExcelImportTarget items() { return {}; }
    static ExcelImportTarget master(const QString &table) { return {Kind::Master, table}; }
    bool isGroupMaster() const { return kind == Kind::Master && table == QLatin1String("Igroup"); }
    // The names the mapping row takes, in the order the field chooser offers them.
    QStringList fieldNames() const;
    // The caption the checked mapping writes above a field's column; empty for none.
    QString caption(const QString &field) const;
};

// The mapping row checked: each field's sheet column (from 1), or none. Messages are shown in order; ok is
// false when a required field is missing (the last message says which).
struct ExcelMapping {
    QHash<QString, int> columns;
    QStringList messages;
    bool ok = false;
    int column(const QString &field) const { return columns.value(field, 0); }
};
// mappingRow holds the text above sheet columns 1, 2, ... in order.
ExcelMapping checkExcelMapping(const ExcelImportTarget &target, const QStringList &mappingRow);

// One sheet row's values, read from their mapped columns (an unmapped field is empty, an empty number 0).
struct ExcelRow {
    QString code, name, group, maker, unit, isMain;
    double rate = 0;
    double packing = 0;
    // The first mapped cell that could not be read, as its status says it: "Rate: cell D5 is not a number",
    // "Name: cell B5 is a formula without its value". Empty when every cell was read.
    QString unread;
};
ExcelRow readExcelRow(const SheetCells &sheet, int sheetRow, const ExcelMapping &mapping);
// The row checks; "OK" when the row may be imported. A cell that could not be read refuses the row first.
QString excelRowStatus(const ExcelImportTarget &target, const ExcelRow &row);

// What a Validate or Import made of one row. Rows whose code is blank are left out (a code that is a formula
// without its value is not blank: its row is refused).
struct ExcelRowResult {
    int sheetRow = 0;
    QString status;
    bool good = false;
};

// Checks (insert false) or imports (insert true) sheet rows first..last. The good rows are inserted through
// the row writer a batch under one savepoint, a refused batch again row by row; a code already in the table
// (or imported earlier in the run) or a failed insert gets its status and the loop goes on. The statuses are
// also written into the sheet's Status column. One transaction.
QList<ExcelRowResult> runExcelImport(Connection &conn, const ExcelImportTarget &target, SheetCells &sheet,
                                     const ExcelMapping &mapping, int firstRow, int lastRow, bool insert);

// Where the statuses go: a new workbook beside the chosen one, "<name> status.xlsx".
QString excelStatusPath(const QString &workbookPath);

} // namespace drav
