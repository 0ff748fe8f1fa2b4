/*
 * Renders reports as printer text and compares them line by line, control codes included. Each
 * test stores its sales, describes columns in a ReportRequest and calls render(), which runs the
 * renderer into a TextLinePrinter and splits the bytes it received. The expected lines are put
 * together with the align helpers, so their widths follow from the column widths. The tests cover
 * pitch, group headings and totals, page breaks with an index, and wrapped or summary output.
 */
#include "OutputsFixture.h"

#include "core/Utility.h"
#include "core/format/PrintCodes.h"
#include "reports/outputs/TextReportRenderer.h"
#include "reports/printing/TextLinePrinter.h"

using namespace drav;
using namespace drav::test;

namespace {

// Escape sequences that open and close the emphasis around headings and total labels. The hex
// escape ends after 1b because G and H are not hex digits. They take no column on paper, so the
// width sums below leave them out.
const QString B = QStringLiteral("\x1bG");
const QString E = QStringLiteral("\x1bH");

class TextReportTest : public SalesReportTest {
protected:
    // The report's lines as the printer received them (no firm heading: the printer starts without one).
    QStringList render(ReportRequest &req)
    {
        // Totals are built anew and the recordset goes back to its first row on each call, so one
        // request can be rendered several times without carrying sums over or starting at the end.
        LabelColl totals = LabelColl::build(req.columns);
        req.rs->moveFirst();
        TextLinePrinter printer;
        EXPECT_TRUE(printer.startReport(false, true));
        renderTextReport(req, totals, printer);
        QString text = QString::fromLatin1(printer.bytes());
        // The final line end is removed, as split would otherwise add an empty last line and
        // last() would no longer give the closing code.
        if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
    // Counts the work tables left behind for the page index. SQLite lists temporary tables in a
    // catalogue of their own, PostgreSQL among its other tables.
    int pageTables()
    {
        return int(scalar(
            kind() == DbKind::Sqlite
                ? QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name LIKE 'xttmppageno%'")
                : QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE tablename LIKE 'xttmppageno%'")));
    }
};

// The four widths sit on both sides of the two limits. A table of up to 78 characters gets no
// pitch code, 79 to 94 gets elite and 95 gets condensed. Only condensed is switched off again, by
// a code on the last line.
TEST_P(TextReportTest, TheTableWidthChoosesThePitch)
{
    addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("ANIL"), {}, 1);
    const QString cond = printerCodes().condOn, elite = printerCodes().cpi96,
                  condOff = printerCodes().condOff;
    struct Case {
        int width; // margin 0: the table is width + 1 characters
        QString pitch;
        bool closes;
    };
    for (const Case &c :
         {Case{77, QString(), false}, Case{78, elite, false}, Case{93, elite, false}, Case{94, cond, true}}) {
        SCOPED_TRACE(c.width);
        ReportRequest req =
            request({reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), c.width)});
        const QStringList lines = render(req);
        // One blank stands before the column, so the rule is a character longer than the column is
        // wide.
        const QString rule(c.width + 1, QLatin1Char('-'));
        // The first two lines are the blank one and the title. Without a pitch code the rule comes
        // third. With one, the code takes a line of its own and is repeated in front of the rule.
        if (c.pitch.isEmpty()) {
            EXPECT_EQ(lines.at(2), rule);
            EXPECT_FALSE(lines.contains(elite) || lines.contains(cond));
        } else {
            EXPECT_EQ(lines.at(2), c.pitch);
            EXPECT_EQ(lines.at(3), c.pitch + rule);
        }
        EXPECT_EQ(lines.last() == condOff, c.closes);
    }
}

TEST_P(TextReportTest, GroupsAndSubGroupsPrintTheirHeadingsAndTotals)
{
    addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("ANIL"), {}, 100);
    addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("BALU"), {}, 50);
    addSale(QStringLiteral("ICU"), QStringLiteral("DR B"), QStringLiteral("CHITRA"), {}, 25.5);
    addSale(QStringLiteral("WARD 2"), QStringLiteral("DR A"), QStringLiteral("DEVI"), {}, 10);
    ReportColumn amt = reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 10, true);
    amt.grpfl = QStringLiteral("ward");
    ReportRequest req =
        request({reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 30), amt});
    req.group = QStringLiteral("doctor");

    // Each column takes one blank plus its width, so the rule is (1 + 30) + (1 + 10) = 42
    // characters.
    const QString rule(42, QLatin1Char('-'));
    const auto row = [](const QString &p, const QString &a) {
        return QLatin1Char(' ') + alignLeft(p, 30) + QLatin1Char(' ') + alignRight(a, 10);
    };
    // The amounts in their column; the labels take the start of the line.
    const auto amounts = [](const QString &a) {
        return QString(31, QLatin1Char(' ')) + QLatin1Char(' ') + alignRight(a, 10);
    };
    // The label fills 29 characters and a blank, so the amount part is cut from position 30 to
    // keep the figure in its column: 30 + 12 = 42.
    const auto sub = [&](const QString &count, const QString &doctor, const QString &a) {
        return B + alignLeft(QStringLiteral("SubTotal(") + count + QStringLiteral(")") + doctor, 29) +
               QLatin1Char(' ') + E + amounts(a).mid(30);
    };
    // "Total: (" has 8 characters, the count 4 and the bracket 1, so the amounts continue from
    // position 13. The grand total's label is one longer and continues from 14.
    const auto group = [&](const QString &count, const QString &a) {
        return B + QStringLiteral("Total: (") + count + QStringLiteral(")") + E + amounts(a).mid(13);
    };
    // Counts are padded to three places in subtotals and four in the larger totals. Where a new
    // group follows, two rules stand between the last subtotal and the group total, and at the end
    // of the data only one. DR A is printed again under WARD 2, since each group starts its
    // subgroups afresh.
    const QStringList expected = {
        QStringLiteral(" "),
        QStringLiteral("WARD SALES"),
        rule,
        row(QStringLiteral("Patient"), QStringLiteral("Amount")),
        rule,
        B + QStringLiteral("ICU") + E,
        B + QStringLiteral("DR A") + E,
        row(QStringLiteral("ANIL"), QStringLiteral("100.00")),
        row(QStringLiteral("BALU"), QStringLiteral("50.00")),
        rule,
        sub(QStringLiteral("  2"), QStringLiteral("DR A"), QStringLiteral("150.00")),
        rule,
        B + QStringLiteral("DR B") + E,
        row(QStringLiteral("CHITRA"), QStringLiteral("25.50")),
        rule,
        sub(QStringLiteral("  1"), QStringLiteral("DR B"), QStringLiteral("25.50")),
        rule,
        rule,
        group(QStringLiteral("   3"), QStringLiteral("175.50")),
        rule,
        B + QStringLiteral("WARD 2") + E,
        B + QStringLiteral("DR A") + E,
        row(QStringLiteral("DEVI"), QStringLiteral("10.00")),
        rule,
        sub(QStringLiteral("  1"), QStringLiteral("DR A"), QStringLiteral("10.00")),
        rule,
        group(QStringLiteral("   1"), QStringLiteral("10.00")),
        rule,
        B + QStringLiteral("G.Total:(   4)") + E + amounts(QStringLiteral("185.50")).mid(14),
        rule,
    };
    EXPECT_EQ(render(req), expected);
}

