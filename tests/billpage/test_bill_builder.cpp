#include "BillPageFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/format/AmountWords.h"
#include "reports/billpage/PageLayoutBillBuilder.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"

using namespace drav;
using namespace drav::test;

namespace {

class BillBuilderTest : public BillPageTest {
protected:
    // A sale layout "CR" with the columns given and the fields given.
    void saleLayout(const QVariantMap &fields, const QList<std::pair<QString, QVariant>> &cols)
    {
        layout(QStringLiteral("CR"), fields);
        columns(QStringLiteral("CR"), cols);
    }
    static QList<std::pair<QString, QVariant>> basicColumns()
    {
        return {{QStringLiteral("SNO"), QVariant()},
                {QStringLiteral("DESCRIPTION"), QVariant()},
                {QStringLiteral("QTY"), QVariant()},
                {QStringLiteral("RATE"), QVariant()},
                {QStringLiteral("AMOUNT"), QVariant()}};
    }
    // The lefts of the objects of a section that are text or fields, in order.
    static QList<int> lefts(const PageReport &r, ReportArea area)
    {
        QList<int> out;
        for (const ReportObject &o : r.section(area, 1).objects)
            if (o.kind != ReportObject::Kind::Line && o.kind != ReportObject::Kind::Box) out << o.left;
        return out;
    }
    // The text objects of the report footer's first section as "top:text".
    static QStringList closing(const PageReport &r)
    {
        QStringList out;
        for (const ReportObject &o : r.section(ReportArea::ReportFooter, 1).objects)
            if (o.kind == ReportObject::Kind::Text) out << QStringLiteral("%1:%2").arg(o.top).arg(o.text);
        return out;
    }
};

} // namespace

// A bill that does not exist, and a layout without columns, give their message and no report.
TEST_P(BillBuilderTest, AMissingBillOrColumnLayoutBuildsNothing)
{
    layout(QStringLiteral("CR"));
    PageLayoutBillBuilder builder(BillPageKind::W);
    BillPageBuild b = builder.build(QStringLiteral("NOPE"), QStringLiteral("SA"));
    EXPECT_FALSE(b.ok());
    EXPECT_TRUE(b.message.contains(QLatin1String("NOPE")));
    bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 10}, {"ramt", 10}});
    b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
    EXPECT_FALSE(b.ok());
    EXPECT_EQ(b.message, QLatin1String("Bills position are not set properly"));
}

