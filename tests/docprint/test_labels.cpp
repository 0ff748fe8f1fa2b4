#include "DocFixture.h"

#include "UiTest.h"
#include "reports/documents/LabelPrint.h"
#include "reports/forms/LabelPrintForm.h"
#include "support/FileModes.h"
#include "support/PdfWords.h"
#include "ui/controls/NumberBox.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// The label sheet L1 and its two items.
class LabelTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        addLabelSheet();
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

// The words of a PDF as pdftotext reads them, and its pages.
struct PrintedLabels {
    QStringList words;
    int pages = 0;
    double firstTop = -1; // points from the sheet's top to the first label's text
};

PrintedLabels printedLabels(const QString &path)
{
    const PdfRead read = readPdf(path);
    PrintedLabels out;
    for (const PdfWord &w : read.words)
        out.words << w.text;
    if (!read.words.isEmpty()) out.firstTop = read.words.first().top;
    out.pages = int(read.lines.join(QLatin1Char('\n')).count(QLatin1Char('\f')));
    return out;
}

// With "Print to File (PDF)" chosen, the label form's Print writes the labels into the PDF file: every
// label's text, a sheet a page. The reason of a run that prints nothing shows and no file is asked for.
TEST_P(LabelTest, TheLabelFormPrintsTheTypedItemsByKeysToThePdfOutput)
{
    ProgramPrinters printers;
    const QString pdf = QDir(home()).filePath(QStringLiteral("labels.pdf"));
    ProgramPrinters::choosePdf(prompt, pdf);
    LabelPrintForm form;
    showActive(&form);
    EXPECT_TRUE(form.layoutBox()->hasFocus());
    typeKeys(form.layoutBox(), QStringLiteral("L1\r"));
    form.itemsBox()->setFocus();
    typeKeys(form.itemsBox(), QStringLiteral("A1, B2"));
    form.perItemBox()->setFocus();
    typeKeys(form.perItemBox(), QStringLiteral("4"));
    form.printButton()->setFocus();
    QTest::keyClick(form.printButton(), Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
    const PrintedLabels printed = printedLabels(pdf);
    EXPECT_EQ(printed.pages, 2) << "eight labels, six a sheet";
    EXPECT_EQ(printed.words.count(QStringLiteral("MRP")), 8);
    EXPECT_EQ(printed.words.count(QStringLiteral("PARACETAMOL")), 4);
    EXPECT_EQ(printed.words.count(QStringLiteral("CROCIN")), 4);
    EXPECT_EQ(fileMode(pdf), 0600);
    // Without a layout the reason shows and nothing prints.
    form.layoutBox()->clear();
    prompt.expectMessage(QStringLiteral("does not exist"));
    EXPECT_FALSE(form.run(false));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(printedLabels(pdf).pages, 2);
}

TEST_P(LabelTest, ABillsHandOverAsksForTheLayoutOnlyWhenItNamesNone)
{
    ProgramPrinters printers;
    const QString first = QDir(home()).filePath(QStringLiteral("first.pdf")),
                  second = QDir(home()).filePath(QStringLiteral("second.pdf"));
    ProgramPrinters::choosePdf(prompt, first);
    // A named layout: starting places below 1 are the first label.
    EXPECT_TRUE(printLabels(QStringLiteral("L1"), {QStringLiteral("A1")}, 0, -2, 1));
    const PrintedLabels atFirst = printedLabels(first);
    EXPECT_EQ(atFirst.words, (QStringList{QStringLiteral("MRP"), QStringLiteral("PARACETAMOL")}));
    // Blanks only: the dialog asks; a blank column box is the first column. The print names its own file.
    prompt.expectModal(QStringLiteral("frmlabelget"), [](QObject *o) {
        auto *d = qobject_cast<LabelGetDialog *>(o);
        d->nameBox()->setText(QStringLiteral("L1"));
        d->rowBox()->setText(QStringLiteral("2"));
        d->accept();
        return d->result();
    });
    prompt.expectFile(second);
    EXPECT_TRUE(printLabels(QStringLiteral("   "), {QStringLiteral("A1")}, 5, 5, 1));
    const PrintedLabels atSecond = printedLabels(second);
    ASSERT_EQ(atSecond.words.value(0), QStringLiteral("MRP"));
    // The second row's label stands 1 inch and 0.2 inch lower: 86.4 points.
    EXPECT_NEAR(atSecond.firstTop - atFirst.firstTop, 86.4, 0.5);
    // Cancel prints nothing, and asks for no file.
    prompt.expectModal(QStringLiteral("frmlabelget"), [](QObject *o) {
        auto *d = qobject_cast<LabelGetDialog *>(o);
        d->nameBox()->setText(QStringLiteral("L1"));
        d->reject();
        return d->result();
    });
    EXPECT_FALSE(printLabels(QString(), {QStringLiteral("A1")}, 1, 1, 1));
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(LabelTest);

} // namespace
