#include "reports/pdf/PagePdf.h"
#include "reports/viewers/PageReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace drav;

namespace {

// A 2 x 2 bitmap of 24 bits, rows padded to four bytes.
QByteArray tinyBitmap()
{
    QByteArray b(14 + 40 + 16, '\0');
    auto put32 = [&b](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&b](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    put16(26, 1);
    put16(28, 24);
    put32(34, 16);
    for (int i = 54; i < b.size(); ++i)
        b[i] = char(0x80);
    return b;
}

ReportObject textObj(const QString &text, int left, int top, int width = 1000, int height = 260)
{
    ReportObject o;
    o.text = text;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    return o;
}

ReportObject fieldObj(const QString &field, int left, int top, int width = 1000, int decimals = -1)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Field;
    o.field = field;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = 260;
    o.decimals = decimals;
    return o;
}

ReportObject special(ReportSpecial kind, int left, int top)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Special;
    o.special = kind;
    o.left = left;
    o.top = top;
    o.width = 1500;
    o.height = 260;
    return o;
}

// Text in the page header, an amount over the rows with its record number, page number and count, a sum
// in the report footer, a rule from the page header down into the report footer, a box and a picture.
PageReport sampleReport(int rows)
{
    PageReport r;
    r.topMargin = 400;
    r.bottomMargin = 400;
    r.add(ReportArea::PageHeader, 1, textObj(QStringLiteral("Sample Pharmacy"), 100, 0, 4000));
    r.add(ReportArea::PageHeader, 1, special(ReportSpecial::PageNofM, 8000, 0));
    ReportObject box;
    box.kind = ReportObject::Kind::Box;
    box.left = 20;
    box.top = 300;
    box.right = 10000;
    box.bottom = 560;
    r.add(ReportArea::PageHeader, 1, box);
    ReportObject pic;
    pic.kind = ReportObject::Kind::Picture;
    pic.left = 6000;
    pic.top = 0;
    pic.width = 400;
    pic.height = 400;
    pic.image = tinyBitmap();
    r.add(ReportArea::PageHeader, 1, pic);
    ReportObject rule;
    rule.kind = ReportObject::Kind::Line;
    rule.left = rule.right = 5000;
    rule.top = 560;
    rule.endsIn = SectionRef{ReportArea::ReportFooter, 1};
    r.add(ReportArea::PageHeader, 1, rule);
    r.add(ReportArea::Detail, 1, special(ReportSpecial::RecordNumber, 100, 0));
    r.add(ReportArea::Detail, 1, fieldObj(QStringLiteral("{ADO.amt}"), 2000, 0, 1000, 2));
    ReportObject sum = fieldObj(QStringLiteral("{ado.AMT}"), 2000, 0, 1000, 2);
    sum.kind = ReportObject::Kind::Summary;
    r.add(ReportArea::ReportFooter, 1, sum);
    r.add(ReportArea::ReportFooter, 1, textObj(QStringLiteral("Total"), 100, 0));
    QList<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data << QVariantList{double(i * 10)};
    r.setData({QStringLiteral("amt")}, data);
    return r;
}

// The page count the PDF's page tree declares.
int pdfPageCount(const QByteArray &pdf)
{
    const int at = int(pdf.indexOf("/Type /Pages"));
    if (at < 0) return -1;
    const int count = int(pdf.indexOf("/Count ", at));
    return pdf.mid(count + 7, 6).split('\r').first().split('\n').first().trimmed().toInt();
}

} // namespace

// Three rows fit one page: the header, the numbered rows, "Page 1 of 1", the sum, a rule from the header
// down to the report footer, the box and the picture; the PDF has one page.
TEST(PageReport, ThreeRowsMakeOnePageAndItsPdf)
{
    const PageReport r = sampleReport(3);
    const auto model = r.layout();
    ASSERT_EQ(model->pages.size(), 1);
    const Page &p = model->pages[0];
    QStringList texts;
    for (const PageLabel &l : p.labels)
        texts << l.text;
    for (const char *want :
         {"Sample Pharmacy", "Page 1 of 1", "1", "2", "3", "10.00", "20.00", "30.00", "60.00"})
        EXPECT_TRUE(texts.contains(QLatin1String(want))) << want;
    ASSERT_EQ(p.boxes.size(), 1);
    ASSERT_EQ(p.pictures.size(), 1);
    ASSERT_EQ(p.rules.size(), 1);
    // Header at 400, rows of 260 from 960; the report footer follows the third row.
    EXPECT_EQ(p.rules[0].y1, 400 + 560);
    EXPECT_EQ(p.rules[0].y2, 960 + 3 * 260);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bill.pdf"));
    writePagesPdf(*model, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));
}

