#include "PurchaseSaveFixture.h"
#include "stock/KeptStockInternal.h"
#include "support/OutcomeTexts.h"

#include "accounts/posting/VoucherPosting.h"
#include "billing/savedbills/BillEditGuard.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "purchase/forms/PurchaseSaveAsking.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "purchase/save/PurchaseVoucher.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/Rows.h"

#include <tuple>

using namespace drav;
using namespace drav::test;

namespace {

class PurchaseSave : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        for (const char *code : {"SUPP", "PURCH", "PURC2", "EXC"})
            rows::ledger(QString::fromLatin1(code), "SUB").insert(conn());
    }

    PurchaseBillDraft purchase(const QString &billNo, const QList<TestLine> &lines,
                               TxCode tc = TxCode::Purchase)
    {
        return testPurchase(billNo, lines, tc);
    }

    static TotalsHead head(const QString &code, const QString &drCr, double amount,
                           const QString &ledger = {})
    {
        TotalsHead h;
        h.code = code;
        h.type = QStringLiteral("N");
        h.drCr = drCr;
        h.amount = amount;
        h.name = code;
        h.voucherCode = ledger;
        return h;
    }

    // A sale of the batch by another bill, with its stock.
    void sell(const QString &icode, const QString &batch, double qty)
    {
        BillItemRow r;
        r.billNo = QStringLiteral("S%1").arg(++m_sales);
        r.tc = QStringLiteral("SA");
        r.icode = icode;
        r.batchNo = batch;
        r.stockMark = QStringLiteral("I");
        r.qty = qty;
        r.date = QDateTime(QDate(2024, 4, 20), QTime(0, 0));
        saveBillItems({r}, true, &conn());
    }
    int m_sales = 0;

    double balanceSum()
    {
        return scalar(QStringLiteral("SELECT ROUND(SUM(CASE WHEN drcr = 'D' THEN amt ELSE -amt END), 2) FROM "
                                     "accounts"));
    }
};

} // namespace

// A purchase brings its goods in and owes the party; a return sends them back with the sides exchanged.
TEST_P(PurchaseSave, PurchaseAndReturnWriteRowsStockAndVoucher)
{
    PurchaseBillDraft b =
        purchase(QStringLiteral("PU00001"), {{QStringLiteral("A1"), QStringLiteral("N1"), 4, 25},
                                             {QStringLiteral("B2"), QStringLiteral("N1"), 2, 50}});
    b.lines << BillItemRow{}; // a grid row without an item is not saved
    ASSERT_TRUE(savePurchaseBillAsking(b));
    auto rows = rowsOf(QStringLiteral(
        "select ri, date, ramt, acode, totqty from bill where billno = 'PU00001' and tc = 'PU'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("ri").toString().trimmed(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(rows[0].value("totqty").toDouble(), 6); // the total the form shows
    EXPECT_EQ(toDateTime(rows[0].value("date")), QDateTime(QDate(2024, 4, 12), QTime(0, 0)));
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'PU00001' and tc = 'PU'")), 2);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 14);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("B2")), 12);
    EXPECT_EQ(voucherLines(QStringLiteral("PU00001"), QStringLiteral("PU")),
              (QStringList{QStringLiteral("PURCH D 200"), QStringLiteral("SUPP C 200")}));
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SUPP")), -200);
    // The batch's purchase bill is the bill itself.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where billno = 'PU00001' and purcbillno = "
                                    "'PU00001'")),
              2);

    PurchaseBillDraft r =
        purchase(QStringLiteral("PU00001"), {{QStringLiteral("A1"), QStringLiteral("N1"), 1, 25}},
                 TxCode::PurchaseReturn);
    ASSERT_TRUE(savePurchaseBillAsking(r)); // the number of another code is free
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from bill where billno = 'PU00001' and tc = 'PR' and ri = "
                              "'I'")),
        1);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 13);
    EXPECT_EQ(voucherLines(QStringLiteral("PU00001"), QStringLiteral("PR")),
              (QStringList{QStringLiteral("PURCH C 25"), QStringLiteral("SUPP D 25")}));
}

