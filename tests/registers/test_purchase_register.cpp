/*
 * Runs the purchase register over a small fixed set of bills in a test database and compares the
 * resulting table with expected figures row by row. SetUp stores three bills with their lines,
 * month() gives options spanning April 2019, and runPurchaseRegister turns those options into the
 * RegisterTable that the tests flatten to strings through cells() and bills(). The expected
 * figures rest on these bills and on the order they come in, so a change in SetUp moves totals in
 * several tests. The print test hands the same kind of table on to purchaseRegisterReport.
 */
#include "RegistersFixture.h"

#include "reports/registers/PurchaseRegister.h"

using namespace drav;
using namespace drav::test;

namespace {

// A credit purchase at 5 % and 12.5 % from a vendor whose code holds an apostrophe (stored as typed),
// a purchase at 0 % without a bill type, and a cash return at 5.00 %.
class PurchaseRegisterTest : public RegistersTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the statements after it already use conn() and
        // addBill.
        RegistersTest::SetUp();
        // The doubled quote is SQL escaping: the code stored is V'1, the same text P1 carries in
        // acode.
        conn().execute(QStringLiteral("insert into client (code, name, grp, sgrp, balance, tinno) values "
                                      "('V''1', 'FIRST VENDOR', 'CREDITOR', 'CREDITOR', 0, 'TIN1'), ('V2', "
                                      "'SECOND VENDOR', 'CREDITOR', 'CREDITOR', 0, 'TIN2')"));
        // The figures agree with the two lines below: 100 + 200 = 300 before tax, 5 % of 100 is 5
        // and 12.5 % of 200 is 25, so the tax is 30 and the bill 330.
        addBill({.billNo = "P1",
                 .tc = "PU",
                 .date = april(1),
                 .billType = "R",
                 .ramt = 330,
                 .amt = 300,
                 .staxamt = 30,
                 .acode = "V'1",
                 .saleac = "PURCHASE"});
        addLine("P1", "PU", 100, 5, 10, 10);
        // This line alone is given a seventh argument, and P1 is the one bill whose row expects a
        // concession, 20.
        addLine("P1", "PU", 200, 12.5, 40, 5, 10);
        addBill({.billNo = "P2",
                 .tc = "PU",
                 .date = april(1, 15),
                 .billType = {},
                 .ramt = 50,
                 .amt = 50,
                 .acode = "V2",
                 .saleac = "PURCHASE"});
        addLine("P2", "PU", 50, 0, 25, 2);
        addBill({.billNo = "P3",
                 .tc = "PR",
                 .date = april(2),
                 .ramt = 42,
                 .amt = 40,
                 .staxamt = 2,
                 .acode = "V2",
                 .saleac = "PURCHASE"});
        // 5.00 and the 5 of P1 are one rate, so the return opens no rate group of its own and
        // lands in P1's 5 % columns.
        addLine("P3", "PR", 40, 5.00, 40, 1);
    }
    static QDateTime april(int day, int hour = 10) { return QDateTime(QDate(2019, 4, day), QTime(hour, 0)); }
    PurchaseRegisterOptions month()
    {
        PurchaseRegisterOptions o;
        o.from = april(1);
        o.to = april(30);
        return o;
    }
    // Joins the chosen cells of a row with bars. Doubles go through QString::number, which drops
    // trailing zeros, and a cell without a value gives an empty piece, so the expected strings
    // tell a stored 0 from a blank.
    static QString cells(const RegisterTable &t, const RegisterRow &row, const QList<int> &cols)
    {
        QStringList out;
        for (int c : cols) {
            const QVariant v = t.cell(row, c);
            out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
        }
        return out.join(QLatin1Char('|'));
    }
    // Leaves out the total rows, so a filter can be checked by its bill numbers alone.
    static QStringList bills(const RegisterTable &t)
    {
        QStringList out;
        for (const RegisterRow &r : t.rows())
            if (r.kind == RegisterRowKind::Bill) out << t.text(r, purcol::BillNo);
        return out;
    }
};

