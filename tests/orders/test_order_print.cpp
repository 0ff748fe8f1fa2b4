/*
 * Prints saved purchase orders through the real print code and compares the text with what the
 * page should hold. The fixture installs its own output maker, so a report lands in a
 * CapturingPrinter, which files the bytes in a shared PrintLog when the report ends. A test
 * adjusts layout, columns and lengths, saves an order and calls print, which stores the settings,
 * runs the print and returns the text as lines.
 */
#include "OrdersFixture.h"

#include "core/OutcomePrompt.h"
#include "core/format/PrintCodes.h"
#include "reports/documents/DocumentOutput.h"
#include "reports/documents/OrderPrint.h"
#include "reports/printing/TextLinePrinter.h"
#include "reports/viewers/PageWindow.h"

#include <QRegularExpression>
#include <QVariantMap>
#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the namespace of
// QString, which is Qt's own when Qt is built with one.
QT_BEGIN_NAMESPACE
// Failures show the printed text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace drav;

namespace {

// The order printed as the order window prints it: what the print returns shown, its question asked; the
// bill setup it hands back is the form's to open.
LayoutPrint printPurchaseOrderShown(const OrderPrintJob &job)
{
    return runAsking([&job](const Answers &answers) { return printPurchaseOrder(job, answers); });
}

// What the order print handed to its outputs: the text as the printer receives it, per report.
struct PrintLog {
    QList<QByteArray> reports;
    // Filled together with reports, so the same index in both lists means the same report.
    QList<bool> previews;
};

// The real text printer, started as a draft so that no printer-ready dialog is asked; its text is kept.
class CapturingPrinter : public TextLinePrinter {
public:
    CapturingPrinter(std::shared_ptr<PrintLog> log, bool preview)
        : m_log(std::move(log)), m_previewAsked(preview)
    {
    }
    bool startReport(bool printHead, bool) override { return TextLinePrinter::startReport(printHead, true); }
    void endReport(bool printAtEnd) override
    {
        // The base class finishes the report first; bytes() read earlier could lack what endReport
        // still adds.
        TextLinePrinter::endReport(printAtEnd);
        m_log->reports << bytes();
        m_log->previews << m_previewAsked;
    }

private:
    std::shared_ptr<PrintLog> m_log;
    bool m_previewAsked;
};

QString rule(int width)
{
    return QString(width, QLatin1Char('-'));
}

// layout holds the pageset row by column name, columns the billpos rows in order, and lengths
// their optional widths by the same index. print writes them to the database, so they must be
// complete before it is called.
class OrderPrintTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // Printer codes and the output maker outlast a test, so both are set here and put back in
        // TearDown; a leftover code could change the expected text.
        clearPrinterCodes();
        m_previous = setDocumentOutputMaker(
            [log = log](bool preview) { return std::make_unique<CapturingPrinter>(log, preview); });
        // Style "Normal", the serial number shown, the item code hidden: 78 characters.
        layout = {{"printstyle", 1},
                  {"psno", "1"},
                  {"picode", "0"},
                  {"invoiceAs", "Order No."},
                  {"head1", "ACME PHARMACY"}};
        columns = {"SNO", "DESCRIPTION", "QTY", "RATE", "AMOUNT"};
    }
    void TearDown() override
    {
        setDocumentOutputMaker(m_previous);
        clearPrinterCodes();
        OrdersTest::TearDown();
    }
    void saveLayout()
    {
        // The statement is built from the keys of layout, so each must be a pageset column. The
        // five default settings plus code give six names and six question marks, with the values
        // bound in the same order.
        QStringList names{QStringLiteral("code")};
        QVariantList values{QStringLiteral("PE")};
        for (auto it = layout.cbegin(); it != layout.cend(); ++it) {
            names << it.key();
            values << it.value();
        }
        conn().execute(QStringLiteral("INSERT INTO pageset (%1) VALUES (%2)")
                           .arg(names.join(QLatin1Char(',')),
                                QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                       values);
        // Positions count from 1. lengths.value(i) gives an invalid QVariant past the end instead
        // of failing, so lengths may stay empty.
        for (int i = 0; i < columns.size(); ++i)
            conn().execute(QStringLiteral("INSERT INTO billpos (tc, pos, code, ln) VALUES ('PE', ?, ?, ?)"),
                           {i + 1, columns[i], lengths.value(i)});
    }
    // Prints the order and gives its text without carriage returns, split into lines.
    QStringList print(const QString &billNo, bool preview = true)
    {
        // This inserts and does not update, so a test that prints more than once has to empty
        // pageset and billpos in between.
        saveLayout();
        printPurchaseOrderShown({.billNo = billNo, .preview = preview});
        if (log->reports.isEmpty()) return {};
        return QString::fromLatin1(log->reports.last()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    }
    static PurchaseOrderLine described(const char *icode, const QString &descr, double qty, double rate)
    {
        PurchaseOrderLine l = line(icode, qty, rate);
        l.descr = descr;
        return l;
    }

    std::shared_ptr<PrintLog> log = std::make_shared<PrintLog>();
    QVariantMap layout;
    QStringList columns;
    QVariantList lengths;

private:
    DocumentOutputMaker m_previous;
};

TEST_P(OrderPrintTest, AnOrderPrintsByteForByte)
{
    const QString no = saveNew(order(QStringLiteral("V1"), {line("A1", 3, 2.5)}));
    const QStringList out = print(no);
    ASSERT_EQ(log->previews, QList<bool>{true});
    // The description takes what the other columns leave of the 78: 78 + 41 - 71 - 1 = 47.
    const QString caption = QStringLiteral("Sno ") + QStringLiteral("Description").leftJustified(47) +
                            QStringLiteral("  qty    Rate      Amount ");
    // The amounts line up by these widths: a body line is 4 + 47 + 26 = 77 characters with a blank
    // at the end, so its amount ends in column 76, and the total line is 22 + 43 + 11 = 76. The
    // caption is entry 5 and the first body line entry 7, the indexes used by later tests.
    const QStringList expected{
        QString(),
        QStringLiteral("ACME PHARMACY"),
        QStringLiteral("Order No.    PO000001            Date       : 01/Apr/2026"),
        QStringLiteral("Name       : First Vendor        "),
        rule(78),
        caption,
        rule(78),
        QStringLiteral("  1 ") + QStringLiteral("desc A1").leftJustified(47) +
            QStringLiteral("    3    2.50        7.50 "),
        rule(78),
        // The net amount ends under the amount cell of the lines.
        QStringLiteral("SubTotal :       7.50 ") + QStringLiteral("Net Amount :-").rightJustified(43) +
            QStringLiteral("       7.50"),
        QStringLiteral("\f"),
    };
    EXPECT_EQ(out, expected);
}

TEST_P(OrderPrintTest, PrintStylesSetThePageWidth)
{
    struct Case {
        int style;
        QVariant punit, maxWidth, stretch;
        int width;
        QString start;
    };
    const QString esc(QChar(27));
    // A maxpagewidth above 0 replaces the style's own width, as the rows with 60 and 120 show. For
    // style 3 either punit 1 or repstretch 1 turns 118 into 128.
    const QList<Case> cases{
        {0, "0", 0, 0, 78, {}},
        {1, "0", 60, 0, 60, {}},
        {2, "0", 0, 0, 94, esc + QLatin1Char('M')},
        {3, "1", 0, 0, 128, getPrnCode(QStringLiteral("compress"))},
        {3, "0", 0, 0, 118, getPrnCode(QStringLiteral("compress"))},
        {3, "1", 120, 0, 120, getPrnCode(QStringLiteral("compress"))},
        {3, "0", 0, 1, 128, getPrnCode(QStringLiteral("compress"))},
        {4, "0", 0, 0, 158, esc + QLatin1Char('M') + QChar(15)},
    };
    const QString no = saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1)}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        conn().execute(QStringLiteral("DELETE FROM pageset"));
        conn().execute(QStringLiteral("DELETE FROM billpos"));
        layout.insert(QStringLiteral("printstyle"), c.style);
        layout.insert(QStringLiteral("punit"), c.punit);
        layout.insert(QStringLiteral("maxpagewidth"), c.maxWidth);
        layout.insert(QStringLiteral("repstretch"), c.stretch);
        const QStringList out = print(no);
        ASSERT_GT(out.size(), 8);
        // The body line takes the page less one character, between the style's codes.
        const QString body = out[7];
        EXPECT_TRUE(body.startsWith(c.start + QStringLiteral("  1 desc A1")));
        // The bool counts as 1 for styles 3 and 4, where the normal code is part of the line too,
        // and as 0 for the others. For style 3 at width 118 the rest must be 117 characters.
        EXPECT_EQ(body.size() - c.start.size() - getPrnCode(QStringLiteral("normal")).size() * (c.style >= 3),
                  c.width - 1);
    }
}