// The item rows as the detail fields show them, on both page kinds.
TEST_P(BillBuilderTest, ItemRowsAreFormattedForPrint)
{
    rows::item("P1").name("PARACETAMOL").grp("G1").insert(conn());
    rows::item("P2").name("IBUPROFEN").grp("G1").set({{"gst_hsno", "3004"}}).insert(conn());
    setTun(QStringLiteral("syimdecimal"), QStringLiteral("2"));
    itemRow(QStringLiteral("S1"), QStringLiteral("SA"),
            {{"icode", "P1"},
             {"sno", 1},
             {"qty", 0},
             {"amt", 50},
             {"rate", 50},
             {"manufactdt", "2024-03-15 00:00:00"},
             {"expdt", "2000-01-01 00:00:00"}});
    itemRow(QStringLiteral("S1"), QStringLiteral("SA"),
            {{"icode", "P1"}, {"sno", 2}, {"qty", 3}, {"amt", 50}, {"rate", 16.667}});
    itemRow(QStringLiteral("S1"), QStringLiteral("SA"),
            {{"icode", "P2"}, {"sno", 3}, {"qty", 2.346}, {"amt", 10}});
    const auto data =
        PageLayoutBillBuilder::itemRows(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("S"), 2);
    ASSERT_EQ(data.rows.size(), 3);
    const auto col = [&data](const char *name) { return int(data.columns.indexOf(QLatin1String(name))); };
    EXPECT_EQ(data.rows[0][col("dtmandate")].toString(), QLatin1String("Mar/24"));
    EXPECT_EQ(data.rows[0][col("dtexpdate")].toString(), QString());
    EXPECT_EQ(data.rows[1][col("dtmandate")].toString(), QString());
    // The generic name stands in brackets where the item has one; no empty brackets where it has none.
    EXPECT_EQ(data.rows[0][col("descr")].toString(), QLatin1String("PARACETAMOL"));
    EXPECT_EQ(data.rows[0][col("descgrp")].toString(), QLatin1String("Tablets PARACETAMOL"));
    EXPECT_EQ(data.rows[2][col("descr")].toString(), QLatin1String("IBUPROFEN (3004)"));
    EXPECT_DOUBLE_EQ(data.rows[0][col("effrate")].toDouble(), 50);
    EXPECT_NEAR(data.rows[1][col("effrate")].toDouble(), 16.6667, 0.001);
    EXPECT_EQ(data.rows[2][col("billtrqty")].toString(), QLatin1String("2.35"));

    // Printed on either kind: the effective rate with two decimals, the quantity as rounded.
    bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 110}, {"ramt", 110}});
    saleLayout({{"showratefmt", 1}, {"manufacturingdate", 1}}, {{QStringLiteral("DESCRIPTION"), QVariant()},
                                                                {QStringLiteral("MANUFACT DATE"), QVariant()},
                                                                {QStringLiteral("QTY"), QVariant()},
                                                                {QStringLiteral("RATE"), QVariant()},
                                                                {QStringLiteral("AMOUNT"), QVariant()}});
    for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
        PageLayoutBillBuilder builder(kind);
        const BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
        ASSERT_TRUE(b.ok()) << b.message.toStdString();
        const QStringList texts = pageTexts(b.report->layout()->pages.at(0));
        for (const char *want : {"Mar/24", "PARACETAMOL", "IBUPROFEN (3004)", "50.00", "16.67", "2.35"})
            EXPECT_TRUE(texts.contains(QLatin1String(want)))
                << want << (kind == BillPageKind::A5 ? " A5" : " W");
    }
}

// The caption row: positions, recorded lefts and the right edge with and without vertical rules.
TEST_P(BillBuilderTest, CaptionsStandInBillposOrder)
{
    bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 10}, {"ramt", 10}});
    struct Case {
        int vline;
        QList<int> captions;
        int rightEdge;
        QList<int> recorded;
        int description;
    };
    // SNO 360 wide by its row, 430 as its caption needs (taken from the description); DESCRIPTION 7920, QTY
    // 540, RATE 720, AMOUNT 1440 twips wide. With rules the frame would close 160 twips past the sheet's
    // right margin (at 11500 of the 11340 between the margins): the description gives them up.
    const QList<Case> cases = {
        {1, {60, 570, 8410, 9030, 9830}, 11340, {60, 570, 8260, 8880, 9830}, 7760},
        {0, {60, 530, 8490, 9070, 9830}, 10700, {60, 530, 8340, 8920, 9830}, 7920},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vline);
        conn().execute(QStringLiteral("DELETE FROM pageset"));
        conn().execute(QStringLiteral("DELETE FROM billpos"));
        saleLayout({{"vline", c.vline}, {"psno", 1}, {"manlen", 1}},
                   {{QStringLiteral("SNO"), 0.25},
                    {QStringLiteral("DESCRIPTION"), QVariant()},
                    {QStringLiteral("qty "), 0.375},
                    {QStringLiteral("QTY2"), 1.0},
                    {QStringLiteral("RATE"), 0.5},
                    {QStringLiteral("AMOUNT"), 1.0}});
        PageLayoutBillBuilder builder(BillPageKind::W);
        const BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
        ASSERT_TRUE(b.ok()) << b.message.toStdString();
        EXPECT_EQ(builder.columns().value(QStringLiteral("DESCRIPTION")).length, c.description);
        QList<int> captionLefts;
        for (const ReportObject &o : b.report->section(ReportArea::PageHeader, 1).objects)
            if (o.kind == ReportObject::Kind::Text && o.height == 260 && o.top > 100 && o.bold &&
                (o.text == QLatin1String("SNo") || o.text == QLatin1String("Description") ||
                 o.text == QLatin1String("Qty") || o.text == QLatin1String("Rate") ||
                 o.text.startsWith("Amount")))
                captionLefts << o.left;
        EXPECT_EQ(captionLefts, c.captions);
        EXPECT_EQ(builder.rightEdge(), c.rightEdge);
        QList<int> recorded;
        for (const char *code : {"SNO", "DESCRIPTION", "QTY", "RATE", "AMOUNT"})
            recorded << builder.columns().value(QLatin1String(code)).left;
        EXPECT_EQ(recorded, c.recorded);
    }
}

