/*
 * These tests seed a sale and its page layout, render it in text layout S and compare the result
 * with exact printed lines, column positions and page splits. Each test first stores layout, bill
 * and item rows through the fixture, then calls render by bill number and transaction code, and
 * checks the stop reason before it reads any line. Most checks read the text through visible,
 * which shows printer codes as tags such as <b>, while a few look at the raw lines or bytes. Bill
 * numbers and the layout code are reused, so a test that renders several set-ups must clear the
 * tables in between.
 */
#include "BillTextFixture.h"

#include "core/AppState.h"
#include "support/Rows.h"

#include <QFile>
#include <QRegularExpression>

namespace drav::test {
namespace {

// Holds the two seeded bills: a small one with every detail spelled out for exact comparison, and
// one of any length for page breaks.
class TextBillSTest : public BillTextTest {
protected:
    // Stores bill B1 with two items whose amounts add up to the bill: 2 x 25 = 50 and 1 x 60 = 60,
    // so ramt is 110. The stored print is compared character by character, so a change to any
    // printed value here needs the same change in oracle_s.txt.
    void addOracleBill()
    {
        addLayout(QStringLiteral("01"), oracleLayout(), oracleColumns());
        rows::client(QStringLiteral("CASH"))
            .name(QStringLiteral("Cash"))
            .sgrp(QStringLiteral("CASH"))
            .insert(conn());
        addBill(QStringLiteral("B1"), QStringLiteral("SA"),
                {{QStringLiteral("acode"), QStringLiteral("CASH")},
                 {QStringLiteral("partyname"), QStringLiteral("Ravi Kumar")},
                 {QStringLiteral("ramt"), 110}});
        addItem(QStringLiteral("B1"), QStringLiteral("SA"),
                {{QStringLiteral("sno"), 1},
                 {QStringLiteral("icode"), QStringLiteral("PARA500")},
                 {QStringLiteral("desc"), QStringLiteral("Paracetamol 500")},
                 {QStringLiteral("unit"), QStringLiteral("STRIP")},
                 {QStringLiteral("codefld1"), QStringLiteral("B123")},
                 {QStringLiteral("expdt"), QDateTime(QDate(2027, 6, 1), QTime(0, 0))},
                 {QStringLiteral("taxp"), 5},
                 {QStringLiteral("qty"), 2},
                 {QStringLiteral("rate"), 25},
                 {QStringLiteral("amt"), 50}});
        // This item has no expdt, so the bill covers a line with an expiry date and a line without
        // one.
        addItem(QStringLiteral("B1"), QStringLiteral("SA"),
                {{QStringLiteral("sno"), 2},
                 {QStringLiteral("icode"), QStringLiteral("AMOX")},
                 {QStringLiteral("desc"), QStringLiteral("Amoxicillin 250")},
                 {QStringLiteral("unit"), QStringLiteral("BOX")},
                 {QStringLiteral("codefld1"), QStringLiteral("A9")},
                 {QStringLiteral("taxp"), 12},
                 {QStringLiteral("qty"), 1},
                 {QStringLiteral("rate"), 60},
                 {QStringLiteral("amt"), 60}});
    }