TEST_P(OrderPrintTest, ManualLengthsAndColumnChoice)
{
    // Manual lengths: the description takes the rest of the page; small letters choose only the columns
    // that take any case.
    layout.insert(QStringLiteral("manlen"), 1);
    columns = {"SNO", "DESCRIPTION", "qty", "company", "RATE", "AMOUNT"};
    // Each width belongs to the column at the same index: the 6 is for qty, which stays off the
    // page, and the 5 for company, which shows as Mfg. A printed line is 5 + 45 + 26 = 76
    // characters.
    lengths = {4, 0, 6, 5, 8, 10};
    const QString no = saveNew(order(QStringLiteral("V1"), {line("A1", 2, 4)}));
    const QStringList out = print(no);
    ASSERT_GT(out.size(), 8);
    // The description takes 78 - 32 - 1; the maker's column has no separator after it.
    EXPECT_EQ(out[5], QStringLiteral(" Sno ") + QStringLiteral("Description").leftJustified(45) +
                          QStringLiteral(" Mfg.     Rate     Amount "));
    EXPECT_EQ(out[7], QStringLiteral("   1 ") + QStringLiteral("desc A1").leftJustified(45) +
                          QStringLiteral("          4.00       8.00 "));
}

TEST_P(OrderPrintTest, LongDescriptionsContinueOnTheNextLine)
{
    // The run of x fills the 47 characters of the description cell exactly, so the split falls
    // right before the second part.
    const QString longText = QString(47, QLatin1Char('x')) + QStringLiteral("second part");
    const QString no =
        saveNew(order(QStringLiteral("V1"), {described("A1", longText, 1, 5), line("B1", 0, 9)}));
    const QStringList out = print(no);
    ASSERT_GT(out.size(), 9);
    EXPECT_EQ(out[7], QStringLiteral("  1 ") + QString(47, QLatin1Char('x')) +
                          QStringLiteral("    1    5.00        5.00 "));
    // The next 47 characters, every other cell blank; a line of quantity 0 is not printed.
    EXPECT_EQ(out[8], QStringLiteral("    ") + QStringLiteral("second part").leftJustified(47) +
                          QStringLiteral(" ") + QString(4 + 1 + 7 + 1 + 11 + 1, QLatin1Char(' ')));
    EXPECT_EQ(out[9], rule(78));
}

