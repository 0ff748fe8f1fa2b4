#include "SaveFixture.h"

#include "accounts/receipts/BillPayments.h"
#include "accounts/receipts/Collection.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillEditGuard.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class BillReceipts : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        setTun(QStringLiteral("syspartpay"), QStringLiteral("Y"));
        m_level = app().userLevel;
    }
    void TearDown() override
    {
        app().userLevel = m_level;
        SaveTest::TearDown();
    }

    // A credit sale of 100.00 to its own customer on the day, with the part payment in cash.
    SaleBillDraft creditSale(const QString &no, const QString &customer, const QDate &day, double partPayment)
    {
        rows::ledger(customer, "SUB").insert(conn());
        SaleBillDraft b = bill(no, {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 100}});
        b.date = QDateTime(day, QTime(10, 30, 45));
        b.payChoice = PayChoice::Credit;
        b.typeOfSale = SaleKind::Credit;
        b.partyCode = customer;
        b.partyName = QStringLiteral("Ledger ") + customer;
        b.partPayment = partPayment;
        b.partPayMode = PartPayMode::Cash;
        return b;
    }

    BillSaveResult save(SaleBillDraft &b)
    {
        const BillSaveResult r = saveSaleBill(b, &conn());
        EXPECT_TRUE(r.saved) << noticeTexts(r.outcome).join('|').toStdString();
        return r;
    }

    // The bill's edit as the form saves it: loaded, nothing changed, OK.
    void edit(SaleBillDraft &b)
    {
        b.newBill = false;
        b.loadedStamp = readBillStamp(conn(), b.billNo, b.tc);
        save(b);
    }

    // A receipt of 20.00 in cash against the bill, taken in the payment window the day after the sale.
    void receipt(const SaleBillDraft &b, int nth)
    {
        QList<UnpaidBill> listed = unpaidSaleBills(payRange(PayRange::Typed, QDate(2024, 12, 31)), &conn());
        listed.removeIf([&](const UnpaidBill &u) { return u.billNo != b.billNo; });
        const auto chosen = selectForPayment(listed);
        ASSERT_TRUE(chosen.ok());
        const ReceiptEntry e{.bills = chosen->bills,
                             .payDate = QDateTime(b.date.date().addDays(1), QTime(9, nth)),
                             .amount = 20,
                             .mode = QStringLiteral("C"),
                             .kind = QStringLiteral("PA"),
                             .ledger = chosen->ledger,
                             .payer = chosen->payers.value(0)};
        const ReceiptSave saved = saveBillReceipt(e, &conn());
        ASSERT_FALSE(saved.rectno.isEmpty()) << noticeTexts(saved.outcome).join('|').toStdString();
    }

    UserLevel m_level = UserLevel::User;

    // The kept balance of a ledger, after checking it against its voucher lines.
    double balance(const QString &code)
    {
        const double rows = scalar(
            QStringLiteral("select round(coalesce(sum(case when drcr = 'D' then amt else -amt end), 0), "
                           "3) from accounts where acode = ?"),
            {code});
        EXPECT_NEAR(ledgerBalance(code), rows, 0.005) << code.toStdString();
        return rows;
    }
};

