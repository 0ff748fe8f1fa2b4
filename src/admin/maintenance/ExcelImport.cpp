/*
 * Checks the rows of a sheet and inserts the good ones into the item master or one of the two
 * smaller masters. checkExcelMapping turns the row of field names into column numbers;
 * runExcelImport then passes each sheet row through readExcelRow and excelRowStatus and writes in
 * batches. The status text ties the steps together: only a row that still reads "OK" goes on to
 * the next step, and a step that refuses it puts the reason in its place. The rule tables at the
 * top feed both the field chooser and the mapping check.
 */
#include "admin/maintenance/ExcelImport.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/FittedValue.h"
#include "core/db/RowBatch.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <optional>

namespace drav {

namespace {

// One field a sheet column can be mapped to. The duplicate text ends in a space because the column
// number is appended to it.
struct FieldRule {
    const char *name;
    bool required;
    const char *missing;   // the message when a required field is not mapped
    const char *duplicate; // the message, followed by the first column's position
    const char *caption;
};

// In the order the chooser offers them.
const FieldRule kItemFields[] = {
    {"Code", true, "Define the Code field", "Column 'CODE' already defined at position ", "Code"},
    {"Name", true, "Define the Name field", "Column 'NAME' already defined at position ", "Name"},
    {"GRP", true, "Define the Group field", "Column 'GRP' already defined at position ", "GRP"},
    {"Unit", false, "", "Column 'Unit' already defined at position ", "Unit"},
    {"ItemMakeCode", true, "Define the Manufacture Company Code field",
     "Column 'ItemMakeCode' already defined at position ", "ItemMakeCode"},
    {"Rate", true, "Define the Rate field", "Column 'Rate' already defined at position ", "RATE"},
    {"Packing", false, "", "Column Packing already defined at position ", "Packing"},
    {"Status", true, "Define the Status field", "Column 'Status' already defined at position ", "Status"},
};
// The order the required fields are reported in.
const char *const kItemRequiredOrder[] = {"Code", "Name", "ItemMakeCode", "GRP", "Rate", "Status"};

// IsMain is listed for both smaller masters, but caption() gives it no caption and rowColumns does
// not write it unless the target is the group master.
const FieldRule kMasterFields[] = {
    {"Code", true, "Define the Code field", "Column 'CODE' already defined at position ", "Code"},
    {"Name", true, "Define the Name field", "Column 'NAME' already defined at position ", "Name"},
    {"IsMain", false, "", "Column 'IsMain' already defined at position ", "IsMain"},
    {"Status", true, "Define the Status field", "Column 'Status' already defined at position ", "Status"},
};
// checkExcelMapping insists on these names and looks each one up in the table above for its
// message, so a name here must also stand there.
const char *const kMasterRequiredOrder[] = {"Code", "Name", "Status"};

QList<FieldRule> rules(const ExcelImportTarget &target)
{
    if (target.kind == ExcelImportTarget::Kind::Items)
        return {std::begin(kItemFields), std::end(kItemFields)};
    return {std::begin(kMasterFields), std::end(kMasterFields)};
}

QString masterTable(const ExcelImportTarget &target)
{
    return target.kind == ExcelImportTarget::Kind::Items ? QStringLiteral("Item")
           : target.isGroupMaster()                      ? QStringLiteral("igroup")
                                                         : QStringLiteral("DravMakeMaster");
}

// A code as the master's unique key compares it.
QString codeKey(const QString &code)
{
    // "ab1 " and "AB1" both give "AB1". Every set of codes in the import is filled and searched
    // through this key.
    return code.trimmed().toUpper();
}

// Which of the codes the master already holds, in one look-up.
QSet<QString> existingCodes(Connection &conn, const ExcelImportTarget &target, const QStringList &codes)
{
    QSet<QString> out;
    // An empty "in ()" is not valid SQL, so a batch without good rows asks nothing.
    if (codes.isEmpty()) return out;
    QStringList marks;
    QVariantList params;
    for (const QString &code : codes) {
        marks << QStringLiteral("?");
        params << code;
    }
    SqlResult r = conn.run(QStringLiteral("select code from %1 where code in (%2)")
                               .arg(masterTable(target), marks.join(QLatin1Char(','))),
                           params);
    // The master's own spelling comes back, which may differ in letter case or trailing blanks
    // from the sheet's, hence the key rather than the raw text.
    while (r.next())
        out.insert(codeKey(toText(r.value(0))));
    return out;
}

UpdateCollection rowColumns(const ExcelImportTarget &target, const ExcelRow &row)
{
    UpdateCollection cols;
    if (target.kind == ExcelImportTarget::Kind::Items) {
        addUpdCol(cols, QStringLiteral("Code"), row.code);
        addUpdCol(cols, QStringLiteral("name"), row.name);
        addUpdCol(cols, QStringLiteral("grp"), row.group);
        addUpdCol(cols, QStringLiteral("RATE"), row.rate);
        addUpdCol(cols, QStringLiteral("packing"), row.packing);
        // Derived, not read from the sheet: a rate of 2.5 and a packing of 10 give 25. A blank
        // packing was read as 0 and makes this 0 too. readExcelRow has already checked that the
        // product fits.
        addUpdCol(cols, QStringLiteral("rpack"), row.rate * row.packing);
        addUpdCol(cols, QStringLiteral("itemMake"), row.maker);
        addUpdCol(cols, QStringLiteral("unit"), row.unit);
        return cols;
    }
    addUpdCol(cols, QStringLiteral("code"), row.code);
    addUpdCol(cols, QStringLiteral("name"), row.name);
    // A blank leaves the column out of the insert instead of writing an empty text.
    if (target.isGroupMaster() && !row.isMain.trimmed().isEmpty())
        addUpdCol(cols, QStringLiteral("ismain"), row.isMain.trimmed());
    return cols;
}

} // namespace

QStringList ExcelImportTarget::fieldNames() const
{
    QStringList out;
    for (const FieldRule &f : rules(*this))
        out.append(QLatin1String(f.name));
    return out;
}

QString ExcelImportTarget::caption(const QString &field) const
{
    if (field == QLatin1String("IsMain") && !isGroupMaster()) return {};
    for (const FieldRule &f : rules(*this))
        if (field == QLatin1String(f.name)) return QLatin1String(f.caption);
    return {};
}

// Only a missing required field keeps ok false. A field mapped twice adds a message, but its first
// column stands and the mapping can still be ok.
ExcelMapping checkExcelMapping(const ExcelImportTarget &target, const QStringList &mappingRow)
{
    ExcelMapping out;
    const QList<FieldRule> fields = rules(target);
    for (int i = 0; i < mappingRow.size(); ++i) {
        const QString text = mappingRow.at(i).trimmed();
        for (const FieldRule &f : fields) {
            const QString name = QLatin1String(f.name);
            // Names must match letter for letter, so "rate" does not map Rate; Status alone is
            // taken in any letters.
            const bool match =
                name == QLatin1String("Status") ? text.toUpper() == QLatin1String("STATUS") : text == name;
            if (!match) continue;
            // Code in columns 1 and 4 keeps column 1, and the message ends in "position 1".
            // Positions count from 1, as the sheet's columns do.
            if (out.columns.contains(name))
                out.messages.append(QLatin1String(f.duplicate) + QString::number(out.columns.value(name)));
            else
                out.columns.insert(name, i + 1);
        }
    }
    const bool items = target.kind == ExcelImportTarget::Kind::Items;
    const auto check = [&](const char *name) {
        if (out.columns.contains(QLatin1String(name))) return true;
        for (const FieldRule &f : fields)
            if (qstrcmp(f.name, name) == 0) out.messages.append(QLatin1String(f.missing));
        return false;
    };
    const QList<const char *> required =
        items ? QList<const char *>(std::begin(kItemRequiredOrder), std::end(kItemRequiredOrder))
              : QList<const char *>(std::begin(kMasterRequiredOrder), std::end(kMasterRequiredOrder));
    // Stops at the first field missing, so one call reports at most one missing field, after any
    // messages about duplicates.
    for (const char *name : required)
        if (!check(name)) return out;
    out.ok = true;
    return out;
}

// Reads every field even after one has failed, so the row may be partly filled; row.unread tells
// whether its values may be used, and excelRowStatus looks at it first.
ExcelRow readExcelRow(const SheetCells &sheet, int sheetRow, const ExcelMapping &mapping)
{
    ExcelRow row;
    // Each field in the chooser's order; the first cell that cannot be read is the one the status names.
    const auto unread = [&](const char *field, const QString &what) {
        if (row.unread.isEmpty())
            row.unread = QStringLiteral("%1: cell %2 %3")
                             .arg(QLatin1String(field),
                                  cellName(sheetRow, mapping.column(QLatin1String(field))), what);
    };
    const auto text = [&](const char *field) {
        const int c = mapping.column(QLatin1String(field));
        // An unmapped field reads as blank, which number() turns into 0; optional columns may
        // therefore be absent from the sheet.
        if (c <= 0) return QString();
        const QString what = sheet.unreadCell(sheetRow, c);
        if (!what.isEmpty()) unread(field, what);
        return sheet.cell(sheetRow, c).trimmed();
    };
    // A number the sheet shows ("2.5", "1,250.00", "1.5e-05"); empty is 0, anything else refuses the row, and
    // so does a number the item's column cannot hold (past its digits, a fraction in a whole-number column),
    // which the server would refuse in its own words or round.
    const auto number = [&](const char *field, const char *column) {
        const QString t = text(field);
        if (t.isEmpty()) return 0.0;
        const std::optional<double> v = numberFromText(t);
        if (!v) {
            // Changes nothing if text() has already reported this cell, since the first reason is
            // kept.
            unread(field, QStringLiteral("is not a number"));
            return 0.0;
        }
        // A column the schema registry does not know is not checked for fit.
        if (const ColumnDef *col =
                SchemaRegistry::instance().column(QStringLiteral("item"), QLatin1String(column))) {
            if (const QString misfit = numberMisfit(*col, *v); !misfit.isEmpty()) {
                unread(field, QStringLiteral("holds \"%1\", which is not %2").arg(t, misfit));
                return 0.0;
            }
        }
        return *v;
    };
    row.code = text("Code");
    row.name = text("Name");
    row.group = text("GRP");
    row.unit = text("Unit");
    row.maker = text("ItemMakeCode");
    // Also run for the smaller masters, whose mapping has no Rate or Packing: both then come out
    // as 0.
    row.rate = number("Rate", "RATE");
    row.packing = number("Packing", "packing");
    // The rate per pack the import writes beside them is named by the two cells it comes from: the sheet
    // has no cell of its own for it.
    if (row.unread.isEmpty())
        if (const ColumnDef *col =
                SchemaRegistry::instance().column(QStringLiteral("item"), QStringLiteral("RPACK")))
            if (const QString misfit = numberMisfit(*col, row.rate * row.packing); !misfit.isEmpty())
                row.unread = QStringLiteral("Rate x Packing: cells %1 x %2 make %3, which is not %4")
                                 .arg(cellName(sheetRow, mapping.column(QStringLiteral("Rate"))),
                                      cellName(sheetRow, mapping.column(QStringLiteral("Packing"))),
                                      numberShown(row.rate * row.packing), misfit);
    row.isMain = text("IsMain");
    return row;
}

// Gives the first reason that applies, or exactly "OK", which runExcelImport compares against;
// changing that word means changing it there too.
QString excelRowStatus(const ExcelImportTarget &target, const ExcelRow &row)
{
    if (!row.unread.isEmpty()) return row.unread;
    if (row.code.isEmpty()) return QStringLiteral("code cannot be blank");
    if (target.kind == ExcelImportTarget::Kind::Master) {
        if (columnChars(row.code) > 10) return QStringLiteral("Code cannot be greater than 10");
        if (row.name.isEmpty()) return QStringLiteral("Name cannot be blank");
        if (columnChars(row.name) > 50) return QStringLiteral("Name cannot be greater ten 50");
        return QStringLiteral("OK");
    }
    // The limits are inclusive: an item code of 8 characters passes and one of 9 is refused. The
    // smaller masters, handled above, allow 10.
    if (columnChars(row.code) > 8) return QStringLiteral("Code cannot be greater than 8");
    if (row.group.isEmpty()) return QStringLiteral("Group cannot be blank");
    if (columnChars(row.group) > 10) return QStringLiteral("Group cannot be greater than 10");
    if (row.name.isEmpty()) return QStringLiteral("Name cannot be blank");
    // The row writer would cut longer texts to the column: say so rather than store less than the sheet.
    if (columnChars(row.name) > 50) return QStringLiteral("Name cannot be greater than 50");
    // Maker and unit are checked for length alone, so a blank cell passes, although the
    // ItemMakeCode column itself must be mapped.
    if (columnChars(row.maker) > 10) return QStringLiteral("ItemMakeCode cannot be greater than 10");
    if (columnChars(row.unit) > 8) return QStringLiteral("Unit cannot be greater than 8");
    return QStringLiteral("OK");
}

// Returns one result for each row that has a code or an unreadable code cell. With insert false
// the rows are judged and their statuses put in the sheet, but nothing is written to the database.
QList<ExcelRowResult> runExcelImport(Connection &conn, const ExcelImportTarget &target, SheetCells &sheet,
                                     const ExcelMapping &mapping, int firstRow, int lastRow, bool insert)
{
    // Rows are checked and written a batch at a time: one look-up of the batch's codes and one savepoint
    // for its good rows. A batch the database refuses is written again row by row, so the status still
    // names each bad row and the good ones go in.
    constexpr int kBatchRows = 500;
    QList<ExcelRowResult> out;
    const int statusColumn = mapping.column(QStringLiteral("Status"));
    const int codeColumn = mapping.column(QStringLiteral("Code"));
    const QString table = masterTable(target);
    QSet<QString> imported; // codes this run has inserted
    // Spans the whole run: the batch and row transactions below nest inside it, and their rows
    // become permanent only with the commit at the end.
    Transaction all(conn);
    // Rows 2 to 1200 are taken as 2-501, 502-1001 and 1002-1200. A first row below 1 is raised to
    // 1.
    for (int from = std::max(firstRow, 1); from <= lastRow; from += kBatchRows) {
        const int to = std::min(lastRow, from + kBatchRows - 1);
        QList<ExcelRow> rows;
        // out grows over all batches while rows holds this one only, so rows[i] belongs to
        // out[firstResult + i]. The two must be appended to together; a skipped row goes into
        // neither.
        const qsizetype firstResult = out.size();
        QStringList codes;
        for (int r = from; r <= to; ++r) {
            ExcelRow row = readExcelRow(sheet, r, mapping);
            // A row without a code is passed over silently, as blank lines are, unless its code
            // cell could not be read: that one is kept so its status can say so.
            if (row.code.isEmpty() && sheet.unreadCell(r, codeColumn).isEmpty()) continue;
            ExcelRowResult result{r, excelRowStatus(target, row)};
            if (result.status == QLatin1String("OK")) codes << row.code;
            out.append(result);
            rows.append(std::move(row));
        }
        const QSet<QString> taken = existingCodes(conn, target, codes);
        // The good rows whose code the master does not hold, in the sheet's order.
        QList<qsizetype> candidates;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            ExcelRowResult &result = out[firstResult + i];
            if (result.status != QLatin1String("OK")) continue;
            if (taken.contains(codeKey(rows.at(i).code)))
                result.status = QStringLiteral("Code already exists");
            else if (insert)
                candidates << i;
        }
        const auto already = [&](qsizetype i) {
            out[firstResult + i].status = QStringLiteral("Code already exists");
        };
        // The first row of each code goes in; a later one finds its code taken, as it would row by row.
        QSet<QString> batchCodes;
        // Codes A1, B2, a1 give firsts 0 and 1 and repeats 2.
        QList<qsizetype> firsts, repeats;
        for (const qsizetype i : candidates) {
            const QString key = codeKey(rows.at(i).code);
            if (imported.contains(key) || batchCodes.contains(key)) {
                repeats << i;
            } else {
                batchCodes.insert(key);
                firsts << i;
            }
        }
        // With no new code left there is nothing to insert: the batch counts as written, its
        // repeats are marked below and the row-by-row loop is skipped.
        bool written = firsts.isEmpty();
        if (!written) {
            try {
                // Lives inside the try, so an exception ends it uncommitted before the rows are
                // tried one at a time.
                Transaction batch(conn);
                QList<UpdateCollection> cols;
                for (const qsizetype i : firsts)
                    cols << rowColumns(target, rows.at(i));
                insertRows(table, cols, &conn);
                batch.commit();
                // Set after the commit, so a commit that fails also leads to the row-by-row loop.
                written = true;
            } catch (const std::exception &) {
            }
        }
        if (written) {
            // Recorded only for a batch that went in; codes of a refused batch must stay free for
            // the loop below.
            imported.unite(batchCodes);
            for (const qsizetype i : repeats)
                already(i);
        }
        // Walks all candidates, not just firsts: if rows 5 and 9 both hold A1 and row 5 is
        // refused, A1 is still free and row 9 gets its turn. If row 5 goes in, row 9 is marked as
        // existing.
        for (qsizetype n = 0; !written && n < candidates.size(); ++n) {
            const qsizetype i = candidates.at(n);
            const QString key = codeKey(rows.at(i).code);
            if (imported.contains(key)) {
                already(i);
                continue;
            }
            Transaction one(conn);
            try {
                UpdateCollection cols = rowColumns(target, rows.at(i));
                writeTableRow(table, WriteMode::Insert, cols, {}, &conn);
                one.commit();
                imported.insert(key);
            } catch (const std::exception &e) {
                // Undoes this row alone, so the rows already written stay and the loop can go on.
                one.rollback();
                out[firstResult + i].status = QStringLiteral("Not inserted: ") + QString::fromUtf8(e.what());
            }
        }
        // Done last, because an "OK" from the checks can still be replaced by the look-up or by a
        // refused insert.
        for (qsizetype i = firstResult; i < out.size(); ++i) {
            ExcelRowResult &result = out[i];
            result.good = result.status == QLatin1String("OK");
            if (statusColumn > 0) sheet.setCell(result.sheetRow, statusColumn, result.status);
        }
    }
    // Refused rows do not stop this: the good ones are kept and the results name the others.
    all.commit();
    return out;
}

QString excelStatusPath(const QString &workbookPath)
{
    // completeBaseName drops only the last suffix: "items.v2.xlsx" gives "items.v2 status.xlsx" in
    // the same folder, so the name differs from the workbook's own.
    const QFileInfo info(workbookPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" status.xlsx"));
}

} // namespace drav
