// Printed bills with 7-digit amounts on the full page and the A5 sheet: every text whole inside its box and
// no field over another; the net's figure and its words from one value.
#include "BillPageFixture.h"
#include "PageFit.h"

#include "core/settings/DefaultData.h"
#include "reports/billpage/PageLayoutBillBuilder.h"
#include "reports/printing/PrinterService.h"
#include "support/SaleSaveShown.h"

#include <QDir>

using namespace drav;
using namespace drav::test;

namespace {

const char *kindName(BillPageKind kind)
{
    return kind == BillPageKind::W ? "W" : "A5";
}

class BillPageFitTest : public BillPageTest {
protected:
    void SetUp() override
    {
        BillPageTest::SetUp();
        // The layouts and columns a new database starts with.
        createDefaultData(&conn());
    }
    // A sale of a 7-digit line and a small one, saved as the sale form saves it, with the heads given.
    void saveSale(const QString &billNo, const QList<TotalsHead> &heads = {},
                  const QList<TestLine> &lines = {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 1234567.89},
                                                  {QStringLiteral("B2"), QStringLiteral("B1"), 2.5, 12.35}})
    {
        SaleBillDraft d = SaveTest::bill(billNo, lines);
        d.patientName = QStringLiteral("RAVI SHANKAR PRASAD VENKATARAMAN");
        d.partyName = d.patientName;
        for (const TotalsHead &h : heads) {
            d.heads << h;
            d.net += h.drCr == QLatin1String("D") ? -h.amount : h.amount;
        }
        ASSERT_TRUE(saveSaleBillShown(d).saved);
    }
    static TotalsHead head(const char *code, const char *name, const char *drCr, double amount,
                           const char *ledger)
    {
        TotalsHead h;
        h.code = QLatin1String(code);
        h.type = QStringLiteral("N");
        h.drCr = QLatin1String(drCr);
        h.amount = amount;
        h.name = QLatin1String(name);
        h.voucherCode = QLatin1String(ledger);
        return h;
    }
    // The bill laid out on the kind's page; its pages.
    std::shared_ptr<PageModel> pages(BillPageKind kind, const QString &billNo)
    {
        PageLayoutBillBuilder builder(kind);
        const BillPageBuild b = builder.build(billNo, QStringLiteral("SA"));
        EXPECT_TRUE(b.ok()) << b.message.toStdString();
        return b.ok() ? b.report->layout() : std::make_shared<PageModel>();
    }
};

} // namespace

// Rates and amounts of seven digits, a long patient name, the time of day, the shop's head, the page
// number, the quantity total and the bill heads: on both sheets each prints whole, clear of the others and
// inside the margins a printer can print in: the page setup's, 5 mm on a side it sets none for.
TEST_P(BillPageFitTest, NothingIsCutOrDrawnOverAnotherField)
{
    saveSale(QStringLiteral("CR0000123"));
    saveSale(QStringLiteral("CR0000124"),
             {head("DISC", "Discount", "D", 123.45, "S1"), head("FRT", "Freight Charges", "C", 1500, "FRT")});
    setTun(QStringLiteral("sysReqTime"), QStringLiteral("Y"));
    setTun(QStringLiteral("syshdtime"), QStringLiteral("Y"));
    const QMargins usual(283, 283, 283, 283); // 5 mm in twips
    struct Case {
        const char *what;
        const char *billNo;
        const char *layoutChange; // applied to the layout of the case before
        QMargins margins;         // left, top, right, bottom
    };
    const Case cases[] = {
        {"the layout a new database has", "CR0000123", nullptr, usual},
        {"a shop's head above the bill", "CR0000123",
         "UPDATE pageset SET cryhead = 'CITY HOSPITAL PHARMACY', "
         "HeadHT = 0.5 WHERE code = 'CR'",
         usual},
        {"the quantity total and the heads", "CR0000124",
         "UPDATE pageset SET showqtytot = 1 WHERE code = 'CR'", usual},
        {"no rules, the bill number shown", "CR0000124",
         "UPDATE pageset SET vline = 0, showinvoice = 1 WHERE code = 'CR'", usual},
        // Inches: the setup's own margins hold where it sets them.
        {"the page setup's margins", "CR0000124",
         "UPDATE pageset SET lmargin = 0.4, tmargin = 0.5, bottommargin = 0.6, vline = 1 WHERE code = 'CR'",
         QMargins(576, 720, 283, 864)},
    };
    for (const Case &c : cases) {
        if (c.layoutChange) conn().execute(QLatin1String(c.layoutChange));
        for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
            SCOPED_TRACE(std::string(c.what) + " on " + kindName(kind));
            const auto model = pages(kind, QLatin1String(c.billNo));
            ASSERT_FALSE(model->pages.isEmpty());
            for (const Page &page : model->pages) {
                const QStringList faults = pageFitFaults(page, c.margins);
                EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            }
            // The figures are printed whole.
            const QStringList texts = pageTexts(model->pages.first());
            EXPECT_GE(texts.count(QStringLiteral("1234567.89")), 2) << "the rate and the amount";
            EXPECT_TRUE(texts.contains(QStringLiteral("Page 1 of 1")));
            EXPECT_FALSE(texts.join('|').contains(QLatin1String("()")));
        }
    }
}