    // A sale of `rows` items of 12.50 each on a layout with a wide description.
    void addLongBill(const QVariantMap &layout, int rows)
    {
        // The layout is copied, and the inserts below replace any printstyle or head1 the caller
        // has set.
        QVariantMap values = layout;
        values.insert(QStringLiteral("printstyle"), 1);
        values.insert(QStringLiteral("head1"), QStringLiteral("CITY PHARMACY"));
        // DESCRIPTION comes first because itemLines looks for the item name at the very start of a
        // line.
        addLayout(QStringLiteral("01"), values,
                  {QStringLiteral("DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("RATE"),
                   QStringLiteral("AMOUNT")});
        // The bill amount follows the row count: 12 rows give 12.5 x 12 = 150.
        addBill(QStringLiteral("L1"), QStringLiteral("SA"), {{QStringLiteral("ramt"), 12.5 * rows}});
        // Names are padded to two digits, Item 01 to Item 99. From row 100 on the name has three
        // digits and itemLines would no longer count it.
        for (int i = 1; i <= rows; ++i)
            addItem(QStringLiteral("L1"), QStringLiteral("SA"),
                    {{QStringLiteral("sno"), i},
                     {QStringLiteral("desc"), QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'))},
                     {QStringLiteral("qty"), 1},
                     {QStringLiteral("rate"), 12.5},
                     {QStringLiteral("amt"), 12.5}});
    }

    // Counts the item lines of one page, leaving out headings, totals and blank filler rows, none
    // of which start with Item and two digits.
    static int itemLines(const QStringList &page)
    {
        static const QRegularExpression item(QStringLiteral("^Item \\d\\d "));
        return int(page.filter(item).size());
    }
};

TEST_P(TextBillSTest, OracleBillMatchesTheHandWrittenPrint)
{
    addOracleBill();
    const TextBillResult r = render(TextBillLayout::S, QStringLiteral("B1"), QStringLiteral("SA"));
    ASSERT_EQ(r.stop, TextBillStop::None);
    // The directory is a string macro joined to the file name at compile time, so the test does
    // not depend on the working directory.
    QFile golden(QStringLiteral(DRAV_BILLTEXT_GOLDEN_DIR "/oracle_s.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(golden.readAll());
    // The join puts line ends only between lines; the one added here matches the line end that
    // closes the stored file.
    EXPECT_EQ(visible(r.bill).join(QLatin1Char('\n')) + QLatin1Char('\n'), expected);
    EXPECT_TRUE(r.bill.bytes().endsWith('\f'));
    // The net amount stands in the item table's amount column, which starts at character 67.
    QString net = r.bill.lines.last();
    // The bold codes ESC G and ESC H take no room on paper, so they are removed before a column is
    // counted in the raw line.
    net.remove(QString(QChar(27)) + QLatin1Char('G')).remove(QString(QChar(27)) + QLatin1Char('H'));
    // The amount is right-aligned in 11 characters, five blanks and 110.00, and nothing may follow
    // it.
    EXPECT_EQ(net.mid(67), QStringLiteral("     110.00"));
    // The first item's 50.00 fills the same 11 characters from position 67, here closed by the
    // column rule.
    EXPECT_EQ(r.bill.lines.at(7).indexOf(QStringLiteral("      50.00|")), 67);
}

TEST_P(TextBillSTest, PagesCloseAtTheItemCountAndCarryTheTotalInPaise)
{
    // Twelve items with a limit of five and a page of 30 lines must split into 5 + 4 + 3.
    addLongBill({{QStringLiteral("items"), 5},
                 {QStringLiteral("showtotal"), QStringLiteral("1")},
                 {QStringLiteral("plength"), 30}},
                12);
    const TextBillResult r = render(TextBillLayout::S, QStringLiteral("L1"), QStringLiteral("SA"));
    ASSERT_EQ(r.stop, TextBillStop::None);
    const QList<QStringList> p = pages(r.bill);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(itemLines(p[0]), 5);
    EXPECT_EQ(itemLines(p[1]), 4);
    EXPECT_EQ(itemLines(p[2]), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(p[i].size(), 28) << "page " << i + 1; // 30 lines less the bottom margin
    // value(0) gives an empty string when a page has no such line, so page 1 can be checked for
    // its absence and a missing line on a later page fails the contains check.
    const auto broughtFwd = [](const QStringList &page) {
        return page.filter(QStringLiteral("Brought Fwd......")).value(0);
    };
    EXPECT_TRUE(broughtFwd(p[0]).isEmpty());
    // Five items at 12.50 make 62.50. A total kept in whole rupees would lose the half.
    EXPECT_TRUE(broughtFwd(p[1]).contains(QStringLiteral("<b>      62.50 </b>")))
        << broughtFwd(p[1]).toStdString();
    // Nine items are printed by now, 5 + 4, and 9 x 12.50 = 112.50: the total runs over all
    // earlier pages, not just the last one.
    EXPECT_TRUE(broughtFwd(p[2]).contains(QStringLiteral("<b>     112.50 </b>")))
        << broughtFwd(p[2]).toStdString();
    EXPECT_FALSE(p[1].filter(QStringLiteral("Page no. 2 ")).isEmpty());
    // The last page is filled up to the item count with blank rows: two after its three items.
    const qsizetype rule = p[2].lastIndexOf(QString(78, QLatin1Char('-')));
    // lastIndexOf gives -1 when no line is exactly 78 dashes. The check also keeps the two reads
    // above the rule inside the list.
    ASSERT_GE(rule, 2);
    EXPECT_EQ(p[2][rule - 1], QString(78, QLatin1Char(' ')));
    EXPECT_EQ(p[2][rule - 2], QString(78, QLatin1Char(' ')));
}

TEST_P(TextBillSTest, ItemCountRulesByLayoutSettings)
{
    // One layout setting with the item count expected on each page, in page order.
    struct Case {
        const char *name;
        QVariantMap layout;
        QList<int> perPage;
    };
    // Every case prints the same 12 items, so each expected list adds up to 12. Only the settings
    // decide where the pages close.
    const QList<Case> cases = {
        {"more items while lines remain",
         {{QStringLiteral("items"), 5},
          {QStringLiteral("showtotal"), QStringLiteral("1")},
          {QStringLiteral("xitems"), 1},
          {QStringLiteral("plength"), 60}},
         {11, 1}},
        {"no limit with items 0",
         {{QStringLiteral("items"), 0},
          {QStringLiteral("showtotal"), QStringLiteral("1")},
          {QStringLiteral("plength"), 60}},
         {12}},
        {"no closing without fill", {{QStringLiteral("items"), 5}, {QStringLiteral("plength"), 60}}, {12}},
        {"no page breaks",
         {{QStringLiteral("items"), 5},
          {QStringLiteral("showtotal"), QStringLiteral("1")},
          {QStringLiteral("chkPreakpage"), 1},
          {QStringLiteral("plength"), 10}},
         {12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores layout 01 and bill L1 again, so the rows of the case before must go
        // first or they would mix with the new ones.
        conn().execute(QStringLiteral("delete from pageset"));
        conn().execute(QStringLiteral("delete from billpos"));
        conn().execute(QStringLiteral("delete from bill"));
        plantStock([&] { conn().execute(QStringLiteral("delete from billtr")); });
        addLongBill(c.layout, 12);
        const TextBillResult r = render(TextBillLayout::S, QStringLiteral("L1"), QStringLiteral("SA"));
        ASSERT_EQ(r.stop, TextBillStop::None);
        // Pages without an item line are left out, so the list compares only how the items were
        // divided.
        QList<int> counts;
        for (const QStringList &page : pages(r.bill))
            if (itemLines(page) > 0) counts << itemLines(page);
        EXPECT_EQ(counts, c.perPage);
    }
}

TEST_P(TextBillSTest, StoredTextPrintsAsStoredAndIsNeverATemplate)
{
    addOracleBill();
    // The name holds everything that means something in a layout template: backtick markers, a
    // braced query and the @# signs.
    const QString party = QStringLiteral("D`Souza `sb` {'x'|r_query} @#");
    // There is no where clause, which is enough here because B1 is the only bill stored.
    conn().execute(QStringLiteral("update bill set partyname = ?"), {party});
    // desc is a reserved word in SQL, so the column name is quoted the way the connection's
    // dialect wants it.
    conn().execute(QStringLiteral("update billtr set ") +
                       conn().dialect().quoteIdent(QStringLiteral("desc")) +
                       QStringLiteral(" = ? where sno = 1"),
                   {QStringLiteral("P") + QChar(27) + QStringLiteral("@x")});
    // A charge whose name is itself a marker must print as that name with its amount, and must not
    // switch the print style.
    addHead(QStringLiteral("B1"), QStringLiteral("SA"), QStringLiteral("PACK"), QStringLiteral("`compress`"),
            5);
    const TextBillResult r = render(TextBillLayout::S, QStringLiteral("B1"), QStringLiteral("SA"));
    ASSERT_EQ(r.stop, TextBillStop::None);
    const QStringList lines = visible(r.bill);
    EXPECT_FALSE(
        lines.filter(QStringLiteral("</b>") + party).isEmpty()); // the name line, with the marker in it
    EXPECT_FALSE(lines.filter(QStringLiteral("`compress`:5.00")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("<c>")).isEmpty());
    // The control character of the description went to the printer as a blank.
    EXPECT_FALSE(lines.filter(QStringLiteral("|P |")).isEmpty());
    // ESC followed by @ resets an Epson-type printer, so this pair from a stored description must
    // not reach the output bytes.
    EXPECT_FALSE(r.bill.bytes().contains(QByteArray("\x1b@")));
}

TEST_P(TextBillSTest, TemplatesOfTheLayoutAreEvaluated)
{
    // This is the counterpart to stored text: the same braces and backticks are evaluated when
    // they come from the layout's own heading.
    QVariantMap layout = oracleLayout();
    layout.insert(QStringLiteral("head2"), QStringLiteral("Page {'PAGENO'|r_getval} `sb`GSTIN`eb`"));
    addLayout(QStringLiteral("01"), layout, oracleColumns());
    addBill(QStringLiteral("B1"), QStringLiteral("SA"), {{QStringLiteral("partyname"), QStringLiteral("X")}});
    const TextBillResult r = render(TextBillLayout::S, QStringLiteral("B1"), QStringLiteral("SA"));
    ASSERT_EQ(r.stop, TextBillStop::None);
    // PAGENO is replaced by 1 on the first page. The second heading line stands at index 2.
    EXPECT_TRUE(r.bill.lines.at(2).startsWith(QStringLiteral("Page 1 "))) << r.bill.lines.at(2).toStdString();
}

TEST_P(TextBillSTest, HeadsAreThoseOfTheBillPrintedOnEachConnection)
{
    addOracleBill();
    addBill(QStringLiteral("B2"), QStringLiteral("SA"),
            {{QStringLiteral("partyname"), QStringLiteral("Other")}, {QStringLiteral("ramt"), 80}});
    addItem(QStringLiteral("B2"), QStringLiteral("SA"),
            {{QStringLiteral("sno"), 1},
             {QStringLiteral("desc"), QStringLiteral("Gauze")},
             {QStringLiteral("qty"), 1},
             {QStringLiteral("rate"), 70},
             {QStringLiteral("amt"), 70}});
    addHead(QStringLiteral("B1"), QStringLiteral("SA"), QStringLiteral("DEL"), QStringLiteral("Delivery"), 7,
            QStringLiteral("C"), 1);
    addHead(QStringLiteral("B2"), QStringLiteral("SA"), QStringLiteral("PACK"), QStringLiteral("Packing"), 10,
            QStringLiteral("C"), 2);
    // The second connection reads the same data, so what one bill loaded can be told apart from
    // what the other did.
    std::unique_ptr<Connection> second = openSecond();
    TextBillJob j1{.billNo = QStringLiteral("B1"), .tc = QStringLiteral("SA")};
    TextBillJob j2{.billNo = QStringLiteral("B2"), .tc = QStringLiteral("SA")};
    const TextBillResult a = renderTextBill(TextBillLayout::S, j1, &conn());
    const TextBillResult b = renderTextBill(TextBillLayout::S, j2, second.get());
    // B1 is rendered again after B2. Equal lines show that nothing kept from B2 finds its way into
    // a later print.
    const TextBillResult a2 = renderTextBill(TextBillLayout::S, j1, &conn());
    const QString netA = a.bill.lines.last(), netB = b.bill.lines.last();
    EXPECT_TRUE(netA.contains(QStringLiteral("Delivery:7.00")));
    EXPECT_FALSE(netA.contains(QStringLiteral("Packing")));
    EXPECT_TRUE(netB.contains(QStringLiteral("Packing:10.00")));
    EXPECT_FALSE(netB.contains(QStringLiteral("Delivery")));
    EXPECT_EQ(a2.bill.lines, a.bill.lines);
}

TEST_P(TextBillSTest, TaxInclusiveLinesBelongToTheBillAndItsCode)
{
    QVariantMap layout = oracleLayout();
    layout.insert(QStringLiteral("reqTAxinclusive"), 1);
    addLayout(QStringLiteral("01"), layout, oracleColumns());
    addBill(QStringLiteral("B5"), QStringLiteral("SA"), {{QStringLiteral("ramt"), 100}});
    // The same bill number exists under a second code, so a query by number alone would mix the
    // two bills.
    addBill(QStringLiteral("B5"), QStringLiteral("SR"), {{QStringLiteral("ramt"), 50}});
    // The tax is the part contained in an amount of 50: at 5 percent 50 x 5 / 105 = 2.38, at 12
    // percent 5.36 and at 18 percent 7.63.
    const auto item = [&](const QString &tc, double rate, double tax) {
        addItem(QStringLiteral("B5"), tc,
                {{QStringLiteral("desc"), QStringLiteral("Syrup")},
                 {QStringLiteral("qty"), 1},
                 {QStringLiteral("rate"), 50},
                 {QStringLiteral("amt"), 50},
                 {QStringLiteral("ItemTaxperInclude"), rate},
                 {QStringLiteral("ITEMTAXAMT"), tax}});
    };
    item(QStringLiteral("SA"), 5, 2.38);
    item(QStringLiteral("SA"), 12, 5.36);
    item(QStringLiteral("SA"), 0, 0);
    item(QStringLiteral("SR"), 18, 7.63);
    const TextBillResult r = render(TextBillLayout::S, QStringLiteral("B5"), QStringLiteral("SA"));
    ASSERT_EQ(r.stop, TextBillStop::None);
    const QStringList taxLines = visible(r.bill).filter(QStringLiteral("Tax Inclusive @"));
    // Two lines remain of the four items: the rate of 0 prints none, and the 18 percent line
    // belongs to the SR bill.
    EXPECT_EQ(taxLines, (QStringList{QStringLiteral("Tax Inclusive @    5%  =   2.38</b>"),
                                     QStringLiteral("Tax Inclusive @   12%  =   5.36</b>")}));
}

TEST_P(TextBillSTest, ADescriptionWithoutRoomOffersTheCompressedStyle)
{
    QVariantMap layout = oracleLayout();
    layout.insert(QStringLiteral("printCompany"), 1); // 2 - 7: no room left for the description
    addLayout(QStringLiteral("01"), layout, oracleColumns());
    addBill(QStringLiteral("B1"), QStringLiteral("SA"), {{QStringLiteral("ramt"), 1}});
    EXPECT_EQ(render(TextBillLayout::S, QStringLiteral("B1"), QStringLiteral("SA")).stop,
              TextBillStop::NoRoom);
    // The answers are queued before the call because the questions come up while
    // printTextBillShown is running.
    prompt.expectMessage(QStringLiteral("compressed font ?"), Answer::Yes)
        .expectMessage(QStringLiteral("Please reprint the bill"));
    printTextBillShown(TextBillLayout::S, {.billNo = QStringLiteral("B1"), .tc = QStringLiteral("SA")});
    // Saying yes does not print the bill; it stores style 3 in the layout, and the next render
    // with that style finds room.
    EXPECT_EQ(scalar(QStringLiteral("select printstyle from pageset where code = '01'")), 3);
    EXPECT_EQ(render(TextBillLayout::S, QStringLiteral("B1"), QStringLiteral("SA")).stop, TextBillStop::None);
}

DRAV_DB_TEST_KINDS(TextBillSTest);

} // namespace
} // namespace drav::test
