/*
 * Prepares stock and bills for the refund tests. SetUp builds the schema, the default data and two
 * items bought in two batches each; sell() then stores a sale bill, and refundOf() loads that bill
 * to make a refund draft against it. A test therefore sells before it asks for the refund.
 */
#include "RefundFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "core/startup/Counters.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"

namespace drav::test {

void RefundTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    app().userName = QStringLiteral("ANIL");
    // The tables have to exist before the default data and the rows below can be inserted.
    expectQuiet(upgradeSchema(conn()));
    ensureBatchDetailIndex(conn());
    createDefaultData(&conn());
    createDefaultCounters(conn());
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    conn().execute(
        QStringLiteral("INSERT INTO stax (code, name, tax, slcode) VALUES ('VAT5', 'Vat 5', 5, 'LST')"));
    // Two items in two batches give 4 purchase lines of 20. The items start with a balance of 0,
    // so their stock has to come from these lines, saved together once both items exist.
    QList<BillItemRow> bought;
    for (const char *code : {"A1", "B2"}) {
        rows::item(QString::fromLatin1(code))
            .name(QStringLiteral("Item ") + QLatin1String(code))
            .grp("G1")
            .set({{"unit", "NOS"}, {"balance", 0}, {"balance2", 0}, {"balance3", 0}, {"reorder", 5}})
            .insert(conn());
        for (const char *batch : {"B1", "B2"})
            bought << purchaseLine(QStringLiteral("P1"), QString::fromLatin1(code),
                                   QString::fromLatin1(batch));
    }
    saveBillItems(bought, true, &conn());
}

BillItemRow RefundTest::purchaseLine(const QString &billNo, const QString &icode, const QString &batch)
{
    BillItemRow r;
    r.billNo = billNo;
    r.tc = QStringLiteral("PU");
    r.icode = icode;
    r.batchNo = batch;
    r.stockMark = QStringLiteral("R");
    r.qty = 20;
    r.rate = 5;
    // Must stay equal to qty times rate: 20 x 5 = 100.
    r.amt = 100;
    r.date = QDateTime(QDate(2024, 4, 1), QTime(9, 0));
    r.acode = QStringLiteral("SUPP");
    return r;
}

void RefundTest::sell(const QString &billNo, const QList<TestLine> &lines, double taxPercent,
                      const QString &regNo)
{
    SaleBillDraft d = testSaleBill(billNo, lines);
    d.partyCode = QStringLiteral("CASH");
    d.partyName = QStringLiteral("CASH A/C");
    d.saleAccount = QStringLiteral("SALE");
    for (BillItemRow &r : d.lines)
        r.taxPercent = taxPercent;
    // A failed ASSERT leaves sell() but not the calling test.
    ASSERT_TRUE(saveSaleBillShown(d).saved);
    // The registration number is written to the stored bill afterwards, so the sale has to be
    // saved first. With an empty number the bill stays as it was saved.
    if (!regNo.isEmpty())
        conn().execute(
            QStringLiteral("UPDATE bill SET patno = ?, hospsale = 'S' WHERE billno = ? AND tc = 'SA'"),
            {regNo, billNo});
}

RefundDraft RefundTest::refundOf(const QString &saleBillNo, const QList<double> &qtys, RefundKind kind,
                                 const QString &regNo)
{
    RefundDraft r;
    r.kind = kind;
    r.date = QDateTime(QDate(2024, 4, 12), QTime(11, 0));
    r.partyCode = QStringLiteral("CASH");
    r.partyName = QStringLiteral("CASH A/C");
    r.saleAccount = QStringLiteral("SALE");
    r.regNo = regNo;
    const LoadedSaleBill s = loadSaleBillShown(saleBillNo, kind, regNo, {}, {});
    EXPECT_TRUE(s.ok);
    r.againstBills << saleBillNo;
    r.lines = s.lines;
    // Quantities replace the loaded ones by position. With 3 lines and {2, 1}, the third keeps the
    // quantity it was loaded with; surplus entries are ignored.
    for (int i = 0; i < r.lines.size() && i < qtys.size(); ++i)
        r.lines[i].qty = qtys.at(i);
    return r;
}

} // namespace drav::test