TEST_P(OrderPrintTest, FollowingPagesCarryThePageNumberAndTheTotalBroughtForward)
{
    layout.insert(QStringLiteral("plength"), 10);
    QList<PurchaseOrderLine> lines;
    for (const char *code : {"A1", "B1", "C1", "D1", "E1"})
        lines << line(code, 1, 10);
    const QString no = saveNew(order(QStringLiteral("V1"), lines));
    const QStringList out = print(no);
    const qsizetype pageLine = out.indexOf(QString(60, QLatin1Char(' ')) + QStringLiteral("Page no. 2 "));
    ASSERT_GT(pageLine, 0) << out.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(out[pageLine + 1], QStringLiteral("Order No.   ") +
                                     QStringLiteral("PO000001").leftJustified(45) +
                                     QStringLiteral("Date : 01/Apr/2026    "));
    EXPECT_EQ(out[pageLine + 2],
              QStringLiteral("Name :      ") + QStringLiteral("First Vendor").leftJustified(25));
    // The carry line: blanks under the other columns, the description caption, the total so far.
    const QString carry = out[pageLine + 6];
    EXPECT_TRUE(carry.startsWith(QStringLiteral("    Description")));
    // Counts the lines printed before the page break instead of fixing where it falls. Each is
    // worth 10, so after two of them the carry line must end in 20.00.
    const int printedBefore = int(out.mid(0, pageLine).filter(QStringLiteral("desc ")).size());
    EXPECT_TRUE(carry.endsWith(QString::number(printedBefore * 10) + QStringLiteral(".00 ")))
        << carry.toStdString();
    EXPECT_EQ(out.filter(QStringLiteral("desc ")).size(), 5);
}

