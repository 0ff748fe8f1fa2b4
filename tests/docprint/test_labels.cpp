#include "DocFixture.h"

#include "UiTest.h"
#include "reports/documents/LabelPrint.h"
#include "reports/forms/LabelPrintForm.h"
#include "support/Rows.h"
#include "ui/controls/NumberBox.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Sheets of 3 labels across and 2 down, 2 by 1 inches with gaps of 0.1 and 0.2 inch, margins 0.25 left and
// 0.5 top; each label a fixed text, the item's name and the bar code of its code; two labels an item.
class LabelTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        conn().execute(
            QStringLiteral("insert into labelmast (code, name, labwidth, labheight, across, rowsdown, "
                           "hgap, vgap, topmargin, leftmargin, LabelQty) values "
                           "('L1', 'Shelf', 2, 1, 3, 2, 0.1, 0.2, 0.5, 0.25, 2)"));
        const char *elements[][6] = {{"T", "MRP", "0.1", "0.1", "1", "0.2"},
                                     {"F", "name", "0.1", "0.3", "1.8", "0.2"},
                                     {"B", "code", "0.1", "0.5", "1.5", "0.4"}};
        for (const auto &e : elements)
            conn().execute(
                QStringLiteral("insert into minilabel (mcode, kind, field, lleft, ltop, lwidth, lheight, "
                               "fontsize, bold) values ('L1', ?, ?, ?, ?, ?, ?, 8, 0)"),
                {QLatin1String(e[0]), QLatin1String(e[1]), QString::fromLatin1(e[2]).toDouble(),
                 QString::fromLatin1(e[3]).toDouble(), QString::fromLatin1(e[4]).toDouble(),
                 QString::fromLatin1(e[5]).toDouble()});
        rows::item("A1").name("PARACETAMOL").insert(conn());
        rows::item("B2").name("CROCIN").insert(conn());
    }
    static QStringList texts(const Page &page)
    {
        QStringList out;
        for (const PageLabel &l : page.labels)
            out << QStringLiteral("%1@%2,%3").arg(l.text).arg(l.left).arg(l.top);
        return out;
    }
};

TEST_P(LabelTest, LabelsFillTheSheetFromTheFirstFreePlaceInItemOrder)
{
    // The first free label is row 2, column 3: B2's two labels take it and the first of the next sheet, A1's
    // the next two; an item that does not exist gets none.
    const LabelSheets sheets = buildLabelSheets(
        {QStringLiteral("L1"), {QStringLiteral("B2"), QStringLiteral("ZZ"), QStringLiteral("A1")}, 2, 3, 0},
        &conn());
    ASSERT_EQ(sheets.pages.size(), 2) << sheets.message.toStdString();
    // Column 3 is 360 + 2 x (2880 + 144) twips from the left, row 2 720 + 1440 + 288 from the top.
    EXPECT_EQ(texts(sheets.pages[0]),
              (QStringList{QStringLiteral("MRP@6552,2592"), QStringLiteral("CROCIN@6552,2880")}));
    EXPECT_EQ(texts(sheets.pages[1]),
              (QStringList{QStringLiteral("MRP@504,864"), QStringLiteral("CROCIN@504,1152"),
                           QStringLiteral("MRP@3528,864"), QStringLiteral("PARACETAMOL@3528,1152"),
                           QStringLiteral("MRP@6552,864"), QStringLiteral("PARACETAMOL@6552,1152")}));
    ASSERT_EQ(sheets.pages[1].pictures.size(), 3);
    const PagePicture &bars = sheets.pages[1].pictures[2];
    EXPECT_EQ(bars.left, 6552);
    EXPECT_EQ(bars.top, 720 + 720);
    EXPECT_EQ(bars.width, 2160);
    // The bar code is a picture the page can draw, and each code has its own.
    const QImage image = QImage::fromData(bars.data);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 40);
    EXPECT_NE(bars.data, sheets.pages[1].pictures[0].data);

    // Starting places below 1 count as 1; a number per item replaces the layout's.
    const LabelSheets one =
        buildLabelSheets({QStringLiteral("L1"), {QStringLiteral("A1")}, 0, -4, 1}, &conn());
    ASSERT_EQ(one.pages.size(), 1);
    EXPECT_EQ(texts(one.pages[0]),
              (QStringList{QStringLiteral("MRP@504,864"), QStringLiteral("PARACETAMOL@504,1152")}));
}

