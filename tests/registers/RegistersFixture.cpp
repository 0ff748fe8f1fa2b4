/*
 * Prepares a database for the register tests and writes the rows they read: bills, item lines,
 * ledgers, bill heads and recovery entries. The helpers insert through conn(), so SetUp has to run
 * before them. Values are bound as parameters, which lets a code with a quote in it go in
 * unchanged. expectRegisterCells needs no database and compares cells of a finished table with the
 * expected values and types.
 */
#include "RegistersFixture.h"

#include "reports/registers/RegisterCore.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"

namespace drav::test {

void RegistersTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    createDefaultData(&conn());
    // Same name as the default user of a Bill, so a bill made without a user belongs to the
    // current one.
    app().userName = QStringLiteral("CLERK");
}

void RegistersTest::addBill(const Bill &b)
{
    // The values are positional and must keep the order of the column list. An empty bill type is
    // stored as null, not as empty text.
    conn().execute(
        QStringLiteral(
            "insert into bill (billno, tc, %1, billtype, ramt, gtot, amt, staxamt, acode, partyname, "
            "patno, billusername, isCreditcard, saleac, ccode, mrdno, patType, partpaymentAmount, "
            "BillGrossAmt, BillDiscount, patientcode) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
        {b.billNo,     b.tc,          b.date,  b.billType.isEmpty() ? QVariant() : QVariant(b.billType),
         b.ramt,       b.gtot,        b.amt,   b.staxamt,
         b.acode,      b.party,       b.patno, b.user,
         b.creditCard, b.saleac,      b.ccode, b.mrdno,
         b.patType,    b.partPayment, b.gross, b.billDisc,
         b.patientCode});
}

void RegistersTest::addLine(const QString &billNo, const QString &tc, double amt, double taxp, double rate,
                            double qty, double discp, const QString &icode)
{
    plantStock([&] {
        conn().execute(
            QStringLiteral("insert into billtr (billno, tc, icode, amt, taxp, rate, qty, discp) values "
                           "(?, ?, ?, ?, ?, ?, ?, ?)"),
            {billNo, tc, icode, amt, taxp, rate, qty, discp});
    });
}

void RegistersTest::addLedger(const QString &code, const QString &name)
{
    conn().execute(
        QStringLiteral("insert into client (code, name, grp, sgrp, balance) values (?, ?, 'DEBTOR', "
                       "'DEBTOR', 0)"),
        {code, name});
}

void RegistersTest::addHead(const QString &billNo, const QString &tc, const QString &hcode, double amount)
{
    conn().execute(QStringLiteral("insert into billhd (billno, tc, hcode, amtval) values (?, ?, ?, ?)"),
                   {billNo, tc, hcode, amount});
}

void RegistersTest::addRecovery(const QString &acode, const QDateTime &date, const QString &drcr,
                                double amount, const QString &tc)
{
    // The voucher code is V1 for every row, so recoveries of one test differ only in the values
    // passed in.
    conn().execute(
        QStringLiteral("insert into accounts (vcode, tc, acode, drcr, amt, vdate) values ('V1', ?, ?, "
                       "?, ?, ?)"),
        {tc, acode, drcr, amount, date});
}

void expectRegisterCells(const RegisterTable &table, const QList<RegisterCellCase> &cases)
{
    for (const RegisterCellCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        // A failed ASSERT returns from this function only: the remaining cases are skipped, but
        // the calling test goes on.
        ASSERT_LT(c.row, table.rows().size());
        const QVariant v = table.cell(table.rows().at(c.row), c.column);
        ASSERT_EQ(v.isValid(), c.value.isValid());
        if (!v.isValid()) continue;
        // QVariant can find an int 5 and a double 5.0 equal, so the type needs its own check.
        EXPECT_EQ(v.typeId(), c.value.typeId());
        EXPECT_EQ(v, c.value) << v.toString().toStdString();
    }
}

} // namespace drav::test
