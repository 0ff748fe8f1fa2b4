/*
 * Prints receipts through printReceiptDoc and printReceipt from rows put in the test database,
 * then compares what came out. In most tests log records the calls to the text output, and its
 * lines() gives the printed text with the printer codes shown as marks such as <B>; other tests
 * swap in the real text printer and read its file, or catch the page models. The settings syrcpt
 * and sysrectype choose the road a print takes, so a test sets them before it prints. Expected
 * messages are handed to prompt before the print that raises them. Log and file outlive a print,
 * so loops empty them before the next case.
 */
#include "DocFixture.h"

#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "reports/documents/ReceiptPrints.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"
#include "support/Rows.h"

#include <QDir>
#include <QFile>

using namespace drav;
using namespace drav::test;

namespace {

// The rule is 75 wide, the same width to which the body lines are padded in the expectations
// below; a change of the receipt's width touches this constant and those numbers together.
const QString kDash = repeatStr(QStringLiteral("-"), 75);

// Holds the rows and the printer set-up that several tests share. The helpers write fixed codes
// (voucher RV1 with receipt R9, payment P5), so calling one twice for the same kind adds a second
// set of rows under the same keys; tests that loop over such a helper delete the table first.
class ReceiptPrintTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Style S is where every test here starts; a test of another style sets syrcpt again
        // before it prints.
        setTun(QStringLiteral("syrcpt"), QStringLiteral("S"));
    }
    // A receipt of three credit lines of one party and its cash line.
    void addReceipt(const QString &tc)
    {
        // The references go in as R2, R1, R3, out of order, so an expected "R1, R2, R3" proves
        // that the print sorts them. The credits add up to 250.50 + 100 + 49.50 = 400.
        addLine(QStringLiteral("RV1"), QStringLiteral("C"), QStringLiteral("P1"), 250.5, QStringLiteral("R2"),
                {}, tc, QStringLiteral("R9"));
        // Second to be stored but first by reference: the free-text receipt, which prints from one
        // line, is expected to show this 100.00 and not the 250.50 stored before it.
        addLine(QStringLiteral("RV1"), QStringLiteral("C"), QStringLiteral("P1"), 100, QStringLiteral("R1"),
                {}, tc, QStringLiteral("R9"));
        // The one line with a narration, so "Part payment" on the receipt can come from nowhere
        // else in these rows.
        addLine(QStringLiteral("RV1"), QStringLiteral("C"), QStringLiteral("P1"), 49.5, QStringLiteral("R3"),
                QStringLiteral("Part payment"), tc, QStringLiteral("R9"));
        // The debit side equals the sum of the credits. The receipt must total one side: counting
        // this line as well would print 800.00 in place of 400.00.
        addLine(QStringLiteral("RV1"), QStringLiteral("D"), QStringLiteral("CASH"), 400, {}, {}, tc,
                QStringLiteral("R9"));
    }
    // The real text printer, its output chosen as the file; gives back the windows it replaced.
    ReportWindows printIntoFile(const QString &path)
    {
        // An empty maker takes the place of the recording one, so from here the text goes to the
        // real printer code and not to log. The value this helper returns restores the report
        // windows and not the maker.
        setDocumentOutputMaker({});
        // The code is compared with a QByteArray so that the characters are compared; two plain
        // char pointers would be compared by address. The result is "72" for synolpp and "0" for
        // the other three.
        for (const char *code : {"synolpp", "sytop", "syleft", "sypg12inch"})
            setTun(QLatin1String(code),
                   code == QByteArray("synolpp") ? QStringLiteral("72") : QStringLiteral("0"));
        ReportWindows windows;
        // The path is captured by value because the function is called later, during a print,
        // after this helper has returned. It accepts the proposed choice as it stands and changes
        // nothing but the output.
        windows.choosePrint = [path](const PrintChoice &proposed) -> std::optional<PrintChoice> {
            PrintChoice c = proposed;
            c.output = path;
            return c;
        };
        // The windows set before come back to the caller, who must keep them and pass them to
        // setReportWindows when the printing is done, or later prints go on writing to this path.
        return setReportWindows(std::move(windows));
    }
    // Stores the payment P5. The blanks after the bank's name and the 20 digits of the number are
    // there to be trimmed and cut: a bank payment prints the first 18 digits, a card payment the
    // last four, 7890.
    void addPayment(const QString &mode, const QDateTime &chqdt, double amt = 1250)
    {
        conn().execute(
            QStringLiteral("insert into drav_Payment (rectno, payclient, paydate, amt, paymode, bankname, "
                           "chqno, chqdt) values (?,?,?,?,?,?,?,?)"),
            {QStringLiteral("P5"), QStringLiteral("Ravi Kumar"), QDateTime(QDate(2019, 1, 5), QTime(9, 0)),
             amt, mode, QStringLiteral("Canara Bank         "), QStringLiteral("12345678901234567890"),
             chqdt});
    }
};

