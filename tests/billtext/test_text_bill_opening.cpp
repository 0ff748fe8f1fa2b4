#include "BillTextFixture.h"

#include "support/Rows.h"

#include <QMap>

namespace drav::test {
namespace {

// Each text layout opens a bill the same way: its layout row and the bill found, or a stop; the margins, the
// page length, the bottom margin, the page breaks and the pay mode's bill kind taken from the layout row and
// the settings as that layout takes them. The printed bills are kept in golden/opening.txt, one section per
// layout and case, and must stay byte for byte the same. With DRAV_UPDATE_GOLDEN set the file is written.
class TextBillOpeningTest : public BillTextTest {
protected:
    void addBillOf(int items, const QVariantMap &billValues)
    {
        QVariantMap v = billValues;
        v.insert(QStringLiteral("partyname"), QStringLiteral("Asha"));
        v.insert(QStringLiteral("ramt"), items * (items + 1) / 2);
        addBill(QStringLiteral("B1"), QStringLiteral("SA"), v);
        for (int i = 1; i <= items; ++i)
            rows::billtr(QStringLiteral("B1"), QStringLiteral("SA"), QStringLiteral("I%1").arg(i))
                .set(QStringLiteral("sno"), i)
                .set(QStringLiteral("desc"), QStringLiteral("Item %1").arg(i))
                .qty(1)
                .rate(i)
                .amt(i)
                .insert(conn());
    }
    static QString goldenPath() { return QStringLiteral(DRAV_BILLTEXT_GOLDEN_DIR "/opening.txt"); }
};

const char *layoutName(TextBillLayout l)
{
    return l == TextBillLayout::S ? "S" : l == TextBillLayout::C ? "C" : "D";
}

TEST_P(TextBillOpeningTest, EachLayoutOpensWithItsMarginsPagesAndBillKind)
{
    struct Case {
        const char *name;
        QVariantMap layout;
        bool payMode;
        QVariantMap bill;
        int pages[3];        // layouts S, C, D: C keeps the printer's length, D always breaks its pages
        const char *caption; // the bill kind's line, when the pay mode prints one
    };
    const QList<Case> cases = {
        {"plain", {}, false, {}, {1, 1, 1}, nullptr},
        {"margins",
         {{QStringLiteral("tmargin"), 2}, {QStringLiteral("lmargin"), 3}},
         false,
         {},
         {1, 1, 1},
         nullptr},
        {"page length", {{QStringLiteral("PLENGTH"), 24}}, false, {}, {2, 1, 2}, nullptr},
        {"bottom margin",
         {{QStringLiteral("PLENGTH"), 24}, {QStringLiteral("bottommargin"), 6}},
         false,
         {},
         {2, 1, 2},
         nullptr},
        {"no page breaks",
         {{QStringLiteral("PLENGTH"), 24}, {QStringLiteral("chkPreakpage"), 1}},
         false,
         {},
         {1, 1, 2},
         nullptr},
        {"pay mode cash",
         {},
         true,
         {{QStringLiteral("billtype"), QStringLiteral("C")}},
         {1, 1, 1},
         "CASH BILL"},
        {"pay mode credit",
         {},
         true,
         {{QStringLiteral("billtype"), QStringLiteral("R")}},
         {1, 1, 1},
         "CREDIT BILL"},
    };
    const bool update = qEnvironmentVariableIsSet("DRAV_UPDATE_GOLDEN");
    const QMap<QString, QString> golden = readGolden(goldenPath());
    QMap<QString, QString> written;
    for (const TextBillLayout layout : {TextBillLayout::S, TextBillLayout::C, TextBillLayout::D}) {
        for (const Case &c : cases) {
            const QString name =
                QStringLiteral("%1 %2").arg(QLatin1String(layoutName(layout)), QLatin1String(c.name));
            SCOPED_TRACE(name.toStdString());
            for (const char *table : {"pageset", "billpos", "bill", "billtr"})
                plantStock(
                    [&] { conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))); });
            setTun(QStringLiteral("syispaymd"), c.payMode ? QStringLiteral("Y") : QStringLiteral("N"));
            addLayout(QStringLiteral("01"), c.layout,
                      {QStringLiteral("QTY"), QStringLiteral("DESCRIPTION"), QStringLiteral("RATE"),
                       QStringLiteral("AMOUNT")});
            addBillOf(14, c.bill);
            const TextBillResult r = render(layout, QStringLiteral("B1"), QStringLiteral("SA"));
            ASSERT_EQ(r.stop, TextBillStop::None);
            EXPECT_EQ(r.layoutCode, QStringLiteral("01"));
            const QString text =
                QStringLiteral("pages %1 length %2\n").arg(r.bill.pages).arg(r.bill.pageLength) +
                visible(r.bill).join(QLatin1Char('\n')) + QLatin1Char('\n');
            EXPECT_EQ(r.bill.pages, c.pages[int(layout)]);
            if (c.caption) {
                EXPECT_TRUE(text.contains(QLatin1String(c.caption)));
            }
            written.insert(name, text);
            if (!update) {
                EXPECT_EQ(golden.value(name).toStdString(), text.toStdString());
            }
        }
    }
    if (update) writeGolden(goldenPath(), written);
}

// Without its layout row, or without the bill, each layout stops before laying out anything and names the
// layout code it looked for.
TEST_P(TextBillOpeningTest, EachLayoutStopsWithoutItsLayoutRowOrItsBill)
{
    addBill(QStringLiteral("B1"), QStringLiteral("SA"), {{QStringLiteral("ramt"), 1}});
    for (const TextBillLayout layout : {TextBillLayout::S, TextBillLayout::C, TextBillLayout::D}) {
        SCOPED_TRACE(layoutName(layout));
        conn().execute(QStringLiteral("delete from pageset"));
        TextBillResult r = render(layout, QStringLiteral("B1"), QStringLiteral("SA"));
        EXPECT_EQ(r.stop, TextBillStop::NoLayout);
        EXPECT_EQ(r.layoutCode, QStringLiteral("01"));
        EXPECT_TRUE(r.bill.lines.isEmpty());
        addLayout(QStringLiteral("01"), {}, {QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT")});
        r = render(layout, QStringLiteral("B2"), QStringLiteral("SA"));
        EXPECT_EQ(r.stop, TextBillStop::NoBill);
        EXPECT_EQ(r.layoutCode, QStringLiteral("01"));
        EXPECT_TRUE(r.bill.lines.isEmpty());
    }
}

DRAV_DB_TEST_KINDS(TextBillOpeningTest);

} // namespace
} // namespace drav::test
