/*
 * Checks the report style from both ends: how it is saved to and loaded from the table testfrm,
 * and what it makes the viewer draw. A style is built from a style kind, sometimes stored and read
 * back, and handed to a small report whose rules and boxes are then examined. The table is meant
 * to hold one row at most, so saving replaces the previous style.
 */
#include "ViewerFixture.h"

#include "core/db/DbAccess.h"
#include "core/formstate/ReportColumns.h"

using namespace drav;
using namespace drav::test;

namespace {

class ViewerStyle : public ViewerDbTest {
protected:
    QString stored(const QString &column)
    {
        Recordset rs = openRecordset(QStringLiteral("select * from testfrm"));
        return rs.eof() ? QStringLiteral("<none>") : rs.text(column).trimmed();
    }
    std::shared_ptr<PagedReportViewer> report(const ReportStyle &style)
    {
        insertNumbered(4);
        // The rows and the request are members because the viewer is returned to the test, and
        // they have to live on after this function ends.
        m_rs = rows();
        PrnColumns cols;
        addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
        PrnColOptions amount;
        amount.totals = true;
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12, amount);
        m_q = request(m_rs, cols);
        return open(m_q, style);
    }
    // A rule is vertical when both ends have the same x. The comparison adds 1 or 0 to the count.
    static int verticalRules(const Page &p)
    {
        int n = 0;
        for (const PageRule &r : p.rules)
            n += r.x1 == r.x2;
        return n;
    }

    Recordset m_rs;
    ReportRequest m_q;
};

} // namespace

TEST_P(ViewerStyle, WithoutARowTheReportHasNoGridBordersOrBoxes)
{
    // Nothing has been saved yet, so these are the defaults: all lines and shading off, and a font
    // that is still set.
    const ReportStyle s = loadReportStyle();
    EXPECT_FALSE(s.verticalLines || s.horizontalLines || s.highlight || s.shadeAlternate || s.leftLine ||
                 s.rightLine || s.topLine || s.bottomLine);
    EXPECT_EQ(s.font, QStringLiteral("ARIAL"));
    auto viewer = report(s);
    EXPECT_EQ(verticalRules(viewer->currentPage()), 0);
    EXPECT_TRUE(viewer->currentPage().boxes.isEmpty());
}

