#include "OrdersFixture.h"

#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/registers/PurchaseItemRegister.h"

using namespace drav;

namespace {

class PurchaseItemRegisterTest : public OrdersTest {
protected:
    void bill(const char *billno, const char *tc, QDate date, double amt, int lines)
    {
        const QDateTime when(date, QTime(10, 0));
        const QString quotedDate = conn().dialect().quoteIdent(QStringLiteral("date"));
        conn().execute(
            QStringLiteral("INSERT INTO bill (billno, TC, %1, amt, ramt, acode) VALUES (?, ?, ?, ?, ?, 'V1')")
                .arg(quotedDate),
            {QString::fromLatin1(billno), QString::fromLatin1(tc), when, amt, amt + 1});
        for (int i = 1; i <= lines; ++i)
            conn().execute(
                QStringLiteral("INSERT INTO billtr (billno, tc, sno, acode, icode, qty, rate, amt, %1) "
                               "VALUES (?, ?, ?, 'V1', 'A1', 1, 2, 2, ?)")
                    .arg(quotedDate),
                {QString::fromLatin1(billno), QString::fromLatin1(tc), i, when});
    }
};

TEST_P(PurchaseItemRegisterTest, EachBillsAmountsCountOnce)
{
    bill("P1", "PU", QDate(2026, 4, 3), 100, 3);
    bill("P2", "PU", QDate(2026, 4, 4), 50, 1);
    bill("S1", "SA", QDate(2026, 4, 4), 70, 2); // not a purchase
    bill("P3", "PU", QDate(2026, 5, 1), 30, 1); // after the period
    const PurchaseItemRegisterOptions options{.from = QDate(2026, 4, 1), .to = QDate(2026, 4, 30)};
    Recordset rs = purchaseItemRegisterRows(options);
    ASSERT_EQ(rs.recordCount(), 4);
    double purchase = 0;
    double invoice = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        purchase += rs.value(QStringLiteral("samt")).toDouble();
        invoice += rs.value(QStringLiteral("ramt")).toDouble();
    }
    EXPECT_DOUBLE_EQ(purchase, 150);
    EXPECT_DOUBLE_EQ(invoice, 152);

    // The rows and columns reach the chosen output.
    QStringList captions;
    int rows = 0;
    ReportEntries entries;
    entries.grid = [&](ReportRequest &req, LabelColl &) {
        for (const prnclass &c : req.columns)
            captions << c.caption;
        for (req.rs->moveFirst(); !req.rs->eof(); req.rs->moveNext())
            ++rows;
    };
    const ReportEntries previous = setReportEntries(entries);
    PurchaseItemRegisterOptions shown = options;
    shown.showPurchaseAmount = true;
    EXPECT_TRUE(runPurchaseDateRegister(shown, int(ReportKind::Grid)));
    setReportEntries(previous);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(captions, (QStringList{"S.No", "Bill No", "Date", "Party Name", "Item Name", "Quantity", "",
                                     "Purchase Amount"}));
}

TEST_P(PurchaseItemRegisterTest, AnEmptyPeriodSaysSo)
{
    bill("P1", "PU", QDate(2026, 4, 3), 100, 1);
    prompt.expectMessage(QStringLiteral(" Sorry!!!!  No Data Found "));
    EXPECT_FALSE(runPurchaseDateRegister({.from = QDate(2026, 6, 1), .to = QDate(2026, 6, 30)},
                                         int(ReportKind::Grid)));
}

DRAV_DB_TEST_KINDS(PurchaseItemRegisterTest);

} // namespace
