// The service rate engine over a hospital database with its rate tables, on each kind: a thousand ratings of
// a mix of requests (outdoor without a panel, outdoor under a panel, indoor by room class, a consultant's
// revisit), beside the plain SQL that reads the same services' master rates. The hospital's indexes are those
// it keeps on the codes the rates are looked up by.
// Sizes: DRAV_BENCH_HOSPRATE_SERVICES (2,000 services), DRAV_BENCH_HOSPRATE_CALLS (1,000 ratings a round).
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "hospital/rates/RateTables.h"
#include "hospital/rates/ServiceRateEngine.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

// Both the fill and nthRequest take their codes from this count, so each service asked for has its
// rows. Keep it a multiple of ten: the revisit codes are i * 10 % services(), and with 2005
// services request 203 would give 25, a service with no consmast row.
int services()
{
    return size("HOSPRATE_SERVICES", 2000, 40);
}

int calls()
{
    return size("HOSPRATE_CALLS", 1000, 20);
}

const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30));

// The databases stay here between benchmarks, so both benchmarks of a kind read the same filled
// data and the fill is paid once. main empties the map while its QCoreApplication still lives;
// left alone, this static would be destroyed only after that object.
std::map<DbKind, std::unique_ptr<BenchDb>> &dbs()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

QString code(int i)
{
    return QStringLiteral("SV%1").arg(i, 5, 10, QLatin1Char('0'));
}

// The first call for a kind creates and fills its database; later calls only point the application
// at it again.
Connection &hospital(DbKind kind)
{
    auto &db = dbs()[kind];
    if (!db) {
        db = std::make_unique<BenchDb>(kind);
        Connection &c = db->conn();
        c.setTableScope(TableScope::External);
        // Registration comes before the loop, which creates whatever tables the registry then
        // lists for the external scope.
        registerHospitalRateTables();
        for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
            ensureTable(c, *t);
        // One transaction holds all the inserts, 6,200 single statements in the loop for 2,000
        // services, so they are not each committed alone.
        Transaction t(c);
        for (int i = 0; i < services(); ++i) {
            const QString s = code(i);
            const QString dept = QStringLiteral("D%1").arg(i % 20);
            c.execute(
                QStringLiteral("INSERT INTO service (code, Name, grp, RATE, type) VALUES (?, ?, ?, ?, ?)"),
                {s, QStringLiteral("SERVICE ") + s, dept, 100 + i % 400, i % 10 == 0 ? 3 : 1});
            // The effective date lies 30 to 89 days before kNow, so each rate is already in force
            // on the rating date. Service 65 gets 35 days, 9 February 2024.
            c.execute(QStringLiteral(
                          "INSERT INTO srtwise (icode, rcode, effdate, Rate) VALUES (?, 'OPDRate', ?, ?)"),
                      {s, kNow.addDays(-30 - i % 60), 120 + i % 300});
            c.execute(QStringLiteral("INSERT INTO srtwise (icode, rcode, Rate) VALUES (?, 'GEN', ?)"),
                      {s, 150 + i % 200});
            c.execute(QStringLiteral("INSERT INTO panelservrate (panel, icode, rate) VALUES ('P1', ?, ?)"),
                      {s, 90 + i % 100});
            // Consultants exist for the services of type 3 only, those whose number divides by
            // ten.
            if (i % 10 == 0)
                c.execute(
                    QStringLiteral("INSERT INTO consmast (code, revisitRate, dtype) VALUES (?, ?, 'DS')"),
                    {s, 200 + i % 50});
        }
        c.execute(QStringLiteral("INSERT INTO bills (patno, typ, panel) VALUES ('OP1', 'O', NULL), "
                                 "('OP2', 'O', 'P1'), ('IP1', 'I', NULL)"));
        // The open room row of IP1 leads through R1 to the room type GEN, the same code the second
        // srtwise insert gives its rates.
        c.execute(QStringLiteral("INSERT INTO billtr (patno, icode, POWER, FROMDATE, ADate, patclass) VALUES "
                                 "('IP1', 'R1', 'R1', ?, 'N', 'GEN')"),
                  {kNow.addDays(-3)});
        c.execute(QStringLiteral("INSERT INTO Roommast (code, rtype) VALUES ('R1', 'GEN')"));
        c.execute(QStringLiteral("INSERT INTO panel (code, isfollowhospital) VALUES ('P1', 1)"));
        t.commit();
        for (const char *ix : {"CREATE INDEX ix_service_code ON service (code)",
                               "CREATE INDEX ix_srtwise_icode ON srtwise (icode, rcode)",
                               "CREATE INDEX ix_panelservrate ON panelservrate (panel, icode)",
                               "CREATE INDEX ix_consmast_code ON consmast (code)",
                               "CREATE INDEX ix_bills_patno ON bills (patno)",
                               "CREATE INDEX ix_billtr_patno ON billtr (patno)"})
            c.execute(QString::fromLatin1(ix));
        c.execute(QStringLiteral("ANALYZE"));
    }
    // This is set on each call, not only after a fill, because the benchmarks of different kinds
    // take turns on one global connection.
    app().conn = &db->conn();
    return db->conn();
}

// The request depends on i alone, so each round and both benchmarks ask for the same services.
// Request 6 is patient IP1, indoor, for SV00042; request 7 is a revisit for SV00070.
RateRequest nthRequest(int i)
{
    RateRequest r;
    r.servCode = code(i * 7 % services());
    r.rateDate = kNow;
    r.isOpd = true;
    switch (i % 4) {
    case 0:
        r.patNo = QStringLiteral("OP1");
        break;
    case 1:
        r.patNo = QStringLiteral("OP2");
        break;
    case 2:
        r.patNo = QStringLiteral("IP1");
        r.isOpd = false;
        break;
    default:
        r.patNo = QStringLiteral("OP1");
        r.servCode = code(i * 10 % services());
        r.visitType = QStringLiteral("REVISIT");
        break;
    }
    return r;
}

void rateCalls(benchmark::State &state, DbKind kind)
{
    Connection &c = hospital(kind);
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < calls(); ++i)
            total += getServRateWithDeptDisc(c, nthRequest(i)).rate;
        // The test is on the sum, so it catches a round that found no rates, not one single
        // missing rate.
        if (total <= 0) state.SkipWithError("no rate");
        benchmark::DoNotOptimize(total);
    }
}

// The master rates of the same services, read one by one.
void rawMasterRates(benchmark::State &state, DbKind kind)
{
    Connection &c = hospital(kind);
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < calls(); ++i) {
            SqlResult q =
                c.run(QStringLiteral("SELECT RATE FROM service WHERE code = ?"), {nthRequest(i).servCode});
            if (q.next()) total += q.value(0).toDouble();
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("ServiceRates1000", rateCalls, kind)->Unit(benchmark::kMillisecond);
        addForKind("RawMasterRates1000", rawMasterRates, kind)->Unit(benchmark::kMillisecond);
        addRatio("ServiceRates1000" + k, "RawMasterRates1000" + k);
    }
    const int rc = bench::run(argc, argv);
    // The global pointer is dropped before the databases it may point into are destroyed.
    drav::app().conn = nullptr;
    dbs().clear();
    return rc;
}
