/*
 * Runs the tax register over a handful of bills and checks its rows cell by cell: the tax taken
 * out of each bill, the day totals, the grand total, the filters, the summary and the printed
 * form. SetUp fills the item, ledger and bill tables, some tests add rows of their own, and
 * runTaxRegister reads them back under a set of options. Seventeen fixed columns come first and
 * each tax rate then adds three, for taxable amount, tax and surcharge, so columns 17 to 19 belong
 * to the first rate. The expected figures follow from the amounts in SetUp, so changing a bill
 * there moves totals in several tests.
 */
#include "RegistersFixture.h"

#include "reports/registers/TaxRegister.h"

using namespace drav;
using namespace drav::test;

namespace {

// Four bills of April: a line with its own 5 %, a line of an item at 5 % holding its tax, an item at 5 %
// with a surcharge of 10 % on the tax, and a return of the second.
class TaxRegisterTest : public RegistersTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the inserts below go through conn().
        RegistersTest::SetUp();
        // With issatetax 0 both items keep the rates of their own row; the item of the dated test
        // has 1.
        conn().execute(
            QStringLiteral("insert into item (code, name, taxp, surchtaxp, issatetax) values ('I5', "
                           "'FIVE', 5, 0, 0), ('I5S', 'SURCH', 5, 10, 0)"));
        addLedger(QStringLiteral("PAT1"), QStringLiteral("RAM LEDGER"));
        // The line carries its own tax, so 100 stays the taxable amount and 5 the tax, together
        // the 105 of the bill. The party RAM is shown although the ledger PAT1 has a name too.
        addBill({.billNo = "T1",
                 .date = april(1),
                 .billType = "R",
                 .ramt = 105,
                 .gtot = 105,
                 .amt = 105,
                 .acode = "PAT1",
                 .party = "RAM"});
        addLine("T1", "SA", 100, 5, 100, 1, 0, "I5");
        // The line holds no tax, so the item's 5 % is taken out of the 100: 100 / 1.05 = 95.24
        // taxable and 4.76 tax.
        addBill(
            {.billNo = "T2", .date = april(1, 12), .ramt = 100, .gtot = 100, .amt = 100, .party = "SITA"});
        addLine("T2", "SA", 100, 0, 100, 1, 0, "I5");
        // An empty bill type counts as cash even with a ledger account, and without a party the
        // name comes from the ledger. The surcharge is a share of the tax, so the divisor is 1 +
        // 0.05 + 0.005: 100 / 1.055 = 94.79, with tax 4.74 and surcharge 0.47.
        addBill({.billNo = "T3",
                 .date = april(2),
                 .billType = {},
                 .ramt = 100,
                 .gtot = 100,
                 .amt = 100,
                 .acode = "PAT1"});
        addLine("T3", "SA", 100, 0, 100, 1, 0, "I5S");
        // The amounts are stored positive and the register shows them negative for a return. The
        // time, half a minute before midnight, tries the end of the period.
        addBill({.billNo = "T4",
                 .tc = "SR",
                 .date = april(30, 23, 59, 30),
                 .ramt = 100,
                 .gtot = 100,
                 .amt = 100,
                 .party = "SITA"});
        addLine("T4", "SR", 100, 0, 100, 1, 0, "I5");
    }
    static QDateTime april(int day, int hour = 10, int minute = 0, int second = 0)
    {
        return QDateTime(QDate(2019, 4, day), QTime(hour, minute, second));
    }
    TaxRegisterOptions month()
    {
        TaxRegisterOptions o;
        o.from = april(1);
        // This is 10:00 on the 30th, yet T4 at 23:59:30 is expected in the register: the last day
        // counts whole.
        o.to = april(30);
        return o;
    }
    static QString cells(const RegisterTable &t, const RegisterRow &row, const QList<int> &cols)
    {
        QStringList out;
        for (int c : cols) {
            // A double of 0 gives "0" and an empty cell gives nothing, so the two stay apart. An
            // invalid value and an empty text look alike here; the test of the row kinds tells
            // them apart.
            const QVariant v = t.cell(row, c);
            out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
        }
        return out.join(QLatin1Char('|'));
    }
};

