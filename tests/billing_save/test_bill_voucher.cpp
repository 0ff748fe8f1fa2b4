/*
 * Checks the ledger lines that buildBillVoucher makes from a sale bill draft and a posting policy.
 * A table of cases starts from one 100-rupee bill, changes it, and runs as a sale and again as a
 * return, with the resulting lines flattened to strings and compared in order. Debits must also
 * equal credits, so a case that changes item rows or heads has to keep the bill's net in step with
 * them. A second test covers the text and patient fields that the flattened strings leave out.
 */
#include "billing/salebill/BillVoucherBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace drav;

namespace {

// Builds a head of type "N", the type that posts. An empty ledger means the head has no account of
// its own. Percentage fields are not set here, so cases that need them fill them in afterwards.
TotalsHead head(const QString &code, const QString &drCr, double amount, const QString &ledger)
{
    TotalsHead h;
    h.code = code;
    h.type = QStringLiteral("N");
    h.drCr = drCr;
    h.amount = amount;
    h.voucherCode = ledger;
    return h;
}

BillItemRow line(const QString &saleac, double amt)
{
    BillItemRow r;
    r.icode = QStringLiteral("A1");
    r.saleac = saleac;
    r.amt = amt;
    return r;
}

// Each line as "acode side amount contra".
QStringList shape(const VoucherLines &lines)
{
    QStringList out;
    // The space is the field separator, and the table test splits on it again, so account codes
    // used in these cases must not contain spaces. QString::number keeps six significant digits
    // and drops trailing zeros: 405.60 appears as "405.6". Larger test amounts with paise could
    // lose digits here.
    for (const Voucher &v : lines)
        out << v.acode + QLatin1Char(' ') + v.drCr + QLatin1Char(' ') + QString::number(v.amt) +
                   QLatin1Char(' ') + v.contraCode;
    return out;
}

// One row of the table. setUp edits a fresh base bill and policy, and expected lists the lines for
// a sale; the return's lines are derived from it.
struct VoucherCase {
    const char *name;
    std::function<void(SaleBillDraft &, BillVoucherPolicy &)> setUp;
    QStringList expected;
};

// A balanced starting bill: one row of 100 on SALES, with net and amountAfterDiscount also 100.
// The pay choice keeps its default, which the narration test relies on being something other than
// credit.
SaleBillDraft baseBill(TxCode tc)
{
    SaleBillDraft b;
    b.tc = tc;
    b.billNo = QStringLiteral("B1");
    b.date = QDateTime(QDate(2024, 4, 10), QTime(10, 30));
    b.partyCode = QStringLiteral("PARTY");
    b.saleAccount = QStringLiteral("SALES");
    b.narration = QStringLiteral("counter");
    b.net = 100;
    b.amountAfterDiscount = 100;
    b.lines = {line(QStringLiteral("SALES"), 100)};
    return b;
}

} // namespace

