/*
 * Checks how LinkedBooksPoster posts vouchers to Orvik's year tables and cancels them there. Apart
 * from the test of typed codes, the tests start from sale(), a balanced cash sale, change what
 * they need, post it and then count the rows or sum the amounts in the hospital's database. A
 * refused or failing posting throws AppError and must leave no rows, while a blank code on
 * cancelling comes back as an Outcome with done false and a notice. Cancelling works on rows
 * already there, so those tests post first.
 */
#include "BooksFixture.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "support/OutcomeTexts.h"
#include "support/TypedCodes.h"

using namespace drav;
using namespace drav::test;

namespace {

class OrvikVouchers : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        addOrvikYear(7);
        addLedger(QStringLiteral("CASHAC"), QStringLiteral("Cash Account"));
        addLedger(QStringLiteral("SALEAC"), QStringLiteral("Sales"));
        ledgers.defaultCompany = QStringLiteral("C01");
    }
    BookLines sale(double amount = 250)
    {
        BookLines lines =
            cashSaleLines(QStringLiteral("SA/25"), at(2010, 6, 15), amount, QStringLiteral("P1"),
                          QStringLiteral("CASHAC"), QStringLiteral("SALEAC"));
        for (BookLine &l : lines)
            l.narr = QStringLiteral("Sale");
        return lines;
    }
    double rows(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        // A table name cannot be bound as a parameter the way a value can, so it is put into the
        // text; callers pass fixed texts.
        return hospScalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where));
    }
    QString text(const QString &sql)
    {
        SqlResult q = hosp().run(sql);
        const QString v = q.next() ? toText(q.value(0)) : QString();
        q.finish();
        return v;
    }
    OrvikLedgerMap ledgers;
};

TEST_P(OrvikVouchers, ACashSaleWritesOneHeadAndTwoCrossedLines)
{
    LinkedBooksPoster poster(hosp());
    const Outcome posted = poster.postOrvikVoucher(QStringLiteral("SA/25"), sale(), ledgers);
    EXPECT_TRUE(posted.done);
    EXPECT_TRUE(posted.notices.isEmpty());
    EXPECT_EQ(
        rows(QStringLiteral("ERP_Accounts_Mast_1011"),
             QStringLiteral(
                 "code = 'SA/25' and TC = 'SC' and ver = 1 and externalentry = 1 and ISRECONCILLED = 0")),
        1);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts1011"),
                   QStringLiteral("vcode = 'SA/25' and ISVALIDINPUT = '0' and company = 'C01'")),
              2);
    // Each line names the other one's ledger as its counter account: the debit on CASHAC shows
    // SALEAC, and the credit the reverse. The text in narrto is built from that counter ledger's
    // name, the bill number and the line's own narration.
    EXPECT_EQ(text(QStringLiteral("select CACODE from ERP_Accounts1011 where drcr = 'D'")),
              QStringLiteral("SALEAC"));
    EXPECT_EQ(text(QStringLiteral("select CACODE from ERP_Accounts1011 where drcr = 'C'")),
              QStringLiteral("CASHAC"));
    EXPECT_EQ(text(QStringLiteral("select narrto from ERP_Accounts1011 where drcr = 'C'")),
              QStringLiteral("Cash Account( SA/25)(Sale)"));

    // Saving the bill again replaces its lines and keeps its one head.
    EXPECT_TRUE(poster.postOrvikVoucher(QStringLiteral("SA/25"), sale(300), ledgers).done);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts_Mast_1011")), 1);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts1011")), 2);
    // 300 on each side makes 600; with the lines of the first posting still there it would be
    // 1100.
    EXPECT_EQ(hospScalar(QStringLiteral("select sum(amt) from ERP_Accounts1011")), 600);
}