TEST_P(TaxRegisterTest, TaxableTaxAndSurchargePerRate)
{
    const RegisterTable t = runTaxRegister(month());
    ASSERT_EQ(t.columnCount(), 20);
    EXPECT_EQ(t.column(17).heading, QStringLiteral("tamt(5%)"));
    EXPECT_EQ(t.column(18).heading, QStringLiteral("Tax"));
    EXPECT_EQ(t.column(19).heading, QStringLiteral("Surcharge"));
    using namespace taxcol;
    QStringList got;
    for (const RegisterRow &r : t.rows())
        got << cells(t, r, {Date, BillNo, Name, CashCredit, NetAmt, SaleAc, AgainstAc, 17, 18, 19});
    // A day's bills are followed by that day's total, as 100 + 95.24 = 195.24 for the 1st. The
    // last row adds up the days without counting bills twice: 195.24 + 94.79 - 95.24 = 194.79.
    EXPECT_EQ(got, (QStringList{
                       "01/Apr/2019|T1|RAM|Credit|105|Sale|PAT1|100|5|",
                       "01/Apr/2019|T2|SITA|Cash|100|Sale|CASH|95.24|4.76|0",
                       "01/Apr/2019||||205|||195.24|9.76|0",
                       "02/Apr/2019|T3|RAM LEDGER|Cash|100|Sale|PAT1|94.79|4.74|0.47",
                       "02/Apr/2019||||100|||94.79|4.74|0.47",
                       "30/Apr/2019|T4|SITA|Cash|-100|Sale Return|CASH|-95.24|-4.76|0",
                       "30/Apr/2019||||-100|||-95.24|-4.76|0",
                       "Total||||205|||194.79|9.74|0.47",
                   }));
    // The net amount, for one, must come to 105 + 100 + 100 - 100 = 205 both ways. The cast gives
    // the braced list a single element type.
    for (int c : {int(NetAmt), 17, 18, 19})
        EXPECT_DOUBLE_EQ(t.amount(*t.grandTotal(), c), t.billSum(c));
}

// Each row kind fills its own cells with their types: a rate without a surcharge leaves the surcharge empty
// on its bill, a total shows every amount column.
TEST_P(TaxRegisterTest, EachRowKindHoldsItsColumnsWithTheirTypes)
{
    const RegisterTable t = runTaxRegister(month());
    // The row numbers below rest on this layout: T1 and T2 at 0 and 1, their day total at 2, the
    // grand total at 7.
    ASSERT_EQ(t.rows().size(), 8);
    // An invalid QVariant, which differs from the empty text expected for MrdNo.
    const QVariant none;
    using namespace taxcol;
    expectRegisterCells(t, {
                               {0, Date, QStringLiteral("01/Apr/2019")},
                               {0, BillNo, QStringLiteral("T1")},
                               {0, Name, QStringLiteral("RAM")},
                               {0, MrdNo, QString()},
                               {0, Concession, none},
                               {0, AmtBfrConc, 100.0},
                               {0, STaxAmt, none},
                               {0, NetAmt, 105.0},
                               {0, CashCredit, QStringLiteral("Credit")},
                               {0, Head1, none},
                               {0, Mark, none},
                               {0, 17, 100.0},
                               {0, 18, 5.0},
                               {0, 19, none},
                               {1, 19, 0.0},
                               {2, Date, QStringLiteral("01/Apr/2019")},
                               {2, Name, none},
                               {2, Concession, 0.0},
                               {2, STaxAmt, 0.0},
                               {2, 19, 0.0},
                               {2, Mark, QStringLiteral("Y")},
                               {7, Date, QStringLiteral("Total")},
                               {7, 17, 194.79},
                               {7, SaleAc, none},
                               {7, Mark, QStringLiteral("Y")},
                           });
}

// Codes are stored as typed, an apostrophe included: the filters bind the typed text and find them.
TEST_P(TaxRegisterTest, CodesWithAnApostropheMatchAsTyped)
{
    addLedger(QStringLiteral("D'SOUZA"), QStringLiteral("SOUZA"));
    // One bill carries both codes, so either filter alone must find it and leave out the four
    // bills of SetUp.
    addBill({.billNo = "T5",
             .date = april(3),
             .billType = "R",
             .ramt = 100,
             .gtot = 100,
             .amt = 100,
             .acode = "D'SOUZA",
             .saleac = "S'1"});
    addLine("T5", "SA", 100, 0, 100, 1, 0, "I5");
    for (const bool byLedger : {true, false}) {
        SCOPED_TRACE(byLedger ? "ledger" : "sale account");
        TaxRegisterOptions o = month();
        (byLedger ? o.ledgerAccount : o.saleAccount) =
            byLedger ? QStringLiteral("D'SOUZA") : QStringLiteral("S'1");
        QStringList bills;
        const RegisterTable t = runTaxRegister(o);
        for (const RegisterRow &r : t.rows())
            if (r.kind == RegisterRowKind::Bill) bills << t.text(r, taxcol::BillNo);
        EXPECT_EQ(bills, QStringList{"T5"});
    }
}