TEST_P(OrderPrintTest, PagesAreFilledToTheirItemCount)
{
    // The last page: 10 item places, 3 lines, so 8 blank lines before the closing rule.
    layout.insert(QStringLiteral("showtotal"), "1");
    layout.insert(QStringLiteral("items"), 10);
    const QString no =
        saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1), line("B1", 1, 1), line("C1", 1, 1)}));
    const QStringList out = print(no);
    // With a QRegularExpression, QStringList::indexOf wants the whole string to match, hence the
    // closing .* for the rest of the line.
    const qsizetype last = out.indexOf(QRegularExpression(QStringLiteral("  3 desc C1.*")));
    ASSERT_GT(last, 0);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(out[last + i], QString(78, QLatin1Char(' ')));
    EXPECT_EQ(out[last + 9], rule(78));
}

TEST_P(OrderPrintTest, AFullPageEndsWithARuleAndTheNextStartsWithItsHead)
{
    layout.insert(QStringLiteral("showtotal"), "1");
    // Two item places for three lines force the break after B1, although the page length of 30
    // leaves room for more.
    layout.insert(QStringLiteral("items"), 2);
    layout.insert(QStringLiteral("plength"), 30);
    const QString no =
        saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1), line("B1", 1, 1), line("C1", 1, 1)}));
    const QStringList out = print(no);
    const qsizetype second = out.indexOf(QRegularExpression(QStringLiteral("  2 desc B1.*")));
    ASSERT_GT(second, 0);
    EXPECT_EQ(out[second + 1], rule(78));
    const qsizetype page2 = out.indexOf(QString(60, QLatin1Char(' ')) + QStringLiteral("Page no. 2 "));
    const qsizetype third = out.indexOf(QRegularExpression(QStringLiteral("  3 desc C1.*")));
    EXPECT_GT(page2, second);
    EXPECT_GT(third, page2);
    // Nothing but blank lines and the page break between the rule and the next page's head.
    const qsizetype head2 = out.indexOf(QStringLiteral("ACME PHARMACY"), second);
    // head2 is searched from the second item on, since the first page carries the same heading;
    // the page number line must follow it directly.
    EXPECT_EQ(head2 + 1, page2);
    EXPECT_GT(head2 - second, 10);
    // Starts below the rule. trimmed() also strips a form feed, so a line holding just the page
    // break counts as blank.
    for (qsizetype i = second + 2; i < head2; ++i)
        EXPECT_TRUE(out[i].trimmed().isEmpty()) << i;
}

