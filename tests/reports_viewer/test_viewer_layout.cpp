/*
 * Checks where the paged viewer puts things: page size, heading, caption rules, rows per page,
 * wrapped cells and formatted values. Rows inserted through the fixture are read into a Recordset,
 * turned into a request and opened, and the positions of the resulting labels and rules are
 * compared with exact numbers in twips, 1440 to the inch. Further tests walk back and forth
 * through the pages and compare two complete layouts, one fed from the database and one from rows
 * held in memory. The helpers reduce a page to lists of strings, so that a failed comparison
 * prints readable differences.
 */
#include "ViewerFixture.h"

#include "core/formstate/ReportColumns.h"
#include "support/OutcomeTexts.h"

#include <QRegularExpression>

using namespace drav;
using namespace drav::test;

namespace {

class ViewerLayout : public ViewerDbTest {};

// The widths are in characters, 10 + 8 + 12 = 30. The layout turns them into 3300 twips, which
// works out at 110 a character; the expected widths below depend on these numbers.
PrnColumns threeColumns()
{
    PrnColumns cols;
    addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 10);
    addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 8);
    addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12);
    return cols;
}

// Codes of the detail rows on a page, in order.
QStringList rowCodes(const Page &page)
{
    // Codes have the form R001, so captions, names and totals fall through. The pattern is static
    // and is therefore built once, not on each call.
    static const QRegularExpression code(QStringLiteral("^R\\d{3}$"));
    QStringList out;
    for (const PageLabel &l : page.labels)
        if (code.match(l.text.trimmed()).hasMatch()) out << l.text.trimmed();
    return out;
}

// Everything a page shows, one line per placed object, for comparing two layouts.
QStringList describe(const Page &page)
{
    // Labels come first, then rules, then boxes, each in the order it was placed, so two pages
    // with the same objects in a different order do not compare equal. The leading letter keeps
    // the three kinds apart.
    QStringList out;
    for (const PageLabel &l : page.labels)
        out << QStringLiteral("L|%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(l.text)
                   .arg(l.left)
                   .arg(l.top)
                   .arg(l.width)
                   .arg(l.height)
                   .arg(l.align)
                   .arg(l.bold)
                   .arg(l.visible);
    for (const PageRule &r : page.rules)
        out << QStringLiteral("R|%1|%2|%3|%4").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
    for (const PageBox &b : page.boxes)
        out << QStringLiteral("B|%1|%2|%3|%4").arg(b.left).arg(b.top).arg(b.width).arg(b.height);
    return out;
}

} // namespace

TEST_P(ViewerLayout, PageWithoutPrinterPlacesNumberFirmHeadingAndCaptionRules)
{
    insertNumbered(3);
    Recordset rs = rows();
    ReportRequest q = request(rs, threeColumns());
    auto viewer = open(q);
    const Page &page = viewer->currentPage();
    // In twips this is 8 by 11 inches: 8 * 1440 = 11520 and 11 * 1440 = 15840.
    EXPECT_EQ(page.width, 11520);
    EXPECT_EQ(page.height, 15840);
    const PageLabel *pageCaption = labelStarting(page, QStringLiteral("Page:"));
    ASSERT_TRUE(pageCaption);
    EXPECT_EQ(pageCaption->left, 2400);
    // The caption "Page:" and the number are two labels, the number 500 twips further right. There
    // is no serial column in this report, so the first "1" is the page number.
    const QList<PageLabel> number = labelsWith(page, QStringLiteral("1"));
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(number.first().name, QStringLiteral("Lab"));
    EXPECT_EQ(number.first().left, 2900);
    const PageLabel *firm = labelStarting(page, QStringLiteral("CITY HOSPITAL PHARMACY"));
    ASSERT_TRUE(firm);
    EXPECT_EQ(firm->width, 3700) << "the report width: 3300 of columns and two gaps of 200";
    EXPECT_EQ(firm->top, 265);
    // The two rules around the captions reach repleft + 3900 (the columns and three gaps).
    ASSERT_GE(page.rules.size(), 2);
    // The rules start at 0 and end at 3300 + 3 * 200 = 3900, one gap further than the width of the
    // firm's line.
    EXPECT_EQ(page.rules.at(0).x1, 0);
    EXPECT_EQ(page.rules.at(0).x2, 3900);
    EXPECT_EQ(page.rules.at(1).x2, 3900);
    // A line is 250 twips high, so one and a quarter are 312.5, which rounds up to 313.
    EXPECT_EQ(page.rules.at(1).y1 - page.rules.at(0).y1, 313)
        << "one caption line and a quarter, rounded to whole twips";
}

