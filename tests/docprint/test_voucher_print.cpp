/*
 * Prints vouchers and credit or debit notes from rows put into a test database, then compares the
 * result with the expected text line by line. Each test adds a layout row and ledger lines, calls
 * a print function and reads the log, which holds the finished lines, the raw calls in order and
 * whether the output went to the page window. Refusals are checked through a prompt that must be
 * told the message before the print call. The helpers at the top rebuild the fixed columns, so a
 * change of width in the printer has to be matched there.
 */
#include "DocFixture.h"

#include "accounts/vouchers/VoucherPrints.h"
#include "core/Utility.h"
#include "core/format/TextProcs.h"
#include "reports/documents/VoucherPrint.h"

using namespace drav;
using namespace drav::test;

namespace {

// The page is 75 characters wide, and the columns of a voucher row add up to it: 50 for the text,
// 12 for the bar and its padding, 13 for the amount.
const QString kRule = repeatStr(QStringLiteral("_"), 75);
const QString kDash = repeatStr(QStringLiteral("-"), 75);
const QString kBar = alignLeft(QStringLiteral("|"), 12);

// The name is indented by 5 and padded to 45, which puts the bar at column 50 just as in the total
// line, so amounts line up under each other.
QString ledgerLine(const QString &name, const QString &amount)
{
    return QStringLiteral("     ") + alignLeft(name, 45) + kBar + alignRight(amount, 13);
}

// Narration rows end after the bar's padding, at 62 characters; they have no amount column, not
// even a blank one.
QString narrLine(const QString &text)
{
    return QStringLiteral("     ") + alignLeft(text, 45) + kBar;
}

QString totalLine(const QString &amount)
{
    return alignLeft(QStringLiteral("         Total "), 50) + kBar + alignRight(amount, 13);
}

class VoucherPrintTest : public DocTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the rows below go in through the fixture it prepares.
        // The debits, 500 + 1000, equal the credit of 1500, so both totals print as 1,500.00.
        DocTest::SetUp();
        // Two debits (one with a bill number and a narration whose middle line is empty) and one credit.
        addLine(QStringLiteral("V1"), QStringLiteral("D"), QStringLiteral("RENT"), 500);
        addLine(QStringLiteral("V1"), QStringLiteral("D"), QStringLiteral("P1"), 1000, QStringLiteral("B1"),
                QStringLiteral("First line\r\n\r\nThird line"));
        addLine(QStringLiteral("V1"), QStringLiteral("C"), QStringLiteral("CASH"), 1500);
    }
};

TEST_P(VoucherPrintTest, AVoucherPrintsItsDebitAndCreditListsWithTotalsWordsHeadsAndFeet)
{
    // The three numbers are the hide flag, the top margin and the page length, as the logged calls
    // and the later tests show. The second head holds nothing but spaces.
    addLayout(QStringLiteral("PP"), QStringLiteral("D"), 0, 2, 0,
              {QStringLiteral("  {FIRM}"), QStringLiteral("   ")}, {QStringLiteral("Thank you")});
    printVoucherDoc(QStringLiteral("V1"), false);

    // The blank head leaves no line, and neither does the empty middle line of the narration.
    // Party One comes before Rent although Rent was added first, so the printed order is not the
    // order of insertion. The bill row is indented by 10 and padded to 40, which again ends at
    // column 50.
    const QStringList expected = {
        QStringLiteral("  {FIRM}"),
        kRule,
        QStringLiteral("Voucher No : <B>") + alignLeft(QStringLiteral("V1"), 27) +
            QStringLiteral("</B>Dated : ") + alignLeft(QStringLiteral("05/Jan/2019"), 22),
        kRule,
        alignLeft(QStringLiteral("               Particulrs :"), 50) + kBar +
            alignLeft(QStringLiteral("Amount"), 13),
        alignLeft(QStringLiteral("Debit:"), 50) + kBar,
        ledgerLine(QStringLiteral("Party One"), QStringLiteral("1,000.00")),
        getSpaces(10) + alignLeft(QStringLiteral("BillNos :B1"), 40) + kBar,
        narrLine(QStringLiteral("First line")),
        narrLine(QStringLiteral("Third line")),
        ledgerLine(QStringLiteral("Rent"), QStringLiteral("500.00")),
        kRule,
        totalLine(QStringLiteral("1,500.00")),
        kRule,
        alignLeft(QStringLiteral("Credit:  "), 50) + kBar,
        ledgerLine(QStringLiteral("Cash"), QStringLiteral("1,500.00")),
        kRule,
        totalLine(QStringLiteral("1,500.00")),
        kRule,
        alignLeft(QStringLiteral("Rupees : One Thousand Five Hundred only /-"), 75),
        QStringLiteral("Thank you"),
    };
    EXPECT_EQ(log->lines(), expected);
    // Heads and feet are templates, the voucher's own data never is; a page length of 0 keeps the default.
    EXPECT_EQ(log->calls.first(), QStringLiteral("top 2"));
    EXPECT_FALSE(log->calls.contains(QStringLiteral("pagelen 0")));
    // A logged call starts with T| for a template and L| for literal text. The list compared above
    // lacks these prefixes, so it cannot tell the two apart and the kind is checked here.
    EXPECT_TRUE(log->calls.contains(QStringLiteral("T|  {FIRM}")));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("L|") + narrLine(QStringLiteral("First line"))));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("T|Thank you")));
    EXPECT_EQ(log->calls.last(), QStringLiteral("end"));
    // One document was begun, and not on the page window.
    EXPECT_EQ(log->previews, QList<bool>{false});
}