// With newpage set on the grouped column, the second ward has to start on page 2. Its apostrophe
// must also survive the trip through the page table into the index.
TEST_P(TextReportTest, NewPageGroupsRepeatTheHeadAndEndWithAnIndexOfTheirPages)
{
    addSale(QStringLiteral("ICU"), QString(), QStringLiteral("ANIL"), {}, 100);
    addSale(QStringLiteral("ST. JOHN'S"), QString(), QStringLiteral("BALU"), {}, 50);
    ReportColumn amt = reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 10, true);
    amt.grpfl = QStringLiteral("ward");
    amt.newpage = true;
    ReportRequest req =
        request({reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 30), amt});
    req.printPageNo = true;
    const QStringList lines = render(req);

    const QString rule(42, QLatin1Char('-'));
    const QString captions = QLatin1Char(' ') + alignLeft(QStringLiteral("Patient"), 30) + QLatin1Char(' ') +
                             alignRight(QStringLiteral("Amount"), 10);
    // The second group starts a page whose head repeats the title and the captions.
    const int feed = int(lines.indexOf(QStringLiteral("\f")));
    // indexOf gives -1 when there is no form feed, and the searches below would then start from
    // the wrong place.
    ASSERT_GT(feed, 0);
    const int title = int(lines.indexOf(QStringLiteral("WARD SALES"), feed));
    ASSERT_GT(title, feed);
    EXPECT_EQ(lines.mid(title, 5), (QStringList{QStringLiteral("WARD SALES"), rule, captions, rule,
                                                B + QStringLiteral("ST. JOHN'S") + E}));
    // The index, after a page of its own, lists each group with the page it starts on.
    const int index = int(lines.lastIndexOf(QStringLiteral("\f")));
    // The last form feed must be a later one than the group's, or the index would share a page
    // with the data.
    ASSERT_GT(index, feed);
    // An index line is the group name padded to 60, a blank, and the page number right-aligned in
    // 6.
    EXPECT_EQ(lines.mid(index + 1), (QStringList{B + alignCentre(QStringLiteral("Index"), 50) + E, QString(),
                                                 alignLeft(QStringLiteral("ICU"), 60) + QLatin1Char(' ') +
                                                     alignRight(QStringLiteral("1"), 6),
                                                 alignLeft(QStringLiteral("ST. JOHN'S"), 60) +
                                                     QLatin1Char(' ') + alignRight(QStringLiteral("2"), 6)}));
    EXPECT_EQ(pageTables(), 0) << "the page table is dropped at the end";
}