TEST_P(OrvikVouchers, ReferencesAndZeroLines)
{
    BookLines lines = sale();
    lines[0].ccentre = QStringLiteral("CC1");
    lines[1].voucherRefNo = QStringLiteral("R9");
    // The copy is taken after R9 was set and is then given R0, so it would show up as a second
    // bill reference if it were not skipped. Its amount of 0 leaves the voucher balanced.
    BookLine zero = lines[1];
    zero.amt = 0;
    zero.voucherRefNo = QStringLiteral("R0");
    lines << zero;
    EXPECT_TRUE(LinkedBooksPoster(hosp()).postOrvikVoucher(QStringLiteral("SA/25"), lines, ledgers).done);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts1011")), 2); // the zero line and its reference are skipped
    EXPECT_EQ(rows(QStringLiteral("ERP_CostCenterRef1011"), QStringLiteral("CostCode = 'CC1' and Amt = 250")),
              1);
    EXPECT_EQ(rows(QStringLiteral("ERP_BillbyBill1011"), QStringLiteral("vchrrefno = 'R9' and isnew = 'Y'")),
              1);
    EXPECT_EQ(rows(QStringLiteral("ERP_BillbyBill1011")), 1);
}

// A ledger is found by its code as typed: an apostrophe in it, a blank after it, another case.
TEST_P(OrvikVouchers, ALedgerIsFoundByItsCodeAsTyped)
{
    for (const TypedCode &c : typedCodes()) {
        addLedger(c.stored, QStringLiteral("Ledger ") + c.stored);
        for (const QString &typed : c.typed) {
            // The postings share the number SA/26, so each one replaces the lines of the one
            // before.
            const BookLines lines = cashSaleLines(QStringLiteral("SA/26"), at(2010, 6, 15), 100,
                                                  QStringLiteral("P1"), typed, QStringLiteral("SALEAC"));
            const Outcome posted =
                LinkedBooksPoster(hosp()).postOrvikVoucher(QStringLiteral("SA/26"), lines, ledgers);
            EXPECT_TRUE(posted.done) << typed.toStdString() << ": "
                                     << noticeTexts(posted).join('|').toStdString();
        }
    }
}

// One rule broken in an otherwise valid sale, with the text that must be found in the error.
struct Refusal {
    const char *name;
    std::function<void(BookLines &, OrvikPostOptions &)> change;
    const char *message;
};

TEST_P(OrvikVouchers, RefusedVouchersWriteNothing)
{
    // The unknown code nope is reported in capitals, together with the credit line's 250 C. Two
    // hours of the same day count as different dates. In the unbalanced case one cent, 250 against
    // 249.99, is enough for a refusal. Mode 2 asks for a voucher that is already there, and
    // nothing was posted under SA/25.
    const Refusal cases[] = {
        {"unknown ledger", [](BookLines &l, OrvikPostOptions &) { l[1].acode = QStringLiteral("nope"); },
         "The ledger code [NOPE] in amount 250 C does not exist in ORVIK ledgers"},
        {"dates differ",
         [](BookLines &l, OrvikPostOptions &) {
             l[0].vdate = at(2010, 6, 15, 10);
             l[1].vdate = at(2010, 6, 15, 11);
         },
         "Date not common across Voucher"},
        {"codes differ", [](BookLines &l, OrvikPostOptions &) { l[1].tc = QStringLiteral("JV"); },
         "TC not common across Voucher"},
        {"unbalanced", [](BookLines &l, OrvikPostOptions &) { l[1].amt = 249.99; },
         "debit <> credit in voucher"},
        {"must exist", [](BookLines &, OrvikPostOptions &o) { o.mode = 2; },
         "Link no doesnot exist in Accounts table"},
    };
    for (const Refusal &c : cases) {
        BookLines lines = sale();
        OrvikPostOptions options;
        c.change(lines, options);
        try {
            (void)LinkedBooksPoster(hosp()).postOrvikVoucher(QStringLiteral("SA/25"), lines, ledgers,
                                                             options);
            // ADD_FAILURE lets the loop go on, where FAIL would end the test and skip the cases
            // after this one.
            ADD_FAILURE() << c.name << " was posted";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrGeneral) << c.name;
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Unable to do entry in orvik Accounts (creavoucherZUORVIK)")));
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message)))
                << c.name << ": " << e.message().toStdString();
        }
        // The tables start empty and must stay so, which means a count of 0 also shows that no
        // earlier case left anything behind.
        EXPECT_EQ(rows(QStringLiteral("ERP_Accounts1011")), 0) << c.name;
        EXPECT_EQ(rows(QStringLiteral("ERP_Accounts_Mast_1011")), 0) << c.name;
    }
}

