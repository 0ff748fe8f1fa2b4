#include "ReceiptsFixture.h"

#include "accounts/receipts/ReceiptReports.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "core/startup/Counters.h"

namespace drav::test {

void ReceiptsTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    upgradeSchema(conn());
    createDefaultData(&conn());
    createDefaultCounters(conn());
    app().userLevel = QStringLiteral("MANAGER");
    app().userName = QStringLiteral("CLERK");
}

void ReceiptsTest::TearDown()
{
    app().userLevel = QStringLiteral("USER");
    setColumnReportSender({});
    DbTest::TearDown();
}

void ReceiptsTest::addLedger(const QString &code)
{
    conn().execute(
        QStringLiteral("insert into client (code, name, grp, sgrp, balance) values (?, ?, 'DEBTOR', "
                       "'DEBTOR', 0)"),
        {code, code + QStringLiteral(" A/C")});
}

void ReceiptsTest::addBill(const QString &billNo, double ramt, const QDateTime &date, const QString &acode,
                           const QString &tc, const QString &billtype, const QString &party,
                           const QString &patno, const QString &patientCode, const QString &dravPCode)
{
    conn().execute(
        QStringLiteral("insert into bill (billno, tc, billtype, ramt, %1, acode, saleac, partyname, "
                       "patno, patientcode, dravpcode, padd1, padd2, religion, gname, panelcode) values "
                       "(?, ?, ?, ?, ?, ?, 'SALE', ?, ?, ?, ?, 'Street 1', 'Town', 'HINDU', 'SHAM', "
                       "'PNL')")
            .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
        {billNo, tc, billtype, ramt, date, acode, party, patno, patientCode, dravPCode});
}

void ReceiptsTest::addPosting(const QString &vcode, const QString &acode, const QString &drcr, double amt,
                              const QString &refno, const QString &tc)
{
    conn().execute(
        QStringLiteral("insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate) values (?, ?, ?, "
                       "?, ?, ?, ?)"),
        {vcode, tc, acode, drcr, amt, refno, at(1)});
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
    return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params);
}

double ReceiptsTest::balanceOf(const QString &code)
{
    return scalar(QStringLiteral("select balance from client where code = ?"), {code});
}

QString ReceiptsTest::text(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    return q.next() ? getStrVal(q.value(0)).trimmed() : QString();
}

} // namespace drav::test