// The amount column's caption carries the currency symbol with one point; no symbol, no brackets.
TEST_P(BillBuilderTest, TheAmountCaptionCarriesTheSymbolWithOnePoint)
{
    bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 10}, {"ramt", 10}});
    saleLayout({}, basicColumns());
    for (const auto &[symbol, caption] :
         {std::pair{"Rs.", "Amount(Rs.)"}, {"Rs", "Amount(Rs.)"}, {"", "Amount"}}) {
        SCOPED_TRACE(symbol);
        setTun(QStringLiteral("sycurrsymb"), QString::fromLatin1(symbol));
        PageLayoutBillBuilder builder(BillPageKind::W);
        const BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
        ASSERT_TRUE(b.ok()) << b.message.toStdString();
        QStringList amounts;
        for (const ReportObject &o : b.report->section(ReportArea::PageHeader, 1).objects)
            if (o.kind == ReportObject::Kind::Text && o.text.startsWith(QLatin1String("Amount")))
                amounts << o.text;
        EXPECT_EQ(amounts, QStringList{QString::fromLatin1(caption)});
    }
}

// Detail fields follow billpos order with a gap of 80 twips under vertical rules, 40 without; the A5 sheet
// moves the description and what follows it 40 further right.
TEST_P(BillBuilderTest, DetailFieldsStandSideBySide)
{
    bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 10}, {"ramt", 10}});
    // Switches that leave the description 3000 twips wide beside the quantity's 500.
    QVariantMap fields{{"showtaxp", 1}, {"printcompany", 1}, {"manufacturingdate", 1}, {"expirydt", 1},
                       {"pdis", 1},     {"punit", 1},        {"showqty2", 1}};
    const QList<std::pair<QString, QVariant>> cols{{QStringLiteral("QTY"), QVariant()},
                                                   {QStringLiteral("DESCRIPTION"), QVariant()},
                                                   {QStringLiteral("RATE"), QVariant()}};
    struct Case {
        QVariant vline;
        QList<int> lefts;
    };
    for (const Case &c :
         {Case{1, {70, 650, 3730}}, Case{0, {70, 610, 3650}}, Case{QVariant(), {70, 610, 3650}}}) {
        conn().execute(QStringLiteral("DELETE FROM pageset"));
        conn().execute(QStringLiteral("DELETE FROM billpos"));
        QVariantMap f = fields;
        f.insert(QStringLiteral("vline"), c.vline);
        saleLayout(f, cols);
        PageLayoutBillBuilder builder(BillPageKind::W);
        const BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
        ASSERT_TRUE(b.ok());
        ASSERT_EQ(builder.columns().value(QStringLiteral("DESCRIPTION")).length, 3000);
        EXPECT_EQ(lefts(*b.report, ReportArea::Detail), c.lefts) << c.vline.toString().toStdString();
    }
    // A5: the quantity 500 wide from its billpos row; the description moves 40 right.
    conn().execute(QStringLiteral("DELETE FROM pageset"));
    conn().execute(QStringLiteral("DELETE FROM billpos"));
    layout(QStringLiteral("CR"), {{"vline", 1}, {"manlen", 1}});
    columns(QStringLiteral("CR"), {{QStringLiteral("QTY"), 0.347},
                                   {QStringLiteral("DESCRIPTION"), QVariant()},
                                   {QStringLiteral("RATE"), QVariant()}});
    PageLayoutBillBuilder a5(BillPageKind::A5);
    const BillPageBuild b = a5.build(QStringLiteral("S1"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok());
    const int desc = a5.columns().value(QStringLiteral("DESCRIPTION")).length;
    EXPECT_EQ(lefts(*b.report, ReportArea::Detail), (QList<int>{70, 690, 690 + desc + 80}));
}

