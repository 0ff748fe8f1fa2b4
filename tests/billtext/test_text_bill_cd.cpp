/*
 * Plants bills and their layout rows in a test database, renders them through text layouts C and
 * D, and compares the printed lines, the stop reasons and the prompts with what a shop should see.
 * A test first adds the layout row, the bill and its items, then calls render; it reads the
 * visible lines only when the stop is None. Tests of prompts queue the expected messages before
 * printTextBillShown, because that call raises them. Tests that render several cases empty the
 * tables between cases, since the cases share one bill number.
 */
#include "BillTextFixture.h"

#include "core/AppState.h"
#include "core/format/AmountWords.h"
#include "reports/printing/PrinterService.h"

namespace drav::test {
namespace {

// Adds two helpers to the billing fixture: one plants an item row whose amount agrees with its
// quantity and rate, the other cuts a rendered bill down to its closing texts.
class TextBillCdTest : public BillTextTest {
protected:
    void addItemRow(const QString &billNo, const QString &tc, int sno, const QString &desc, double qty,
                    double rate, const QVariantMap &more = {})
    {
        // The extra values are copied first and the fixed ones inserted over them, so a key such
        // as "amt" in more is replaced. The amount always follows from the other two: quantity 2
        // at rate 30 stores 60.
        QVariantMap v = more;
        v.insert(QStringLiteral("sno"), sno);
        v.insert(QStringLiteral("desc"), desc);
        v.insert(QStringLiteral("qty"), qty);
        v.insert(QStringLiteral("rate"), rate);
        v.insert(QStringLiteral("amt"), qty * rate);
        addItem(billNo, tc, v);
    }
    // The lines after the item table's closing rule.
    static QStringList closingOf(const TextBillResult &r, int width)
    {
        const QStringList lines = visible(r.bill);
        // The last match counts, as an equal rule may also stand higher up in the bill. A line
        // matches only when it is exactly width dashes, so width must be the width the layout
        // rules its table with, 40 in the layout C tests.
        const qsizetype rule = lines.lastIndexOf(QString(width, QLatin1Char('-')));
        // A bill without such a rule gives an empty list, and so does one that ends with the rule.
        // Callers that index into the result must check its size first.
        return rule < 0 ? QStringList() : lines.mid(rule + 1);
    }
};

TEST_P(TextBillCdTest, LayoutCPrintsTwoLinesPerItemAndPacksItsClosingTexts)
{
    // The captions for batch and expiry date give each item its second line; the other four
    // columns share the first.
    addLayout(QStringLiteral("01"), {{QStringLiteral("head1"), QStringLiteral("CITY PHARMACY")}},
              {QStringLiteral("QTY"), QStringLiteral("DESCRIPTION"), QStringLiteral("RATE"),
               QStringLiteral("AMOUNT"), QStringLiteral("BATCH"), QStringLiteral("EXPIRY DATE")});
    addBill(QStringLiteral("C1"), QStringLiteral("SA"),
            {{QStringLiteral("partyname"), QStringLiteral("Asha")}, {QStringLiteral("ramt"), 100}});
    // The two items come to 2 x 30 + 1 x 40 = 100, which equals the bill's ramt, so the totals
    // agree and the bill prints. The expiry date of 12 March 2026 is expected as 03/26.
    addItemRow(QStringLiteral("C1"), QStringLiteral("SA"), 1, QStringLiteral("Cough Syrup"), 2, 30,
               {{QStringLiteral("codefld1"), QStringLiteral("CS-01")},
                {QStringLiteral("expdt"), QDateTime(QDate(2026, 3, 12), QTime(0, 0))}});
    addItemRow(QStringLiteral("C1"), QStringLiteral("SA"), 2, QStringLiteral("Bandage"), 1, 40);
    const TextBillResult r = render(TextBillLayout::C, QStringLiteral("C1"), QStringLiteral("SA"));
    ASSERT_EQ(r.stop, TextBillStop::None);
    const QStringList lines = visible(r.bill);
    const qsizetype first = lines.indexOf(QStringLiteral("  2 Cough Syrup         30.00    60.00 "));
    // The checks below index from first, so a missing line must end the test here; the whole bill
    // is shown in the failure message.
    ASSERT_GE(first, 0) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[first + 1], QStringLiteral("CS-01           03/26 "));
    EXPECT_EQ(lines[first + 2], QStringLiteral("  1 Bandage             40.00    40.00 "));
    // Bandage has neither code nor expiry date, yet its second line is still printed, as 22
    // blanks: the same length as the filled line above.
    EXPECT_EQ(lines[first + 3], QString(22, QLatin1Char(' ')));
    // Both closing texts are short enough to share one line of 40, so they are packed side by
    // side.
    EXPECT_EQ(closingOf(r, 40), (QStringList{QStringLiteral(" SubTotal: 100.00 Net:- 100.00")}));
}

TEST_P(TextBillCdTest, LayoutCWrapsClosingTextsWithoutCuttingThem)
{
    // One bill per case; ramt is planted as amount plus roundOff, so the totals agree in each.
    struct Case {
        const char *name;
        double amount;
        double roundOff;
        bool words;
        QStringList expected; // empty: look at the words only
    };
    // With its mark and figure added, " (-): 0.40", the text grows to 47 characters. That is more
    // than the 40 of the line, so the text must stay whole on a line of its own and push the net
    // to the next one.
    const QString longHead = QStringLiteral("Rounding off to the nearest rupee now"); // 37 characters
    const QList<Case> cases = {
        {"a text longer than the line stands alone",
         100,
         0.4,
         false,
         {QStringLiteral(" SubTotal: 100.00"), longHead + QStringLiteral(" (-): 0.40"),
          QStringLiteral("Net:- 100.40")}},
        {"the amount in words is cut every width characters", 123456.78, 0, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases plant bill C2 and layout 01 again. The head tables are emptied too, or the
        // round off of the first case would still belong to the bill in the second.
        for (const char *t : {"pageset", "billpos", "bill", "billtr", "billhd", "billhdma"})
            plantStock([&] { conn().execute(QStringLiteral("delete from ") + QString::fromLatin1(t)); });
        addLayout(QStringLiteral("01"), {{QStringLiteral("AMTWORDS"), c.words ? 1 : 0}},
                  {QStringLiteral("QTY"), QStringLiteral("DESCRIPTION"), QStringLiteral("RATE"),
                   QStringLiteral("AMOUNT")});
        addBill(QStringLiteral("C2"), QStringLiteral("SA"),
                {{QStringLiteral("ramt"), c.amount + c.roundOff}});
        addItemRow(QStringLiteral("C2"), QStringLiteral("SA"), 1, QStringLiteral("Gauze"), 1, c.amount);
        // The second case has no round off and gets no head row, so its closing starts with the
        // totals and goes straight on to the words.
        if (c.roundOff != 0)
            addHead(QStringLiteral("C2"), QStringLiteral("SA"), QStringLiteral("RO"), longHead, c.roundOff,
                    QStringLiteral("D"));
        const TextBillResult r = render(TextBillLayout::C, QStringLiteral("C2"), QStringLiteral("SA"));
        ASSERT_EQ(r.stop, TextBillStop::None);
        const QStringList closing = closingOf(r, 40);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(closing, c.expected);
            continue;
        }
        // The expected words are built with the program's own helpers, so the test checks how they
        // are wrapped and not how a number is spelled.
        const QString words =
            getCurrName() + QStringLiteral(": ") + amtInWords(c.amount).trimmed() + QStringLiteral(" only");
        // Words of 40 characters or fewer would fit on one line and the cut would go untested.
        ASSERT_GT(words.size(), 40);
        ASSERT_GE(closing.size(), 3);
        // An empty line parts the totals from the words. The words then start at index 2 and are
        // cut at exactly 40 characters, even inside a word; joined again, the pieces must give the
        // full text, with nothing lost or added and nothing printed after them.
        EXPECT_EQ(closing[1], QString());
        EXPECT_EQ(closing[2], words.left(40));
        EXPECT_EQ(closing.mid(2).join(QString()), words);
    }
}

// A net with a fraction of a paisa is said in words as its figure prints it, rounded to the paisa, in every
// text layout.
TEST_P(TextBillCdTest, TheNetsWordsSayTheNetAsItsFigurePrints)
{
    struct Case {
        double net;
        const char *figure;
        const char *said;
        const char *notSaid;
    };
    // In each case the words would differ if the fraction were cut off instead of rounded.
    // 1234567.897 must say ninety paise, not eighty nine; 12.345 must say thirty five, not thirty
    // four; 100.995 must carry into the rupees and become one hundred one with no paise at all.
    const Case cases[] = {
        {1234567.897, "12,34,567.90", "Five Hundred Sixty Seven and Ninety Paise", "Eighty Nine"},
        {100.995, "101.00", "One Hundred One only", "Ninety Nine"},
        {12.345, "12.35", "Twelve and Thirty Five Paise", "Thirty Four"},
    };
    for (const TextBillLayout layout : {TextBillLayout::S, TextBillLayout::C, TextBillLayout::D}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(
                QStringLiteral("layout %1, net %2").arg(int(layout)).arg(c.net, 0, 'f', 3).toStdString());
            // Bill W1 and layout 01 are planted anew for each of the nine pairs of layout and net.
            for (const char *t : {"pageset", "billpos", "bill", "billtr"})
                plantStock([&] { conn().execute(QStringLiteral("delete from ") + QString::fromLatin1(t)); });
            addLayout(QStringLiteral("01"),
                      {{QStringLiteral("AMTWORDS"), 1}, {QStringLiteral("maxpagewidth"), 120}},
                      {QStringLiteral("QTY"), QStringLiteral("DESCRIPTION"), QStringLiteral("RATE"),
                       QStringLiteral("AMOUNT")});
            addBill(QStringLiteral("W1"), QStringLiteral("SA"), {{QStringLiteral("ramt"), c.net}});
            addItemRow(QStringLiteral("W1"), QStringLiteral("SA"), 1, QStringLiteral("Gauze"), 1, c.net);
            const TextBillResult r = render(layout, QStringLiteral("W1"), QStringLiteral("SA"));
            ASSERT_EQ(r.stop, TextBillStop::None);
            // Joining without a separator lets a phrase that was cut across two lines be found
            // again.
            const QString lines = visible(r.bill).join(QString());
            // The figure is accepted with or without digit grouping: "12,34,567.90" also matches a
            // layout that prints 1234567.90.
            const QString plain = QString(lines).remove(QLatin1Char(','));
            EXPECT_TRUE(lines.contains(QLatin1String(c.figure)) ||
                        plain.contains(QString::fromLatin1(c.figure).remove(QLatin1Char(','))))
                << lines.toStdString();
            // Runs of blanks are squeezed to one before the search, so padding at a line's end
            // cannot split the phrase.
            EXPECT_TRUE(lines.simplified().contains(QLatin1String(c.said))) << lines.toStdString();
            EXPECT_FALSE(lines.contains(QLatin1String(c.notSaid))) << lines.toStdString();
        }
    }
}