// Sixty rows break over pages: every page carries its number and the count, its own share of rows and the
// rule, which ends at the foot of the body until the page where the report footer prints.
TEST(PageReport, SixtyRowsBreakOverPagesWithNumbersAndRules)
{
    const PageReport r = sampleReport(60);
    const auto model = r.layout();
    const int pages = int(model->pages.size());
    ASSERT_GE(pages, 2);
    int rows = 0;
    for (int i = 0; i < pages; ++i) {
        const Page &p = model->pages[i];
        bool numbered = false;
        for (const PageLabel &l : p.labels) {
            if (l.text == QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages)) numbered = true;
            if (l.text.endsWith(QLatin1String(".00")) && l.text != QLatin1String("18300.00")) ++rows;
            EXPECT_LE(l.top + l.height, r.pageHeight - r.bottomMargin) << "page " << i + 1;
        }
        EXPECT_TRUE(numbered) << "page " << i + 1;
        ASSERT_EQ(p.rules.size(), 1) << "page " << i + 1;
        if (i + 1 < pages) {
            EXPECT_EQ(p.rules[0].y2, r.pageHeight - r.bottomMargin);
        }
    }
    EXPECT_EQ(rows, 60);
    bool summed = false;
    for (const PageLabel &l : model->pages.last().labels)
        summed = summed || l.text == QLatin1String("18300.00");
    EXPECT_TRUE(summed);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.pdf"));
    writePagesPdf(*model, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(f.readAll()), pages);
}

// A growing field wraps its text and pushes what stands below it in its section, and the next section, down;
// a field that may not grow keeps one line.
TEST(PageReport, AGrowingFieldPushesTheRestDown)
{
    PageReport r;
    ReportObject desc = fieldObj(QStringLiteral("descr"), 100, 0, 1000);
    desc.canGrow = true;
    r.add(ReportArea::Detail, 1, desc);
    r.add(ReportArea::Detail, 1, fieldObj(QStringLiteral("amt"), 3000, 0));
    r.add(ReportArea::Detail, 1, textObj(QStringLiteral("below"), 100, 300));
    r.add(ReportArea::ReportFooter, 1, textObj(QStringLiteral("end"), 100, 0));
    const QString longText = QStringLiteral("PARACETAMOL TABLETS 500 MG STRIP OF TEN FOR FEVER");
    r.setData({QStringLiteral("descr"), QStringLiteral("amt")},
              {{longText, 5.0}, {QStringLiteral("SHORT"), 6.0}});
    const Page page = r.layout()->pages.at(0);
    QList<const PageLabel *> descLines;
    const PageLabel *below = nullptr;
    const PageLabel *shortRow = nullptr;
    const PageLabel *end = nullptr;
    for (const PageLabel &l : page.labels) {
        if (longText.contains(l.text) && !l.text.isEmpty() && l.left == 100) descLines << &l;
        if (l.text == QLatin1String("below") && !below) below = &l;
        if (l.text == QLatin1String("SHORT")) shortRow = &l;
        if (l.text == QLatin1String("end")) end = &l;
    }
    ASSERT_GE(descLines.size(), 3);
    ASSERT_TRUE(below && shortRow && end);
    const int grown = descLines.size() * 240 - 260;
    EXPECT_EQ(below->top, 300 + grown);
    EXPECT_EQ(shortRow->top, 300 + grown + 260);
    EXPECT_GT(end->top, shortRow->top);
}

// Running totals in the page footer sum the rows printed up to that page.
TEST(PageReport, ARunningTotalInThePageFooterCarriesForward)
{
    PageReport r;
    r.pageHeight = 4000;
    r.add(ReportArea::Detail, 1, fieldObj(QStringLiteral("amt"), 100, 0));
    ReportObject carried = fieldObj(QStringLiteral("amt"), 3000, 0, 1000, 0);
    carried.kind = ReportObject::Kind::RunningTotal;
    r.add(ReportArea::PageFooter, 1, carried);
    QList<QVariantList> data;
    for (int i = 0; i < 30; ++i)
        data << QVariantList{1.0};
    r.setData({QStringLiteral("amt")}, data);
    const auto model = r.layout();
    ASSERT_GE(model->pages.size(), 2);
    int printed = 0;
    for (const Page &p : model->pages) {
        for (const PageLabel &l : p.labels)
            if (l.left == 100) ++printed;
        const PageLabel &foot = p.labels.last();
        EXPECT_EQ(foot.text, QString::number(printed));
    }
}
