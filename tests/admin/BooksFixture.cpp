/*
 * Sets up two databases for the linked books tests, our own with its full schema and a second one
 * for the hospital and accounting tables, and removes the second again afterwards. The hosp
 * helpers and addOrvikYear work on the second database, addBrimlowYear on ours.
 */
#include "BooksFixture.h"

#include "core/AppState.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/schema/Schema.h"
#include "support/HospitalDb.h"

namespace drav::test {

namespace {

// Each name is looked up in the schema registry and dereferenced, so the tables must be registered
// before this runs.
void makeHospitalTables(Connection &h)
{
    auto &reg = SchemaRegistry::instance();
    for (const char *t : {"counter", "COUNTERDETAIL", "ERP_LEDGERS", "orvik_ledgerforzu", "bills", "Dmast",
                          "PAYMENT", "ZU_HOSPUNITMAST", "Zu_EmployeeMast", "bills_additional",
                          "ZU_Coll_Agency", "Panel", "creditcardbank"})
        ensureTable(h, *reg.table(QLatin1String(t), TableScope::External));
    // The hospital's item lines: the line numbers the counter checks, and what the comparison reads.
    h.execute(QStringLiteral("CREATE TABLE billtr (TRID varchar(20), patno varchar(20), dravsno varchar(10), "
                             "icode varchar(10), batchno varchar(20), Amt double precision)"));
}

} // namespace

void BooksTest::SetUp()
{
    DbTest::SetUp();
    // Both registrations have to come before makeHospitalDb, whose callback reads the registry.
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    registerLinkedBooksTables();
    app().userName = QStringLiteral("ANITA");
    app().sessionId = QStringLiteral("S0000007");
    // Stays empty when no server database was made; TearDown then has nothing to drop.
    m_hospPg = makeHospitalDb(kind(), home() + QStringLiteral("/zu.db"), QStringLiteral("drav_books"),
                              &makeHospitalTables)
                   .serverDb;
    ASSERT_TRUE(reachHospDb().open);
    // The column is called value, so it is quoted by the rules of the database in use.
    hospExec(QStringLiteral("INSERT INTO counter (name, %1) VALUES ('TRI', 'T0000')")
                 .arg(hosp().dialect().quoteIdent(QStringLiteral("value"))));
}

void BooksTest::TearDown()
{
    // Our own connection is closed before its database is dropped.
    closeHospConn();
    DbTest::TearDown();
    if (!m_hospPg.isEmpty()) {
        try {
            // Runs on an admin connection, as PostgreSQL cannot drop the database a session is
            // connected to; FORCE ends sessions still open on it.
            openAdminConnection()->execute(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_hospPg));
        } catch (...) {
        }
    }
}

Connection &BooksTest::hosp()
{
    return hospConn();
}

void BooksTest::hospExec(const QString &sql, const QVariantList &params)
{
    hospConn().execute(sql, params);
}

// Gives 0 for no row and for NULL as well as for a real zero.
double BooksTest::hospScalar(const QString &sql, const QVariantList &params)
{
    SqlResult q = hospConn().run(sql, params);
    const double v = q.next() ? q.value(0).toDouble() : 0.0;
    q.finish();
    return v;
}

void BooksTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

void BooksTest::addOrvikYear(int index)
{
    for (YearFamily f :
         {YearFamily::ErpAccounts, YearFamily::ErpAccountsDoc, YearFamily::ErpAccountsMast,
          YearFamily::ErpAccountsDocMast, YearFamily::ErpCostCenterRef, YearFamily::ErpCostCenterDocRef,
          YearFamily::ErpBillByBill, YearFamily::ErpBillByBillDoc})
        ensureTable(hosp(), yearTableDef(f, index));
}

void BooksTest::addBrimlowYear(int index)
{
    for (YearFamily f : {YearFamily::Accounts, YearFamily::AccountsMast})
        ensureTable(conn(), yearTableDef(f, index));
}

void BooksTest::addLedger(const QString &code, const QString &name, bool billWise)
{
    hospExec(QStringLiteral("INSERT INTO ERP_LEDGERS (code, Name, billwiseadjustment) VALUES (?, ?, ?)"),
             {code, name, billWise ? 1 : 0});
}

} // namespace drav::test