TEST_P(TextBillCdTest, LayoutCAmountsThatDoNotAddUpGiveNoPrintAtAll)
{
    addLayout(QStringLiteral("01"), {},
              {QStringLiteral("QTY"), QStringLiteral("DESCRIPTION"), QStringLiteral("RATE"),
               QStringLiteral("AMOUNT")});
    // The items come to 100 while the bill says 101. A difference of 1 still prints; the 101.5 set
    // below differs by 1.5 and stops the bill, so the two renders hold the tolerance from both
    // sides.
    addBill(QStringLiteral("C3"), QStringLiteral("SA"), {{QStringLiteral("ramt"), 101}});
    addItemRow(QStringLiteral("C3"), QStringLiteral("SA"), 1, QStringLiteral("Gauze"), 1, 100);
    EXPECT_EQ(render(TextBillLayout::C, QStringLiteral("C3"), QStringLiteral("SA")).stop, TextBillStop::None);
    conn().execute(QStringLiteral("update bill set ramt = 101.5"));
    const TextBillResult r = render(TextBillLayout::C, QStringLiteral("C3"), QStringLiteral("SA"));
    EXPECT_EQ(r.stop, TextBillStop::AmountMismatch);
    EXPECT_TRUE(r.bill.lines.isEmpty());
    bool delivered = false;
    ReportWindows previous = setReportWindows({.choosePrint = [&](const PrintChoice &) {
        delivered = true;
        return std::optional<PrintChoice>();
    }});
    prompt.expectMessage(
        QStringLiteral("This Bill is bot properly defined. Bill Amount in totalling and in file mismatch "));
    printTextBillShown(TextBillLayout::C, {.billNo = QStringLiteral("C3"), .tc = QStringLiteral("SA")});
    setReportWindows(previous);
    EXPECT_FALSE(delivered);
}