// In counter mode a blank number is drawn from the code's own counter inside the save.
TEST_P(PurchaseSave, CounterModeDrawsTheCodesCounter)
{
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    for (const QString &tc : {QStringLiteral("PU"), QStringLiteral("PR")}) {
        const QString counter = purchaseCounterOf(*txCodeFrom(tc));
        const QString before = counterValue(counter);
        PurchaseBillDraft b =
            purchase({}, {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 5}}, *txCodeFrom(tc));
        ASSERT_TRUE(savePurchaseBillAsking(b)) << tc.toStdString();
        EXPECT_EQ(b.billNo, counterValue(counter));
        EXPECT_NE(b.billNo, before);
        EXPECT_TRUE(b.billNo.startsWith(tc));
        EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = ? and tc = ?"), {b.billNo, tc}), 1);
    }
    // Without counters a blank number is refused before anything is written.
    setTun(QStringLiteral("syusecontr"), QStringLiteral("N"));
    PurchaseBillDraft b = purchase({}, {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 5}});
    prompt.expectMessage(QStringLiteral("Please enter billno"));
    EXPECT_FALSE(savePurchaseBillAsking(b));
    EXPECT_EQ(count(QStringLiteral("bill")), 2);
}

// A typed number the code already has is refused; the user picks another or gives up with nothing written.
// A proposed one gives way to the next free number with no box.
TEST_P(PurchaseSave, TakenNumberAsksForAnother)
{
    PurchaseBillDraft first =
        purchase(QStringLiteral("PU7"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 5}});
    ASSERT_TRUE(savePurchaseBillAsking(first));

    PurchaseBillDraft again =
        purchase(QStringLiteral("PU7"), {{QStringLiteral("B2"), QStringLiteral("B1"), 2, 5}});
    again.billNoTyped = true;
    prompt.expectMessage(
        QStringLiteral("Sorry There is already Billno PU7 saved  Please select the new billno"));
    prompt.expectModal(QStringLiteral("frmnewbillno"), [](QObject *o) {
        EXPECT_EQ(o->property("oldbillno").toString(), QStringLiteral("PU7"));
        EXPECT_EQ(o->property("tc").toString(), QStringLiteral("PU"));
        o->setProperty("flag", true);
        o->setProperty("txtnewno", QStringLiteral("PU8"));
        return 1;
    });
    ASSERT_TRUE(savePurchaseBillAsking(again));
    EXPECT_EQ(again.billNo, QStringLiteral("PU8"));
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'PU8' and icode = 'B2'")), 1);

    PurchaseBillDraft given =
        purchase(QStringLiteral("PU8"), {{QStringLiteral("C3"), QStringLiteral("B1"), 2, 5}});
    given.billNoTyped = true;
    prompt.expectMessage(QStringLiteral("Sorry There is already Billno PU8"));
    prompt.expectModal(QStringLiteral("frmnewbillno"), [](QObject *o) {
        o->setProperty("flag", false);
        return 0;
    });
    EXPECT_FALSE(savePurchaseBillAsking(given));
    EXPECT_EQ(count(QStringLiteral("bill")), 2);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("C3")), 10);

    PurchaseBillDraft proposed =
        purchase(QStringLiteral("PU8"), {{QStringLiteral("C3"), QStringLiteral("B1"), 2, 5}});
    ASSERT_TRUE(savePurchaseBillAsking(proposed));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(proposed.billNo, QStringLiteral("PU9"));
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'PU9' and icode = 'C3'")), 1);
}

// A new 20-line purchase into 20 batches stays within 40 statements (transaction control included), its
// edit within 45: its batches are carried into the batch table together, not two statements each. The batch
// table then equals its rebuild, and the edit still gives back the challan the new bill took over.
TEST_P(PurchaseSave, ATwentyLinePurchaseStaysWithinFortyStatements)
{
    rows::bill("CH1", "PC").insert(conn());
    QList<TestLine> lines;
    for (int i = 1; i <= 20; ++i)
        lines << TestLine{QStringLiteral("A1"), QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')), 2, 5};
    PurchaseBillDraft b = purchase(QStringLiteral("PU20"), lines);
    b.challans = {QStringLiteral("CH1")};
    for (bool isNew : {true, false}) {
        SCOPED_TRACE(isNew);
        b.newBill = isNew;
        if (!isNew) {
            b.loadedStamp = readBillStamp(conn(), QStringLiteral("PU20"), TxCode::Purchase);
            b.challans.clear();
        }
        const quint64 before = conn().statementCount();
        ASSERT_TRUE(savePurchaseBill(b, &conn()).outcome.done);
        const quint64 used = conn().statementCount() - before;
        // An edit also copies the bill and its rows to their history first.
        EXPECT_LE(used, isNew ? 40u : 45u) << used << " statements";
        const auto kept = rowsOf(QStringLiteral("select icode, batchno, qty from item_Batch_Detail order by "
                                                "icode, batchno"));
        EXPECT_EQ(kept.size(), 23); // the 20 batches bought and the three items' opening batch
        rebuildBatchDetail(&conn());
        EXPECT_EQ(rowsOf(QStringLiteral("select icode, batchno, qty from item_Batch_Detail order by icode, "
                                        "batchno")),
                  kept);
        EXPECT_EQ(count(QStringLiteral("bill"),
                        QStringLiteral("billno = 'CH1' and tc = 'PC' and OURBILLNO = 'PU20'")),
                  isNew ? 1 : 0);
    }
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 50);
}

