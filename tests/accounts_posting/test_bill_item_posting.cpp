/*
 * Posts item rows of bills through postBillItems and checks three effects: the item's stored
 * stock, the columns of the billtr rows, and the references that link purchases, sales and
 * returns. Posting a bill again replaces its earlier rows and corrects the stock by the
 * difference. Refused input must leave both rows and stock as they were, so the tests read the
 * stock again after a refusal.
 */
#include "PostingFixture.h"

#include "core/AppError.h"
#include "stock/BillItemPosting.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

// The date is the same for each row, so replacement and references depend on the bill number, code
// and item. The previous bill is needed just for rows that draw on another bill, such as a sale
// from a purchase.
BillItemRow row(const QString &bill, const QString &tc, const QString &icode, const QString &ri, double qty,
                const QString &prv = {})
{
    BillItemRow r;
    r.billNo = bill;
    r.tc = tc;
    r.icode = icode;
    r.stockMark = ri;
    r.qty = qty;
    r.previousBillNo = prv;
    r.date = QDateTime(QDate(2019, 4, 15), QTime(10, 0));
    return r;
}

} // namespace

class BillItemPostingTest : public PostingTest {
protected:
    // Both items start at a balance of 0, so the stock figures below are the sum of what was
    // posted.
    void SetUp() override
    {
        PostingTest::SetUp();
        for (const char *code : {"PARA", "CROCIN"})
            rows::item(QString::fromLatin1(code))
                .name(QString::fromLatin1(code))
                .set("balance", 0)
                .insert(conn());
    }
    double stock(const QString &code)
    {
        return scalar(QStringLiteral("select balance from item where code = ?"), {code});
    }
    QString ref(const QString &column, const QString &bill, const QString &tc)
    {
        SqlResult r = conn().run(
            QStringLiteral("select %1 from billtr where billno = ? and tc = ?").arg(column), {bill, tc});
        return r.next() ? r.value(0).toString().trimmed() : QStringLiteral("<none>");
    }
};

TEST_P(BillItemPostingTest, OpeningStockReplacesTheItemsRowAndMovesItsBalance)
{
    QList<BillItemRow> rows{
        row(QStringLiteral("OP1"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 40)};
    const PostedBillItems first = postBillItems(rows, {}, QStringLiteral("Y"));
    EXPECT_TRUE(first.posted);
    EXPECT_EQ(first.tc, QStringLiteral("IO"));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PARA")), 40);
    // OP2 has another bill number, but an item has one opening row: OP1's 40 is taken back before
    // the 25 counts.
    rows = {
        row(QStringLiteral("OP2"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 25)};
    // An extra column is given as its name, a backquote and its value. The value is trimmed before
    // it is stored, as the count below shows.
    EXPECT_TRUE(postBillItems(rows, {QStringLiteral("agnsbill` counted ")}, QStringLiteral("Y")).posted);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PARA")), 25) << "the item's opening row is replaced, not added";
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode = 'PARA' and agnsbill = 'counted'")), 1);
    rows = {
        row(QStringLiteral("OP3"), QStringLiteral("IO"), QStringLiteral("CROCIN"), QStringLiteral("R"), 9)};
    EXPECT_TRUE(postBillItems(rows, {}, QStringLiteral("N")).posted);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("CROCIN")), 0) << "affect stock N writes the row only";
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode = 'CROCIN'")), 1);
    QList<BillItemRow> none;
    // A posting without rows is an error, not a quiet success.
    EXPECT_THROW(postBillItems(none, {}, QStringLiteral("Y")), AppError);
    QList<BillItemRow> bad{
        row(QStringLiteral("OP4"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 1)};
    EXPECT_THROW(postBillItems(bad, {QStringLiteral("nosuchcolumn`x")}, QStringLiteral("Y")), AppError);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PARA")), 25)
        << "a refused extra column leaves everything as it was";
}

TEST_P(BillItemPostingTest, SaleAndReturnRowsCarryTheirBillReferences)
{
    QList<BillItemRow> purchase{
        row(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("PARA"), QStringLiteral("R"), 10),
        row(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("CROCIN"), QStringLiteral("R"), 5)};
    postBillItems(purchase, {}, QStringLiteral("Y"));
    // A purchase is its own source, so it carries its own number as the purchase reference.
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("P1"), QStringLiteral("PU")),
              QStringLiteral("P1"));
    // The sale names P1 as its previous bill, which becomes its purchase reference; its sale
    // reference is its own number.
    QList<BillItemRow> sale{row(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("CROCIN"),
                                QStringLiteral("I"), 2, QStringLiteral("P1"))};
    postBillItems(sale, {}, QStringLiteral("Y"));
    EXPECT_EQ(ref(QStringLiteral("efsabillno"), QStringLiteral("S1"), QStringLiteral("SA")),
              QStringLiteral("S1"));
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("S1"), QStringLiteral("SA")),
              QStringLiteral("P1"));
    // The return names only the sale S1. Its purchase reference P1 has to be found by way of that
    // sale.
    QList<BillItemRow> back{row(QStringLiteral("R1"), QStringLiteral("SR"), QStringLiteral("CROCIN"),
                                QStringLiteral("R"), 1, QStringLiteral("S1"))};
    postBillItems(back, {}, QStringLiteral("Y"));
    EXPECT_EQ(ref(QStringLiteral("efsabillno"), QStringLiteral("R1"), QStringLiteral("SR")),
              QStringLiteral("S1"));
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("R1"), QStringLiteral("SR")),
              QStringLiteral("P1"));
    // The stock is 5 bought - 2 sold + 1 returned = 4.
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("CROCIN")), 4);
    // The purchase no longer holds CROCIN: the sale and the return that drew on it lose the reference.
    purchase = {
        row(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("PARA"), QStringLiteral("R"), 10)};
    postBillItems(purchase, {}, QStringLiteral("Y"));
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("S1"), QStringLiteral("SA")), QString());
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("R1"), QStringLiteral("SR")), QString());
    // Posting P1 again without CROCIN takes back its 5, so 4 - 5 = -1. The stock may go below zero
    // here, and the posting isn't refused.
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("CROCIN")), -1);
}

