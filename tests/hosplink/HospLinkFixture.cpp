/*
 * Prepares the pharmacy's and the hospital's databases for tests of linked sales. Setup creates
 * the tables and ledgers, then turns the link setting on; teardown clears the settings. The
 * helpers add patients and read back what a save wrote.
 */
#include "HospLinkFixture.h"

#include "billing/hospital/LinkedBooksPoster.h"
#include "billing/hospital/YearTables.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

namespace drav::test {

void HospLinkTest::SetUp()
{
    HospitalTest::SetUp();
    seedSaleData(conn());
    registerLinkedBooksTables();
    ensureTable(hosp(),
                *SchemaRegistry::instance().table(QStringLiteral("ERP_LEDGERS"), TableScope::External));
    // 10 April 2024 picks the year whose tables are created, so bills dated in another year would
    // find none here.
    const int year = getFyCode(QDateTime(QDate(2024, 4, 10), QTime(10, 30))).index;
    for (YearFamily f :
         {YearFamily::ErpAccounts, YearFamily::ErpAccountsDoc, YearFamily::ErpAccountsMast,
          YearFamily::ErpAccountsDocMast, YearFamily::ErpCostCenterRef, YearFamily::ErpCostCenterDocRef,
          YearFamily::ErpBillByBill, YearFamily::ErpBillByBillDoc})
        ensureTable(hosp(), yearTableDef(f, year));
    m_lineTable = yearTableName(YearFamily::ErpAccounts, year);
    // A linked cash sale fails whole when its debit or credit ledger is not in this table.
    for (const char *code : {"SCDR", "SCCR"})
        hospExec(QStringLiteral("INSERT INTO ERP_LEDGERS (code, Name) VALUES (?, ?)"),
                 {QString::fromLatin1(code), QStringLiteral("Books ") + QLatin1String(code)});
    setTun(QStringLiteral("sylinkzu"), QStringLiteral("Y"));
}

void HospLinkTest::TearDown()
{
    // The settings belong to the application, not to the fixture, and would otherwise reach the
    // next test.
    app().tun.clear();
    HospitalTest::TearDown();
}

void HospLinkTest::addPatient(const QString &patNo, const QString &pcode, const QString &name,
                              const QString &typ, const QString &discharge, const QString &locked)
{
    addRegistration(patNo, typ, discharge, locked, pcode);
    // Needs the row just added. Only codes are set; tests wanting names insert the consmast and
    // panel rows.
    hospExec(QStringLiteral("UPDATE bills SET consinch = 'DR1', panel = 'PN1' WHERE patno = ?"), {patNo});
    hospExec(QStringLiteral("INSERT INTO patient (code, Name, gname, addr1, addr2) VALUES (?, ?, ?, ?, ?)"),
             {pcode, name, QStringLiteral("Guardian of ") + name, QStringLiteral("12 Hill Road"),
              QStringLiteral("Shimla")});
}

// The condition is pasted in as SQL text; values go through params.
double HospLinkTest::count(const QString &table, const QString &where, const QVariantList &params)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params);
}

// No row and a blank value both give an empty string.
QString HospLinkTest::mainText(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

} // namespace drav::test
