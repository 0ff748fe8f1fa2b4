/*
 * Drives the transaction register from stored bills to printed titles. saleOptions gives the tests
 * a common query; runTxRegister turns it into head, detail and total rows with overall sums, and
 * txRegisterReport lays those out for print. Column widths take a separate path: they are loaded,
 * saved and reset in the SalergGrid table under a register code and an order, and the loaded set
 * is passed to the print step. The expected sums rest on the bills added in SetUp.
 */
#include "TxRegsFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/format/AmountWords.h"
#include "reports/engine/ReportRequest.h"
#include "reports/registers/TransactionRegister.h"

#include <QSet>

using namespace drav;
using namespace drav::test;

namespace {

class TxRegisterTest : public TxRegsTest {
protected:
    void SetUp() override
    {
        TxRegsTest::SetUp();
        // Both settings are blanked before any columns are loaded. A caption in syiscodefl1 adds a
        // batch column to the defaults, which would upset the counts of saved columns further
        // down.
        app().tun.put({QStringLiteral("syiscodefl1"), {}, QStringLiteral(" ")});
        app().tun.put({QStringLiteral("syimblfl2ca"), {}, QStringLiteral(" ")});
        addSalesFixture();
    }

    // Sales with their returns over both days give 5 lines, an amount of 210 and a bill total of
    // 220. Tests take this and change a field or two, so altering it moves most of the expected
    // numbers.
    TxRegisterOptions saleOptions(const QString &order = QStringLiteral("DATE WISE"))
    {
        TxRegisterOptions o;
        o.tc = QStringLiteral("SA");
        o.order = order;
        o.from = QDate(2019, 3, 1);
        o.to = QDate(2019, 3, 2);
        o.includeReturns = true;
        return o;
    }

