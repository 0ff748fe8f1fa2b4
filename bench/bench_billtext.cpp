// A sale bill of 20 item lines laid out in text layout S and turned into the printer's bytes, on each
// database kind, beside the plain SQL that reads the same rows (page layout, columns, bill, items, heads).
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "reports/bills/TextBillLayouts.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

// Holds one database per kind, made on demand by shop() and kept so that both benchmarks of a kind
// read the same rows. A static would otherwise live until after main returns, so main empties the
// map itself.
std::map<DbKind, std::unique_ptr<BenchDb>> &dbs()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// The first call for a kind builds its database and rows; later calls find the entry filled and
// skip straight to the last two lines.
Connection &shop(DbKind kind)
{
    auto &b = dbs()[kind];
    if (!b) {
        b = std::make_unique<BenchDb>(kind);
        Connection &c = b->conn();
        Transaction tx(c);
        c.execute(
            QStringLiteral("insert into pageset (code, printstyle, vline, psno, picode, punit, batchno, "
                           "expirydt, showtaxp, items, showtotal, plength, head1, invoiceAs) values "
                           "('01', 1, '1', '1', '1', '1', '1', '1', 1, 12, '1', 60, 'CITY PHARMACY', "
                           "'Bill No.')"));
        const char *cols[] = {"SNO",         "ICODE", "DESCRIPTION", "UNIT", "BATCH",
                              "EXPIRY DATE", "TAX%",  "QTY",         "RATE", "AMOUNT"};
        // Raised before each insert, so the positions run from 1 for SNO to 10 for AMOUNT, the
        // order in which rawTextBill reads the columns back.
        int pos = 0;
        for (const char *col : cols)
            c.execute(QStringLiteral("insert into billpos (tc, code, pos, ln) values ('01', ?, ?, 0)"),
                      {QString::fromLatin1(col), ++pos});
        // The column name is quoted by the connection's dialect and put in through %1, since a ?
        // can bind only values, not names.
        const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
        c.execute(QStringLiteral("insert into bill (billno, tc, partyname, ramt, %1) values ('B1', 'SA', "
                                 "'Ravi Kumar', 1000, ?)")
                      .arg(date),
                  {QDateTime(QDate(2026, 3, 12), QTime(10, 30))});
        const QString desc = c.dialect().quoteIdent(QStringLiteral("desc"));
        // Each line is 2 x 25 = 50, and 20 lines make the 1000 stored as the bill's ramt; the 0.5
        // round-off is a separate head row.
        for (int i = 1; i <= 20; ++i)
            c.execute(QStringLiteral(
                          "insert into billtr (billno, tc, sno, icode, %1, unit, codefld1, expdt, taxp, "
                          "qty, rate, amt) values ('B1', 'SA', ?, ?, ?, 'STRIP', 'B123', ?, 12, 2, 25, 50)")
                          .arg(desc),
                      {i, QStringLiteral("ITEM%1").arg(i), QStringLiteral("Medicine number %1").arg(i),
                       QDateTime(QDate(2027, 6, 1), QTime(0, 0))});
        c.execute(QStringLiteral("insert into billhdma (code, name, drcr) values ('RO', 'Round Off', 'C')"));
        c.execute(
            QStringLiteral("insert into billhd (billno, tc, hcode, amtval) values ('B1', 'SA', 'RO', 0.5)"));
        tx.commit();
    }
    // Set on each call, not only after building, because a call for another kind leaves it on that
    // kind's connection.
    app().conn = &b->conn();
    return b->conn();
}

void textBill(benchmark::State &state, DbKind kind)
{
    // Fetched before the loop, so building the database on first use stays out of the measured
    // time.
    Connection &c = shop(kind);
    const TextBillJob job{.billNo = QStringLiteral("B1"), .tc = QStringLiteral("SA")};
    for (auto _ : state) {
        const TextBillResult r = renderTextBill(TextBillLayout::S, job, &c);
        if (r.stop != TextBillStop::None) state.SkipWithError("the bill was not laid out");
        benchmark::DoNotOptimize(r.bill.bytes().size());
    }
}

// Runs five fixed queries and steps through their rows without reading a value, so the figure is
// the cost of querying and fetching alone. The left outer join keeps bill lines that have no item
// row.
void rawTextBill(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString queries[] = {
        QStringLiteral("select * from pageset where code = '01'"),
        QStringLiteral("select code, ln from billpos where tc = '01' order by pos"),
        QStringLiteral("select * from bill where billno = 'B1' and tc = 'SA'"),
        QStringLiteral("select billtr.* from billtr left outer join item on billtr.icode = item.code where "
                       "billtr.billno = 'B1' and billtr.tc = 'SA' and billtr.qty <> 0 order by billtr.sno"),
        QStringLiteral(
            "select h.hcode, m.name, h.amtval from billhd h left join billhdma m on m.code = h.hcode "
            "where h.billno = 'B1' and h.tc = 'SA'"),
    };
    for (auto _ : state) {
        int n = 0;
        for (const QString &sql : queries) {
            SqlResult q = c.run(sql);
            while (q.next())
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        benchmark::RegisterBenchmark(("TextBill20Lines" + k).c_str(), textBill, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RawTextBill20Lines" + k).c_str(), rawTextBill, kind)
            ->Unit(benchmark::kMillisecond);
        // Both names must match the registered ones exactly, kind suffix included.
        addRatio("TextBill20Lines" + k, "RawTextBill20Lines" + k);
    }
    const int rc = bench::run(argc, argv);
    // The pointer is dropped before the map destroys the connection it refers to, while the
    // QCoreApplication still exists. The local variable app hides the function, hence the drav::
    // prefix.
    drav::app().conn = nullptr;
    dbs().clear();
    return rc;
}