TEST_P(PurchaseRegisterTest, RowsRatePairsAndTotals)
{
    const RegisterTable t = runPurchaseRegister(month());
    // Three rates with a taxable and a tax column each fill columns 21 to 26, after the fixed
    // ones.
    ASSERT_EQ(t.columnCount(), 27);
    QStringList headings;
    for (int c = purcol::FirstTax; c < t.columnCount(); ++c)
        headings << t.column(c).heading;
    // The groups stand in the order the bills bring the rates, 5 and 12.5 from P1 and then 0 from
    // P2, not sorted by rate.
    EXPECT_EQ(headings, (QStringList{"tamt(5%)", "Tax", "tamt(12.5%)", "Tax", "tamt(0%)", "Tax"}));
    using namespace purcol;
    QStringList got;
    for (const RegisterRow &r : t.rows())
        got << cells(t, r,
                     {Date, BillNo, Vendor, Tin, AmtBefore, Concession, Qty, NetAmt, Cash, Credit, PurAc, 21,
                      22, 23, 24, 25, 26});
    // A bill leaves the columns of a rate it lacks blank, while the total of 2 April shows 0
    // there. The return counts against the purchases: cash is 50 - 42 = 8, net 380 - 42 = 338 and
    // the 5 % column 100 - 40 = 60. P2, without a bill type, stands under Cash.
    EXPECT_EQ(got, (QStringList{
                       "01/Apr/2019|P1|FIRST VENDOR|TIN1|300|20|15|330||330|Purchase|100|5|200|25||",
                       "01/Apr/2019|P2|SECOND VENDOR|TIN2|50|0|2|50|50||Purchase|||||50|0",
                       "01/Apr/2019||||350|20|17|380|50|330||100|5|200|25|50|0",
                       "02/Apr/2019|P3|SECOND VENDOR|TIN2|-40|0|-1|-42|-42||Purchase Return|-40|-2||||",
                       "02/Apr/2019||||-40|0|-1|-42|-42|0||-40|-2|0|0|0|0",
                       "Total||||310|20|16|338|8|330||60|3|200|25|50|0",
                   }));
}