// Pairs the margin asked for with the line, counted in steps of 250 twips, on which the heading
// must then stand.
struct TopMarginCase {
    double inches;
    int firstLine;
};

TEST_P(ViewerLayout, AdditionalTopMarginMovesTheFirstHeadingLine)
{
    insertNumbered(1);
    const TopMarginCase cases[] = {{0, 4}, {0.25, 6}, {0.75, 8}, {4, 28}, {4.5, 4}, {-1, 4}};
    for (const TopMarginCase &c : cases) {
        // Recordset, request and viewer are made anew for each case, so no position or laid-out
        // page carries over.
        Recordset rs = rows();
        ReportRequest q = request(rs, threeColumns());
        // Without the standard header the firm's name is gone and the report heading is the first
        // line, so its top shows the margin directly.
        q.hideStandardHeader = true;
        q.additionalTopMargin = c.inches;
        auto viewer = open(q);
        const PageLabel *heading = labelStarting(viewer->currentPage(), QStringLiteral("STOCK REPORT"));
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->top, c.firstLine * 250) << c.inches;
        EXPECT_TRUE(labelsWith(viewer->currentPage(), QStringLiteral("CITY HOSPITAL PHARMACY")).isEmpty());
    }
}

TEST_P(ViewerLayout, HundredRowsPutFortySevenOnPageOneAndNextContinuesTheSerial)
{
    insertNumbered(100);
    Recordset rs = rows();
    PrnColumns cols;
    addPrnCol(cols, QStringLiteral("S.No"), QStringLiteral("(SNO)"), 5);
    // The serial column goes in front of the three others, so a row shows its running number as
    // well as its code.
    cols += threeColumns();
    ReportRequest q = request(rs, cols);
    auto viewer = open(q);
    EXPECT_EQ(rowCodes(viewer->currentPage()).size(), 47);
    EXPECT_EQ(rowCodes(viewer->currentPage()).last(), QStringLiteral("R047"));
    ASSERT_TRUE(viewer->next().done);
    const Page &second = viewer->currentPage();
    EXPECT_EQ(second.pageNo, 2);
    ASSERT_FALSE(rowCodes(second).isEmpty());
    // Page one ends with R047, so R048 must open the next page: no row may be lost or shown twice
    // at the break.
    EXPECT_EQ(rowCodes(second).first(), QStringLiteral("R048"));
    EXPECT_FALSE(labelsWith(second, QStringLiteral("48")).isEmpty()) << "the serial number goes on";
    // The serials on this page start at 48, so a plain "2" can be nothing but the page number.
    EXPECT_EQ(labelsWith(second, QStringLiteral("2")).first().name, QStringLiteral("Lab"));
    // Back and forth shows the pages laid out, without laying them out again.
    ASSERT_TRUE(viewer->back().done);
    // current() counts from 0 while pageNo counts from 1, so page one is 0 here.
    EXPECT_EQ(viewer->current(), 0);
    // Going back from the first page is refused with a notice. The position must not change: the
    // two next() calls below reach page 3 only if it is still 0.
    const Outcome first = viewer->back();
    EXPECT_FALSE(first.done);
    EXPECT_EQ(noticeTexts(first), QStringList{QStringLiteral("This is the first page")});
    ASSERT_TRUE(viewer->next().done);
    ASSERT_TRUE(viewer->next().done);
    EXPECT_EQ(viewer->currentPage().pageNo, 3);
    // Two full pages take 94 rows, which leaves 6.
    EXPECT_EQ(rowCodes(viewer->currentPage()).size(), 100 - 2 * 47);
    EXPECT_TRUE(viewer->report().complete());
    const Outcome last = viewer->next();
    EXPECT_FALSE(last.done);
    EXPECT_EQ(noticeTexts(last), QStringList{QStringLiteral("This is the last page")});
}