// A voucher whose amounts carry a fraction of a paisa says in words the total it prints.
TEST_P(VoucherPrintTest, TheWordsSayTheTotalAsItPrints)
{
    addLayout(QStringLiteral("PP"), QStringLiteral("D"), 0, 2, 0, {}, {});
    // At two decimals 1234567.897 rounds up to 12,34,567.90. Words made by cutting the fraction
    // off would say Eighty Nine Paise and disagree with the printed total.
    addLine(QStringLiteral("V2"), QStringLiteral("D"), QStringLiteral("RENT"), 1234567.897);
    addLine(QStringLiteral("V2"), QStringLiteral("C"), QStringLiteral("CASH"), 1234567.897);
    printVoucherDoc(QStringLiteral("V2"), false);
    const QStringList lines = log->lines();
    EXPECT_TRUE(lines.contains(totalLine(QStringLiteral("12,34,567.90")))) << lines.join('\n').toStdString();
    // The words wrap at the line's width.
    EXPECT_TRUE(lines.join(' ').simplified().contains(QLatin1String(
        "Rupees : Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven and Ninety Paise only /-")))
        << lines.join('\n').toStdString();
}

TEST_P(VoucherPrintTest, TheHideFlagChoosesTheVoucherLine)
{
    // 0 prints number and date, 1 the date alone, and 2 drops the line so that the two rules meet.
    const struct {
        int hide;
        QString line; // what stands between the first two rules; empty: nothing
    } cases[] = {
        {0, QStringLiteral("Voucher No : <B>") + alignLeft(QStringLiteral("V1"), 27) +
                QStringLiteral("</B>Dated : ") + alignLeft(QStringLiteral("05/Jan/2019"), 22)},
        {1, QStringLiteral("Dated : ") + alignLeft(QStringLiteral("05/Jan/2019"), 22)},
        {2, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hide);
        // The layout row of the previous round must go first, or two rows for PP would stand side
        // by side. The log is emptied for the same reason: the lines are read by index from the
        // start.
        conn().execute(QStringLiteral("delete from pageset"));
        log->calls.clear();
        addLayout(QStringLiteral("PP"), QStringLiteral("D"), c.hide, 0, 66);
        EXPECT_TRUE(printVoucher(QStringLiteral("V1"), true, QStringLiteral("PP")).done);
        const QStringList lines = log->lines();
        // Stops the test before at() is used on a list that is too short.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.at(0), kRule);
        if (c.line.isEmpty())
            EXPECT_EQ(lines.at(1), kRule);
        else
            EXPECT_EQ(lines.at(1), c.line);
        // A page length other than 0 is passed on to the output, unlike the 0 in the first test.
        EXPECT_TRUE(log->calls.contains(QStringLiteral("pagelen 66")));
    }
}