// The voucher of a bill: sides by sale or return, one or per-account sale lines, heads with the round-off,
// the tax and the part payment.
TEST(BillVoucher, LinesFollowTheBillAndItsPolicy)
{
    const QList<VoucherCase> cases{
        {"cash sale",
         [](SaleBillDraft &, BillVoucherPolicy &) {},
         {"PARTY D 100 SALES", "SALES C 100 PARTY"}},
        {"per account with a 10% discount head",
         [](SaleBillDraft &b, BillVoucherPolicy &p) {
             p.perAccountSales = true;
             TotalsHead disc = head(QStringLiteral("DISC"), QStringLiteral("D"), 18, {});
             disc.percent = true;
             disc.percentValue = 10;
             b.heads = {disc};
             // S1 and s1 differ only in case and must fall into one line under the first spelling:
             // 100 + 30 = 130, less 10% gives 117. S2 gives 50 - 5 = 45, and 117 + 45 matches the
             // net of 162.
             b.lines = {line(QStringLiteral("S1"), 100), line(QStringLiteral("S2"), 50),
                        line(QStringLiteral("s1"), 30)};
             b.net = 162;
         },
         {"PARTY D 162 SALES", "S1 C 117 PARTY", "S2 C 45 PARTY"}},
        // The lines come to what the party owes whatever the head: its final amount, not its percentage,
        // is taken off them, the last account taking the paise the others' rounding left.
        {"per account with a rounded 10% head on 3 x 150.20",
         [](SaleBillDraft &b, BillVoucherPolicy &p) {
             p.perAccountSales = true;
             // The rows total 450.60, so an exact 10% would be 45.06, but the head holds 45.
             // Sharing 45 by value takes 30 off S1's 300.40 and 15 off S2's 150.20. Applying the
             // percentage instead would give 270.36 + 135.18 = 405.54, six paise short of the net.
             TotalsHead disc = head(QStringLiteral("DISC"), QStringLiteral("D"), 45, {});
             disc.percent = true;
             disc.percentValue = 10;
             b.heads = {disc};
             b.lines = {line(QStringLiteral("S1"), 150.20), line(QStringLiteral("S2"), 150.20),
                        line(QStringLiteral("S1"), 150.20)};
             b.net = 405.60;
         },
         {"PARTY D 405.6 SALES", "S1 C 270.4 PARTY", "S2 C 135.2 PARTY"}},
        {"per account with a discount head entered as an amount",
         [](SaleBillDraft &b, BillVoucherPolicy &p) {
             p.perAccountSales = true;
             // With no percentage to apply, the 18 is spread by each account's share of 180: 13
             // off S1's 130 and 5 off S2's 50.
             b.heads = {head(QStringLiteral("DISC"), QStringLiteral("D"), 18, {})};
             b.lines = {line(QStringLiteral("S1"), 100), line(QStringLiteral("S2"), 50),
                        line(QStringLiteral("S1"), 30)};
             b.net = 162;
         },
         {"PARTY D 162 SALES", "S1 C 117 PARTY", "S2 C 45 PARTY"}},
        {"per account with a discount head posted to its own ledger",
         [](SaleBillDraft &b, BillVoucherPolicy &p) {
             p.perAccountSales = true;
             // A head with its own ledger gets its own line, so the sale lines stay gross at 130
             // and 50. Taking the discount off them as well would count it twice; here 162 + 18 on
             // the debit side meets 180 on the credit side.
             TotalsHead disc = head(QStringLiteral("DISC"), QStringLiteral("D"), 18, QStringLiteral("DISL"));
             disc.percent = true;
             disc.percentValue = 10;
             b.heads = {disc};
             b.lines = {line(QStringLiteral("S1"), 100), line(QStringLiteral("S2"), 50),
                        line(QStringLiteral("S1"), 30)};
             b.net = 162;
         },
         {"PARTY D 162 SALES", "S1 C 130 PARTY", "S2 C 50 PARTY", "DISL D 18 SALES"}},
        {"per account, every row on one ledger",
         [](SaleBillDraft &b, BillVoucherPolicy &p) {
             p.perAccountSales = true;
             // Rows on the same account merge into one line. The party's contra is still the
             // bill's saleAccount, SALES, although nothing is posted there.
             b.lines = {line(QStringLiteral("S1"), 60), line(QStringLiteral("S1"), 40)};
         },
         {"PARTY D 100 SALES", "S1 C 100 PARTY"}},
        {"net rounded up",
         [](SaleBillDraft &b, BillVoucherPolicy &) {
             b.roundNet = true;
             b.heads = {head(QStringLiteral("RO"), QStringLiteral("C"), 0.4, QStringLiteral("RO"))};
             b.net = 100.4;
         },
         {"PARTY D 100.4 SALES", "SALES C 100 PARTY", "RO C 0.4 PARTY"}},
        {"net rounded down",
         [](SaleBillDraft &b, BillVoucherPolicy &) {
             b.roundNet = true;
             // A negative amount on a credit head becomes a positive debit, and its contra changes
             // from the party to the sale account. The voucher balances as 99.7 + 0.3 = 100.
             b.heads = {head(QStringLiteral("RO"), QStringLiteral("C"), -0.3, QStringLiteral("RO"))};
             b.net = 99.7;
         },
         {"PARTY D 99.7 SALES", "SALES C 100 PARTY", "RO D 0.3 SALES"}},
        {"an addition head of 20 and a deduction of -20",
         [](SaleBillDraft &b, BillVoucherPolicy &) {
             // Both heads use ledger FRT, yet they stay two separate lines instead of netting to
             // zero. The net remains 100 because the two cancel out.
             b.heads = {head(QStringLiteral("FRT"), QStringLiteral("C"), 20, QStringLiteral("FRT")),
                        head(QStringLiteral("PKG"), QStringLiteral("C"), -20, QStringLiteral("FRT"))};
         },
         {"PARTY D 100 SALES", "SALES C 100 PARTY", "FRT C 20 PARTY", "FRT D 20 SALES"}},
        {"heads that make no line",
         [](SaleBillDraft &b, BillVoucherPolicy &) {
             TotalsHead text = head(QStringLiteral("NOTE"), QStringLiteral("C"), 5, QStringLiteral("FRT"));
             text.type = QStringLiteral("C");
             // Three separate reasons to skip a head: a type other than "N", a ledger that is only
             // blanks, and a side that is neither "D" nor "C". The net is left at 100, so a line
             // made from one of them would also upset the balance.
             b.heads = {text, head(QStringLiteral("X"), QStringLiteral("C"), 5, QStringLiteral(" ")),
                        head(QStringLiteral("Y"), QStringLiteral("N"), 5, QStringLiteral("FRT"))};
         },
         {"PARTY D 100 SALES", "SALES C 100 PARTY"}},
        {"sales tax",
         [](SaleBillDraft &b, BillVoucherPolicy &p) {
             p.salesTaxInUse = true;
             p.taxLedger = QStringLiteral("LST");
             b.taxAmount = 5;
             b.net = 105;
         },
         {"PARTY D 105 SALES", "SALES C 100 PARTY", "LST C 5 PARTY"}},
        {"part payment by card",
         [](SaleBillDraft &b, BillVoucherPolicy &p) {
             p.partPayLines = true;
             b.partPayment = 50;
             b.partPayMode = PartPayMode::CreditCard;
         },
         {"PARTY D 100 SALES", "SALES C 100 PARTY", "PARTY C 50 ", "CCARD D 50 "}},
        {"part payment left to the receipt",
         [](SaleBillDraft &b, BillVoucherPolicy &) {
             // partPayLines stays at its default, so an amount and a mode on the bill are not
             // enough to produce payment lines.
             b.partPayment = 50;
             b.partPayMode = PartPayMode::Bank;
         },
         {"PARTY D 100 SALES", "SALES C 100 PARTY"}},
    };
    for (const VoucherCase &c : cases) {
        // The bill and policy are rebuilt on every pass, so changes made by setUp cannot leak into
        // the next one.
        for (const TxCode tc : {TxCode::Sale, TxCode::SaleReturn}) {
            SCOPED_TRACE(std::string(c.name) + " " + txCodeText(tc).toStdString());
            SaleBillDraft b = baseBill(tc);
            BillVoucherPolicy p;
            c.setUp(b, p);
            QStringList expected = c.expected;
            // A return posts every line on the other side.
            if (tc == TxCode::SaleReturn)
                for (QString &e : expected) {
                    // Only the side, field 1, is swapped; account, amount and contra stay the same
                    // for a return. The split keeps empty parts, so a line without a contra gets
                    // its trailing space back on joining.
                    QStringList parts = e.split(QLatin1Char(' '));
                    parts[1] = parts[1] == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
                    e = parts.join(QLatin1Char(' '));
                }
            const VoucherLines lines = buildBillVoucher(b, p, QStringLiteral("SA4D001"));
            EXPECT_EQ(shape(lines), expected);
            double dr = 0, cr = 0;
            for (const Voucher &v : lines) {
                (v.drCr == QLatin1String("D") ? dr : cr) += v.amt;
                EXPECT_EQ(v.voucherCode, QStringLiteral("SA4D001"));
                EXPECT_EQ(v.tc, txCodeText(tc));
            }
            // Compared in whole paise, since sums of doubles such as 99.7 + 0.3 may differ in the
            // last bits.
            EXPECT_EQ(std::llround(dr * 100), std::llround(cr * 100));
        }
    }
}

