// Printed bills with 7-digit amounts on the full page and the A5 sheet: every text whole inside its box and
// no field over another; the net's figure and its words from one value.
#include "BillPageFixture.h"
#include "PageFit.h"

#include "core/settings/DefaultData.h"
#include "reports/billpage/PageLayoutBillBuilder.h"
#include "support/SaleSaveShown.h"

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
    void saveSale(const QString &billNo, const QList<TotalsHead> &heads = {})
    {
        SaleBillDraft d = SaveTest::bill(billNo, {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 1234567.89},
                                                  {QStringLiteral("B2"), QStringLiteral("B1"), 2.5, 12.35}});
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

DRAV_DB_TEST_KINDS(BillPageFitTest);