// The ledger code matches whatever its case: pat1 finds T1 and T3. The text with quotes is
// compared as one code and finds nothing; read as part of the statement, its condition would hold
// for every row.
TEST_P(TaxRegisterTest, FiltersAndTheSummary)
{
    struct Case {
        const char *name;
        std::function<void(TaxRegisterOptions &)> set;
        QStringList bills;
    } cases[] = {
        {"credit", [](TaxRegisterOptions &o) { o.billType = RegisterBillType::Credit; }, {"T1"}},
        {"cash with no type",
         [](TaxRegisterOptions &o) { o.billType = RegisterBillType::Cash; },
         {"T2", "T3", "T4"}},
        {"returns", [](TaxRegisterOptions &o) { o.include = RegisterInclude::Returns; }, {"T4"}},
        {"ledger", [](TaxRegisterOptions &o) { o.ledgerAccount = "pat1"; }, {"T1", "T3"}},
        {"ledger with a quote", [](TaxRegisterOptions &o) { o.ledgerAccount = "PAT1' or 'x'='x"; }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from new options, so that one filter does not carry over into the next.
        TaxRegisterOptions o = month();
        c.set(o);
        QStringList bills;
        const RegisterTable t = runTaxRegister(o);
        for (const RegisterRow &r : t.rows())
            if (r.kind == RegisterRowKind::Bill) bills << t.text(r, taxcol::BillNo);
        EXPECT_EQ(bills, c.bills);
    }
    TaxRegisterOptions o = month();
    // Of the eight rows of the full register the summary drops the four bills and keeps three day
    // totals and the grand total.
    o.summary = true;
    EXPECT_EQ(runTaxRegister(o).rows().size(), 4);
}

// An item whose tax is dated takes the rate and surcharge of the window that holds the bill's day, else its
// own. The windows are read before the bills: no statement may run while the bills' rows are read.
TEST_P(TaxRegisterTest, ADatedItemTakesTheRatesOfItsWindow)
{
    const auto march = [](int day, int hour) { return QDateTime(QDate(2019, 3, day), QTime(hour, 0)); };
    conn().execute(QStringLiteral("insert into item (code, name, taxp, surchtaxp, issatetax) values ('ID', "
                                  "'DATED', 5, 0, 1)"));
    // The values are bound in order: the first window runs from 1 March to 2 March at 0:00, the
    // second starts on 3 March at 12:00 and stays open, its end being null.
    conn().execute(
        QStringLiteral("insert into drav_date_itemtax (itemcode, fdate, tdate, dtaxp, ssurtax) values "
                       "('ID', ?, ?, 18, 5), ('ID', ?, null, 28, 0)"),
        {march(1, 0), march(2, 0), march(3, 12)});
    const char *bills[] = {"D1", "D2", "D3", "D4"};
    // D2 at 18:00 is past the first window's end time but still on its last day, so 18 % applies.
    // D3 comes two hours before the second window starts and falls back to the item's 5 %; D4, an
    // hour after the start, takes 28 %.
    const QDateTime dates[] = {march(1, 10), march(2, 18), march(3, 10), march(3, 13)};
    for (int i = 0; i < 4; ++i) {
        addBill({.billNo = bills[i], .date = dates[i], .ramt = 100, .gtot = 100, .amt = 100, .party = "RAM"});
        addLine(bills[i], "SA", 100, 0, 100, 1, 0, "ID");
    }
    TaxRegisterOptions o;
    o.from = march(1, 0);
    o.to = march(3, 0);
    const RegisterTable t = runTaxRegister(o);
    QStringList headings;
    // A rate has three columns, so a step of 3 lands on each taxable heading. The rates are
    // expected in the order the bills bring them, not by size.
    for (int c = taxcol::FirstTax; c < t.columnCount(); c += 3)
        headings << t.column(c).heading;
    EXPECT_EQ(headings, (QStringList{"tamt(18%)", "tamt(5%)", "tamt(28%)"}));
    QStringList got;
    for (const RegisterRow &r : t.rows())
        if (r.kind == RegisterRowKind::Bill)
            got << cells(t, r, {taxcol::BillNo, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    // D1 is divided by 1 + 0.18 + 0.009 = 1.189, which gives 84.1, 15.14 and 0.76; D4 gives 100 /
    // 1.28 = 78.13. The columns of the other rates stay empty on a bill.
    EXPECT_EQ(got, (QStringList{"D1|84.1|15.14|0.76||||||", "D2|84.1|15.14|0.76||||||",
                                "D3||||95.24|4.76|0|||", "D4|||||||78.13|21.88|0"}));
}

TEST_P(TaxRegisterTest, ThePrintedRegister)
{
    TaxRegisterOptions o = month();
    o.billType = RegisterBillType::Credit;
    // The three widths differ, so the column list below shows where each one goes; the tax width
    // serves the surcharge as well.
    TaxRegisterWidths w;
    w.taxable = 11;
    w.tax = 7;
    w.ledger = 6;
    RegisterReport rep = taxRegisterReport(runTaxRegister(o), o, w);
    EXPECT_EQ(rep.request.headings[0],
              QStringLiteral(" Credit Sale Regsiter from  From 01/Apr/2019 to 30/Apr/2019"));
    EXPECT_EQ(rep.request.footers[0], QStringLiteral("tamt(x %) means taxable amount on x%"));
    QStringList cols;
    for (const ReportColumn &c : rep.request.columns)
        cols << QStringLiteral("%1:%2:%3").arg(c.caption).arg(c.length).arg(c.gtotal);
    EXPECT_EQ(cols, (QStringList{"Billno:10:N", "Patient Name:15:N", "Amount:8:Y", "Tax Amt:8:Y",
                                 "Against Ledger Account:6:N", "Final Bill Amt:8:Y", "tamt(5%):11:Y",
                                 "Tax:7:Y", "Surcharge:7:Y"}));
    // T1 is the only credit bill. Register column 17 reaches the report's rows as field fld17.
    ASSERT_EQ(rep.rows.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rep.rows.number(QStringLiteral("fld17")), 100);
}

DRAV_DB_TEST_KINDS(TaxRegisterTest);

} // namespace