TEST_P(TextReportTest, WrappedTextsSummaryReportsAndTheTitleValue)
{
    // The patient text has three lines, so this one sale tests wrapping. The ward looks like a
    // caption template and is added to the title through addhead.
    addSale(QStringLiteral("ICU {[.amt]}"), QString(), QStringLiteral("RAVI\r\nBED 4\r\nCOT"), {}, 10);
    ReportColumn patient = reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 10);
    patient.addhead = QStringLiteral("ward");
    ReportColumn amt = reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 10, true);
    ReportRequest req = request({patient, amt});
    QStringList lines = render(req);
    // The title carries the row's value as it is stored: braces are data, never a template.
    EXPECT_EQ(lines.at(1), QStringLiteral("WARD SALES") + QStringLiteral("ICU {[.amt]}"));
    const auto line = [](const QString &text, const QString &amount) {
        return QLatin1Char(' ') + alignLeft(text, 10) + QLatin1Char(' ') + alignLeft(amount, 10);
    };
    // Five lines of head come first: the blank line, the title, a rule, the captions and a rule.
    // The amount stands on the first line of the row only, and the lines that follow pad its
    // column with blanks.
    EXPECT_EQ(
        lines.mid(5, 3),
        (QStringList{line(QStringLiteral("RAVI"), alignRight(QStringLiteral("10.00"), 10)),
                     line(QStringLiteral("BED 4"), QString()), line(QStringLiteral("COT"), QString())}));
    // From here on the same request is changed and rendered again, which relies on render()
    // starting over each time.
    req.wrapReport = false;
    lines = render(req);
    EXPECT_FALSE(lines.contains(line(QStringLiteral("BED 4"), QString())));

    // A summary report prints no rows and, in the captions, only the grand-totalled numbers.
    req.columns[0].sumonly = true;
    lines = render(req);
    // The patient caption leaves 1 + 10 = 11 blanks in its place, so Amount stays above its own
    // column.
    EXPECT_EQ(lines.at(3),
              QString(11, QLatin1Char(' ')) + QLatin1Char(' ') + alignRight(QStringLiteral("Amount"), 10));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("RAVI")));
    // The row is not printed but still counts, so the grand total reports one.
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("G.Total:(   1)")));
}

DRAV_DB_TEST_KINDS(TextReportTest);

} // namespace