// A voucher that cannot be posted leaves no trace of the save; the counter number drawn is given back.
TEST_P(PurchaseSave, FailedVoucherLeavesNothing)
{
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    setTun(QStringLiteral("syimsapuac"), QStringLiteral("Y"));
    const QString counterBefore = counterValue(QStringLiteral("PUR"));
    PurchaseBillDraft b = purchase({}, {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 50}});
    b.heads << head(QStringLiteral("FRT"), QStringLiteral("C"), 10); // a freight head without a ledger
    b.finalAmount = 110;
    prompt.expectMessage(QStringLiteral("No Ledger Accounty defined for FRT Please define it now "));
    EXPECT_FALSE(savePurchaseBillAsking(b));
    EXPECT_TRUE(b.billNo.isEmpty());
    EXPECT_EQ(counterValue(QStringLiteral("PUR")), counterBefore);
    for (const char *table : {"bill", "billhd", "accounts"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("tc = 'PU' and billno <> 'P1'")), 0);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 10);
}

// Item-wise vouchers: one purchase line per item account less the bill discount, the heads on their sides and
// the duties; a discount keyed as an amount still balances.
TEST_P(PurchaseSave, ItemWiseVoucherBalances)
{
    setTun(QStringLiteral("syimsapuac"), QStringLiteral("Y"));
    setTun(QStringLiteral("syisexdtl"), QStringLiteral("Y"));
    setTun(QStringLiteral("sylmpuex"), QStringLiteral("EXC"));
    PurchaseBillDraft b =
        purchase(QStringLiteral("PU1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 3, 10},
                                         {QStringLiteral("B2"), QStringLiteral("B1"), 7, 10},
                                         {QStringLiteral("C3"), QStringLiteral("B1"), 1, 100}});
    b.lines[1].saleac = QStringLiteral("PURC2");
    b.lines[2].saleac = QStringLiteral("purc2"); // the account's case does not split its total
    TotalsHead disc = head(QStringLiteral("DISC"), QStringLiteral("D"), 20);
    b.heads << disc << head(QStringLiteral("FRT"), QStringLiteral("C"), 5, QStringLiteral("FRT"));
    b.extras.exciseAmount = 4;
    b.finalAmount = 200 - 20 + 5 + 4;
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_EQ(
        voucherLines(QStringLiteral("PU1"), QStringLiteral("PU")),
        (QStringList{QStringLiteral("EXC D 4"), QStringLiteral("FRT D 5"), QStringLiteral("PURC2 D 153"),
                     QStringLiteral("PURCH D 27"), QStringLiteral("SUPP C 189")}));
    EXPECT_DOUBLE_EQ(balanceSum(), 0);

    // As a percentage the discount reduces the lines by that percentage.
    b.newBill = false;
    b.heads[0].percent = true;
    b.heads[0].percentValue = 10;
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_EQ(scalar(QStringLiteral("select discp from bill where billno = 'PU1'")), 10);
    EXPECT_DOUBLE_EQ(balanceSum(), 0);
}