TEST_P(OrderPrintTest, StoredTextsPrintAsTheyStand)
{
    // SetUp emptied the printer codes; they are loaded again here so that the names in backticks
    // could be taken for real codes.
    initPrinterCodes();
    const QString hostile = QStringLiteral("{'PAGENO'|r_getval}`compress`@#[x.y]~{");
    conn().execute(QStringLiteral("UPDATE client SET name = ?, addr1 = ? WHERE code = 'V1'"),
                   {QStringLiteral("{'runtot'|r_getval}"),
                    QStringLiteral("`normal`") + QChar(7) + QStringLiteral("St")});
    layout.insert(QStringLiteral("addr"), 1);
    // The stored text is 38 characters and comes to 42 with the form feed and the last word. That
    // fits the 47 of the description cell, so it can be looked for in one piece.
    const QString no = saveNew(
        order(QStringLiteral("V1"), {described("A1", hostile + QChar(12) + QStringLiteral("end"), 1, 1)}));
    const QStringList out = print(no);
    const QString all = out.join(QLatin1Char('\n'));
    // The stored form feed comes out as one blank; sent raw it would break the page in the middle
    // of the order.
    EXPECT_TRUE(all.contains(hostile + QStringLiteral(" end"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("{'runtot'|r_getval}")));
    EXPECT_TRUE(all.contains(QStringLiteral("`normal` St")));
    EXPECT_FALSE(all.contains(QChar(7)));
}

// The page window, too, prints a stored description as it stands.
TEST_P(OrderPrintTest, ThePageWindowPrintsStoredTextsAsTheyStand)
{
    // Copies the finished plain lines into the test's own list, because the window is handed over
    // to the print and may be gone when the check runs.
    class KeptPages : public PageWindow {
    public:
        explicit KeptPages(QStringList &lines) : m_lines(lines) {}
        void endReport(bool printAtEnd) override
        {
            PageWindow::endReport(printAtEnd);
            m_lines = model()->plainLines;
        }

    private:
        QStringList &m_lines;
    };
    QStringList lines;
    setDocumentOutputMaker([&lines](bool) { return std::make_unique<KeptPages>(lines); });
    const QString hostile = QStringLiteral("{'PAGENO'|r_getval}@#`compress`");
    const QString no = saveNew(order(QStringLiteral("V1"), {described("A1", hostile, 1, 1)}));
    saveLayout();
    printPurchaseOrderShown({.billNo = no});
    EXPECT_EQ(lines.filter(hostile).size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_P(OrderPrintTest, TaxAndAmountInWords)
{
    layout.insert(QStringLiteral("amtwords"), 1);
    PurchaseOrder o = order(QStringLiteral("V1"), {line("A1", 10, 25)});
    o.staxamt = 12.5;
    o.ramt = 262.5;
    const QString no = saveNew(o);
    const QStringList out = print(no);
    const QStringList net = out.filter(QStringLiteral("Net Amount :-"));
    ASSERT_EQ(net.size(), 1);
    EXPECT_TRUE(net[0].startsWith(QStringLiteral("SubTotal :     250.00  Tax :   12.50 ")));
    EXPECT_TRUE(net[0].endsWith(QStringLiteral("     262.50")));
    // The same 76 characters as the total line without tax: the tax takes its room from the gap
    // before the net amount, so the amount stays in its column.
    EXPECT_EQ(net[0].size(), 76);
    EXPECT_EQ(out.filter(QStringLiteral(" only")).size(), 1);
}

TEST_P(OrderPrintTest, MissingLayoutOrOrderIsSaidAndNothingPrints)
{
    const QString no = saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1)}));
    prompt.expectMessage(QStringLiteral("Sorry Settings for Bill not done.Please first Set the bill."),
                         Answer::No);
    // No layout is stored yet. After No the print hands back no setup code; after Yes, below, it
    // hands back 01.
    EXPECT_FALSE(printPurchaseOrderShown({.billNo = no}).setupCode);
    prompt.expectMessage(QStringLiteral("Do you want to set now"), Answer::Yes);
    EXPECT_EQ(printPurchaseOrderShown({.billNo = no}).setupCode, QStringLiteral("01"));
    // With the settings present the print gets as far as looking for the order. An empty number
    // must end in the same message as an unknown one.
    saveLayout();
    prompt.expectMessage(QStringLiteral("No order to print"));
    printPurchaseOrderShown({.billNo = QStringLiteral("PO999999")});
    prompt.expectMessage(QStringLiteral("No order to print"));
    printPurchaseOrderShown({.billNo = QString()});
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(log->reports.isEmpty());
}

TEST_P(OrderPrintTest, PrintWithoutPreviewGoesToTheTextPrinter)
{
    const QString no = saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1)}));
    // The returned lines are not needed: the log shows that the maker was asked for an output
    // without preview.
    print(no, false);
    EXPECT_EQ(log->previews, QList<bool>{false});
}

DRAV_DB_TEST_KINDS(OrderPrintTest);

} // namespace