TEST_P(VoucherPrintTest, PrintTypesMissingLayoutsAndEmptyVouchersAreSaidBeforeAnyOutput)
{
    // Print type "W" shows the voucher on the page window; an unset or unknown print type says so.
    addLayout(QStringLiteral("PP"), QStringLiteral("W"));
    printVoucherDoc(QStringLiteral("V1"), false);
    // The same call with the same false argument gave false under type D, so the window is chosen
    // by the layout's print type.
    EXPECT_EQ(log->previews, QList<bool>{true});
    EXPECT_EQ(log->lines().value(1),
              QStringLiteral("Voucher No : <B>") + alignLeft(QStringLiteral("V1"), 27) +
                  QStringLiteral("</B>Dated : ") + alignLeft(QStringLiteral("05/Jan/2019"), 22));

    // The last case has spaces around its D and still gets as far as the missing voucher, so
    // padding in the stored print type does not make it unknown.
    const struct {
        QString printType; // empty: no layout row at all
        QString vcode;
        QString message;
    } refusals[] = {
        {QString(), QStringLiteral("V1"), QStringLiteral("print layout is not set")},
        {QStringLiteral("X"), QStringLiteral("V1"), QStringLiteral("print layout is not set")},
        {QStringLiteral(" D "), QStringLiteral("NONE"), QStringLiteral("Data Not Found !!!!!!!!!!")},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.printType.toStdString());
        conn().execute(QStringLiteral("delete from pageset"));
        if (!r.printType.isEmpty()) addLayout(QStringLiteral("PP"), r.printType);
        log->calls.clear();
        // The message has to be expected before the call that shows it; allAnswered() afterwards
        // proves that it did appear, and the empty log that nothing was output before it.
        prompt.expectMessage(r.message);
        printVoucherDoc(r.vcode, false);
        EXPECT_TRUE(log->calls.isEmpty());
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// Adds no rows of its own, so each test inserts exactly the note it prints.
class NotePrintTest : public DocTest {};

TEST_P(NotePrintTest, ACreditNoteIsAnAdviceOfItsLinesInABox)
{
    addLayout(QStringLiteral("CN"), QStringLiteral("D"), 0, 0, 0, {QStringLiteral("HEAD")});
    // The note is found by its number CN7 and type CN, not by the voucher code N1. Its two credit
    // lines, 100 + 150.5, make the 250.50 printed; the debit line balances the voucher and does
    // not appear in the note.
    addLine(QStringLiteral("N1"), QStringLiteral("C"), QStringLiteral("P1"), 100, QStringLiteral("B1"), {},
            QStringLiteral("CN"), {}, QStringLiteral("CN7"));
    addLine(QStringLiteral("N1"), QStringLiteral("C"), QStringLiteral("RENT"), 150.5, QString(),
            QStringLiteral("Rate difference\r\n\r\n{not a template}"), QStringLiteral("CN"), {},
            QStringLiteral("CN7"));
    addLine(QStringLiteral("N1"), QStringLiteral("D"), QStringLiteral("CASH"), 250.5, {}, {},
            QStringLiteral("CN"), {}, QStringLiteral("CN7"));
    printCreditNote(QStringLiteral("CN7"), QStringLiteral("CN"), false);

    // The bars at both ends bring the 73 characters of text to the full 75.
    auto box = [](const QString &text) { return QLatin1Char('|') + alignLeft(text, 73) + QLatin1Char('|'); };
    // The note is addressed to Rent, the account of the second credit line, while the bill number
    // in the box comes from the first. In the total row the tags take no width: 1 + 20 + 5 + 33 +
    // 1 + 14 + 1 is 75.
    const QStringList expected = {
        QStringLiteral("HEAD"),
        kDash,
        alignLeft(QStringLiteral("Credit Note No."), 14) + QStringLiteral(" <B><W>") +
            alignLeft(QStringLiteral("CN7"), 10) + QStringLiteral(" </W></B>Dated : ") +
            alignLeft(QStringLiteral("05/Jan/2019"), 22),
        kDash,
        alignLeft(QStringLiteral(" M/s "), 10) + QStringLiteral("<B>") +
            alignLeft(QStringLiteral("Rent"), 45) + QStringLiteral("</B>"),
        alignLeft(QStringLiteral("Main Road"), 75),
        alignLeft(QStringLiteral("Ward 4"), 75),
        getSpaces(75),
        QStringLiteral("We have adviced having Credited your account with Rs.  ") +
            alignRight(QStringLiteral("250.50"), 12),
        QStringLiteral(" with details as under "),
        kDash,
        alignLeft(QStringLiteral("|Particulars"), 74) + QLatin1Char('|'),
        kDash,
        box(QStringLiteral(" on account of refrence no. B1, ")),
        alignLeft(QStringLiteral("|"), 74) + QLatin1Char('|'),
        box(QStringLiteral("Rate difference")),
        box(QStringLiteral("{not a template}")),
        kDash,
        QLatin1Char('|') + getSpaces(20) + QStringLiteral("Total") + getSpaces(33) + QStringLiteral("|<B>") +
            alignRight(QStringLiteral("250.50"), 14) + QStringLiteral("</B>|"),
        kDash,
        QStringLiteral("<B>Rs.  <C>Two Hundred Fifty and Fifty Paise Only </C></B>"),
    };
    EXPECT_EQ(log->lines(), expected);
    // Braces in a narration must go out as literal text, or the user's words would be taken for a
    // template field.
    EXPECT_TRUE(log->calls.contains(QStringLiteral("L|") + box(QStringLiteral("{not a template}"))));
}

TEST_P(NotePrintTest, NoteKindsPrintTypesAndEmptyNotes)
{
    addLine(QStringLiteral("N2"), QStringLiteral("D"), QStringLiteral("P1"), 40, {}, {}, QStringLiteral("DN"),
            {}, QStringLiteral("DN1"));
    // A debit note: its "D" lines, title and verb. Print type "W" shows it on the page window.
    addLayout(QStringLiteral("DN"), QStringLiteral("W"));
    printCreditNote(QStringLiteral("DN1"), QStringLiteral("DN"), false);
    EXPECT_EQ(log->previews, QList<bool>{true});
    EXPECT_TRUE(log->lines().value(1).startsWith(QStringLiteral("Debit Note No. <B><W>DN1")));
    EXPECT_TRUE(
        log->lines().value(5).startsWith(QStringLiteral("We have adviced having Debited your account")));

    // "dn" in small letters is a credit note: its "C" lines, of which there are none.
    log->calls.clear();
    prompt.expectMessage(QStringLiteral("Data Not Found !!!!!!!!!!"));
    printCreditNote(QStringLiteral("DN1"), QStringLiteral("dn"), false);
    EXPECT_TRUE(log->calls.isEmpty());
}

// A TEST_P body runs only once its suite is instantiated, so each fixture needs its own line here.
DRAV_DB_TEST_KINDS(VoucherPrintTest);
DRAV_DB_TEST_KINDS(NotePrintTest);

} // namespace