// Every voucher line is in paise and the sides agree to the paisa, a purchase and its return alike: 5 % tax
// on 137.50 is 6.875, the net rounds to 154.00 with RO -0.38; and a 10 % discount on 3 x 150.20 rounded to
// 45 leaves the items at 405.60, not at the unrounded 10 % (405.54).
TEST_P(PurchaseSave, ItemWiseVoucherLinesAreInPaise)
{
    setTun(QStringLiteral("syimsapuac"), QStringLiteral("Y"));
    setTun(QStringLiteral("syipstaxreq"), QStringLiteral("Y"));
    setTun(QStringLiteral("sylmpustax"), QStringLiteral("LST"));
    struct Case {
        QString tc;
        QStringList taxed, discounted;
    };
    const QList<Case> cases{
        {QStringLiteral("PU"),
         {"FRT D 10", "LST D 6.88", "PURCH D 137.5", "RO C 0.38", "SUPP C 154"},
         {"PURC2 D 270.4", "PURCH D 135.2", "SUPP C 405.6"}},
        {QStringLiteral("PR"),
         {"FRT C 10", "LST C 6.88", "PURCH C 137.5", "RO D 0.38", "SUPP D 154"},
         {"PURC2 C 270.4", "PURCH C 135.2", "SUPP D 405.6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tc.toStdString());
        PurchaseBillDraft b =
            purchase(QStringLiteral("T1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 137.50}},
                     *txCodeFrom(c.tc));
        b.roundNet = true;
        b.heads << head(QStringLiteral("FRT"), QStringLiteral("C"), 10, QStringLiteral("FRT"))
                << head(QStringLiteral("RO"), QStringLiteral("C"), -0.375, QStringLiteral("RO"));
        b.extras.taxPercent = 5;
        b.extras.taxAmount = 6.875;
        b.finalAmount = 154;
        ASSERT_TRUE(savePurchaseBillAsking(b));
        EXPECT_EQ(voucherLines(QStringLiteral("T1"), c.tc), c.taxed);

        PurchaseBillDraft d = purchase(QStringLiteral("T2"),
                                       {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 150.20},
                                        {QStringLiteral("B2"), QStringLiteral("B1"), 2, 150.20}},
                                       *txCodeFrom(c.tc));
        d.lines[1].saleac = QStringLiteral("PURC2");
        TotalsHead disc = head(QStringLiteral("DISC"), QStringLiteral("D"), 45);
        disc.percent = true;
        disc.percentValue = 10;
        disc.roundOff = true;
        d.heads << disc;
        d.finalAmount = 405.60;
        ASSERT_TRUE(savePurchaseBillAsking(d));
        EXPECT_EQ(voucherLines(QStringLiteral("T2"), c.tc), c.discounted);
    }
    EXPECT_DOUBLE_EQ(balanceSum(), 0);
}

// Paid in cash: a second voucher pays the party from the cash ledger under the code kept on the bill; saved
// again on credit that voucher goes.
TEST_P(PurchaseSave, CashVoucherFollowsThePaymentMode)
{
    PurchaseBillDraft b =
        purchase(QStringLiteral("PU3"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 30}});
    b.paymentModeShown = true;
    b.cash = true;
    ASSERT_TRUE(savePurchaseBillAsking(b));
    const QString code =
        toText(
            rowsOf(QStringLiteral("select vcodecash from bill where billno = 'PU3'"))[0].value("vcodecash"))
            .trimmed();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("vcode = ? and tc = 'CP'"), {code}), 2);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SUPP")), 0);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("CASH")), -60);

    // Saved again in cash the same code is reused, not a second voucher.
    b.newBill = false;
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'CP'")), 2);

    b.cash = false;
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'CP'")), 0);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'PU3' and vcodecash is null")), 1);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'PU3' and billtype = 'R'")), 1);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SUPP")), -60);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("CASH")), 0);
}

