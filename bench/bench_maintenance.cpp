// The Excel import of items: a workbook of item rows read, checked and inserted a batch under one savepoint,
// the statuses written to a new workbook; beside it the plain SQL inserting the same rows.
#include "admin/maintenance/ExcelImport.h"
#include "admin/maintenance/XlsxSheet.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

using namespace drav;

// Both benchmarks and the check of the inserted rows use this count, so they agree on how many
// items there are.
int rowCount()
{
    return bench::size("EXCEL_ROWS", 10000, 200);
}

// A heading row, then the items; every tenth row is refused for a code too long.
QString makeWorkbook(const QTemporaryDir &dir)
{
    SheetCells sheet;
    // The heading has eight cells and the item rows seven: Status is left for the import to fill.
    sheet.rows.append({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group"),
                       QStringLiteral("Maker"), QStringLiteral("Rate"), QStringLiteral("Pack"),
                       QStringLiteral("Unit"), QStringLiteral("Status")});
    for (int i = 0; i < rowCount(); ++i)
        sheet.rows.append({i % 10 == 9 ? QStringLiteral("TOOLONGX%1").arg(i) : QStringLiteral("X%1").arg(i),
                           QStringLiteral("Item number %1").arg(i), QStringLiteral("G%1").arg(i % 40),
                           QStringLiteral("M%1").arg(i % 90), QString::number(1.25 + i % 300),
                           QString::number(1 + i % 20), QStringLiteral("NOS")});
    const QString path = dir.filePath(QStringLiteral("items.xlsx"));
    writeXlsxSheet(path, sheet);
    return path;
}

// Each entry names the field for the sheet column at the same position, so the order must follow
// the heading row in makeWorkbook.
const QStringList kMapping = {
    QStringLiteral("Code"), QStringLiteral("Name"),    QStringLiteral("GRP"),  QStringLiteral("ItemMakeCode"),
    QStringLiteral("Rate"), QStringLiteral("Packing"), QStringLiteral("Unit"), QStringLiteral("Status")};

void BM_ExcelImportItems(benchmark::State &state, DbKind kind)
{
    bench::BenchDb db(kind);
    QTemporaryDir dir;
    const QString path = makeWorkbook(dir);
    const ExcelImportTarget target = ExcelImportTarget::items();
    for (auto _ : state) {
        state.PauseTiming();
        // The table is emptied with the clock stopped. Without this, a second round would meet the
        // codes that the first one inserted.
        db.conn().execute(QStringLiteral("delete from item"));
        state.ResumeTiming();
        // The workbook is read afresh in each round, as the import gets the sheet itself and its
        // statuses are then written out from it.
        SheetCells sheet = readXlsxSheet(path);
        const ExcelMapping mapping = checkExcelMapping(target, kMapping);
        // Rows count from one and row 1 is the heading, so the import runs from row 2 to the last.
        const QList<ExcelRowResult> done =
            runExcelImport(db.conn(), target, sheet, mapping, 2, sheet.rowCount(), true);
        // The status workbook has a path of its own, so the input file stays as it was for the
        // next round.
        writeXlsxSheet(excelStatusPath(path), sheet);
        if (done.size() != rowCount()) state.SkipWithError("a row went without a status");
    }
    SqlResult r = db.conn().run(QStringLiteral("select count(*) from item"));
    // The table holds the last round's rows. One code in ten is refused: of 10,000 rows 1,000 fail
    // and 9,000 remain. The whole-number division also fits odd counts, as 205 rows have 20 long
    // codes.
    if (!r.next() || r.value(0).toInt() != rowCount() - rowCount() / 10)
        state.SkipWithError("the good rows were not all inserted");
}

// The same inserts as plain SQL in one transaction, checks and workbooks left out.
void BM_PlainItemInserts(benchmark::State &state, DbKind kind)
{
    bench::BenchDb db(kind);
    for (auto _ : state) {
        state.PauseTiming();
        db.conn().execute(QStringLiteral("delete from item"));
        state.ResumeTiming();
        Transaction t(db.conn());
        for (int i = 0; i < rowCount(); ++i) {
            // The rows the import refuses are left out, so both benchmarks insert the same items.
            if (i % 10 == 9) continue;
            // Item 25 has rate 26.25 and packing 6, so its rpack is 157.5.
            const double rate = 1.25 + i % 300, packing = 1 + i % 20;
            db.conn().execute(
                QStringLiteral("insert into item (code, name, grp, rate, packing, rpack, itemMake, "
                               "unit) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("X%1").arg(i), QStringLiteral("Item number %1").arg(i),
                 QStringLiteral("G%1").arg(i % 40), rate, packing, rate * packing,
                 QStringLiteral("M%1").arg(i % 90), QStringLiteral("NOS")});
        }
        t.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const DbKind kind : bench::kinds()) {
        bench::addForKind("BM_ExcelImportItems", BM_ExcelImportItems, kind)->Unit(benchmark::kMillisecond);
        bench::addForKind("BM_PlainItemInserts", BM_PlainItemInserts, kind)->Unit(benchmark::kMillisecond);
        bench::addRatio("BM_ExcelImportItems/" + bench::kindName(kind),
                        "BM_PlainItemInserts/" + bench::kindName(kind));
    }
    // Each benchmark owns its database as a local, so nothing is left to release after the run.
    return bench::run(argc, argv);
}