// The net's figure and its words are one value rounded to the paisa, on both sheets, whether or not the
// bill has heads (with heads the net has a row of its own).
TEST_P(BillPageFitTest, TheNetsFigureAndWordsAgree)
{
    struct Case {
        double net;
        const char *figure;
        const char *words; // what the words end with before " only"
    };
    const Case cases[] = {
        {1234567.897, "12,34,567.90", "Five Hundred Sixty Seven and Ninety Paise "},
        {1234567.894, "12,34,567.89", "Five Hundred Sixty Seven and Eighty Nine Paise "},
        {100.995, "101.00", "One Hundred One"},
        {0.125, "0.13", " and Thirteen Paise "},
        {-12.345, "-12.35", "Neg. Twelve and Thirty Five Paise "},
        {50.004, "50.00", "Fifty"},
    };
    int n = 0;
    for (const Case &c : cases) {
        for (const bool withHeads : {false, true}) {
            const QString billNo = QStringLiteral("N%1").arg(++n);
            bill(billNo, QStringLiteral("SA"), {{"gtot", withHeads ? c.net - 10 : c.net}, {"ramt", c.net}});
            if (withHeads)
                BillPageTest::head(billNo, QStringLiteral("SA"), QStringLiteral("FRT"),
                                   QStringLiteral("Freight"), QStringLiteral("C"), 0, 10, 1);
            for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 on %3")
                                 .arg(c.net, 0, 'f', 3)
                                 .arg(withHeads ? "with a head" : "without heads")
                                 .arg(QLatin1String(kindName(kind)))
                                 .toStdString());
                const auto model = pages(kind, billNo);
                ASSERT_FALSE(model->pages.isEmpty());
                const QStringList texts = pageTexts(model->pages.last());
                EXPECT_TRUE(texts.contains(QLatin1String(c.figure))) << texts.join('|').toStdString();
                // The words may wrap over lines: read them joined.
                QString words;
                for (const PageLabel &l : model->pages.last().labels)
                    if (l.text.startsWith(QLatin1String("Rupees")) || !words.isEmpty())
                        words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + l.text;
                words = words.left(words.indexOf(QLatin1String(" only")));
                EXPECT_TRUE(words.simplified().endsWith(QString::fromLatin1(c.words).simplified()))
                    << words.toStdString();
            }
        }
    }
}

// A left margin in the page setup moves the bill right and narrows its columns to the room between the
// margins: on both sheets every figure prints whole, read back from the printed file, and no word runs past
// the sheet's right margin.
TEST_P(BillPageFitTest, ALeftMarginNarrowsTheColumnsAndEveryFigurePrintsWhole)
{
    saveSale(QStringLiteral("CR0000125"), {},
             {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 1234567.89},
              {QStringLiteral("B2"), QStringLiteral("B1"), 1, 0.01}});
    for (const double inches : {0.0, 1.0, 1.2, 1.5}) {
        conn().execute(QStringLiteral("UPDATE pageset SET lmargin = ? WHERE code = 'CR'"), {inches});
        const int left = std::max(283, int(inches * 1440));
        for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
            SCOPED_TRACE(
                QStringLiteral("left margin %1 in on %2").arg(inches).arg(kindName(kind)).toStdString());
            const auto model = pages(kind, QStringLiteral("CR0000125"));
            ASSERT_EQ(model->pages.size(), 1);
            const QStringList faults = pageFitFaults(model->pages.first(), QMargins(left, 283, 283, 283));
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            const PdfRead read = printedBill(*model, QDir(home()).filePath(QStringLiteral("bill.pdf")));
            ASSERT_GT(read.width, 0);
            // The sheet's own width, which pdftotext gives to the whole point.
            const double sheetRight = (model->pageWidth - 283) / 20.0 + 0.05;
            QStringList words;
            for (const PdfWord &w : read.words) {
                words << w.text;
                EXPECT_GE(w.left, left / 20.0 - 0.5) << w.text.toStdString();
                EXPECT_LE(w.right, sheetRight) << w.text.toStdString();
            }
            const QString lines = read.squeezedLines().join(QLatin1Char('\n'));
            EXPECT_TRUE(words.contains(QStringLiteral("0.01"))) << lines.toStdString();
            EXPECT_TRUE(lines.contains(QStringLiteral("Total 12,34,567.90"))) << lines.toStdString();
            EXPECT_TRUE(words.contains(kind == BillPageKind::W ? QStringLiteral("Amount(Rs.)")
                                                               : QStringLiteral("Amount")))
                << lines.toStdString();
            EXPECT_TRUE(lines.contains(QStringLiteral("Page 1 of 1"))) << lines.toStdString();
        }
    }
}