// The bill heads in print order with their signs and percentages, the amount before tax, the round-off,
// the words and the net total, each a row lower.
TEST_P(BillBuilderTest, HeadsCloseTheBillInPrintOrder)
{
    bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 1000}, {"ramt", 988.5}});
    head(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("DISC"), QStringLiteral("Discount"),
         QStringLiteral("D"), 5, 50, 1);
    head(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("STAX"), QStringLiteral("Sales Tax"),
         QStringLiteral("C"), 4, 38, 2);
    head(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("RO"), QStringLiteral("Round Off"),
         QStringLiteral("C"), 0, 0.5, 3);
    head(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("FRT"), QStringLiteral("Freight"),
         QStringLiteral("C"), 0, 0, 4);
    saleLayout({}, basicColumns());
    PageLayoutBillBuilder builder(BillPageKind::W);
    const BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok());
    const QString words = getCurrName() + QLatin1Char(' ') + amtInWords(988.5) + QStringLiteral(" only");
    EXPECT_EQ(closing(*b.report), (QStringList{"20:Total", "20:1,000.00", "300:Discount @(5.00 %) (-)",
                                               "300:50.00", "580:Total value before adding Tax", "580:950.00",
                                               "840:Tax", "840:38.00", "1120:Round Off (+)", "1120:0.50",
                                               "1450:" + words, "1450:Net Total", "1450:988.50"}));
}