// Once the day's purchase and cash series are used up, both of a cash purchase's vouchers go on in the XX
// series, each under a code of its own: the bill's lines stay beside its cash voucher's, and three such
// purchases leave the purchases account, the supplier and the cash as three bills paid in cash would.
TEST_P(PurchaseSave, CashPurchasesAtTheSeriesEndKeepBothVouchers)
{
    // The day's last codes of both series, as the day's 999th bill and cash voucher left them.
    for (const auto &[code, tc, billNo] :
         {std::tuple{"PU4DC999", "PU", "PU0"}, std::tuple{"CA4DC999", "CP", ""}}) {
        QList<Voucher> v;
        for (const char *side : {"D", "C"}) {
            Voucher l;
            l.voucherCode = QString::fromLatin1(code);
            l.tc = QString::fromLatin1(tc);
            l.billNo = QString::fromLatin1(billNo);
            l.voucherDate = QStringLiteral("2024-04-12 00:00:00");
            l.acode = QString::fromLatin1(*side == 'D' ? "FRT" : "LST");
            l.drCr = QString::fromLatin1(side);
            l.amt = 1;
            v << l;
        }
        EXPECT_TRUE(postVoucher(v, {}, QString::fromLatin1(billNo),
                                QString::fromLatin1(billNo).isEmpty() ? QString() : QString::fromLatin1(tc))
                        .isEmpty());
    }
    QStringList codes;
    for (int n = 1; n <= 3; ++n) {
        PurchaseBillDraft b =
            purchase(QStringLiteral("PU%1").arg(n), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 465.5}});
        b.paymentModeShown = true;
        b.cash = true;
        const PurchaseSaveResult saved = savePurchaseBill(b, &conn());
        ASSERT_TRUE(saved.outcome.done) << noticeTexts(saved.outcome).join('|').toStdString();
        const auto billCodes = rowsOf(
            QStringLiteral("select distinct vcode from accounts where billno = ? and tc = 'PU'"), {b.billNo});
        const auto cashCodes = rowsOf(
            QStringLiteral("select distinct vcode from accounts where billno = ? and tc = 'CP'"), {b.billNo});
        ASSERT_EQ(billCodes.size(), 1u) << n;
        ASSERT_EQ(cashCodes.size(), 1u) << n;
        codes << billCodes[0].value("vcode").toString().trimmed()
              << cashCodes[0].value("vcode").toString().trimmed();
        EXPECT_EQ(voucherLines(b.billNo, QStringLiteral("PU")),
                  (QStringList{"PURCH D 465.5", "SUPP C 465.5"}));
        EXPECT_EQ(voucherLines(b.billNo, QStringLiteral("CP")),
                  (QStringList{"CASH C 465.5", "SUPP D 465.5"}));
    }
    EXPECT_EQ(codes,
              (QStringList{"XX0000001", "XX0000002", "XX0000003", "XX0000004", "XX0000005", "XX0000006"}));
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PURCH")), 1396.5);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SUPP")), 0);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("CASH")), -1396.5);
    EXPECT_DOUBLE_EQ(balanceSum(), 0);
}

// An edited bill keeps a history copy, its stock follows the new quantities, the heads are rewritten with
// the fixed ones of the shown frames, and the challans it no longer takes are released.
TEST_P(PurchaseSave, EditedBillReplacesRowsHeadsAndChallanLinks)
{
    for (const char *challan : {"CH1", "CH2"})
        rows::bill(QString::fromLatin1(challan), "PC").acode("SUPP").insert(conn());
    PurchaseBillDraft b =
        purchase(QStringLiteral("PU5"), {{QStringLiteral("A1"), QStringLiteral("B1"), 5, 10}});
    b.challans = {QStringLiteral("CH1"), QStringLiteral("CH2")};
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'PC' and ourbillno = 'PU5'")), 2);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 15);

    b.newBill = false;
    b.lines[0].qty = 2;
    b.lines[0].amt = 20;
    b.finalAmount = b.amount = 20;
    b.challans = {QStringLiteral("CH2")};
    b.exciseShown = true;
    b.taxFrameShown = true;
    b.extras.exciseOn = QStringLiteral("MRP");
    b.extras.taxAmount = 1.5;
    b.extras.taxPercent = 7.5;
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 12);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'PC' and ourbillno = 'PU5'")), 1);
    EXPECT_EQ(
        count(QStringLiteral("bill"), QStringLiteral("tc = 'PC' and billno = 'CH2' and ourbillno = 'PU5'")),
        1);
    EXPECT_EQ(count(QStringLiteral("billhd"), QStringLiteral("billno = 'PU5' and tc = 'PU'")), 7);
    EXPECT_EQ(
        count(QStringLiteral("billhd"), QStringLiteral("billno = 'PU5' and hcode = 'EXDUTYUT' and value = "
                                                       "'MRP'")),
        1);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'PU5' and exdutyut = 'MRP'")), 1);
    EXPECT_GE(count(QStringLiteral("Manulbill_Trigger_History"), QStringLiteral("billno = 'PU5'")), 1);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SUPP")), -20);

    // With every line emptied the rows go and their stock is taken back.
    b.lines = {BillItemRow{}};
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'PU5'")), 0);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 10);
}

