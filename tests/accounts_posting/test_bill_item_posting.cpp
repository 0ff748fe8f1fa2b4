#include "PostingFixture.h"

#include "core/AppError.h"
#include "stock/BillItemPosting.h"

using namespace drav;
using namespace drav::test;

namespace {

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
    void SetUp() override
    {
        PostingTest::SetUp();
        for (const char *code : {"PARA", "CROCIN"})
            conn().execute(QStringLiteral("insert into item (code, name, balance) values (?, ?, 0)"),
                           {QString::fromLatin1(code), QString::fromLatin1(code)});
    }
    double stock(const QString &code)
    {
        return scalar(QStringLiteral("select balance from item where code = ?"), {code});
    }
    QString ref(const QString &column, const QString &bill, const QString &tc)
    {
        SqlResult r = conn().run(QStringLiteral("select %1 from billtr where billno = ? and tc = ?").arg(column), {bill, tc});
        return r.next() ? r.value(0).toString().trimmed() : QStringLiteral("<none>");
    }
};

TEST_P(BillItemPostingTest, OpeningStockReplacesTheItemsRowAndMovesItsBalance)
{
    QString tc;
    QList<BillItemRow> rows{row(QStringLiteral("OP1"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 40)};
    EXPECT_TRUE(postBillItems(rows, {}, tc, QStringLiteral("Y")));
    EXPECT_EQ(tc, QStringLiteral("IO"));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PARA")), 40);
    rows = {row(QStringLiteral("OP2"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 25)};
    EXPECT_TRUE(postBillItems(rows, {QStringLiteral("narr`counted")}, tc, QStringLiteral("Y")));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PARA")), 25) << "the item's opening row is replaced, not added";
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode = 'PARA' and narr = 'counted'")), 1);
    rows = {row(QStringLiteral("OP3"), QStringLiteral("IO"), QStringLiteral("CROCIN"), QStringLiteral("R"), 9)};
    EXPECT_TRUE(postBillItems(rows, {}, tc, QStringLiteral("N")));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("CROCIN")), 0) << "affect stock N writes the row only";
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode = 'CROCIN'")), 1);
    QList<BillItemRow> none;
    EXPECT_FALSE(postBillItems(none, {}, tc, QStringLiteral("Y")));
    QList<BillItemRow> bad{row(QStringLiteral("OP4"), QStringLiteral("IO"), QStringLiteral("PARA"), QStringLiteral("R"), 1)};
    EXPECT_THROW(postBillItems(bad, {QStringLiteral("nosuchcolumn`x")}, tc, QStringLiteral("Y")), AppError);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PARA")), 25) << "a refused extra column leaves everything as it was";
}

TEST_P(BillItemPostingTest, SaleAndReturnRowsCarryTheirBillReferences)
{
    QString tc;
    QList<BillItemRow> purchase{row(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("PARA"), QStringLiteral("R"), 10),
                           row(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("CROCIN"), QStringLiteral("R"), 5)};
    postBillItems(purchase, {}, tc, QStringLiteral("Y"));
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("P1"), QStringLiteral("PU")), QStringLiteral("P1"));
    QList<BillItemRow> sale{row(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("CROCIN"), QStringLiteral("I"), 2,
                           QStringLiteral("P1"))};
    postBillItems(sale, {}, tc, QStringLiteral("Y"));
    EXPECT_EQ(ref(QStringLiteral("efsabillno"), QStringLiteral("S1"), QStringLiteral("SA")), QStringLiteral("S1"));
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("S1"), QStringLiteral("SA")), QStringLiteral("P1"));
    QList<BillItemRow> back{row(QStringLiteral("R1"), QStringLiteral("SR"), QStringLiteral("CROCIN"), QStringLiteral("R"), 1,
                           QStringLiteral("S1"))};
    postBillItems(back, {}, tc, QStringLiteral("Y"));
    EXPECT_EQ(ref(QStringLiteral("efsabillno"), QStringLiteral("R1"), QStringLiteral("SR")), QStringLiteral("S1"));
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("R1"), QStringLiteral("SR")), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("CROCIN")), 4);
    // The purchase no longer holds CROCIN: the sale and the return that drew on it lose the reference.
    purchase = {row(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("PARA"), QStringLiteral("R"), 10)};
    postBillItems(purchase, {}, tc, QStringLiteral("Y"));
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("S1"), QStringLiteral("SA")), QString());
    EXPECT_EQ(ref(QStringLiteral("efpubillno"), QStringLiteral("R1"), QStringLiteral("SR")), QString());
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("CROCIN")), -1);
}

DRAV_DB_TEST_KINDS(BillItemPostingTest);