TEST_P(TextBillCdTest, LayoutDShowsTheStockBeforeThisBill)
{
    addLayout(QStringLiteral("01"),
              {{QStringLiteral("psno"), QStringLiteral("1")},
               {QStringLiteral("picode"), QStringLiteral("1")},
               {QStringLiteral("showBalQty"), 1},
               {QStringLiteral("pgroup"), QStringLiteral("1")}},
              {QStringLiteral("SNO"), QStringLiteral("ICODE"), QStringLiteral("DESCRIPTION"),
               QStringLiteral("QTY"), QStringLiteral("RATE"), QStringLiteral("AMOUNT"),
               QStringLiteral("BALANCE QTY")});
    const QDateTime day(QDate(2026, 3, 12), QTime(10, 30));
    // Plants one stock movement of the same item; each document has a single row, so sno stays 1.
    const auto stockRow = [&](const QString &no, const QString &tc, const QString &ri, double qty,
                              const QDateTime &when) {
        addItem(no, tc,
                {{QStringLiteral("icode"), QStringLiteral("PARA")},
                 {QStringLiteral("qty"), qty},
                 {QStringLiteral("RI"), ri},
                 {QStringLiteral("Date"), when},
                 {QStringLiteral("desc"), QStringLiteral("Para")},
                 {QStringLiteral("rate"), 2},
                 {QStringLiteral("amt"), 2 * qty},
                 {QStringLiteral("sno"), 1}});
    };
    // The balance before the bill is 10 received less 3 issued, which is 7. Counting the 2 that
    // bill D1 itself issues would give 5.
    stockRow(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), 10, day.addDays(-11));
    stockRow(QStringLiteral("S0"), QStringLiteral("SA"), QStringLiteral("I"), 3, day.addDays(-7));
    addBill(QStringLiteral("D1"), QStringLiteral("SA"), {{QStringLiteral("ramt"), 4}});
    stockRow(QStringLiteral("D1"), QStringLiteral("SA"), QStringLiteral("I"), 2, day);
    const TextBillResult r = render(TextBillLayout::D, QStringLiteral("D1"), QStringLiteral("SA"));
    ASSERT_EQ(r.stop, TextBillStop::None);
    const QStringList lines = visible(r.bill);
    // The filter is case sensitive, so it finds the item code PARA and not the description "Para".
    const QStringList rows = lines.filter(QStringLiteral("PARA"));
    ASSERT_EQ(rows.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("       7 "))) << rows[0].toStdString();
    EXPECT_EQ(pages(r.bill).size(), 1); // items 0: no limit, one page
}

