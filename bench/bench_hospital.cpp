// The patient search over a large hospital database, on each kind, beside the plain SQL of its core: the
// first page (500 rows) of a name search over every date, and of the default one-month window; and the
// search's own statement read without the recordset. The hospital's indexes are those it keeps on patient
// code and name and on the registrations' patient and dates.
// Sizes: DRAV_BENCH_HOSP_PATIENTS (100,000 patients, one or two registrations each).
#include "BenchSupport.h"

#include "billing/hospital/HospitalLink.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "hospital/patients/PatientSearch.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

int patients()
{
    return size("HOSP_PATIENTS", 100000, 500);
}

// A fixed day, used both to date the registrations and as the search's today, so the month window
// covers the same rows whenever the benchmark is run.
const QDate kToday(2024, 3, 15);

// One database per kind, built on first use and shared by all its benchmarks. Being static, the
// map would outlive the application object, so main empties it before returning.
std::map<DbKind, std::unique_ptr<BenchDb>> &dbs()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// The hospital's tables with their patients and registrations, and the indexes the hospital keeps.
Connection &hospital(DbKind kind)
{
    auto &db = dbs()[kind];
    if (!db) {
        db = std::make_unique<BenchDb>(kind);
        Connection &c = db->conn();
        // The tables are created and looked up in the External scope, so the connection is
        // switched to it before the first ensureTable.
        c.setTableScope(TableScope::External);
        installHospitalLink();
        for (const char *t :
             {"patient", "bills", "panel", "consmast", "sourcemast", "zu_patientclass", "Current_Card"})
            ensureTable(c, *SchemaRegistry::instance().table(QLatin1String(t), TableScope::External));
        static const char *const syllables[] = {"SHA", "RAM", "KU",  "MAR", "AN",
                                                "ITA", "DEV", "PRI", "YA",  "SUN"};
        // One transaction for the whole load; otherwise each insert would commit on its own.
        Transaction t(c);
        for (int i = 0; i < patients(); ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
            // The digits of i choose the syllables: 123 gives "MARKU RAMPRI". A 0 in any of the
            // last three digits gives SHA, so these alone make 271 of every 1,000 names match the
            // search, far more than one page of 500 at the default size.
            const QString name = QString::fromLatin1(syllables[i % 10]) +
                                 QString::fromLatin1(syllables[(i / 10) % 10]) + QLatin1Char(' ') +
                                 QString::fromLatin1(syllables[(i / 100) % 10]) +
                                 QString::fromLatin1(syllables[(i / 7) % 10]);
            c.execute(
                QStringLiteral("INSERT INTO patient (code, name, city, age) VALUES (?, ?, 'AMBALA', ?)"),
                {code, name, i % 90});
            // Dates run from kToday back to 399 days before it, so about one first registration in
            // thirteen is at most 30 days old.
            const QDateTime when(kToday.addDays(-(i % 400)), QTime(10, 0));
            c.execute(
                QStringLiteral("INSERT INTO bills (patno, billno, pcode, typ, bdate, admission, amt) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("R%1").arg(i), QStringLiteral("B%1").arg(i), code,
                 i % 3 == 0 ? QStringLiteral("I") : QStringLiteral("O"), when, when, i % 1000});
            // Every second patient gets an earlier registration without an admission date: patient
            // 30 has one on 14 February 2024 and one on 15 January. 100,000 patients thus make
            // 150,000 registrations. The prefixes S and C keep its numbers apart from the first
            // one's R and B.
            if (i % 2 == 0)
                c.execute(
                    QStringLiteral("INSERT INTO bills (patno, billno, pcode, typ, bdate, amt) VALUES "
                                   "(?, ?, ?, 'O', ?, 10)"),
                    {QStringLiteral("S%1").arg(i), QStringLiteral("C%1").arg(i), code, when.addDays(-30)});
        }
        t.commit();
        // The indexes are made after the load, so the inserts don't have to maintain them.
        c.execute(QStringLiteral("CREATE INDEX ix_patient_code ON patient (code)"));
        c.execute(QStringLiteral("CREATE INDEX ix_patient_name ON patient (name)"));
        c.execute(QStringLiteral("CREATE INDEX ix_bills_pcode ON bills (pcode)"));
        c.execute(QStringLiteral("CREATE INDEX ix_bills_bdate ON bills (bdate)"));
        c.execute(QStringLiteral("CREATE INDEX ix_bills_admission ON bills (admission)"));
        c.execute(QStringLiteral("CREATE INDEX ix_bills_disdate ON bills (disdate)"));
        // Comes last, so the planner's statistics cover the loaded rows and the new indexes.
        c.execute(kind == DbKind::Postgres ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE"));
    }
    // Set on every call, not just when the database is built, because the benchmarks move from one
    // kind to the next.
    app().conn = &db->conn();
    return db->conn();
}

void searchPage(benchmark::State &state, DbKind kind, VisitWindow window)
{
    // Fetched before the timed loop, so building the database on first use is not measured.
    Connection &c = hospital(kind);
    // The name is in small letters while the stored ones are in capitals, so the search finds rows
    // only if it ignores case.
    PatientSearchCriteria criteria{.name = QStringLiteral("sha"), .window = window};
    for (auto _ : state) {
        PatientSearchResult r = searchPatients(criteria, c, kToday);
        // An empty page would give a fast but meaningless time, so it is reported as an error and
        // no further iterations start.
        if (r.rows.isEmpty()) state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(r.rows.recordCount());
    }
}

void nameSearchAllDates(benchmark::State &state, DbKind kind)
{
    searchPage(state, kind, VisitWindow::AllDates);
}

void nameSearchMonth(benchmark::State &state, DbKind kind)
{
    searchPage(state, kind, VisitWindow::Month);
}

// The same statement read row by row, without the recordset: what the search itself adds.
void sameSqlRaw(benchmark::State &state, DbKind kind)
{
    Connection &c = hospital(kind);
    // The statement is built once, outside the loop, so only running and reading it is timed. No
    // window is given, so the criteria's default applies.
    const SqlPart sql = *patientSearchSql({.name = QStringLiteral("sha")}, c, kToday);
    for (auto _ : state) {
        SqlResult q = c.run(sql.sql, sql.params);
        int n = 0;
        // Rows are stepped through to the end, so the cost of fetching them counts too.
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// The base of both ratios. It has no date condition, even where it is compared with the month
// search. The outer join gives one row per registration, so a patient with two takes two of the
// 500.
void rawNameSearch(benchmark::State &state, DbKind kind)
{
    Connection &c = hospital(kind);
    for (auto _ : state) {
        SqlResult q = c.run(
            QStringLiteral("SELECT patient.code, patient.name, bills.patno FROM patient LEFT OUTER JOIN "
                           "bills ON patient.code = bills.pcode WHERE patient.name LIKE ? ORDER BY "
                           "patient.name LIMIT 500"),
            {QStringLiteral("%sha%")});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        addForKind("PatientSearchFirstPage", nameSearchAllDates, kind)->Unit(benchmark::kMillisecond);
        addForKind("PatientSearchMonth", nameSearchMonth, kind)->Unit(benchmark::kMillisecond);
        addForKind("RawPatientNameSearch", rawNameSearch, kind)->Unit(benchmark::kMillisecond);
        addForKind("PatientSearchSqlOnly", sameSqlRaw, kind)->Unit(benchmark::kMillisecond);
        // The names must match those the benchmarks are registered under, kind included, for the
        // ratio to find its two sides.
        addRatio("PatientSearchFirstPage" + k, "RawPatientNameSearch" + k);
        addRatio("PatientSearchMonth" + k, "RawPatientNameSearch" + k);
    }
    const int rc = bench::run(argc, argv);
    // Cleared before the databases go, so the app is not left pointing at a destroyed connection.
    drav::app().conn = nullptr;
    dbs().clear();
    return rc;
}
