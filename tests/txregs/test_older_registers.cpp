/*
 * Checks the older sale registers from query to report: options choose a register,
 * readOlderRegister() returns its rows, and olderRegisterReport() turns them into headings and
 * columns. The data is the shared sales fixture plus one challan, and all expected codes and
 * amounts come from those rows. Both tests start from the same two-day options and change only
 * what they examine.
 */
#include "TxRegsFixture.h"

#include "reports/registers/OlderRegisters.h"

using namespace drav;
using namespace drav::test;

namespace {

class OlderRegistersTest : public TxRegsTest {
protected:
    // The base must run first, as the rows need its database. The CS bill tests two edges: a party
    // code with an apostrophe, which breaks a filter pasted unquoted into SQL, and a time late on
    // the last day, which an upper limit of 2 March 00:00 would lose.
    void SetUp() override
    {
        TxRegsTest::SetUp();
        addSalesFixture();
        addLedger("O'K", "Okay Stores");
        addBill({.billNo = "C1",
                 .tc = "CS",
                 .date = march(2, 23, 59, 30),
                 .ramt = 70,
                 .amt = 70,
                 .acode = "O'K"});
        addItemLine({.billNo = "C1",
                     .tc = "CS",
                     .date = march(2, 23, 59, 30),
                     .icode = "B",
                     .qty = 7,
                     .amt = 70,
                     .acode = "O'K"});
    }
    OlderRegisterOptions options(OlderRegisterKind kind) const
    {
        OlderRegisterOptions o;
        o.kind = kind;
        o.from = QDate(2019, 3, 1);
        o.to = QDate(2019, 3, 2);
        o.showRateAmount = o.showSaleAmount = o.showInvoiceAmount = true;
        return o;
    }
    // The bill amount is read as a number and formatted here, so 160 compares as "160" however the
    // database writes its decimals. Other fields are trimmed of padding blanks.
    static QStringList column(Recordset rs, const QString &field)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (field == QLatin1String("ramt") ? QString::number(rs.number(field))
                                                   : rs.text(field).trimmed());
        return out;
    }
};

TEST_P(OlderRegistersTest, EachRegisterReadsItsLinesInItsOrder)
{
    // The items are the codes expected in row order, and group is the grouping field that each
    // report column must carry.
    struct Case {
        const char *name;
        OlderRegisterKind kind;
        SaleLineOrder order;
        std::function<void(OlderRegisterOptions &)> set;
        QStringList items;
        const char *group;
    };
    // By date, S1 gives A, B and S2 gives A, ZZ; the return, the purchase and the challan stay
    // out. By party the order is the same, so it cannot follow the party text on the bill: S2 has
    // none, and sorting it before "RAM" would give A, ZZ, A, B. A limit set on one side leaves the
    // other open: from B on, both A lines drop out and ZZ stays.
    const Case cases[] = {
        {"lines by date",
         OlderRegisterKind::SaleLines,
         SaleLineOrder::Date,
         {},
         {"A", "B", "A", "ZZ"},
         "day"},
        {"lines by party",
         OlderRegisterKind::SaleLines,
         SaleLineOrder::Party,
         {},
         {"A", "B", "A", "ZZ"},
         "pname"},
        {"lines by item from B",
         OlderRegisterKind::SaleLines,
         SaleLineOrder::Item,
         [](OlderRegisterOptions &o) { o.fromItem = "B"; },
         {"B", "ZZ"},
         "icode"},
        {"item and party, party P2",
         OlderRegisterKind::ItemParty,
         SaleLineOrder::Date,
         [](OlderRegisterOptions &o) { o.fromParty = o.toParty = "P2"; },
         {"A", "ZZ"},
         "name"},
        {"item wise by bill",
         OlderRegisterKind::ItemWise,
         SaleLineOrder::Date,
         [](OlderRegisterOptions &o) { o.byBill = true, o.fromBill = "S2", o.toBill = "S2"; },
         {"A", "ZZ"},
         "icode"},
        {"challans, the last day's 23:59:30 in",
         OlderRegisterKind::ChallanPartyItem,
         SaleLineOrder::Date,
         [](OlderRegisterOptions &o) { o.fromParty = "O'K"; },
         {"B"},
         "pname"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OlderRegisterOptions o = options(c.kind);
        o.order = c.order;
        // The first two cases have no change to make, and calling an empty std::function would
        // throw.
        if (c.set) c.set(o);
        const Recordset rows = readOlderRegister(o);
        EXPECT_EQ(column(rows, QStringLiteral("icode")), c.items);
        const RegisterReport rep = olderRegisterReport(rows, o, {});
        for (const ReportColumn &col : rep.request.columns)
            EXPECT_EQ(col.grpfl, QString::fromLatin1(c.group)) << col.caption.toStdString();
    }
}

// The bill's ramt stands on its first line and the others show 0, so a column total gives 160 +
// 110 = 270; repeated on every line it would give 540.
TEST_P(OlderRegistersTest, BillAmountsStandOnceWhereTheBillsLinesComeTogether)
{
    const Recordset byDate = readOlderRegister(options(OlderRegisterKind::SaleLines));
    EXPECT_EQ(column(byDate, QStringLiteral("ramt")), (QStringList{"160", "0", "110", "0"}));
    // Limited to item A, each bill has a single line left, and that line carries the full amount.
    OlderRegisterOptions item = options(OlderRegisterKind::SaleLines);
    item.order = SaleLineOrder::Item;
    item.fromItem = QStringLiteral("A");
    item.toItem = QStringLiteral("A");
    EXPECT_EQ(column(readOlderRegister(item), QStringLiteral("ramt")), (QStringList{"160", "110"}));

    const RegisterReport rep = olderRegisterReport(byDate, options(OlderRegisterKind::SaleLines), {});
    EXPECT_EQ(rep.request.headings[0], QStringLiteral("Sale Register From 01/Mar/2019 To 02/Mar/2019"));
    QStringList captions;
    for (const ReportColumn &col : rep.request.columns)
        captions << col.caption;
    // Compared as a whole list, so the order of the columns counts too; options() has all three
    // amount switches on.
    EXPECT_EQ(captions, (QStringList{"Bill No", "Party Name", "Item Code", "Item Name", "Item Group",
                                     "Quantity", "Unit", "Rate", "Amt", "Sale Amount", "Invoice Amount"}));
}

// TEST_P bodies run only for an instantiated suite, so this must name the fixture the tests above
// use.
DRAV_DB_TEST_KINDS(OlderRegistersTest);

} // namespace