TEST_P(ViewerStyle, TabularRoundTripsAndDrawsSeparatorsAfterEveryCell)
{
    ReportStyle tabular = applyStyleKind({}, ReportStyleKind::Tabular);
    tabular.styleName = QStringLiteral("Tabular");
    tabular.font = QStringLiteral("Liberation Sans");
    tabular.leftMargin = 1.5;
    saveReportStyle(tabular);
    saveReportStyle(tabular); // saving again keeps one row
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from testfrm")), 1);
    // Flags are stored as the letters Y and N. Tabular switches on the two grid flags and leaves
    // the highlight, the shading and the four border lines off.
    const struct {
        const char *column;
        const char *value;
    } expected[] = {{"vchk", "Y"},   {"hchk", "Y"},   {"hghlight", "N"},
                    {"diffl", "N"},  {"lbline", "N"}, {"rbline", "N"},
                    {"tbline", "N"}, {"bbline", "N"}, {"repstyl", "Tabular"}};
    for (const auto &e : expected)
        EXPECT_EQ(stored(QString::fromLatin1(e.column)), QString::fromLatin1(e.value)) << e.column;
    const ReportStyle back = loadReportStyle();
    EXPECT_TRUE(back.verticalLines && back.horizontalLines);
    EXPECT_FALSE(back.highlight || back.shadeAlternate || back.leftLine);
    EXPECT_EQ(back.font, QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(back.leftMargin, 1.5);

    // Draws with the style that was read back, not the one built above, so a flag lost on the way
    // would show on the page.
    auto viewer = report(back);
    const Page &page = viewer->currentPage();
    EXPECT_EQ(verticalRules(page), 2 * 4) << "one separator after each of the two cells of four rows";
    const PageLabel cell = labelsWith(page, QStringLiteral("R001")).first();
    bool found = false;
    // The separator stands 100 twips right of the cell, in the middle of the 200 twip gap between
    // columns, and begins at the top of the cell.
    for (const PageRule &r : page.rules)
        found |= r.x1 == r.x2 && r.x1 == cell.left + cell.width + 100 && r.y1 == cell.top;
    EXPECT_TRUE(found);
}

TEST_P(ViewerStyle, FlagsAreOnOnlyWhenExactlyCapitalY)
{
    // Covers a small y, a capital Y, an N and a NULL; of these just the capital Y may switch its
    // flag on.
    conn().run(
        QStringLiteral("insert into testfrm (vchk, hchk, hghlight, diffl) values ('y', 'Y', 'N', NULL)"));
    const ReportStyle s = loadReportStyle();
    EXPECT_FALSE(s.verticalLines);
    EXPECT_TRUE(s.horizontalLines);
    EXPECT_FALSE(s.highlight);
    EXPECT_FALSE(s.shadeAlternate);
}

TEST_P(ViewerStyle, AFailedSaveKeepsThePreviousRow)
{
    ReportStyle professional = applyStyleKind({}, ReportStyleKind::Professional);
    professional.styleName = QStringLiteral("Professional");
    saveReportStyle(professional);
    // A table that refuses a second style: its insert fails after the delete has run.
    conn().run(QStringLiteral("drop table testfrm"));
    conn().run(
        QStringLiteral("create table testfrm (repstyl varchar(100) null check (repstyl <> 'Tabular'), "
                       "lleft float null, rright float null, ttop float null, bbottom float null, "
                       "lbline char(1) null, rbline char(1) null, tbline char(1) null, bbline char(1) null, "
                       "hghlight char(1) null, ffont varchar(50) null, diffl char(1) null, "
                       "hchk char(1) null, vchk char(1) null)"));
    // Dropping the table took the first row with it, so the style is saved again to have something
    // to keep.
    saveReportStyle(professional);
    ReportStyle tabular = applyStyleKind({}, ReportStyleKind::Tabular);
    tabular.styleName = QStringLiteral("Tabular");
    // The delete and the insert must stand or fall together: when the insert is refused, the
    // deleted row has to come back and the error must reach the caller.
    EXPECT_THROW(saveReportStyle(tabular), std::exception);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from testfrm")), 1);
    EXPECT_EQ(stored(QStringLiteral("repstyl")), QStringLiteral("Professional"));
    // Professional has the highlight on and Tabular has it off, so this shows that the old style
    // is the one loaded.
    EXPECT_TRUE(loadReportStyle().highlight);
}

TEST_P(ViewerStyle, ProfessionalHighlightsCaptionsAndTotalsAndDrawsTheFrame)
{
    ReportStyle s = applyStyleKind({}, ReportStyleKind::Professional);
    auto viewer = report(s);
    const Page &page = viewer->currentPage();
    ASSERT_GE(page.boxes.size(), 2) << "behind the captions and behind the grand total";
    const PageLabel *amountCaption = labelStarting(page, QStringLiteral("Amount"));
    ASSERT_TRUE(amountCaption);
    // Amount is the last column, so its right edge is that of the whole caption line.
    const int captionsRight = amountCaption->left + amountCaption->width;
    // The right frame line stands 800 twips right of the captions' right edge.
    bool rightFrame = false;
    // The frame line must also end 1000 twips above the bottom of the page, whatever the number of
    // rows.
    for (const PageRule &r : page.rules)
        rightFrame |= r.x1 == r.x2 && r.x1 == captionsRight + 800 && r.y2 == page.height - 1000;
    EXPECT_TRUE(rightFrame);
}

DRAV_DB_TEST_KINDS(ViewerStyle);