// A posted row carries the posting's own columns; the challan, warranty, scheme, pack and manufacturing-date
// columns only as their settings say.
TEST_P(BillItemPostingTest, RowsCarryThePostingsColumnsAsTheSettingsSay)
{
    // Both rounds post the same opening row, so the second replaces the first and the query below
    // finds a single row to read.
    for (const bool on : {false, true}) {
        for (const char *code : {"syisrqpack", "syischbase", "syisschemed", "syismfgdate"})
            setTun(QString::fromLatin1(code), on ? QStringLiteral("Y") : QStringLiteral("N"));
        BillItemRow r =
            row(QStringLiteral("K1"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 3);
        r.fld1 = "F1", r.fld2 = "F2", r.fld3 = "F3", r.codeField2 = "C2", r.codeField3 = "C3";
        // The active mark is given in lower case and expected in upper case, as N.
        r.subCode = "SUB", r.salesman = "SM1", r.sitem = "SI", r.active = "n";
        r.amtBeforeDiscount = 55.5, r.mrp = 12.25;
        r.challanNo = "CH7", r.warranty = "1 YEAR", r.scheme = "10+1", r.qtyPerPack = 15,
        r.packType = "STRIP";
        r.manufacturedDate = QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        QList<BillItemRow> rows{r};
        postBillItems(rows, {}, QStringLiteral("Y"));
        // The checks below pick values by position, so a column added or moved here shifts them: 9
        // and 10 are the amounts, 14 the pack quantity and 16 the manufacturing date.
        SqlResult q = conn().run(QStringLiteral(
            "select fld1, fld2, fld3, codefld2, codefld3, subcode, saleman, sitem, active, amtbfrdiscount, "
            "itemmrp, CHLNO, WARRANTY, scheme, qtyperpack, typepack, manfdate from billtr where icode = "
            "'PARA'"));
        ASSERT_TRUE(q.next());
        // Null is spelled out, because a setting that is off must leave its columns null and not
        // merely blank.
        QStringList got;
        for (int i = 0; i < 17; ++i)
            got << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
        q.finish();
        // Numbers are read and written again so that 55.5 and 55.50 compare equal, whichever way a
        // database returns them; the date is cut to its first ten characters for the same reason.
        got[9] = QString::number(got[9].toDouble()), got[10] = QString::number(got[10].toDouble());
        if (on) got[14] = QString::number(got[14].toDouble()), got[16] = got[16].left(10);
        const QString kept = QStringLiteral("F1|F2|F3|C2|C3|SUB|SM1|SI|N|55.5|12.25|");
        EXPECT_EQ(got.join(QLatin1Char('|')),
                  kept + (on ? QStringLiteral("CH7|1 YEAR|10+1|15|STRIP|2024-01-05")
                             : QStringLiteral("NULL|NULL|NULL|NULL|NULL|NULL")))
            << "settings " << (on ? "on" : "off");
    }
}

// An extra column that repeats one the posting writes is refused, and nothing changes.
TEST_P(BillItemPostingTest, AnExtraColumnRepeatingAStandardOneIsRefused)
{
    QList<BillItemRow> rows{
        row(QStringLiteral("OP1"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 4)};
    postBillItems(rows, {}, QStringLiteral("Y"));
    // The same row comes with 9 in place of 4, so a refusal that came after the write would show
    // as a stock of 9.
    QList<BillItemRow> again{
        row(QStringLiteral("OP1"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 9)};
    try {
        // The posting writes narr itself, so an extra value for it would name the column twice.
        postBillItems(again, {QStringLiteral("narr`twice")}, QStringLiteral("Y"));
        FAIL() << "the repeated column was taken";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error: Following code is duplicatd in updation narr"));
    }
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PARA")), 4);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode = 'PARA' and qty = 4")), 1);
}

DRAV_DB_TEST_KINDS(BillItemPostingTest);