TEST_P(PurchaseRegisterTest, FiltersSignsAndVendorOrder)
{
    struct Case {
        const char *name;
        std::function<void(PurchaseRegisterOptions &)> set;
        QStringList bills;
    } cases[] = {
        {"all", [](PurchaseRegisterOptions &) {}, {"P1", "P2", "P3"}},
        {"cash with no type",
         [](PurchaseRegisterOptions &o) { o.billType = RegisterBillType::Cash; },
         {"P2", "P3"}},
        {"credit", [](PurchaseRegisterOptions &o) { o.billType = RegisterBillType::Credit; }, {"P1"}},
        {"vendor with an apostrophe", [](PurchaseRegisterOptions &o) { o.vendor = "V'1"; }, {"P1"}},
        {"returns", [](PurchaseRegisterOptions &o) { o.include = RegisterInclude::Returns; }, {"P3"}},
        {"by vendor", [](PurchaseRegisterOptions &o) { o.byVendor = true; }, {"P1", "P2", "P3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each case, so that one filter does not narrow the next.
        PurchaseRegisterOptions o = month();
        c.set(o);
        EXPECT_EQ(bills(runPurchaseRegister(o)), c.bills);
    }
    // A return listed alone stays positive; the vendor order totals each vendor under its name.
    PurchaseRegisterOptions o = month();
    o.include = RegisterInclude::Returns;
    const RegisterTable returns = runPurchaseRegister(o);
    // P3 is the bill behind both signs: -42 among the purchases, 42 here.
    EXPECT_EQ(returns.amount(returns.rows().first(), purcol::NetAmt), 42);
    o = month();
    o.byVendor = true;
    o.summary = true;
    QStringList totals;
    const RegisterTable t = runPurchaseRegister(o);
    for (const RegisterRow &r : t.rows())
        totals << cells(t, r, {purcol::Date, purcol::Vendor, purcol::NetAmt});
    // The summary drops the bill rows. SECOND VENDOR comes to 50 - 42 = 8, and 330 + 8 = 338.
    EXPECT_EQ(totals, (QStringList{"|FIRST VENDOR|330", "|SECOND VENDOR|8", "Total||338"}));
}

TEST_P(PurchaseRegisterTest, ThePrintedRegisterByVendor)
{
    PurchaseRegisterOptions o = month();
    o.byVendor = true;
    o.vendor = QStringLiteral("V2");
    PurchaseRegisterWidths w;
    w.taxable = 9;
    w.tax = 6;
    RegisterReport rep = purchaseRegisterReport(runPurchaseRegister(o), o, w);
    EXPECT_EQ(rep.request.headings[0],
              QStringLiteral("Purchase Regsiter from  From 01/Apr/2019 to 30/Apr/2019"));
    EXPECT_EQ(rep.request.headings[2], QStringLiteral(" for Vendor A/c SECOND VENDOR"));
    QStringList cols;
    for (const ReportColumn &c : rep.request.columns)
        cols << QStringLiteral("%1:%2:%3").arg(c.varname).arg(c.length).arg(c.grpfl);
    // The fld names carry the table's column numbers. V2 has P2 at 0 % and P3 at 5 %, hence two
    // groups, whose widths 9 and 6 come from w.
    EXPECT_EQ(cols,
              (QStringList{"dt:11:name", "billno:10:name", "amt:8:name", "staxamt:8:name", "netamt:8:name",
                           "fld21:9:name", "fld22:6:name", "fld23:9:name", "fld24:6:name"}));
    // P2 and P3: the totals in the table are not handed to the report as records.
    EXPECT_EQ(rep.rows.recordCount(), 2);
}

// Accounts that differ from the vendor's code only in case or in blanks at the ends (as an older release
// left them) name that vendor: the bill keeps the vendor's name and TIN and falls in the vendor's run.
TEST_P(PurchaseRegisterTest, AnAccountKeptInOtherCaseOrWithBlanksKeepsItsVendor)
{
    // No client is added under this spelling, so the name and TIN can come only from matching it
    // to V'1.
    addBill({.billNo = "P4",
             .tc = "PU",
             .date = april(3),
             .ramt = 10,
             .amt = 10,
             .acode = "v'1 ",
             .saleac = "PURCHASE"});
    addLine("P4", "PU", 10, 5, 10, 1);
    addBill({.billNo = "P5",
             .tc = "PU",
             .date = april(4),
             .ramt = 6,
             .amt = 6,
             .acode = " v2",
             .saleac = "PURCHASE"});
    addLine("P5", "PU", 6, 5, 6, 1);
    PurchaseRegisterOptions o = month();
    o.byVendor = true;
    const RegisterTable t = runPurchaseRegister(o);
    QStringList rows;
    for (const RegisterRow &r : t.rows())
        rows << cells(t, r, {purcol::BillNo, purcol::Vendor, purcol::Tin, purcol::NetAmt});
    // The runs take the new bills in: 330 + 10 = 340 and 50 - 42 + 6 = 14, together 354.
    EXPECT_EQ(rows, (QStringList{"P1|FIRST VENDOR|TIN1|330", "P4|FIRST VENDOR|TIN1|10", "|FIRST VENDOR||340",
                                 "P2|SECOND VENDOR|TIN2|50", "P3|SECOND VENDOR|TIN2|-42",
                                 "P5|SECOND VENDOR|TIN2|6", "|SECOND VENDOR||14", "|||354"}));
}

// GoogleTest runs the cases of a TEST_P suite only for the parameters it is instantiated with.
DRAV_DB_TEST_KINDS(PurchaseRegisterTest);

} // namespace