    static int count(const TxRegisterResult &r, TxRowKind kind)
    {
        int n = 0;
        for (const TxRegisterRow &row : r.rows)
            n += row.kind == kind;
        return n;
    }
    // Which column holds a group's caption depends on the order: heads of the bill-wise register
    // carry it under Date, heads of the day-wise one under BillNo.
    static QStringList heads(const TxRegisterResult &r, int column)
    {
        QStringList out;
        for (const TxRegisterRow &row : r.rows)
            if (row.kind == TxRowKind::Head) out << r.cell(row, column).toString();
        return out;
    }
};

// Regrouping must not change the content. Lines, keys and sums are checked again for each order,
// so an order that drops a line, repeats one or adds a group twice fails.
TEST_P(TxRegisterTest, EveryOrderListsEachLineOnceInItsGroups)
{
    struct Case {
        const char *order;
        int groups;
    };
    // An order that is not a known name, like the last one here, still runs and puts all the lines
    // in a single group.
    const Case cases[] = {
        {"DATE WISE", 2},       {"BILL WISE", 3},    {"ITEM WISE", 3},       {"BILLNO ITEM GROUP WISE", 5},
        {"ITEM GROUP WISE", 3}, {"PARTY WISE", 2},   {"PARTY+ITEM WISE", 4}, {"ITEM+PARTY WISE", 4},
        {"DEPARTMENT WISE", 1}, {"typed by hand", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        const TxRegisterResult r = runTxRegister(saleOptions(QString::fromLatin1(c.order)));
        EXPECT_EQ(count(r, TxRowKind::Detail), 5);
        EXPECT_EQ(count(r, TxRowKind::Head), c.groups);
        EXPECT_EQ(count(r, TxRowKind::Total), c.groups);
        double groupAmounts = 0;
        QSet<QString> lines;
        for (const TxRegisterRow &row : r.rows) {
            if (row.kind == TxRowKind::Total) groupAmounts += r.cell(row, txcol::Amount).toDouble();
            // Tc belongs in the key because the sale S1 and the return S1 share a number. Five
            // different keys from five detail rows mean that no line came twice.
            if (row.kind == TxRowKind::Detail)
                lines.insert(r.cell(row, txcol::BillNo).toString() + r.cell(row, txcol::Tc).toString() +
                             r.cell(row, txcol::ItemCode).toString());
            // Text is never totalled: a total row carries numbers only.
            if (row.kind == TxRowKind::Total) {
                EXPECT_FALSE(r.cell(row, txcol::PartyName).isValid());
                EXPECT_FALSE(r.cell(row, txcol::User).isValid());
            }
        }
        EXPECT_EQ(lines.size(), 5);
        EXPECT_DOUBLE_EQ(groupAmounts, 210);
        EXPECT_DOUBLE_EQ(r.amount, 210);
        EXPECT_DOUBLE_EQ(r.qty, 6);
    }
}

TEST_P(TxRegisterTest, BillsAreTheirNumberAndCodeAndCountOnce)
{
    const TxRegisterResult bills = runTxRegister(saleOptions(QStringLiteral("BILL WISE")));
    EXPECT_EQ(heads(bills, txcol::Date), (QStringList{"S1", "S1", "S2"}));
    QList<double> amounts;
    for (const TxRegisterRow &row : bills.rows)
        if (row.kind == TxRowKind::Total) amounts << bills.cell(row, txcol::Amount).toDouble();
    EXPECT_EQ(amounts, (QList<double>{150, -50, 110}));

    const TxRegisterResult days = runTxRegister(saleOptions());
    EXPECT_EQ(heads(days, txcol::BillNo), (QStringList{"01/Mar/2019", "02/Mar/2019"}));
    QList<double> invoices;
    QStringList parties;
    for (const TxRegisterRow &row : days.rows) {
        if (row.kind != TxRowKind::Detail) continue;
        // A bill's amount sits on its first line and the empty cell of a later line reads as 0
        // here. So the column adds up to 160 + 110 - 50 = 220, where repeating the amount on each
        // line would give 490.
        invoices << days.cell(row, txcol::InvoiceAmount).toDouble();
        parties << days.cell(row, txcol::PartyName).toString();
    }
    // The second row of a bill carries no bill amounts; the return is signed.
    EXPECT_EQ(invoices, (QList<double>{160, 0, 110, 0, -50}));
    EXPECT_EQ(parties, (QStringList{"RAM", "RAM", "Party Two", "Party Two", "RAM"}));
    EXPECT_DOUBLE_EQ(days.invoice, 220);

    TxRegisterOptions summary = saleOptions();
    // A summary keeps one row per group and no heads or details: 150 for the first day and 110 -
    // 50 = 60 for the second. The bill total must stay 220 although no line is left to carry it.
    summary.summary = true;
    const TxRegisterResult sum = runTxRegister(summary);
    ASSERT_EQ(sum.rows.size(), 2);
    EXPECT_DOUBLE_EQ(sum.cell(sum.rows[0], txcol::Amount).toDouble(), 150);
    EXPECT_DOUBLE_EQ(sum.cell(sum.rows[1], txcol::Amount).toDouble(), 60);
    EXPECT_DOUBLE_EQ(sum.invoice, 220);
}

// Each row kind fills its own columns only: the print and the window tell an empty cell from a zero and a
// date from text by the value's type.
TEST_P(TxRegisterTest, EachRowKindHoldsItsColumnsWithTheirTypes)
{
    const TxRegisterResult r = runTxRegister(saleOptions());
    // Rows 0 to 3 are the first day's head, two lines and total; with fewer rows the lookups by
    // number below would run past the end of the list.
    ASSERT_GE(r.rows.size(), 4);
    const QVariant none;
    const QDate day(2019, 3, 1);
    struct Case {
        int row;
        int column;
        QVariant value;
    };
    // Purchase value is quantity times purchase rate, 2 x 10 = 20 on the first line; the second
    // line adds another 20, which makes the day's 40.
    const Case cases[] = {
        // The day's head: its caption in the bill column, its key a date.
        {0, txcol::Date, none},
        {0, txcol::BillNo, QStringLiteral("01/Mar/2019")},
        {0, txcol::Tc, QStringLiteral("SA")},
        {0, txcol::Kind, QStringLiteral("H")},
        {0, txcol::Key1, day},
        {0, txcol::Key2, none},
        {0, txcol::Qty, none},
        {0, txcol::Amount, none},
        // The bill's first line: its bill amounts, batch and expiry; no group name, add % or area.
        {1, txcol::Date, day},
        {1, txcol::BillNo, QStringLiteral("S1")},
        {1, txcol::ItemName, QStringLiteral("Aspirin")},
        {1, txcol::PartyName, QStringLiteral("RAM")},
        {1, txcol::Qty, 2.0},
        {1, txcol::Rate, 50.0},
        {1, txcol::Amount, 100.0},
        {1, txcol::ItemCode, QStringLiteral("A")},
        {1, txcol::PartyCode, QStringLiteral("P1")},
        {1, txcol::GroupName, none},
        {1, txcol::Discount, 0.0},
        {1, txcol::AddPercent, none},
        {1, txcol::Batch, QStringLiteral("B1")},
        {1, txcol::Expiry, QDate(2020, 5, 1)},
        {1, txcol::BasicAmount, 150.0},
        {1, txcol::Area, none},
        {1, txcol::Tc, QStringLiteral("SA")},
        {1, txcol::GroupCode, QStringLiteral("G1")},
        {1, txcol::Kind, QStringLiteral("D")},
        {1, txcol::Key1, day},
        {1, txcol::InvoiceAmount, 160.0},
        {1, txcol::PurchaseRate, 10.0},
        {1, txcol::PurchaseValue, 20.0},
        // The bill's second line: no bill amounts, no expiry, an empty batch is text.
        {2, txcol::Batch, QString()},
        {2, txcol::Expiry, none},
        {2, txcol::BasicAmount, none},
        {2, txcol::InvoiceAmount, none},
        {2, txcol::Amount, 50.0},
        // The day's total: numbers and keys only.
        {3, txcol::Date, none},
        {3, txcol::BillNo, none},
        {3, txcol::Kind, none},
        {3, txcol::Tc, none},
        {3, txcol::Qty, 3.0},
        {3, txcol::Amount, 150.0},
        {3, txcol::Qty2, 0.0},
        {3, txcol::InvoiceAmount, 160.0},
        {3, txcol::PurchaseValue, 40.0},
        {3, txcol::Key1, day},
        {3, txcol::Rate, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        const QVariant v = r.cell(r.rows.at(c.row), c.column);
        // Whether the cell is set is checked first, then its type, then its value. QVariant lets
        // an int 3 equal a double 3.0, so comparing values alone would miss a change of type.
        ASSERT_EQ(v.isValid(), c.value.isValid());
        if (!v.isValid()) continue;
        EXPECT_EQ(v.typeId(), c.value.typeId());
        EXPECT_EQ(v, c.value) << v.toString().toStdString();
    }
    // Out of range reads as empty.
    EXPECT_FALSE(r.cell(r.rows.at(1), txcol::Count).isValid());
    EXPECT_FALSE(r.cell(r.rows.at(1), -1).isValid());
}

TEST_P(TxRegisterTest, RangesStatusAndCaptions)
{
    struct Case {
        const char *name;
        std::function<void(TxRegisterOptions &)> set;
        int lines;
        const char *itemCaption;
        const char *partyCaption;
    };
    // Marked and unmarked split the 5 lines into 1 and 4. Bills S1 to S1 give 3 lines, two of the
    // sale and one of the return with the same number. Ticking all items overrides the lower bound
    // B and has a caption of its own, with a small i.
    const Case cases[] = {
        {"first day only, the 23:59:30 bill in", [](TxRegisterOptions &o) { o.to = o.from; }, 2, "All Items",
         "All Clients"},
        {"marked", [](TxRegisterOptions &o) { o.status = TxRegisterStatus::Marked; }, 1, "All Items",
         "All Clients"},
        // A flag never set reads unmarked.
        {"unmarked", [](TxRegisterOptions &o) { o.status = TxRegisterStatus::Unmarked; }, 4, "All Items",
         "All Clients"},
        {"bill numbers as text",
         [](TxRegisterOptions &o) { o.byBill = true, o.fromBill = "S1", o.toBill = "S1"; }, 3, "All Items",
         "All Clients"},
        {"items upto A", [](TxRegisterOptions &o) { o.toItem = "A"; }, 3, " upto item A", "All Clients"},
        {"all items ticked", [](TxRegisterOptions &o) { o.allItems = true, o.fromItem = "B"; }, 5,
         "All items", "All Clients"},
        {"parties from P2", [](TxRegisterOptions &o) { o.fromParty = "P2"; }, 2, "All Items",
         "From Client P2"},
        {"parties P1 to P1", [](TxRegisterOptions &o) { o.fromParty = "P1", o.toParty = "P1"; }, 3,
         "All Items", "From Client P1 to P1"},
        {"no returns", [](TxRegisterOptions &o) { o.includeReturns = false; }, 4, "All Items", "All Clients"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TxRegisterOptions o = saleOptions();
        c.set(o);
        const TxRegisterResult r = runTxRegister(o);
        EXPECT_EQ(count(r, TxRowKind::Detail), c.lines);
        EXPECT_EQ(r.itemCaption, QString::fromLatin1(c.itemCaption));
        EXPECT_EQ(r.partyCaption, QString::fromLatin1(c.partyCaption));
    }
    // A register code must be a plain code: text that holds quotes and a condition is refused with
    // an AppError and gives no result.
    TxRegisterOptions bad = saleOptions();
    bad.tc = QStringLiteral("SA') or ('1'='1");
    EXPECT_THROW(runTxRegister(bad), AppError);
}

// With the purchase rate asked for, item A takes the average of its batch, 83.33, and the other
// item of S1 falls back to the master's 20. The same must hold in the sale and the purchase
// register.
TEST_P(TxRegisterTest, PurchaseRateIsTheBatchAverageElseTheMasterRate)
{
    for (const char *tc : {"SA", "PU"}) {
        SCOPED_TRACE(tc);
        TxRegisterOptions o = saleOptions(QStringLiteral("BILL WISE"));
        o.tc = QString::fromLatin1(tc);
        o.includeReturns = false;
        o.purchaseRate = true;
        const TxRegisterResult r = runTxRegister(o);
        for (const TxRegisterRow &row : r.rows) {
            if (row.kind != TxRowKind::Detail || r.cell(row, txcol::BillNo) != QStringLiteral("S1")) continue;
            const QString item = r.cell(row, txcol::ItemCode).toString();
            // The margin of 0.001 also checks rounding: 83.3333 would be 0.0033 off, so the
            // average has to come rounded to two decimals.
            EXPECT_NEAR(r.cell(row, txcol::PurchaseRate).toDouble(), item == "A" ? 83.33 : 20, 0.001)
                << item.toStdString();
        }
    }
    // Without the column in print the master's rate stands.
    const TxRegisterResult plain = runTxRegister(saleOptions(QStringLiteral("BILL WISE")));
    EXPECT_DOUBLE_EQ(plain.cell(plain.rows[1], txcol::PurchaseRate).toDouble(), 10);
    EXPECT_DOUBLE_EQ(plain.cell(plain.rows[1], txcol::PurchaseValue).toDouble(), 20);
    // A missing expiry stays empty; a kept one is its date.
    EXPECT_EQ(plain.cell(plain.rows[1], txcol::Expiry).toDate(), QDate(2020, 5, 1));
    EXPECT_FALSE(plain.cell(plain.rows[2], txcol::Expiry).isValid());
}

TEST_P(TxRegisterTest, SavedColumnsDefaultSaveResetAndAFailedSave)
{
    const auto rowsOf = [this](const char *order) {
        return scalar(QStringLiteral("select count(*) from SalergGrid where tc = 'SA' and opt = ?"),
                      {QString::fromLatin1(order)});
    };
    TxRegisterColumns cols = loadTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE"));
    // Loading a layout that was never saved also stores its defaults. The six rows match the six
    // columns with a width above 0 in the list below; a width of 0 keeps a column out of print.
    EXPECT_EQ(rowsOf("DATE WISE"), 6);
    const std::array<double, 8> firstWidths{0, 10, 16, 20, 6, 8, 10, 0};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(cols.printWidth[c], firstWidths[c]) << c;

    cols.printWidth[txcol::Amount] = 12;
    cols.printWidth[txcol::User] = 8;
    saveTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE"), cols);
    EXPECT_EQ(rowsOf("DATE WISE"), 22);
    EXPECT_EQ(
        loadTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE")).printWidth[txcol::User], 8);

    // A refused insert must leave the earlier layout whole. Were the old rows removed outside the
    // save's transaction, the count would drop from 22 and the width of 8 would be lost.
    refuseInsertsInto(QStringLiteral("SalergGrid"));
    cols.printWidth[txcol::User] = 30;
    EXPECT_ANY_THROW(saveTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE"), cols));
    EXPECT_EQ(rowsOf("DATE WISE"), 22);
    EXPECT_EQ(
        loadTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE")).printWidth[txcol::User], 8);
    // The trigger has to go before the reset, which must be able to store the defaults in the same
    // table. Postgres wants the table named when a trigger is dropped.
    conn().execute(QStringLiteral("DROP TRIGGER refuse_ins") +
                   (kind() == DbKind::Postgres ? QStringLiteral(" ON SalergGrid") : QString()));

    const TxRegisterColumns reset = resetTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE"));
    EXPECT_EQ(rowsOf("DATE WISE"), 6);
    EXPECT_EQ(reset.printWidth[txcol::User], 0);
    EXPECT_EQ(reset.printWidth[txcol::Amount], 10);

    // A typed order gets quantity and amount only; the batch caption setting adds its column.
    app().tun.put({QStringLiteral("syiscodefl1"), {}, QStringLiteral("Batch No")});
    const TxRegisterColumns typed = loadTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("Mine"));
    // The three rows are quantity, amount and the batch column that the caption just put in the
    // settings brings with it.
    EXPECT_EQ(rowsOf("Mine"), 3);
    EXPECT_EQ(typed.printWidth[txcol::Batch], 10);
    EXPECT_EQ(typed.printWidth[txcol::Rate], 0);
}

TEST_P(TxRegisterTest, PrintedTitlesGroupsAndAmountInWords)
{
    TxRegisterPrint print;
    print.columns = loadTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE"));
    print.amountInWords = true;

    struct Case {
        const char *tc;
        const char *title;
    };
    // A code without a title of its own, such as IH, starts with the bare word Register. The
    // titles are compared with their double and trailing spaces, so tidying the text changes the
    // result.
    const Case cases[] = {
        {"SA", " Sale  Register From 01/Mar/2019 To 02/Mar/2019 All Items All Clients  "},
        {"PU", "Purchase Register From 01/Mar/2019 To 02/Mar/2019 All Items All Clients  "},
        {"IH", " Register From 01/Mar/2019 To 02/Mar/2019 All Items All Clients  "},
    };
    for (const Case &c : cases) {
        TxRegisterOptions o = saleOptions();
        o.tc = QString::fromLatin1(c.tc);
        const RegisterReport rep = txRegisterReport(runTxRegister(o), print);
        EXPECT_EQ(rep.request.headings[11], QString::fromLatin1(c.title));
    }

    const TxRegisterResult days = runTxRegister(saleOptions());
    RegisterReport rep = txRegisterReport(days, print);
    EXPECT_EQ(rep.rows.recordCount(), 5);
    // The words spell the bills' total of 220 and not the 210 that the item lines add up to.
    EXPECT_EQ(rep.request.footers[0],
              QStringLiteral("Amount in Words `SB` ") + amtInWords(220) + QStringLiteral(" `EB` "));
    QStringList captions;
    for (const ReportColumn &col : rep.request.columns)
        captions << col.caption;
    EXPECT_EQ(captions, (QStringList{"BillNo", "Description", "Party Name", "Quantity", "Rate", "Amount"}));

    // The summary prints one row per group, and its words are the same bills' amount.
    TxRegisterOptions summary = saleOptions(QStringLiteral("BILL WISE"));
    summary.summary = true;
    rep = txRegisterReport(runTxRegister(summary), print);
    ASSERT_EQ(rep.rows.recordCount(), 3);
    // A summary has no detail rows, so the words have to come from the result's own total; summing
    // the missing details would spell out Zero.
    EXPECT_FALSE(rep.request.footers[0].contains(QStringLiteral(" Zero ")));
    QStringList groups;
    for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
        groups << rep.rows.text(QStringLiteral("DtlFldVal"));
    // The return shares its number with a sale, and the SR mark after it keeps the two printed
    // rows apart.
    EXPECT_EQ(groups, (QStringList{"S1", "S1 (SR)", "S2"}));

    // Bill ranges title by their range; letter format is bold and dynamic.
    TxRegisterOptions byBill = saleOptions();
    byBill.byBill = true;
    byBill.fromBill = QStringLiteral("S1");
    byBill.toBill = QStringLiteral("S2");
    // The bill range takes the place of the dates in the title, although from and to are still set
    // in the options.
    print.letterFormat = true;
    rep = txRegisterReport(runTxRegister(byBill), print);
    EXPECT_EQ(rep.request.headings[11],
              QStringLiteral("`sb` Sale  Register From Billno S1 to S2 All Items All Clients  `eb`"));
    EXPECT_TRUE(rep.request.dynamicPrint);
}

DRAV_DB_TEST_KINDS(TxRegisterTest);

} // namespace