// An account that wants no vouchers ("REQSALEV" "N", any case) is saved without them when the shop says so.
TEST_P(PurchaseSave, AccountWithoutVouchers)
{
    setTun(QStringLiteral("sylmcrvch"), QStringLiteral("Y"));
    conn().execute(QStringLiteral("update client set reqsalev = 'n' where code = 'PURCH'"));
    PurchaseBillDraft b =
        purchase(QStringLiteral("PU9"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 5}});
    ASSERT_TRUE(savePurchaseBillAsking(b));
    EXPECT_EQ(count(QStringLiteral("accounts")), 0);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'PU9'")), 1);
}

// Deleting a bill takes everything of it back in one go and makes the challans it took pending again.
TEST_P(PurchaseSave, DeleteReleasesChallansAndTakesEverythingBack)
{
    for (const char *challan : {"CH1", "CH2"})
        rows::bill(QString::fromLatin1(challan), "PC").acode("SUPP").insert(conn());
    PurchaseBillDraft b =
        purchase(QStringLiteral("PU6"), {{QStringLiteral("A1"), QStringLiteral("B1"), 5, 10}});
    b.challans = {QStringLiteral("CH1"), QStringLiteral("CH2")};
    b.heads << head(QStringLiteral("FRT"), QStringLiteral("C"), 0, QStringLiteral("FRT"));
    b.paymentModeShown = true;
    b.cash = true;
    ASSERT_TRUE(savePurchaseBillAsking(b));
    PurchaseBillDraft other = purchase(
        QStringLiteral("PU6"), {{QStringLiteral("B2"), QStringLiteral("B1"), 1, 10}}, TxCode::PurchaseReturn);
    ASSERT_TRUE(savePurchaseBillAsking(other));

    ASSERT_TRUE(deletePurchaseBillShowing(QStringLiteral("PU6"), TxCode::Purchase));
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'PC' and ourbillno = 'PU6'")), 0);
    for (const char *table : {"bill", "billtr", "billhd", "accounts"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("billno = 'PU6' and tc = 'PU'")), 0)
            << table;
    // The cash payment went with the bill; the return of the same number is untouched.
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'CP'")), 0);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("CASH")), 0);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 10);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'PU6' and tc = 'PR'")), 1);
    EXPECT_GE(count(QStringLiteral("Manulbill_Trigger_History"), QStringLiteral("billno = 'PU6'")), 1);
}