// The part payment stays in the books through any order of receipts and edits: the customer owes the bill
// less every payment, and the cash holds every payment, once each. Where the part payment went into a
// receipt of its own (bill-by-bill payment on) the bill's voucher leaves it out; else the voucher carries
// it; a later receipt against the bill never changes that. Steps: R a receipt of 20.00 in the payment
// window, E the bill saved again unchanged, O the bill as a release before this one left it (without the
// number of its own receipt on its row).
TEST_P(BillReceipts, ThePartPaymentStaysThroughReceiptsAndEdits)
{
    struct Order {
        const char *name;
        bool ownReceipt; // "syspayallw"
        double partPayment;
        const char *steps;
        double owed;
        double paid;
        int receipts;
    };
    const Order orders[] = {
        {"in the voucher, receipt, edit", false, 30, "RE", 50, 50, 1},
        {"in the voucher, edit, receipt, edit", false, 30, "ERE", 50, 50, 1},
        {"in the voucher, edit", false, 30, "E", 70, 30, 0},
        {"own receipt, receipt, edit", true, 30, "RE", 50, 50, 2},
        {"own receipt, edit, two receipts, edit", true, 30, "ERRE", 30, 70, 3},
        {"own receipt, edit", true, 30, "E", 70, 30, 1},
        {"no part payment, receipt, edit", true, 0, "RE", 80, 20, 1},
        {"own receipt of an earlier release, receipt, edit", true, 30, "ORE", 50, 50, 2},
        {"in the voucher of an earlier release, receipt, edit", false, 30, "ORE", 50, 50, 1},
    };
    int n = 0;
    for (const Order &o : orders) {
        SCOPED_TRACE(o.name);
        ++n;
        setTun(QStringLiteral("syspayallw"), o.ownReceipt ? QStringLiteral("Y") : QStringLiteral("N"));
        const double cashBefore = balance(QStringLiteral("CASH"));
        const double receiptsBefore = count(QStringLiteral("drav_Payment"));
        const QString customer = QStringLiteral("CUS%1").arg(n);
        SaleBillDraft b =
            creditSale(QStringLiteral("S%1").arg(n), customer, QDate(2024, 4, 2 * n), o.partPayment);
        save(b);
        int nth = 0;
        for (const char *s = o.steps; *s; ++s) {
            if (*s == 'R') receipt(b, ++nth);
            if (*s == 'E') edit(b);
            if (*s == 'O')
                conn().execute(
                    QStringLiteral("update bill set vcodecash = null where billno = ? and tc = 'SA'"),
                    {b.billNo});
        }
        EXPECT_DOUBLE_EQ(balance(customer), o.owed);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("CASH")) - cashBefore, o.paid);
        EXPECT_EQ(count(QStringLiteral("drav_Payment")) - receiptsBefore, o.receipts);
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("select partpaymentAmount from bill where billno = ?"), {b.billNo}),
            o.partPayment);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ramt from bill where billno = ?"), {b.billNo}), 100);
        const bool inVoucher = !o.ownReceipt && o.partPayment > 0;
        const QString c = customer + QLatin1Char(' ');
        const QStringList voucher = inVoucher
                                        ? QStringList{"CASH D 30", c + "C 30", c + "D 100", "SALES C 100"}
                                        : QStringList{c + "D 100", "SALES C 100"};
        EXPECT_EQ(voucherLines(b.billNo).join(", ").toStdString(), voucher.join(", ").toStdString());
    }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("SALES")), -900);
}

// The credit form's cash sale is paid whole by its own receipt: an edit that changes the net takes the
// receipt, its paid-bill row and its voucher along in the same save, through either sale form, so the party
// owes nothing and the cash holds the bill's net. A receipt cancelled since is left cancelled.
TEST_P(BillReceipts, TheCashSaleReceiptFollowsTheEditedNet)
{
    setTun(QStringLiteral("sysGenRptS"), QStringLiteral("Y"));
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 100}});
    b.creditTwin = true;
    const QString rectno = save(b).receiptNo;
    ASSERT_EQ(rectno, QStringLiteral("REC000001"));
    struct Edit {
        double qty;
        bool twin;
    };
    for (const Edit &e : {Edit{2.5, true}, Edit{1.5, false}, Edit{1.5, true}}) {
        const double net = e.qty * 100;
        SCOPED_TRACE(net);
        b.lines[0].qty = e.qty;
        b.lines[0].amt = net;
        b.itemsTotal = b.amountAfterDiscount = b.net = b.grossTotal = net;
        b.creditTwin = e.twin;
        edit(b);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select amt from drav_Payment where rectno = ?"), {rectno}),
                         net);
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("select tendergivenamt from drav_Payment where rectno = ?"), {rectno}),
            net);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(amount) from paymenttr where billno = 'S1'")),
                         net);
        EXPECT_EQ(voucherLines(rectno, QStringLiteral("RS")).join(", ").toStdString(),
                  QStringLiteral("CASH D %1, PARTY C %1").arg(net).toStdString());
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("PARTY")), 0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("CASH")), net);
    }
    EXPECT_EQ(count(QStringLiteral("drav_Payment")), 1);

    // Cancelled in the collection window, the receipt stays so through the next edit.
    app().userLevel = UserLevel::Manager;
    ASSERT_EQ(cancelReceipts({{rectno, QStringLiteral("paid by card")}}, &conn()).cancelled, 1);
    b.lines[0].qty = 3;
    b.lines[0].amt = b.itemsTotal = b.amountAfterDiscount = b.net = b.grossTotal = 300;
    edit(b);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select amt from drav_Payment where rectno = ?"), {rectno}), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(amount) from paymenttr where billno = 'S1'")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("PARTY")), 300);
}

} // namespace

DRAV_DB_TEST_KINDS(BillReceipts);