TEST_P(LabelTest, NothingPrintsWithoutALayoutOrItems)
{
    const struct {
        LabelJob job;
        QString message;
    } cases[] = {
        {{QStringLiteral("NOPE"), {QStringLiteral("A1")}},
         QStringLiteral("The label layout \"NOPE\" does not exist.")},
        {{QStringLiteral("L1"), {QStringLiteral(" ")}},
         QStringLiteral("Choose the items to print labels for.")},
        {{QStringLiteral("L1"), {QStringLiteral("ZZ")}}, QStringLiteral("None of the items exists.")},
    };
    for (const auto &c : cases) {
        const LabelSheets sheets = buildLabelSheets(c.job, &conn());
        EXPECT_TRUE(sheets.pages.isEmpty());
        EXPECT_EQ(sheets.message, c.message);
    }
    EXPECT_TRUE(barcodeBitmap(QString()).isEmpty());
}

TEST_P(LabelTest, TheLabelFormPrintsTheTypedItemsByKeys)
{
    RecordingViewerPrinter printer;
    ViewerPrinter *previous = setViewerPrinter(&printer);
    LabelPrintForm form;
    showActive(&form);
    EXPECT_TRUE(form.layoutBox()->hasFocus());
    typeKeys(form.layoutBox(), QStringLiteral("L1\r"));
    form.itemsBox()->setFocus();
    typeKeys(form.itemsBox(), QStringLiteral("A1, B2"));
    form.perItemBox()->setFocus();
    form.perItemBox()->selectAll();
    typeKeys(form.perItemBox(), QStringLiteral("4"));
    form.printButton()->setFocus();
    QTest::keyClick(form.printButton(), Qt::Key_Return);
    EXPECT_EQ(printer.pages.size(), 2); // eight labels, six a sheet
    // Without a layout the reason shows and nothing prints.
    form.layoutBox()->clear();
    prompt.expectMessage(QStringLiteral("does not exist"));
    EXPECT_FALSE(form.run(false));
    EXPECT_EQ(printer.pages.size(), 2);
    setViewerPrinter(previous);
}

TEST_P(LabelTest, ABillsHandOverAsksForTheLayoutOnlyWhenItNamesNone)
{
    RecordingViewerPrinter printer;
    ViewerPrinter *previous = setViewerPrinter(&printer);
    // A named layout: starting places below 1 are the first label.
    EXPECT_TRUE(printLabels(QStringLiteral("L1"), {QStringLiteral("A1")}, 0, -2, 1));
    ASSERT_EQ(printer.pages.size(), 1);
    EXPECT_EQ(texts(printer.pages[0]).value(0), QStringLiteral("MRP@504,864"));
    // Blanks only: the dialog asks; a blank column box is the first column.
    prompt.expectModal(QStringLiteral("frmlabelget"), [](QObject *o) {
        auto *d = qobject_cast<LabelGetDialog *>(o);
        d->nameBox()->setText(QStringLiteral("L1"));
        d->rowBox()->setText(QStringLiteral("2"));
        d->accept();
        return d->result();
    });
    EXPECT_TRUE(printLabels(QStringLiteral("   "), {QStringLiteral("A1")}, 5, 5, 1));
    ASSERT_EQ(printer.pages.size(), 2);
    EXPECT_EQ(texts(printer.pages[1]).value(0), QStringLiteral("MRP@504,2592"));
    // Cancel prints nothing.
    prompt.expectModal(QStringLiteral("frmlabelget"), [](QObject *o) {
        auto *d = qobject_cast<LabelGetDialog *>(o);
        d->nameBox()->setText(QStringLiteral("L1"));
        d->reject();
        return d->result();
    });
    EXPECT_FALSE(printLabels(QString(), {QStringLiteral("A1")}, 1, 1, 1));
    EXPECT_EQ(printer.pages.size(), 2);
    EXPECT_TRUE(prompt.allAnswered());
    setViewerPrinter(previous);
}

DRAV_DB_TEST_KINDS(LabelTest);

} // namespace
