/*
 * Prepares the database for the receipt tests and gives them short ways to insert bills, postings
 * and payments. The helpers write rows directly with SQL, without the checks of the posting code,
 * so a test can set up the state it needs, even an unbalanced one. The query helpers then read
 * single values back.
 */
#include "ReceiptsFixture.h"

#include "accounts/receipts/ReceiptReports.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "core/startup/Counters.h"
#include "support/Rows.h"

namespace drav::test {

void ReceiptsTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    // The tables must be in place before the default data and the counters are written to them.
    expectQuiet(upgradeSchema(conn()));
    createDefaultData(&conn());
    createDefaultCounters(conn());
    app().userLevel = UserLevel::Manager;
    app().userName = QStringLiteral("CLERK");
}

void ReceiptsTest::TearDown()
{
    // The application state is shared by the tests of one process, so a level raised or lowered by
    // a test is put back before the next one starts.
    app().userLevel = UserLevel::User;
    setColumnReportSender({});
    DbTest::TearDown();
}

void ReceiptsTest::addLedger(const QString &code)
{
    // The name is the code followed by " A/C", which tests of party lists compare against. The
    // balance starts at 0, so it is the sum of what addPosting adds.
    rows::client(code)
        .name(code + QStringLiteral(" A/C"))
        .grp("DEBTOR")
        .set({{"sgrp", "DEBTOR"}, {"balance", 0}})
        .insert(conn());
}

void ReceiptsTest::addBill(const QString &billNo, double ramt, const QDateTime &date, const QString &acode,
                           const QString &tc, const QString &billtype, const QString &party,
                           const QString &patno, const QString &patientCode, const QString &dravPCode)
{
    // Writes the bill alone. The amount owed on it comes from addPosting, so a bill without
    // postings owes nothing.
    rows::bill(billNo, tc)
        .set({{"billtype", billtype}, {"ramt", ramt}})
        .date(date)
        .acode(acode)
        .set({{"saleac", "SALE"},
              {"partyname", party},
              {"patno", patno},
              {"patientcode", patientCode},
              {"dravpcode", dravPCode},
              {"padd1", "Street 1"},
              {"padd2", "Town"},
              {"religion", "HINDU"},
              {"gname", "SHAM"},
              {"panelcode", "PNL"}})
        .insert(conn());
}

void ReceiptsTest::addPosting(const QString &vcode, const QString &acode, const QString &drcr, double amt,
                              const QString &refno, const QString &tc)
{
    conn().execute(
        QStringLiteral("insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate) values (?, ?, ?, "
                       "?, ?, ?, ?)"),
        {vcode, tc, acode, drcr, amt, refno, at(1)});
    // The row was inserted directly, so the kept balance has to be moved here to match: a debit
    // adds and a credit subtracts. A debit of 300 and a credit of 80 leave 220. A null balance
    // counts as 0.
    conn().execute(QStringLiteral("update client set balance = coalesce(balance, 0) + ? where code = ?"),
                   {drcr == QLatin1String("C") ? -amt : amt, acode});
}

void ReceiptsTest::addPaid(const QString &billNo, double amount, const QString &pcode)
{
    conn().execute(
        QStringLiteral("insert into paymenttr (billno, amount, rectno, pcode) values (?, ?, 'OLD', ?)"),
        {billNo, amount, pcode});
}

double ReceiptsTest::count(const QString &table, const QString &where, const QVariantList &params)
{
    // The table name and the condition are pasted into the statement as text. Only the values in
    // params are bound.
    return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params);
}

double ReceiptsTest::balanceOf(const QString &code)
{
    return scalar(QStringLiteral("select balance from client where code = ?"), {code});
}

QString ReceiptsTest::text(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    // Gives the first column of the first row, trimmed. No row and a blank value both come back as
    // an empty string.
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

} // namespace drav::test