// An edited purchase may not uncover goods already sold from a batch; a return may not take out more of a
// batch than it holds. The refusal names the batch and writes nothing.
TEST_P(PurchaseSave, StockChecksOfEditsAndReturnsPerBatch)
{
    PurchaseBillDraft bought =
        purchase(QStringLiteral("PX"), {{QStringLiteral("A1"), QStringLiteral("N1"), 10, 5}});
    ASSERT_TRUE(savePurchaseBillAsking(bought));
    sell(QStringLiteral("A1"), QStringLiteral("N1"), 8);
    // The sale bill shares the number of the purchase: only the purchase's own rows are left out.
    sell(QStringLiteral("B2"), QStringLiteral("B1"), 1);
    conn().execute(QStringLiteral("update billtr set billno = 'PX' where tc = 'SA' and icode = 'A1'"));

    const QString soldOut =
        QStringLiteral("Purchase invoice cannot be modified for %1 in the Item A1\r\n for "
                       "Batch no N1 as it will create the negative balance %2  for this "
                       "item after modification");
    struct Case {
        const char *what;
        QList<TestLine> lines;
        QString refusal; // empty: saved
    };
    const QList<Case> cases = {
        {"lowered below the sales",
         {{QStringLiteral("A1"), QStringLiteral("N1"), 5, 5}},
         soldOut.arg(5).arg(-3)},
        {"moved to another batch",
         {{QStringLiteral("A1"), QStringLiteral("N2"), 10, 5}},
         soldOut.arg(0).arg(-8)},
        {"quantity 0 counts as removed",
         {{QStringLiteral("A1"), QStringLiteral("N1"), 0, 5}},
         soldOut.arg(0).arg(-8)},
        {"two rows of one batch, typed loosely",
         {{QStringLiteral("A1"), QStringLiteral("n1 "), 4, 5},
          {QStringLiteral("A1"), QStringLiteral("N1"), 5, 5}},
         {}},
        {"raised", {{QStringLiteral("A1"), QStringLiteral("N1"), 12, 5}}, {}},
        {"lowered within the stock", {{QStringLiteral("A1"), QStringLiteral("N1"), 9, 5}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const double before = itemBalance(QStringLiteral("A1"));
        PurchaseBillDraft edit = purchase(QStringLiteral("PX"), c.lines);
        edit.newBill = false;
        if (!c.refusal.isEmpty()) prompt.expectMessage(c.refusal);
        EXPECT_EQ(savePurchaseBillAsking(edit), c.refusal.isEmpty());
        EXPECT_TRUE(prompt.allAnswered());
        if (!c.refusal.isEmpty()) {
            EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), before);
        }
    }
    // With the check switched off the lowering goes through.
    setTun(QStringLiteral("syisqtbal"), QStringLiteral("N"));
    PurchaseBillDraft edit =
        purchase(QStringLiteral("PX"), {{QStringLiteral("A1"), QStringLiteral("N1"), 5, 5}});
    edit.newBill = false;
    EXPECT_TRUE(savePurchaseBillAsking(edit));
    setTun(QStringLiteral("syisqtbal"), QStringLiteral("Y"));

    // A1 now holds B1 10 and N1 5 - 8 = -3 (sold while the check was off); a return is held against its
    // batch, not the item's total.
    PurchaseBillDraft back = purchase(
        QStringLiteral("PR1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 11, 5}}, TxCode::PurchaseReturn);
    prompt.expectMessage(
        QStringLiteral("Purchase return cannot be saved for 11 in the Item A1\r\n for Batch no "
                       "B1 as it will create the negative balance -1  for this item"));
    EXPECT_FALSE(savePurchaseBillAsking(back));
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'PR'")), 0);
    back.lines[0].qty = 10;
    ASSERT_TRUE(savePurchaseBillAsking(back));
    // Re-saving the return unchanged is not refused: its own rows are left out of the batch's stock.
    back.newBill = false;
    EXPECT_TRUE(savePurchaseBillAsking(back));
}

// Cancelling keeps the bill with its figures in the Org columns, takes its stock back, records who and why,
// and releases its challans; the return of the same number is not touched.
TEST_P(PurchaseSave, CancelKeepsTheBillZeroedAndReleasesItsChallans)
{
    for (const char *challan : {"CH1", "CH2"})
        rows::bill(QString::fromLatin1(challan), "PC").acode("SUPP").insert(conn());
    PurchaseBillDraft b =
        purchase(QStringLiteral("PC7"), {{QStringLiteral("A1"), QStringLiteral("N1"), 4, 10},
                                         {QStringLiteral("A1"), QStringLiteral("N2"), 3, 10}});
    b.challans = {QStringLiteral("CH1"), QStringLiteral("CH2")};
    b.lines[0].freeQty = 1; // one of the four came free
    b.heads << head(QStringLiteral("DISC"), QStringLiteral("D"), 5);
    ASSERT_TRUE(savePurchaseBillAsking(b));
    ASSERT_EQ(scalar(QStringLiteral("select discamt from bill where billno = 'PC7' and tc = 'PU'")), 5);
    PurchaseBillDraft ret = purchase(
        QStringLiteral("PC7"), {{QStringLiteral("B2"), QStringLiteral("B1"), 1, 10}}, TxCode::PurchaseReturn);
    ASSERT_TRUE(savePurchaseBillAsking(ret));
    conn().execute(QStringLiteral("update bill set ourbillno = 'PC7' where billno = 'CH1' and tc = 'PC'"));
    app().userName = QStringLiteral("MEENA");

    ASSERT_EQ(cancelPurchaseBill(QStringLiteral("PC7"), TxCode::Purchase, QStringLiteral(" wrong supplier "))
                  .result,
              CancelOutcome::Cancelled);
    auto rows =
        rowsOf(QStringLiteral("select cancelbill, amt, orgamt, orgramt, canceluser, reason from bill where "
                              "billno = 'PC7' and tc = 'PU'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(toNumber(rows[0].value("cancelbill")), 1);
    EXPECT_EQ(toNumber(rows[0].value("amt")), 0);
    EXPECT_EQ(toNumber(rows[0].value("orgamt")), 70);
    EXPECT_EQ(toNumber(rows[0].value("orgramt")), 70);
    EXPECT_EQ(toText(rows[0].value("canceluser")).trimmed(), QStringLiteral("MEENA"));
    EXPECT_EQ(toText(rows[0].value("reason")).trimmed(), QStringLiteral("wrong supplier"));
    // The same item on two rows: each keeps its own former quantity.
    EXPECT_EQ(voucherLines(QStringLiteral("PC7"), QStringLiteral("PU")), QStringList{});
    EXPECT_EQ(
        rowsOf(QStringLiteral("select codefld1 from billtr where billno = 'PC7' and tc = 'PU' and "
                              "\"cancel\" = 'Y' and qty = 0 and narr = 'wrong supplier' order by orgqty"))
            .size(),
        2);
    EXPECT_EQ(
        scalar(QStringLiteral("select orgqty from billtr where billno = 'PC7' and tc = 'PU' and codefld1 = "
                              "'N1'")),
        4);
    EXPECT_EQ(
        scalar(QStringLiteral("select orgqty from billtr where billno = 'PC7' and tc = 'PU' and codefld1 = "
                              "'N2'")),
        3);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 10);
    // Nothing of the bill's figures stays: no free goods, no discount.
    EXPECT_EQ(count(QStringLiteral("billtr"),
                    QStringLiteral("billno = 'PC7' and tc = 'PU' and coalesce(freeitemqty, 0) <> 0")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("select discamt from bill where billno = 'PC7' and tc = 'PU'")), 0);
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'PC' and ourbillno = 'PC7'")), 0);
    EXPECT_GE(count(QStringLiteral("Manulbill_Trigger_History"), QStringLiteral("billno = 'PC7'")), 1);
    // The return of the same number keeps its figures, rows and vouchers.
    EXPECT_EQ(count(QStringLiteral("bill"),
                    QStringLiteral("billno = 'PC7' and tc = 'PR' and amt = 10 and (cancelbill is null or "
                                   "cancelbill = 0)")),
              1);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'PC7' and tc = 'PR' and qty = 1")), 1);
    EXPECT_EQ(voucherLines(QStringLiteral("PC7"), QStringLiteral("PR")).size(), 2);

    // A second cancellation is refused and changes nothing.
    const BillCancellation again =
        cancelPurchaseBill(QStringLiteral("PC7"), TxCode::Purchase, QStringLiteral("again"));
    EXPECT_NE(again.result, CancelOutcome::Cancelled);
    EXPECT_EQ(noticeTexts(again.outcome), QStringList{QStringLiteral("This Bill is already Cancelled...")});
    EXPECT_EQ(scalar(QStringLiteral("select orgamt from bill where billno = 'PC7' and tc = 'PU'")), 70);
}

// A purchase whose goods were partly sold cannot be cancelled: the batch would go below zero.
TEST_P(PurchaseSave, CancelRefusedWhenItsGoodsWereSold)
{
    PurchaseBillDraft b =
        purchase(QStringLiteral("PN1"), {{QStringLiteral("B2"), QStringLiteral("B1"), 2, 10},
                                         {QStringLiteral("A1"), QStringLiteral("N1"), 5, 10}});
    ASSERT_TRUE(savePurchaseBillAsking(b));
    sell(QStringLiteral("A1"), QStringLiteral("N1"), 3);
    const QString text =
        QStringLiteral("We cannot cancel this purchase invoice as this will create a negative "
                       "Balance of -3 in the Item A1 Name \r\n for Batch no N1");
    EXPECT_EQ(purchaseCancelShortfall(QStringLiteral("PN1"), TxCode::Purchase, conn()), text);
    // Checked again inside the cancellation, which then leaves everything as it was.
    const BillCancellation refused =
        cancelPurchaseBill(QStringLiteral("PN1"), TxCode::Purchase, QStringLiteral("why"));
    EXPECT_NE(refused.result, CancelOutcome::Cancelled);
    EXPECT_EQ(noticeTexts(refused.outcome), QStringList{text});
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'PN1' and cancelbill = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'PN1' and qty = 0")), 0);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 12);
    // Returns, and a shop that does not check balances, are not refused here.
    EXPECT_EQ(purchaseCancelShortfall(QStringLiteral("PN1"), TxCode::PurchaseReturn, conn()), std::nullopt);
    setTun(QStringLiteral("syisqtbal"), QStringLiteral("N"));
    EXPECT_EQ(purchaseCancelShortfall(QStringLiteral("PN1"), TxCode::Purchase, conn()), std::nullopt);
}

DRAV_DB_TEST_KINDS(PurchaseSave);