TEST_P(ViewerLayout, CellsWrapFormatAndLookUpAsTheirColumnsSay)
{
    addTable(QStringLiteral("rvmast"),
             {QStringLiteral("code,code varchar(10) null"), QStringLiteral("name,name varchar(40) null")});
    // Both values contain an apostrophe and are bound as parameters; pasted into the SQL text,
    // they would end the string early.
    conn().run(QStringLiteral("insert into rvmast (code, name) values (?, ?)"),
               {QStringLiteral("O'B"), QStringLiteral("O'Brien Stores")});
    // Escape G switches bold on and escape H switches it off. The viewer must take both out of the
    // text, so the cell is looked for as plain "BOLD".
    const QString bold = QString(QChar(27)) + QLatin1Char('G');
    const QString boldOff = QString(QChar(27)) + QLatin1Char('H');
    insertRow(QStringLiteral("O'B"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QString(), QString(),
              QVariant(), QVariant(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)),
              bold + QStringLiteral("BOLD") + boldOff);

    // One way to show the same row: wrapping on or off, the length of the date column, whether the
    // time is shown, and the texts that must then be on the page.
    struct Case {
        const char *what;
        bool wrap;
        int dateLength;
        bool showTime;
        QStringList expected;
    };
    // A date column of 11 characters has room for the year in four digits, and one of 10 gets two
    // digits. With the time, the text is 17 characters long and must still stand in one piece,
    // although the column is 11 wide and wrapping is on.
    const Case cases[] = {
        {"wrapped", true, 11, false, {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY", "05/Mar/2024"}},
        {"one line", false, 10, false, {"ABCDEFGHIJ", "05/Mar/24"}},
        {"with time", true, 11, true, {"05/Mar/2024 14:30"}},
    };
    for (const Case &c : cases) {
        Recordset rs = rows();
        PrnColumns cols;
        // The column's own value, O'B, is looked up in the code field of rvmast, and the name
        // found there is shown in its place.
        PrnColOptions master;
        master.masttabname = QStringLiteral("rvmast");
        master.mastfldname = QStringLiteral("code");
        master.masteretcoll = QStringLiteral("name");
        addPrnCol(cols, QStringLiteral("Party"), QStringLiteral("code"), 20, master);
        addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 10);
        PrnColOptions date;
        date.showtime = c.showTime;
        addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("vdate"), c.dateLength, date);
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 10);
        addPrnCol(cols, QStringLiteral("Qty"), QStringLiteral("qty"), 6);
        addPrnCol(cols, QStringLiteral("Note"), QStringLiteral("note"), 10);
        ReportRequest q = request(rs, cols);
        q.wrapReport = c.wrap;
        auto viewer = open(q);
        const QStringList shown = texts(viewer->currentPage());
        for (const QString &e : c.expected)
            EXPECT_TRUE(shown.contains(e)) << c.what << ": " << e.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("O'Brien Stores"))) << "the master's name, looked up bound";
        const QList<PageLabel> boldCell = labelsWith(viewer->currentPage(), QStringLiteral("BOLD"));
        ASSERT_EQ(boldCell.size(), 1) << c.what;
        EXPECT_TRUE(boldCell.first().bold) << "the printer's bold codes make the cell bold";
        // Without wrapping, the cell keeps its first 10 letters and the rest is not shown anywhere
        // on the page.
        if (!c.wrap) {
            EXPECT_FALSE(shown.contains(QStringLiteral("KLMNOPQRST")));
        }
        // The amount and the quantity are missing: their cells stay empty, right-aligned.
        const PageLabel *amountCaption = labelStarting(viewer->currentPage(), QStringLiteral("Amount"));
        ASSERT_TRUE(amountCaption);
        // Picks the cells of the amount column by the caption's left edge, within 600 twips below
        // it.
        for (const PageLabel &l : viewer->currentPage().labels)
            if (l.left == amountCaption->left && l.top > amountCaption->top &&
                l.top < amountCaption->top + 600) {
                EXPECT_TRUE(l.text.trimmed().isEmpty()) << c.what << ": " << l.text.toStdString();
                EXPECT_EQ(l.align, PageLabel::Right);
            }
    }
}