// A negative net prints signed beside words that say so; a bill without heads or discount has no net row.
TEST_P(BillBuilderTest, TheNetKeepsItsSign)
{
    bill(QStringLiteral("R1"), QStringLiteral("SA"), {{"gtot", -120}, {"ramt", -120}});
    head(QStringLiteral("R1"), QStringLiteral("SA"), QStringLiteral("RO"), QStringLiteral("Round Off"),
         QStringLiteral("C"), 0, -0.4, 1);
    bill(QStringLiteral("N1"), QStringLiteral("SA"), {{"gtot", 75}, {"ramt", 75}});
    saleLayout({}, basicColumns());
    PageLayoutBillBuilder builder(BillPageKind::W);
    BillPageBuild b = builder.build(QStringLiteral("R1"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok());
    QStringList texts = closing(*b.report);
    EXPECT_TRUE(texts.contains(QStringLiteral("300:Round Off (-) "))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("630:-120.00"))) << texts.join('|').toStdString();
    bool words = false;
    for (const QString &t : texts)
        words = words || (t.startsWith(QLatin1String("630:")) && t.contains(QLatin1String("Neg. ")));
    EXPECT_TRUE(words);

    b = builder.build(QStringLiteral("N1"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok());
    texts = closing(*b.report);
    EXPECT_FALSE(texts.contains(QStringLiteral("350:Net Total")));
    EXPECT_EQ(texts.size(), 3); // Total, its amount and the words
}

// A sale saved by the sale save prints on one page with its net total as saved.
TEST_P(BillBuilderTest, ASavedSalePrintsOnePageWithItsNet)
{
    SaleBillDraft d =
        SaveTest::bill(QStringLiteral("S9"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 30.25}});
    TotalsHead ro;
    ro.code = QStringLiteral("RO");
    ro.type = QStringLiteral("N");
    ro.drCr = QStringLiteral("D");
    ro.amount = 0.5;
    ro.name = QStringLiteral("Round Off");
    ro.voucherCode = QStringLiteral("RO");
    d.heads << ro;
    d.net = 60;
    ASSERT_TRUE(saveSaleBillShown(d).saved);
    saleLayout({{"psno", 1}}, basicColumns());
    PageLayoutBillBuilder builder(BillPageKind::W);
    const BillPageBuild b = builder.build(QStringLiteral("S9"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok()) << b.message.toStdString();
    const auto pages = b.report->layout();
    ASSERT_EQ(pages->pages.size(), 1);
    const double ramt = scalar(QStringLiteral("select ramt from bill where billno = 'S9' and tc = 'SA'"));
    const PageLabel *net = findLabel(pages->pages[0], QStringLiteral("Net Total"));
    ASSERT_TRUE(net);
    bool found = false;
    for (const PageLabel &l : pages->pages[0].labels)
        found = found || (l.top == net->top && l.text == QString::number(ramt, 'f', 2));
    EXPECT_TRUE(found) << pageTexts(pages->pages[0]).join('|').toStdString();
    EXPECT_TRUE(pageTexts(pages->pages[0]).contains(QStringLiteral("Item A1")));
}

// Two workstations build two bills one after the other: each keeps its own head text, nothing is shared.
TEST_P(BillBuilderTest, TwoConnectionsBuildTheirOwnBills)
{
    layout(QStringLiteral("CR"), {{"cryhead", "Sample Pharmacy"}, {"HeadHT", 0.5}});
    columns(QStringLiteral("CR"), basicColumns());
    bill(QStringLiteral("A"), QStringLiteral("SA"), {{"gtot", 10}, {"ramt", 10}, {"IsrunningBill", 1}});
    bill(QStringLiteral("B"), QStringLiteral("SA"), {{"gtot", 20}, {"ramt", 20}});
    const auto second = openSecond();
    PageLayoutBillBuilder first(BillPageKind::W);
    PageLayoutBillBuilder other(BillPageKind::W, second.get());
    const BillPageBuild a = first.build(QStringLiteral("A"), QStringLiteral("SA"));
    const BillPageBuild b = other.build(QStringLiteral("B"), QStringLiteral("SA"));
    ASSERT_TRUE(a.ok() && b.ok());
    const QStringList ta = pageTexts(a.report->layout()->pages.at(0));
    const QStringList tb = pageTexts(b.report->layout()->pages.at(0));
    EXPECT_TRUE(ta.contains(QStringLiteral("Sample Pharmacy Incomplete Bill"))) << ta.join('|').toStdString();
    EXPECT_TRUE(tb.contains(QStringLiteral("Sample Pharmacy"))) << tb.join('|').toStdString();
    EXPECT_TRUE(ta.contains(QStringLiteral("A")) || ta.contains(QStringLiteral("10.00")));
    EXPECT_TRUE(tb.contains(QStringLiteral("20.00")));
}

// The full page's header block: rows a step of 280 apart below the head's height, the consultant with
// the code, the room under the room caption, the permit row level with the first lower row.
TEST_P(BillBuilderTest, TheHeaderBlockStacksItsRows)
{
    setTun(QStringLiteral("syisRoomCap"), QStringLiteral("Bed"));
    // The bill date alone: the time of day shows only where the shop asks for it ("sysReqTime" registers
    // "Y").
    setTun(QStringLiteral("sysReqTime"), QStringLiteral("N"));
    layout(QStringLiteral("CR"), {{"HeadHT", 0.5},
                                  {"showinvoice", 1},
                                  {"INVOICEAS", "Invoice"},
                                  {"paddr", 1},
                                  {"showtransdet", 1},
                                  {"transtp", 1}});
    columns(QStringLiteral("CR"), basicColumns());
    conn().execute(
        QStringLiteral("UPDATE client SET addr1 = 'main road', tinno = 't9' WHERE code = 'PARTY'"));
    bill(QStringLiteral("S1"), QStringLiteral("SA"),
         {{"gtot", 10},
          {"ramt", 10},
          {"consname", "Dr Rao"},
          {"ccode", "D01"},
          {"roomno", "12"},
          {"roadpno", "RP5"}});
    PageLayoutBillBuilder builder(BillPageKind::W);
    const BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok());
    QStringList placed;
    for (const ReportObject &o : b.report->section(ReportArea::PageHeader, 1).objects)
        if (o.kind == ReportObject::Kind::Text && o.top < 2000)
            placed << QStringLiteral("%1,%2:%3").arg(o.left).arg(o.top).arg(o.text);
    EXPECT_EQ(placed.mid(0, 14),
              (QStringList{"6070,770:Invoice", "7470,770:S1", "8670,770:Date", "9170,770:10/Apr/2024",
                           "70,770:Name", "1270,770:Ravi", "70,1050:Bed", "1270,1050:12", "70,1330:Doctor",
                           "1270,1330:Dr Rao (D01)", "70,1610:Address", "1270,1610:MAIN ROAD",
                           "70,1890:TIN NO", "1270,1890:T9"}));
    EXPECT_TRUE(placed.contains(QStringLiteral("6070,1610:Permit No")));
    EXPECT_TRUE(placed.contains(QStringLiteral("7570,1610:RP5")));
}