TEST_P(TextBillCdTest, LayoutDWithoutRoomOffersTheCompressedStyle)
{
    // Six optional columns are switched on in print style 1, which leaves the description no
    // width.
    addLayout(QStringLiteral("01"),
              {{QStringLiteral("printstyle"), 1},
               {QStringLiteral("expirydt"), QStringLiteral("1")},
               {QStringLiteral("psno"), QStringLiteral("1")},
               {QStringLiteral("picode"), QStringLiteral("1")},
               {QStringLiteral("punit"), QStringLiteral("1")},
               {QStringLiteral("batchno"), QStringLiteral("1")},
               {QStringLiteral("pgroup"), QStringLiteral("1")}},
              {QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT")});
    // The bill has no item rows: the lack of room follows from the layout row alone. The last
    // render of this test also shows that layout D does not stop over a ramt of 4 without items.
    addBill(QStringLiteral("D2"), QStringLiteral("SA"), {{QStringLiteral("ramt"), 4}});
    const TextBillResult r = render(TextBillLayout::D, QStringLiteral("D2"), QStringLiteral("SA"));
    EXPECT_EQ(r.stop, TextBillStop::NoRoom);
    // The call that asks changes nothing; the answer comes with the next call.
    const Outcome asked =
        printTextBill(TextBillLayout::D, {.billNo = QStringLiteral("D2"), .tc = QStringLiteral("SA")})
            .outcome;
    ASSERT_TRUE(asked.asks());
    EXPECT_FALSE(asked.done);
    EXPECT_TRUE(asked.question->text.endsWith(QStringLiteral("compressed font ?")));
    EXPECT_EQ(scalar(QStringLiteral("select printstyle from pageset where code = '01'")), 1);
    // Yes would change the shop's layout to a style nobody chose: Enter keeps it.
    prompt.expectEnter(QStringLiteral("compressed font ?"))
        .expectMessage(QStringLiteral("Please change the bill settings."));
    printTextBillShown(TextBillLayout::D, {.billNo = QStringLiteral("D2"), .tc = QStringLiteral("SA")});
    EXPECT_EQ(scalar(QStringLiteral("select printstyle from pageset where code = '01'")), 1);
    // Only an explicit Yes stores style 3. The bill then has to be printed again, and the render
    // at the end shows that the same columns now find room.
    prompt.expectMessage(QStringLiteral("compressed font ?"), Answer::Yes)
        .expectMessage(QStringLiteral("Please reprint the bill"));
    printTextBillShown(TextBillLayout::D, {.billNo = QStringLiteral("D2"), .tc = QStringLiteral("SA")});
    EXPECT_EQ(scalar(QStringLiteral("select printstyle from pageset where code = '01'")), 3);
    EXPECT_EQ(render(TextBillLayout::D, QStringLiteral("D2"), QStringLiteral("SA")).stop, TextBillStop::None);
}

TEST_P(TextBillCdTest, LayoutDWithoutItsLayoutRowAsksForTheSetup)
{
    // The bill exists, so the missing layout row is the one thing that can stop it. Answering No
    // ends the call after the question.
    addBill(QStringLiteral("D3"), QStringLiteral("PU"), {{QStringLiteral("ramt"), 4}});
    EXPECT_EQ(render(TextBillLayout::D, QStringLiteral("D3"), QStringLiteral("PU")).stop,
              TextBillStop::NoLayout);
    prompt.expectMessage(QStringLiteral("Do you want to set now"), Answer::No);
    printTextBillShown(TextBillLayout::D, {.billNo = QStringLiteral("D3"), .tc = QStringLiteral("PU")});
}

DRAV_DB_TEST_KINDS(TextBillCdTest);

} // namespace
} // namespace drav::test