TEST_P(ViewerLayout, WrappedCellPushesTheNextRowDownByItsExtraLines)
{
    insertRow(QStringLiteral("R001"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QString(), QString(), 1);
    insertRow(QStringLiteral("R002"), QStringLiteral("SHORT"), QString(), QString(), 2);
    Recordset rs = rows();
    PrnColumns cols;
    addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
    addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 10);
    ReportRequest q = request(rs, cols);
    auto viewer = open(q);
    const Page &page = viewer->currentPage();
    // The distance between the two rows is measured, not their place on the page, so the height of
    // the heading does not matter.
    const int first = labelsWith(page, QStringLiteral("R001")).first().top;
    const int second = labelsWith(page, QStringLiteral("R002")).first().top;
    // 1.04 lines plus two label heights of 230 twips for the two extra lines.
    EXPECT_EQ(second - first, 260 + 460);
}

TEST_P(ViewerLayout, TheSamePagesComeFromTheDatabaseAndFromRowsBuiltInMemory)
{
    // Holds the same fields that the report's columns and its group use; the table's other fields
    // are not needed for the comparison.
    Recordset built;
    built.appendField(QStringLiteral("code"), ColumnKind::Text, 10);
    built.appendField(QStringLiteral("name"), ColumnKind::Text, 60);
    built.appendField(QStringLiteral("grp"), ColumnKind::Text, 20);
    built.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    built.appendField(QStringLiteral("vdate"), ColumnKind::Date);
    {
        // The 60 inserts form one transaction, committed before the table is read back for the
        // first viewer.
        Transaction tx(conn());
        for (int i = 1; i <= 60; ++i) {
            // Pads the number to three digits, so 7 becomes R007.
            const QString code = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("Item %1 with a name long enough to wrap").arg(i);
            const QString grp = i <= 25 ? QStringLiteral("ALPHA") : QStringLiteral("BETA");
            // Multiples of 12.5 are exact in a double, so the totals cannot differ by rounding
            // between the two sources.
            const double amt = i * 12.5;
            const QDateTime when(QDate(2024, 1, 1).addDays(i), QTime(0, 0));
            insertRow(code, name, grp, QString(), amt, QVariant(), when);
            built.addNew();
            built.setValue(QStringLiteral("code"), code);
            built.setValue(QStringLiteral("name"), name);
            built.setValue(QStringLiteral("grp"), grp);
            built.setValue(QStringLiteral("amt"), amt);
            built.setValue(QStringLiteral("vdate"), when);
        }
        tx.commit();
    }
    PrnColumns cols;
    addPrnCol(cols, QStringLiteral("S.No"), QStringLiteral("(SNO)"), 4);
    addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
    addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 15);
    addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("vdate"), 11);
    PrnColOptions totals;
    totals.totals = true;
    totals.grpfl = QStringLiteral("grp");
    addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12, totals);
    // Shading and the professional style add boxes and rules, which brings those into the
    // comparison as well.
    ReportStyle style = applyStyleKind({}, ReportStyleKind::Professional);
    style.shadeAlternate = true;

    Recordset fromDb = rows();
    ReportRequest q1 = request(fromDb, cols);
    auto a = open(q1, style);
    a->layoutAll();
    // The set was filled row by row, so it is put back on its first row, where a fresh query would
    // start.
    built.moveFirst();
    ReportRequest q2 = request(built, cols);
    auto b = open(q2, style);
    b->layoutAll();
    // Equal page counts are required first, because the loop uses the index of one list for the
    // other. More than one page is required so that a page break is part of what is compared.
    ASSERT_EQ(a->report().pages().size(), b->report().pages().size());
    ASSERT_GT(a->report().pages().size(), 1);
    for (int i = 0; i < a->report().pages().size(); ++i)
        EXPECT_EQ(describe(a->report().pages().at(i)), describe(b->report().pages().at(i)))
            << "page " << i + 1;
}

DRAV_DB_TEST_KINDS(ViewerLayout);