// The closing texts: the comment and the report foot never overlap, a report foot too low to print is
// reported, a page foot goes to the page footer.
TEST_P(BillBuilderTest, CommentAndFeetKeepApart)
{
    layout(QStringLiteral("CR"), {{"printbillcomm", 1},
                                  {"CRYREPFOOT", "Thank you"},
                                  {"repFootHT", 0.5},
                                  {"cryfoot", "Goods once sold"},
                                  {"FootHT", 0.3},
                                  {"narr", 1}});
    columns(QStringLiteral("CR"), basicColumns());
    const QString comment = QStringLiteral("Keep in a cool and dry place away from children and sunlight, "
                                           "and take after food twice a day for five days");
    bill(QStringLiteral("S1"), QStringLiteral("SA"),
         {{"gtot", 10}, {"ramt", 10}, {"billcomm", comment}, {"billdesc", "N"}});
    PageLayoutBillBuilder builder(BillPageKind::W);
    BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok());
    EXPECT_TRUE(b.warnings.isEmpty());
    const Page page = b.report->layout()->pages.at(0);
    int commentBottom = 0;
    const PageLabel *foot = nullptr;
    for (const PageLabel &l : page.labels) {
        if (comment.contains(l.text) && l.text.size() > 3)
            commentBottom = std::max(commentBottom, l.top + l.height);
        if (l.text == QLatin1String("Thank you")) foot = &l;
    }
    ASSERT_TRUE(foot);
    EXPECT_GE(foot->top, commentBottom);
    const PageLabel *pageFoot = findLabel(page, QStringLiteral("Goods once sold"));
    ASSERT_TRUE(pageFoot);
    // The page footer is as high as the foot and its top offset, 40 + 432 twips, above the bottom margin of
    // 5 mm (283 twips) the layout leaves where it sets none.
    EXPECT_EQ(pageFoot->top, page.height - 283 - 472 + 40);

    conn().execute(QStringLiteral("UPDATE pageset SET repFootHT = 0.05"));
    b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.warnings,
              QStringList{QStringLiteral("Please set the report Footer height to print report footer")});
    EXPECT_FALSE(pageTexts(b.report->layout()->pages.at(0)).contains(QStringLiteral("Thank you")));
}

// The A5 sheet: the kind of bill in the head, "Room No" when the caption setting is blank, no panel look-up
// where the hospital is not linked, and a card printed by its last four digits without a missing date.
TEST_P(BillBuilderTest, TheA5SheetsOwnRows)
{
    setTun(QStringLiteral("syisRoomCap"), QStringLiteral("  "));
    layout(QStringLiteral("ST"), {{"cryhead", "[XCAP] Memo"}, {"HeadHT", 0.3}});
    columns(QStringLiteral("ST"), basicColumns());
    bill(QStringLiteral("R1"), QStringLiteral("SR"),
         {{"gtot", 10},
          {"ramt", 10},
          {"billtype", "C"},
          {"roomno", "7"},
          {"patno", "P55"},
          {"creditcardno", "4111222233334444"},
          {"creditcardbank", "SBI"}});
    PageLayoutBillBuilder builder(BillPageKind::A5);
    const BillPageBuild b = builder.build(QStringLiteral("R1"), QStringLiteral("SR"));
    ASSERT_TRUE(b.ok()) << b.message.toStdString();
    const auto pages = b.report->layout();
    EXPECT_EQ(pages->pageWidth, PageReport::kA5Width);
    const QStringList texts = pageTexts(pages->pages.at(0));
    EXPECT_TRUE(texts.contains(QStringLiteral("Cash Sale Return Memo"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Room No")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Against Credit Card No 4444 Bank SBI")));
    for (const QString &t : texts)
        EXPECT_FALSE(t.contains(QLatin1String("1899")) || t.contains(QLatin1String("41112222")))
            << t.toStdString();
}

DRAV_DB_TEST_KINDS(BillBuilderTest);