// A printer that says which edges of a sheet it cannot print on.
class EdgesPrinter : public PrinterBackend {
public:
    explicit EdgesPrinter(int edge) : m_edge(edge) {}
    bool hasPrinter() const override { return true; }
    QString currentPrinter() const override { return QStringLiteral("LASER"); }
    bool selectPrinter(const QString &) override { return true; }
    void choosePrinter() override {}
    bool rawJob(const QByteArray &, const QString &) override { return true; }
    bool tearOffSheet() override { return true; }
    bool openFile(const QString &) override { return true; }
    QMargins unprintableEdges(const QSize &) const override { return {m_edge, m_edge, m_edge, m_edge}; }

private:
    int m_edge;
};

// A margin of the page setup under 5 mm takes 5 mm, or the edges a printer of the system says it cannot
// print on; a larger margin stays as set.
TEST_P(BillPageFitTest, AMarginUnderTheLeastTakesTheLeast)
{
    saveSale(QStringLiteral("CR0000123"));
    const struct Case {
        const char *what;
        double inches;   // each margin of the page setup
        int printerEdge; // 0: no printer of the system, or one that says nothing
        int expected;    // twips
    } cases[] = {
        {"0.05 in without a printer's word", 0.05, 0, 283},
        {"0.1 in without a printer's word", 0.1, 0, 283},
        {"0.05 in on a printer with quarter-inch edges", 0.05, 360, 360},
        {"half an inch", 0.5, 360, 720},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(
            QStringLiteral("UPDATE pageset SET lmargin = ?, tmargin = ?, bottommargin = ? WHERE code = 'CR'"),
            {c.inches, c.inches, c.inches});
        EdgesPrinter printer(c.printerEdge);
        PrinterBackend *previous = setPrinterBackend(&printer);
        for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
            PageLayoutBillBuilder builder(kind);
            const BillPageBuild b = builder.build(QStringLiteral("CR0000123"), QStringLiteral("SA"));
            ASSERT_TRUE(b.ok()) << b.message.toStdString();
            EXPECT_EQ(b.report->leftMargin, c.expected) << kindName(kind);
            EXPECT_EQ(b.report->topMargin, c.expected) << kindName(kind);
            EXPECT_EQ(b.report->bottomMargin, c.expected) << kindName(kind);
            const int right = std::max(283, c.printerEdge);
            const std::shared_ptr<PageModel> model = b.report->layout();
            for (const Page &page : model->pages) {
                const QStringList faults =
                    pageFitFaults(page, QMargins(c.expected, c.expected, right, c.expected));
                EXPECT_TRUE(faults.isEmpty()) << kindName(kind) << faults.join('\n').toStdString();
            }
        }
        setPrinterBackend(previous);
    }
}

// A long bill's closing block (the total and the net in words) stays with the bill's last rows: no page holds
// only the head, an empty frame and the total. Rows that fill a page exactly, on either sheet, and the rows
// around them.
TEST_P(BillPageFitTest, TheClosingBlockKeepsToTheLastRows)
{
    const struct Case {
        BillPageKind kind;
        int rows;
        int pages;
    } cases[] = {
        {BillPageKind::A5, 33, 1}, {BillPageKind::A5, 34, 2}, {BillPageKind::A5, 35, 2},
        {BillPageKind::A5, 64, 2}, {BillPageKind::A5, 68, 3}, {BillPageKind::W, 49, 1},
        {BillPageKind::W, 50, 2},  {BillPageKind::W, 51, 2},  {BillPageKind::W, 64, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rows on %2").arg(c.rows).arg(kindName(c.kind)).toStdString());
        const QString billNo = QStringLiteral("L%1%2").arg(kindName(c.kind)).arg(c.rows);
        bill(billNo, QStringLiteral("SA"), {{"gtot", c.rows}, {"ramt", c.rows}});
        for (int i = 1; i <= c.rows; ++i)
            itemRow(billNo, QStringLiteral("SA"),
                    {{"icode", i % 2 ? "A1" : "B2"}, {"sno", i}, {"qty", 1}, {"rate", 1}, {"amt", 1}});
        const auto model = pages(c.kind, billNo);
        ASSERT_EQ(model->pages.size(), c.pages);
        // Every page holds rows, the last one the bill's last row beside its total; every row prints once.
        int printed = 0;
        for (const Page &page : model->pages) {
            const QStringList texts = pageTexts(page);
            const int rows =
                int(texts.count(QStringLiteral("Item A1")) + texts.count(QStringLiteral("Item B2")));
            EXPECT_GT(rows, 0) << "page " << page.pageNo;
            printed += rows;
        }
        EXPECT_EQ(printed, c.rows);
        const QStringList last = pageTexts(model->pages.last());
        EXPECT_TRUE(last.contains(QString::number(c.rows))) << "the last row's number";
        EXPECT_TRUE(last.contains(QStringLiteral("Total")));
        EXPECT_TRUE(last.contains(QStringLiteral("%1.00").arg(c.rows)));
        for (const Page &page : model->pages) {
            const QStringList faults = pageFitFaults(page, QMargins(283, 283, 283, 283));
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

DRAV_DB_TEST_KINDS(BillPageFitTest);