// The party line names the patient only on a credit bill; the part-payment lines always do. The sale lines
// carry the bill number and narration.
TEST(BillVoucher, NarrationsAndPatientFields)
{
    SaleBillDraft b = baseBill(TxCode::Sale);
    b.regNo = QStringLiteral("R7");
    b.outPatientCode = QStringLiteral("OP9");
    b.partPayment = 10;
    b.partPayMode = PartPayMode::Cash;
    BillVoucherPolicy p;
    p.partPayLines = true;
    VoucherLines lines = buildBillVoucher(b, p, QStringLiteral("V1"));
    // Stops the test before the indexing below if lines are missing. The order is party, sales,
    // then the party and cash lines of the part payment.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].desc, QStringLiteral("counter"));
    EXPECT_EQ(lines[0].refNo, QStringLiteral("B1"));
    EXPECT_TRUE(lines[0].costCentre.isEmpty());
    // The sale line joins bill number and narration with two spaces, whereas the party line keeps
    // the plain narration and holds the bill number in refNo.
    EXPECT_EQ(lines[1].desc, QStringLiteral("B1  counter"));
    EXPECT_EQ(lines[3].acode, QStringLiteral("CASH"));
    EXPECT_EQ(lines[3].costCentre, QStringLiteral("R7"));
    EXPECT_EQ(lines[3].patientCode, QStringLiteral("OP9"));

    // Only the pay choice changes before rebuilding, so the patient fields now appearing on the
    // party line can come from nothing else.
    b.payChoice = PayChoice::Credit;
    lines = buildBillVoucher(b, p, QStringLiteral("V1"));
    EXPECT_EQ(lines[0].costCentre, QStringLiteral("R7"));
    EXPECT_EQ(lines[0].patientCode, QStringLiteral("OP9"));
}