// Prints the same three credit lines as a cash and as a bank receipt and checks the lines by
// position, so an added or dropped line anywhere above shifts the checks that follow it.
TEST_P(ReceiptPrintTest, AMoneyReceiptTotalsItsLinesAndJoinsTheirReferences)
{
    addLayout(QStringLiteral("RP"), QStringLiteral("D"), 0, 0, 0, {QStringLiteral("RECEIPT HEAD")});
    // A blank receipt number still takes its field of 27 blanks, so "Dated" stands in the same
    // column in both cases. The cash case names no cheque or bank, while the bank case names both.
    const struct {
        QString tc;
        QString receiptNo; // blank: found by the voucher code
        QString numberLine;
        QString payment;
    } cases[] = {
        {QStringLiteral("CR"), QStringLiteral("R9"),
         QStringLiteral("Receipt No : <B>") + alignLeft(QStringLiteral("R9"), 27) +
             QStringLiteral("</B>Dated : ") + alignLeft(QStringLiteral("05/Jan/2019"), 22),
         QStringLiteral("vide cash on account of REFNO <B>R1, R2, R3</B>")},
        {QStringLiteral("BR"), QString(),
         QStringLiteral("Receipt No : <B>") + getSpaces(27) + QStringLiteral("</B>Dated : ") +
             alignLeft(QStringLiteral("05/Jan/2019"), 22),
         QStringLiteral(
             "vide Cheque/DD No. <B>CHQ77</B> drawn on <B>State Bank</B> on account of REFNO <B>R1, R2, "
             "R3</B>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tc.toStdString());
        // Both cases use voucher RV1 and number R9, so the rows of the first must go before the
        // second adds its own.
        conn().execute(QStringLiteral("delete from accounts"));
        log->calls.clear();
        log->previews.clear();
        addReceipt(c.tc);
        printReceiptDoc(c.receiptNo, c.tc, false, QStringLiteral("RV1"));
        const QStringList lines = log->lines();
        ASSERT_GE(lines.size(), 18);
        EXPECT_EQ(lines.at(0), QStringLiteral("RECEIPT HEAD"));
        EXPECT_EQ(lines.at(1), kDash);
        EXPECT_EQ(lines.at(2), c.numberLine);
        EXPECT_EQ(lines.at(4), QStringLiteral("Received with thanks from M/s <B>") +
                                   alignLeft(QStringLiteral("Party One"), 45) + QStringLiteral("</B>"));
        // The party has no address: the sum follows the blank line directly.
        EXPECT_EQ(lines.at(5), getSpaces(75));
        // The printer codes count in the width.
        EXPECT_EQ(lines.at(6), showCodes(alignLeft(
                                   QStringLiteral("A sum of  Rupees   \x1bGFour Hundred\x1bH only."), 75)));
        // The references of all three credit lines stand here once, sorted and joined with commas,
        // although they were stored as R2, R1, R3.
        EXPECT_EQ(lines.at(8), c.payment);
        EXPECT_EQ(lines.at(10), alignLeft(QStringLiteral("Part payment"), 75));
        EXPECT_EQ(lines.at(14), QStringLiteral("<B>Rs. ") + alignRight(QStringLiteral("400.00"), 12) +
                                    QStringLiteral("</B>"));
        // The double rule is as wide as the amount above it without its bold marks: "Rs. " takes 4
        // columns and the right-aligned figure 12, together 16.
        EXPECT_EQ(lines.at(15), repeatStr(QStringLiteral("="), 16));
        // Comparing the whole list also proves that one print was started, not two.
        EXPECT_EQ(log->previews, QList<bool>{false});
    }
}

// A cash receipt that credits two parties prints one receipt for each, with its own name and amount; a line
// of another kind of voucher that shares the receipt number is no part of it.
TEST_P(ReceiptPrintTest, AReceiptOfTwoPartiesPrintsOneForEachWithItsOwnAmount)
{
    addLayout(QStringLiteral("RP"), QStringLiteral("D"), 0, 0, 0, {QStringLiteral("RECEIPT HEAD")});
    addLedger(QStringLiteral("S1"), QStringLiteral("Second Party"));
    // The three lines of RV7 and the stray line of BV8 share the number R7, so the number alone
    // cannot tell them apart; the kind CR must do it.
    const QString cr = QStringLiteral("CR"), no = QStringLiteral("R7");
    addLine(QStringLiteral("RV7"), QStringLiteral("C"), QStringLiteral("P1"), 100, {}, {}, cr, no);
    addLine(QStringLiteral("RV7"), QStringLiteral("C"), QStringLiteral("S1"), 50, {}, {}, cr, no);
    // The cash line holds the sum of both parties, 100 + 50 = 150. That figure belongs on neither
    // receipt, which is why 150.00 is looked for and refused below.
    addLine(QStringLiteral("RV7"), QStringLiteral("D"), QStringLiteral("CASH"), 150, {}, {}, cr, no);
    addLine(QStringLiteral("BV8"), QStringLiteral("C"), QStringLiteral("S1"), 999, {}, {},
            QStringLiteral("BR"), no);
    printReceiptDoc(no, cr, false, QStringLiteral("RV7"));
    const QString text = log->lines().join(QLatin1Char('\n'));
    // Builds the greeting with the name padded to 45 inside its bold marks, as the receipt prints
    // it, so a bare mention of the name elsewhere cannot match.
    const auto from = [](const QString &name) {
        return QStringLiteral("Received with thanks from M/s <B>") + alignLeft(name, 45) +
               QStringLiteral("</B>");
    };
    const qsizetype first = text.indexOf(from(QStringLiteral("Party One")));
    const qsizetype second = text.indexOf(from(QStringLiteral("Second Party")));
    ASSERT_GE(first, 0) << qPrintable(text);
    // With first known to be 0 or more, this one check catches both a missing second greeting (-1)
    // and the wrong order. The cuts below rest on both positions.
    ASSERT_GT(second, first) << qPrintable(text);
    // The first part runs up to the second party's greeting, so a heading printed above that
    // greeting falls into the first part; the checks look just for words and amounts, which it
    // does not disturb.
    const QString one = text.mid(first, second - first), two = text.mid(second);
    EXPECT_TRUE(one.contains(QStringLiteral("One Hundred"))) << qPrintable(one);
    EXPECT_TRUE(one.contains(alignRight(QStringLiteral("100.00"), 12))) << qPrintable(one);
    EXPECT_TRUE(two.contains(QStringLiteral("Fifty"))) << qPrintable(two);
    // The padding matters: "50.00" alone is also the end of "150.00", but with seven blanks before
    // it the figure can match nothing other than fifty.
    EXPECT_TRUE(two.contains(alignRight(QStringLiteral("50.00"), 12))) << qPrintable(two);
    EXPECT_FALSE(text.contains(QStringLiteral("150.00"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("999"))) << qPrintable(text);
}

// Runs one table of styles and voucher kinds through printReceiptDoc and tells the roads apart by
// the message raised or by the preview flag in log. It ends with two refusals that do not depend
// on the style.
TEST_P(ReceiptPrintTest, TheReceiptStyleChoosesThePrinter)
{
    // Receipt numbers repeat across kinds: R9 is a cash receipt and a deposit receipt.
    addReceipt(QStringLiteral("CR"));
    addReceipt(QStringLiteral("SD"));
    // The two layouts differ in print type, D and W, and that shows which one was used: a print by
    // RP records false, a print by SR records true, although the call itself passes false each
    // time.
    addLayout(QStringLiteral("RP"), QStringLiteral("D"));
    addLayout(QStringLiteral("SR"), QStringLiteral("W"));
    // Style C is refused because this test stores no bill settings layout, in small letters as
    // well as capitals. An empty or unknown style prints as S does. S takes the layout by kind: SR
    // for the deposit receipt SD, RP for the cash receipt CR, while M uses SR even for CR.
    const struct {
        QString style;
        QString tc;
        QString message; // a refusal; empty: printed
        bool onPageWindow = false;
    } cases[] = {
        {QStringLiteral("C"), QStringLiteral("CR"),
         QStringLiteral("Please set the receipt in the utilities")},
        {QStringLiteral("c"), QStringLiteral("CR"),
         QStringLiteral("Please set the receipt in the utilities")},
        {QStringLiteral("M"), QStringLiteral("CR"), {}, true},
        {QStringLiteral("S"), QStringLiteral("SD"), {}, true},
        {QStringLiteral("S"), QStringLiteral("CR"), {}, false},
        {QStringLiteral("1"), QStringLiteral("CR"), QStringLiteral("chit tables are missing")},
        {QStringLiteral("2"), QStringLiteral("CR"), QStringLiteral("chit tables are missing")},
        {QString(), QStringLiteral("CR"), {}, false},
        {QStringLiteral("X"), QStringLiteral("CR"), {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.style + QLatin1Char('/') + c.tc).toStdString());
        setTun(QStringLiteral("syrcpt"), c.style);
        log->calls.clear();
        log->previews.clear();
        // The answer must be waiting before the call, since the message is raised and answered
        // inside printReceiptDoc.
        if (!c.message.isEmpty()) prompt.expectMessage(c.message);
        printReceiptDoc(QStringLiteral("R9"), c.tc, false, QStringLiteral("RV1"));
        EXPECT_TRUE(prompt.allAnswered());
        if (!c.message.isEmpty()) {
            // A refusal must come before any output is begun, so even a margin call in log would
            // fail here.
            EXPECT_TRUE(log->calls.isEmpty());
            continue;
        }
        EXPECT_EQ(log->previews, QList<bool>{c.onPageWindow});
    }

    // Neither a receipt number nor a voucher code.
    log->calls.clear();
    // A number made of blanks counts as no number. With the voucher code empty too there is
    // nothing to look up, and the print stops at the message.
    prompt.expectMessage(QStringLiteral("Reciept Can't Be Printed, As No Rect. No. /or voucher no is Given"));
    printReceiptDoc(QStringLiteral("  "), QStringLiteral("CR"), false, QString());
    EXPECT_TRUE(log->calls.isEmpty());

    // A receipt layout without a print type.
    conn().execute(QStringLiteral("update pageset set currptype = null where code = 'RP'"));
    // The loop above left the style at X, so S is set again before the missing print type is
    // tried.
    setTun(QStringLiteral("syrcpt"), QStringLiteral("S"));
    prompt.expectMessage(QStringLiteral("print layout is not set"));
    printReceiptDoc(QStringLiteral("R9"), QStringLiteral("CR"), false, QStringLiteral("RV1"));
    EXPECT_TRUE(log->calls.isEmpty());
}

// Style C fills a free-text layout kept in billsett. Within the layout, [table.column] reads the
// receipt's row, '^NAME^' reads a variable, and a word after the bar is a function applied to the
// value.
TEST_P(ReceiptPrintTest, TheBillSettingsReceiptFillsItsFreeTextLayoutFromTheFirstCreditLine)
{
    setTun(QStringLiteral("syrcpt"), QStringLiteral("C"));
    addReceipt(QStringLiteral("BR"));
    // These values replace the cheque and bank on every line of RV1, so the expected "CH778
    // Canara" can come only from the stored row.
    conn().execute(
        QStringLiteral("update accounts set chqno = 'CH778', bank = 'Canara' where vcode = 'RV1'"));
    // The name looks like template text itself. If values were expanded again after being filled
    // in, its [accounts.amt] would turn into 100.00 and the braces would be lost.
    conn().execute(QStringLiteral("update client set name = 'D{Souza} [accounts.amt]' where code = 'P1'"));
    // Layout lines end in CR LF; the second pulls in the party and the amount, the third the variables.
    conn().execute(
        QStringLiteral("insert into billsett (code, deschead, pgtop, pglft, pgln) values (?,?,?,?,?)"),
        {QStringLiteral("RCP"),
         QStringLiteral("RECEIPT\r\nFrom {[client.name]} Rs {[accounts.amt]}\r\n"
                        "{'^CASHBANK^'} {'CHQNO'|r_getval} {'^BANK^'}\r\n"),
         2, 0, 30});
    // All stored lines are of kind BR, yet the second case asks for CR and still finds them: on
    // this road the kind decides the words and not the rows. "Cash" keeps two blanks after it, the
    // ones the layout has between its three variables, the last two being empty.
    const struct {
        QString tc;
        QString receiptNo;
        QString vcode;
        QString variables;
    } cases[] = {
        // Found by receipt number whatever the voucher code; a bank receipt names its cheque.
        {QStringLiteral("BR"), QStringLiteral("R9"), QStringLiteral("nothing"),
         QStringLiteral("Bank CH778 Canara")},
        // A blank number finds it by voucher code; a cash receipt has no cheque even when the row holds one.
        {QStringLiteral("CR"), QStringLiteral("  "), QStringLiteral("RV1"), QStringLiteral("Cash  ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tc.toStdString());
        log->calls.clear();
        printReceiptDoc(c.receiptNo, c.tc, false, c.vcode);
        // The first line in the fixed order (by reference R1) prints; the party's name prints as stored, and
        // the layout's closing line break gives a last empty line.
        EXPECT_EQ(log->lines(), (QStringList{QStringLiteral("RECEIPT"),
                                             QStringLiteral("From D{Souza} [accounts.amt] Rs 100.00"),
                                             c.variables, QString()}));
        // The 2 is the pgtop stored with the layout; it reaches the output as a call of its own.
        EXPECT_TRUE(log->calls.contains(QStringLiteral("top 2")));
    }
    // A layout naming no template function says so with the receipt's outcome; its line prints on.
    conn().execute(QStringLiteral("update billsett set deschead = ? where code = 'RCP'"),
                   {QStringLiteral("A{'x'|r_nosuch}B")});
    log->calls.clear();
    prompt.expectMessage(
        QStringLiteral("Function not found Object doesn't support this property or method r_nosuch"));
    // The unknown function leaves its value x as it was, so A, x and B join to "AxB". This layout
    // has no closing line break, hence one line and no empty one after it.
    printReceiptDoc(QStringLiteral("R9"), QStringLiteral("BR"), false, QString());
    EXPECT_EQ(log->lines(), QStringList{QStringLiteral("AxB")});
    EXPECT_TRUE(prompt.allAnswered());
    // A receipt that does not exist, then no layout: a message and nothing started.
    log->calls.clear();
    // The receipt is looked for while the layout is still stored, so the message is about the
    // receipt. The layout is then deleted and a receipt that exists is asked for, which brings up
    // the other message.
    prompt.expectMessage(QStringLiteral("No such receipt exists"));
    printReceiptDoc(QStringLiteral("R404"), QStringLiteral("BR"), false, QString());
    conn().execute(QStringLiteral("delete from billsett"));
    prompt.expectMessage(QStringLiteral("Please set the receipt in the utilities"));
    printReceiptDoc(QStringLiteral("R9"), QStringLiteral("BR"), false, QString());
    // The log was emptied before the first of the two refusals, so this covers both.
    EXPECT_TRUE(log->calls.isEmpty());
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(ReceiptPrintTest, ABalancePaymentReceiptListsTheBillsPaid)
{
    // The name is stored in small letters and expected as RAVI. The test adds a bill for BL1 and
    // none for BL2, yet both are listed, since the list comes from the account lines.
    rows::bill("BL1", "SA").set({{"partyname", "ravi"}, {"patno", "REG1"}}).insert(conn());
    addLine(QStringLiteral("MP1"), QStringLiteral("C"), QStringLiteral("P1"), 300, QStringLiteral("BL1"), {},
            QStringLiteral("MP"));
    // Bill codes are padded to 10 in the list, so its entries take 21 and 23 columns and the comma
    // with its blank 2: 46 in all, inside the 50 at which it wraps.
    addLine(QStringLiteral("MP1"), QStringLiteral("C"), QStringLiteral("P1"), 1200, QStringLiteral("BL2"), {},
            QStringLiteral("MP"));
    addLine(QStringLiteral("MP1"), QStringLiteral("D"), QStringLiteral("CASH"), 1500, {}, {},
            QStringLiteral("MP"));
    const QString codeAndDate = QStringLiteral("Voucher Code :  <B>") + alignLeft(QStringLiteral("MP1"), 27) +
                                QStringLiteral("</B>Dated : ") + alignLeft(QStringLiteral("05/Jan/2019"), 22);
    // With no settings saved the line prints as with 0. A value of 1 drops the voucher code and
    // keeps the date; 2 drops the whole line, so the two rules stand one below the other.
    const struct {
        int hide;     // -1: no page settings saved, as on a new shop
        QString line; // between the first two rules
    } cases[] = {
        {-1, codeAndDate},
        {0, codeAndDate},
        {1, QStringLiteral("Dated : ") + alignLeft(QStringLiteral("05/Jan/2019"), 22)},
        {2, kDash},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hide);
        // Clears the settings of the case before, so a case has its own MP row or, for -1, none.
        conn().execute(QStringLiteral("delete from pageset"));
        if (c.hide >= 0) addLayout(QStringLiteral("MP"), QStringLiteral("D"), c.hide);
        log->calls.clear();
        printReceiptDoc(QString(), QStringLiteral("MP"), true, QStringLiteral("MP1"));
        const QStringList lines = log->lines();
        ASSERT_GE(lines.size(), 10);
        EXPECT_EQ(lines.at(1), c.line);
        // When the code and date line is left out, everything below moves up by one, so the later
        // positions are counted from the party's line and not from the top.
        const int party = c.hide == 2 ? 2 : 3;
        EXPECT_EQ(lines.at(party), alignLeft(QStringLiteral("Received with thanks from "), 30) +
                                       QStringLiteral("<B>") + alignLeft(QStringLiteral("RAVI"), 45) +
                                       QStringLiteral("</B>"));
        EXPECT_TRUE(lines.at(party + 2).startsWith(QStringLiteral("With Reg No: <B>REG1")));
        // The label is cut to its field; the list is wrapped at 50 between the codes.
        EXPECT_EQ(lines.at(party + 3),
                  showCodes(alignLeft(
                      QStringLiteral("Against Billno(s)\x1bG") +
                          alignLeft(QStringLiteral("BL1       (Rs.300.00), BL2       (Rs.1,200.00)"), 50) +
                          QStringLiteral("\x1bH"),
                      75)));
        // The total is 300 + 1200. It is searched for in the whole print rather than read at a
        // fixed position.
        EXPECT_TRUE(lines.contains(QStringLiteral("<B>Rs. ") + alignRight(QStringLiteral("1,500.00"), 12) +
                                   QStringLiteral("</B>")));
    }
}

// Checks the complete text of a payment's receipt for cash, bank and card. The list is compared as
// a whole, so an extra line, such as a card's expiry date, fails as surely as a missing one.
TEST_P(ReceiptPrintTest, ATextReceiptOfAPayment)
{
    setTun(QStringLiteral("sysrectype"), QStringLiteral("S"));
    conn().execute(
        QStringLiteral("insert into drav_receiptsettings (code, shead1, sfoot1, lmargin, tmargin) values "
                       "('REC', 'CITY PHARMACY', 'Thank you', 2, 1)"));
    // The cash and bank cases carry the first of January 1900 as their cheque date, and no
    // expected line shows it.
    const QDateTime noDate(QDate(1900, 1, 1), QTime(0, 0));
    // A small "c" is read as cash. The bank case cuts the 20-digit number to 18 and trims the
    // blanks after the bank's name. In the card case the bold mark starts after the label rather
    // than before it.
    const struct {
        QString mode;
        QDateTime chqdt;
        QStringList modeLines;
    } cases[] = {
        {QStringLiteral("c"), noDate, {QStringLiteral("<B>Payment Mode      CASH</B>")}},
        {QStringLiteral("B"),
         noDate,
         {QStringLiteral("<B>Payment Mode      Through Bank</B>"),
          QStringLiteral("<B>") + getSpaces(18) + QStringLiteral("Chq: 123456789012345678</B>"),
          QStringLiteral("<B>") + getSpaces(18) + QStringLiteral("BANK NAME: Canara Bank</B>")}},
        {QStringLiteral("R"),
         QDateTime(QDate(2025, 3, 31), QTime(0, 0)),
         {QStringLiteral("Payment Mode      <B>Through Credit Card</B>"),
          // The last four digits only, and no expiry date.
          QStringLiteral("<B>") + getSpaces(18) + QStringLiteral("Card No ") +
              alignLeft(QStringLiteral("7890"), 18) + QStringLiteral("</B>"),
          QStringLiteral("<B>") + getSpaces(18) + QStringLiteral("BANK NAME: Canara Bank</B>")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        // addPayment stores P5 each time, so the row of the case before has to go first.
        conn().execute(QStringLiteral("delete from drav_Payment"));
        addPayment(c.mode, c.chqdt);
        log->calls.clear();
        printReceipt(QStringLiteral("P5"), false);
        QStringList expected = {
            QStringLiteral("<B>") + alignCentre(QStringLiteral("CITY PHARMACY"), 75) + QStringLiteral("</B>"),
            QString(),
            QStringLiteral("<B>") + alignCentre(QStringLiteral("R E C E I P T"), 75) + QStringLiteral("</B>"),
            QString(),
            QStringLiteral(
                "<B>RECEIPT NO.    P5                  </B>     <B>Date      05/Jan/2019         </B>"),
            QString(),
            QStringLiteral("<B>Received with Thanks From Ravi Kumar</B>"),
            QStringLiteral("<B>") +
                alignLeft(QStringLiteral("a Sum of Rupees  One Thousand Two Hundred Fifty Only"), 75) +
                QStringLiteral("</B>"),
        };
        // Cash adds one line here, bank and card three, always between the sum in words and the
        // amount.
        expected << c.modeLines;
        expected << QStringLiteral("<B>Amount Receipt   Rs.1,250.00/-</B>")
                 << QStringLiteral("<B>") + alignCentre(QStringLiteral("Thank you"), 75) +
                        QStringLiteral("</B>");
        EXPECT_EQ(log->lines(), expected);
        // lines() shows marks, so the raw call is checked too: the codes ESC G and ESC H must
        // enclose the centred text. The escape \x1b ends at G or H because neither is a hex digit;
        // a letter from A to F there would be read as part of the number.
        EXPECT_TRUE(log->calls.contains(QStringLiteral("T|\x1bG") +
                                        alignCentre(QStringLiteral("R E C E I P T"), 75) +
                                        QStringLiteral("\x1bH")));
        // The top margin from the settings, 1, has to be the first call, ahead of any text.
        EXPECT_EQ(log->calls.first(), QStringLiteral("top 1"));
    }
}

TEST_P(ReceiptPrintTest, ThePageReceiptShowsThePaymentWithOrWithoutSettings)
{
    // The blanks and the small letter are deliberate input: the setting must still be read as the
    // page receipt.
    setTun(QStringLiteral("sysrectype"), QStringLiteral(" w "));
    addPayment(QStringLiteral("C"), {});
    QList<std::shared_ptr<PageModel>> shown;
    ReportWindows windows;
    // The function keeps a reference to the local list shown, so it must not stay installed after
    // the test; the earlier windows are put back below, before the list goes away.
    windows.showPages = [&](std::shared_ptr<PageModel> pages) { shown << pages; };
    ReportWindows previous = setReportWindows(std::move(windows));
    // The order matters: the second pass inserts the settings row and nothing deletes it, so the
    // pass without settings has to come first.
    for (const bool withSettings : {false, true}) {
        SCOPED_TRACE(withSettings);
        shown.clear();
        if (withSettings)
            conn().execute(
                QStringLiteral("insert into drav_receiptsettings (code, head, headerHT) values ('REC', 'CITY "
                               "PHARMACY', 1)"));
        printReceipt(QStringLiteral("P5"), true);
        // One print must open one window. The check also guards first(), which needs a list that
        // is not empty.
        ASSERT_EQ(shown.size(), 1);
        // contains() on a string list matches whole entries, so the wanted texts must be exact,
        // down to the blank after "From".
        const QStringList texts = shown.first()->plainLines;
        for (const QString &want :
             {QStringLiteral("RECEIPT NO"), QStringLiteral("Received with Thanks From "),
              QStringLiteral("One Thousand Two Hundred Fifty Only"), QStringLiteral("Rs.1,250.00/-"),
              QStringLiteral("Cash")})
            EXPECT_TRUE(texts.contains(want)) << want.toStdString();
        // The heading comes from the settings row alone: absent in the first pass, present in the
        // second.
        EXPECT_EQ(texts.contains(QStringLiteral("CITY PHARMACY")), withSettings);
    }
    setReportWindows(std::move(previous));
    // The page receipt goes to the window alone; nothing may reach the text output.
    EXPECT_TRUE(log->calls.isEmpty());
}

// Follows a cash receipt through the real printer code into a file, where the tests above stop at
// the recorded calls.
TEST_P(ReceiptPrintTest, ASavedCashReceiptReachesThePrinterFile)
{
    const QString path = QDir(home()).absoluteFilePath(QStringLiteral("receipt.txt"));
    ReportWindows previous = printIntoFile(path);
    addLayout(QStringLiteral("RP"), QStringLiteral("D"));
    addReceipt(QStringLiteral("CR"));
    printReceiptDoc(QStringLiteral("R9"), QStringLiteral("CR"), false, QStringLiteral("RV1"));
    // The windows go back before the file is checked, so a failed check, which leaves the test at
    // once, cannot leave them replaced.
    setReportWindows(std::move(previous));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The pieces are looked for separately because printer codes and padding stand between them in
    // the raw bytes.
    for (const QByteArray &want : {QByteArray("Party One"), QByteArray("400.00"), QByteArray("Four Hundred")})
        EXPECT_TRUE(bytes.contains(want)) << want.constData();
}

// The receipt of the bill settings through the real text printer into a file, read back: the voucher's date
// in the layout's own patterns, morning and afternoon, and the variables the receipt prepared, each once.
TEST_P(ReceiptPrintTest, TheBillSettingsReceiptPrintsTheDateInTheLayoutsPatterns)
{
    setTun(QStringLiteral("syrcpt"), QStringLiteral("C"));
    const QString path = QDir(home()).absoluteFilePath(QStringLiteral("receipt.txt"));
    ReportWindows previous = printIntoFile(path);
    addReceipt(QStringLiteral("BR"));
    // In these patterns "mmm" is the month's name, while "mm" after the hour is minutes.
    // r_showvars raises the message with the variables and prints nothing, so END starts its own
    // line.
    conn().execute(
        QStringLiteral("insert into billsett (code, deschead, pgtop, pglft, pgln) values (?,?,?,?,?)"),
        {QStringLiteral("RCP"),
         QStringLiteral("RECEIPT DATED {[accounts.vdate]@'dd/mmm/yyyy'|r_mydateformat} AT "
                        "{[accounts.vdate]@'H:mm Am/Pm'|r_mydateformat}\r\n{|r_showvars}END\r\n"),
         0, 0, 30});
    // The two times take both sides of noon: 10:05 stays 10:05 Am and 21:07 becomes 9:07 Pm.
    const struct {
        QDateTime vdate;
        QByteArray line;
    } cases[] = {
        {QDateTime(QDate(2019, 4, 15), QTime(10, 5)), "RECEIPT DATED 15/Apr/2019 AT 10:05 Am\r\n"},
        {QDateTime(QDate(2026, 12, 30), QTime(21, 7)), "RECEIPT DATED 30/Dec/2026 AT 9:07 Pm\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.constData());
        conn().execute(QStringLiteral("update accounts set vdate = ? where vcode = 'RV1'"), {c.vdate});
        // Without this, a print that wrote nothing could pass on the text left from the case
        // before.
        QFile::remove(path);
        // The four variables come in a fixed order, and CHQDT is listed with an empty value
        // instead of being left out. One message is expected for each print.
        prompt.expectMessage(QStringLiteral(" Key [CASHBANK] Value [Bank] \n Key [CHQNO] Value [CHQ77] \n"
                                            " Key [CHQDT] Value [] \n Key [BANK] Value [State Bank] \n"));
        printReceiptDoc(QStringLiteral("R9"), QStringLiteral("BR"), false, QString());
        EXPECT_TRUE(prompt.allAnswered());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains(c.line)) << bytes.constData();
        EXPECT_TRUE(bytes.contains("\r\nEND\r\n")) << bytes.constData();
    }
    setReportWindows(std::move(previous));
}

// A layout's date field read under the receipt's "table_column" names, bare and in the layouts' patterns,
// printed alike on both kinds as the template's Part gives it: a bare date field is "dd/MMM/yyyy H:mm"
// (its seconds are not part of it, so a pattern of seconds meets none), and a pattern formats that date;
// a missing date is empty, and 11 blanks in a pattern.
TEST_P(ReceiptPrintTest, AReceiptsDateFieldsPrintAlikeOnBothKinds)
{
    setTun(QStringLiteral("syrcpt"), QStringLiteral("C"));
    const QString path = QDir(home()).absoluteFilePath(QStringLiteral("receipt.txt"));
    ReportWindows previous = printIntoFile(path);
    addReceipt(QStringLiteral("BR"));
    // Leaves the cheque date empty on every line of RV1, for the last two patterns of the table.
    conn().execute(QStringLiteral("update accounts set chqdt = NULL where vcode = 'RV1'"));
    const struct {
        const char *layout;
        const char *morning; // at 09:05:07
        const char *evening; // at 21:07:45
    } patterns[] = {
        {"{[accounts.vdate]}", "15/Apr/2026 9:05", "15/Apr/2026 21:07"},
        {"{[.vdate]}", "15/Apr/2026 9:05", "15/Apr/2026 21:07"},
        {"{[accounts.vdate]@'dd/MMM/yyyy'|r_mydateformat}", "15/Apr/2026", "15/Apr/2026"},
        {"{[accounts.vdate]@'dd/mmm/yyyy'|r_mydateformat}", "15/Apr/2026", "15/Apr/2026"},
        {"{[accounts.vdate]@'dd/MM/yyyy'|r_mydateformat}", "15/04/2026", "15/04/2026"},
        {"{[accounts.vdate]@'dd/MMM/yy'|r_mydateformat}", "15/Apr/26", "15/Apr/26"},
        {"{[accounts.vdate]@'H:mm Am/Pm'|r_mydateformat}", "9:05 Am", "9:07 Pm"},
        {"{[accounts.vdate]@'H:mm'|r_mydateformat}", "9:05", "21:07"},
        {"{[accounts.vdate]@'dd/mm/yy hh:mm:ss'|r_mydateformat}", "15/04/26 09:05:00", "15/04/26 21:07:00"},
        {"{[accounts.vdate]@'d mmmm yyyy, dddd'|r_mydateformat}", "15 April 2026, Wednesday",
         "15 April 2026, Wednesday"},
        {"{[accounts.chqdt]}", "", ""},
        {"{[accounts.chqdt]@'dd/MMM/yyyy'|r_mydateformat}", "           ", "           "},
    };
    QString layout;
    // Puts all patterns into one layout, a line for each, so a single print tests them together.
    // The number tells which pattern a line belongs to, and the angle marks make an empty value or
    // one of blanks visible.
    for (int i = 0; i < int(std::size(patterns)); ++i)
        layout +=
            QStringLiteral("P%1=<").arg(i) + QLatin1String(patterns[i].layout) + QStringLiteral(">\r\n");
    conn().execute(
        QStringLiteral("insert into billsett (code, deschead, pgtop, pglft, pgln) values (?,?,?,?,?)"),
        {QStringLiteral("RCP"), layout, 0, 0, 30});
    for (const bool evening : {false, true}) {
        SCOPED_TRACE(evening ? "evening" : "morning");
        // The seconds, 7 and 45, are stored but must not print: the pattern that asks for seconds
        // is expected to give 09:05:00 and 21:07:00.
        conn().execute(QStringLiteral("update accounts set vdate = ? where vcode = 'RV1'"),
                       {QDateTime(QDate(2026, 4, 15), evening ? QTime(21, 7, 45) : QTime(9, 5, 7))});
        QFile::remove(path);
        printReceiptDoc(QStringLiteral("R9"), QStringLiteral("BR"), false, QString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character, so printer codes in the file cannot upset
        // the reading.
        const QString printed = QString::fromLatin1(f.readAll());
        for (int i = 0; i < int(std::size(patterns)); ++i) {
            const QString want = QStringLiteral("P%1=<").arg(i) +
                                 QLatin1String(evening ? patterns[i].evening : patterns[i].morning) +
                                 QStringLiteral(">\r\n");
            EXPECT_TRUE(printed.contains(want)) << patterns[i].layout << " " << printed.toStdString();
        }
    }
    setReportWindows(std::move(previous));
}

// Every date shape a layout writes beside every time shape (12 by 12), through the receipt's date column:
// each prints as the pattern gives the voucher's date to the minute, whichever kind stored it, morning and
// evening, so the two kinds print alike.
TEST_P(ReceiptPrintTest, EveryDateAndTimeShapeOfALayoutPrintsTheStoredDateToTheMinute)
{
    setTun(QStringLiteral("syrcpt"), QStringLiteral("C"));
    const QString path = QDir(home()).absoluteFilePath(QStringLiteral("receipt.txt"));
    ReportWindows previous = printIntoFile(path);
    addReceipt(QStringLiteral("BR"));
    const QStringList dates = {
        QStringLiteral("dd/MMM/yyyy"), QStringLiteral("dd/mmm/yyyy"), QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("dd/mm/yy"),    QStringLiteral("d/m/yy"),      QStringLiteral("dd-MMM-yy"),
        QStringLiteral("yyyy-MM-dd"),  QStringLiteral("ddd dd/MM"),   QStringLiteral("dddd"),
        QStringLiteral("mmmm yyyy"),   QStringLiteral("d mmmm yyyy"), QStringLiteral("dd.MM.yy")};
    // The first entry is empty, which gives the date shape alone; the others begin with the blank
    // that parts them from the date.
    const QStringList times = {QString(),
                               QStringLiteral(" H:mm"),
                               QStringLiteral(" HH:mm"),
                               QStringLiteral(" h:mm"),
                               QStringLiteral(" hh:mm"),
                               QStringLiteral(" H:mm Am/Pm"),
                               QStringLiteral(" hh:mm AM/PM"),
                               QStringLiteral(" h:mm am/pm"),
                               QStringLiteral(" H:mm:ss"),
                               QStringLiteral(" hh:mm:ss"),
                               QStringLiteral(" h:mm:ss Am/Pm"),
                               QStringLiteral(" HH:mm:ss")};
    // The row is stored once, with no text yet; the loop below puts in the layout for each date
    // shape.
    conn().execute(
        QStringLiteral("insert into billsett (code, deschead, pgtop, pglft, pgln) values (?,?,?,?,?)"),
        {QStringLiteral("RCP"), QString(), 0, 0, 30});
    // One print covers a date shape with all twelve time shapes. Twelve dates at two times of day
    // make 24 prints and 288 compared lines.
    for (const QString &date : dates) {
        QString layout;
        // The number is filled in first, then date and time shape in one call, so text put in for
        // %2 is not searched again for %3.
        for (int i = 0; i < times.size(); ++i)
            layout += QStringLiteral("P%1=<{[accounts.vdate]@'%2%3'|r_mydateformat}>\r\n")
                          .arg(i)
                          .arg(date, times[i]);
        conn().execute(QStringLiteral("update billsett set deschead = ? where code = 'RCP'"), {layout});
        for (const QTime &at : {QTime(9, 5, 7), QTime(21, 7, 45)}) {
            SCOPED_TRACE(qPrintable(date + QLatin1Char(' ') + at.toString()));
            const QDateTime stored(QDate(2026, 4, 15), at);
            conn().execute(QStringLiteral("update accounts set vdate = ? where vcode = 'RV1'"), {stored});
            QFile::remove(path);
            printReceiptDoc(QStringLiteral("R9"), QStringLiteral("BR"), false, QString());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString printed = QString::fromLatin1(f.readAll());
            // Drops the seconds from the expected date, 21:07:45 to 21:07:00, because a date field
            // of the receipt carries no seconds.
            const QDateTime toTheMinute(stored.date(), QTime(at.hour(), at.minute()));
            for (int i = 0; i < times.size(); ++i) {
                // The expected text comes from fmtLayoutDate, so this compares the whole way from
                // the stored row to the file with a direct call; the written-out results for
                // single patterns are in the test before.
                const QString want = QStringLiteral("P%1=<").arg(i) +
                                     fmtLayoutDate(toTheMinute, date + times[i]) + QStringLiteral(">\r\n");
                EXPECT_TRUE(printed.contains(want)) << qPrintable(want) << " in " << printed.toStdString();
            }
        }
    }
    setReportWindows(std::move(previous));
}

// Supplies the kinds of database for the parameterised tests above; a TEST_P body does not run
// until its suite is instantiated.
DRAV_DB_TEST_KINDS(ReceiptPrintTest);

} // namespace
