// A grouped 10,000-row column report laid out into the viewer's pages (groups, sub totals, wrapped text,
// the grand total and the footer), beside the plain query that reads the same rows. The peak memory of the
// process is reported with the layout.
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/TableBuilder.h"
#include "core/formstate/ReportColumns.h"
#include "reports/viewers/PagedReport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sys/resource.h>

#include "BenchSupport.h"

using namespace drav;
using namespace drav::bench;

namespace {

// Lays out a grouped report from a generated table and times it against reading the same query
// without layout. Both benchmarks share this statement, whose order keeps the rows of a group
// together. reportDb() builds the table once per kind and selects the shared connection, columns()
// describes the printed columns, and main releases the databases after the run.
const QString kSelect = QStringLiteral("select code, name, grp, amt, vdate from benchrep order by grp, code");

std::map<DbKind, std::unique_ptr<BenchDb>> &dbs()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> m;
    return m;
}

Connection &reportDb(DbKind kind)
{
    auto &slot = dbs()[kind];
    if (!slot) {
        slot = std::make_unique<BenchDb>(kind);
        Connection &c = slot->conn();
        // Registered first, because ensureTable is handed the definition looked up from the
        // registry.
        SchemaRegistry::instance().addTable(tableFromSpecs(
            QStringLiteral("benchrep"),
            {QStringLiteral("code,code varchar(10) null"), QStringLiteral("name,name varchar(80) null"),
             QStringLiteral("grp,grp varchar(20) null"), QStringLiteral("amt,amt decimal(20,2) null"),
             QStringLiteral("vdate,vdate timestamp null")}));
        ensureTable(c, *SchemaRegistry::instance().table(QStringLiteral("benchrep")));
        const int rows = size("VIEWER_ROWS", 10000, 300);
        Transaction tx(c);
        // Codes are zero-padded so that their text order is their number order. Every 250 rows
        // start a new group: 10,000 rows give GROUP 000 to GROUP 039, and 300 rows give one group
        // of 250 and one of 50. Amounts are multiples of 0.25, which two decimals hold exactly;
        // row 499 gets 624.25.
        for (int i = 0; i < rows; ++i)
            c.run(QStringLiteral("insert into benchrep (code, name, grp, amt, vdate) values (?, ?, ?, ?, ?)"),
                  {QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')),
                   QStringLiteral("PARACETAMOL 500 MG TABLETS STRIP OF TEN, BATCH B%1").arg(i % 977),
                   QStringLiteral("GROUP %1").arg(i / 250, 3, 10, QLatin1Char('0')), (i % 500) * 1.25 + 0.5,
                   QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(0, 0))});
        tx.commit();
    }
    app().conn = &slot->conn();
    return slot->conn();
}

PrnColumns columns()
{
    PrnColumns cols;
    // Unlike the sources of the other columns, (SNO) is not a field of kSelect.
    addPrnCol(cols, QStringLiteral("S.No"), QStringLiteral("(SNO)"), 6);
    addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 8);
    addPrnCol(cols, QStringLiteral("Item"), QStringLiteral("name"), 30);
    addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("vdate"), 11);
    PrnColOptions amount;
    amount.totals = true;
    // Names a field that the query selects but that has no printed column of its own.
    amount.grpfl = QStringLiteral("grp");
    addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12, amount);
    return cols;
}

long peakKilobytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // On Linux this is in kilobytes and is the highest value since the process began. It never
    // falls, so a later benchmark's figure includes the peaks of earlier ones and of building the
    // data.
    return u.ru_maxrss;
}

void layoutReport(benchmark::State &state, DbKind kind)
{
    // Called for its effect on the shared connection; openRecordset below is given no connection.
    reportDb(kind);
    qsizetype pages = 0;
    for (auto _ : state) {
        // Opened inside the loop, so the query's time counts with the layout's. The request keeps
        // a pointer to rs, which is declared first and so outlives the request and the report.
        Recordset rs = openRecordset(kSelect);
        ReportRequest q;
        q.columns = columns();
        q.rs = &rs;
        q.headings[0] = QStringLiteral("ITEM SALES BY GROUP");
        q.footers[0] = QStringLiteral("END OF REPORT");
        PagedReport report(q, LabelColl::build(q.columns), ReportStyle{});
        report.layoutAll();
        pages = report.pages().size();
        // A layout that stopped early would look fast, so it is reported as an error.
        if (!report.complete()) state.SkipWithError("the report did not complete");
    }
    state.counters["pages"] = double(pages);
    state.counters["peak_MB"] = double(peakKilobytes()) / 1024.0;
}

void readRows(benchmark::State &state, DbKind kind)
{
    Connection &c = reportDb(kind);
    for (auto _ : state) {
        SqlResult r = c.run(kSelect);
        double sum = 0;
        // Index 3 is amt by its place in kSelect; reordering the fields there would change what is
        // summed.
        while (r.next())
            sum += r.value(3).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    app().tun.put(Syprop{QStringLiteral("syhead1"), {}, QStringLiteral("CITY HOSPITAL PHARMACY")});
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("ViewerLayoutGrouped", layoutReport, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
        addForKind("RawReportRows", readRows, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
        addRatio("ViewerLayoutGrouped" + k, "RawReportRows" + k);
    }
    const int rc = run(argc, argv);
    // Cleared before the databases go, so the shared connection is not left pointing at a
    // destroyed one.
    app().conn = nullptr;
    dbs().clear();
    return rc;
}