TEST_P(OrvikVouchers, DebitsAndCreditsAgreeToTheCent)
{
    // 0.1 + 0.2 is not 0.3 in doubles; a voucher that balances in money is taken.
    BookLines lines = sale(0.3);
    BookLine second = lines[0];
    // Two debits of 0.1 and 0.2 stand against one credit of 0.3. In doubles they add up to
    // 0.30000000000000004, so an exact comparison would refuse the voucher, while the missing cent
    // of the unbalanced case above must still be noticed.
    lines[0].amt = 0.1;
    second.amt = 0.2;
    lines.insert(1, second);
    EXPECT_TRUE(LinkedBooksPoster(hosp()).postOrvikVoucher(QStringLiteral("SA/25"), lines, ledgers).done);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts1011")), 3);
}

TEST_P(OrvikVouchers, AFailingWriteLeavesNothingBehind)
{
    // A cost-centre table the product keeps without the columns the posting writes.
    hospExec(QStringLiteral("DROP TABLE ERP_CostCenterRef1011"));
    hospExec(QStringLiteral("CREATE TABLE ERP_CostCenterRef1011 (Code varchar(30))"));
    BookLines lines = sale();
    // The cost centre is what makes the posting write to the table just rebuilt; without it the
    // voucher would not touch that table.
    lines[1].ccentre = QStringLiteral("CC1");
    EXPECT_THROW((void)LinkedBooksPoster(hosp()).postOrvikVoucher(QStringLiteral("SA/25"), lines, ledgers),
                 AppError);
    // Whatever was written before the failure has to be undone with it, lines and head alike.
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts1011")), 0);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts_Mast_1011")), 0);
}

TEST_P(OrvikVouchers, CancellingZeroesEveryAmountAndMarksBothHeads)
{
    BookLines lines = sale();
    lines[0].ccentre = QStringLiteral("CC1");
    lines[1].voucherRefNo = QStringLiteral("R9");
    LinkedBooksPoster poster(hosp());
    ASSERT_TRUE(poster.postOrvikVoucher(QStringLiteral("SA/25"), lines, ledgers).done);
    // The approval copy of the same voucher.
    hospExec(QStringLiteral("INSERT INTO ERP_Accounts_Doc_1011 (vcode, amt) VALUES ('SA/25', 250)"));
    hospExec(QStringLiteral("INSERT INTO ERP_Accounts_DocMast_1011 (code, approved) VALUES ('SA/25', 'N')"));

    EXPECT_TRUE(poster.cancelOrvikVoucher(QStringLiteral("SA/25"), at(2010, 6, 15)).done);
    for (const char *t :
         {"ERP_Accounts1011", "ERP_Accounts_Doc_1011", "ERP_CostCenterRef1011", "ERP_BillbyBill1011"})
        EXPECT_EQ(hospScalar(QStringLiteral("select sum(amt) from %1").arg(QLatin1String(t))), 0) << t;
    for (const char *t : {"ERP_Accounts_Mast_1011", "ERP_Accounts_DocMast_1011"})
        EXPECT_EQ(rows(QLatin1String(t), QStringLiteral("approved = 'C' and canceldate is not null")), 1)
            << t;

    // A blank code is refused with a notice for the form, not with an exception, and the expected
    // text ends in a blank.
    const Outcome blank = poster.cancelOrvikVoucher(QStringLiteral("  "), at(2010, 6, 15));
    EXPECT_FALSE(blank.done);
    EXPECT_EQ(noticeTexts(blank), QStringList{QStringLiteral("Cannot delete the blank voucher code ")});
    EXPECT_EQ(blank.notices.value(0).icon, MsgIcon::Critical);
}

// A start month setting that names no month counts from April: each posting and cancellation says so for
// its form, a refused cancellation before its refusal.
TEST_P(OrvikVouchers, AWrongStartMonthIsToldWithEachVoucher)
{
    setTun(QStringLiteral("sychkmonth"), QStringLiteral("Y"));
    setTun(QStringLiteral("sysfMonth"), QStringLiteral("July"));
    const QString warning =
        QStringLiteral("Wrong Month selected in Financial year Date. Using April as start month");
    LinkedBooksPoster poster(hosp());
    // The warning comes together with done true: a notice alone does not mean that the voucher was
    // refused, so callers have to look at done.
    const Outcome posted = poster.postOrvikVoucher(QStringLiteral("SA/25"), sale(), ledgers);
    EXPECT_TRUE(posted.done);
    EXPECT_EQ(noticeTexts(posted), QStringList{warning});
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts1011")), 2);
    const Outcome cancelled = poster.cancelOrvikVoucher(QStringLiteral("SA/25"), at(2010, 6, 15));
    EXPECT_TRUE(cancelled.done);
    EXPECT_EQ(noticeTexts(cancelled), QStringList{warning});
    EXPECT_EQ(noticeTexts(poster.cancelOrvikVoucher(QStringLiteral(" "), at(2010, 6, 15))),
              (QStringList{warning, QStringLiteral("Cannot delete the blank voucher code ")}));
}

TEST_P(OrvikVouchers, ACancellationThatFailsHalfwayChangesNothing)
{
    LinkedBooksPoster poster(hosp());
    ASSERT_TRUE(poster.postOrvikVoucher(QStringLiteral("SA/25"), sale(), ledgers).done);
    // The posting leaves the approval lines alone, so this row is put in by hand and makes up the
    // whole sum of 250 checked below.
    hospExec(QStringLiteral("INSERT INTO ERP_Accounts_Doc_1011 (vcode, amt) VALUES ('SA/25', 250)"));
    hospExec(QStringLiteral("INSERT INTO ERP_Accounts_DocMast_1011 (code, approved) VALUES ('SA/25', 'N')"));
    // The fifth statement (the main bill-by-bill table) fails: that table lacks its amount.
    hospExec(QStringLiteral("DROP TABLE ERP_BillbyBill1011"));
    hospExec(QStringLiteral("CREATE TABLE ERP_BillbyBill1011 (VCode varchar(30))"));
    EXPECT_THROW((void)poster.cancelOrvikVoucher(QStringLiteral("SA/25"), at(2010, 6, 15)), std::exception);
    // Amounts and heads must be as before: 250 in the approval copy, 250 + 250 = 500 in the
    // voucher itself, and a main head whose approved was not set by the posting and so is still
    // null.
    EXPECT_EQ(hospScalar(QStringLiteral("select sum(amt) from ERP_Accounts_Doc_1011")), 250);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts_DocMast_1011"),
                   QStringLiteral("approved = 'N' and canceldate is null")),
              1);
    EXPECT_EQ(hospScalar(QStringLiteral("select sum(amt) from ERP_Accounts1011")), 500);
    EXPECT_EQ(rows(QStringLiteral("ERP_Accounts_Mast_1011"), QStringLiteral("approved is null")), 1);

    // A year the product lacks is found before any statement runs.
    EXPECT_THROW((void)poster.cancelOrvikVoucher(QStringLiteral("SA/25"), at(2018, 6, 15)), AppError);
}

DRAV_DB_TEST_KINDS(OrvikVouchers);

} // namespace
