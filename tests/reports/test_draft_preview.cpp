/*
 * Opens the draft preview on raw printer text and checks what it makes of it: plain text on the
 * screen, escaped HTML in a file, and the unchanged bytes for the printer and the saved copy. The
 * prompts a button will raise are queued before the button is pressed, because they are answered
 * while the press is being handled. The PrinterScope of the fixture takes the print jobs and the
 * files to open, so nothing reaches a real printer or browser.
 */
#include "ReportTestSupport.h"
#include "UiTest.h"

#include "reports/forms/DraftPreviewForm.h"
#include "support/DbTest.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class DraftPreviewTest : public HomeTest {
protected:
    PrinterScope scope;
};

// ESC G and ESC H turn bold on and off, 0x0E and 0x14 do the same for wide letters, and the form
// feed ends a page. One form feed has a line end after it and the last has none; both must give a
// page break line.
const QByteArray kTwoPages = "\x1B"
                             "GBOLD\x1B"
                             "H  A  B\r\n\x0EWIDE\x14\r\n\f\r\nPAGE < 2 & more\r\n\f";

TEST_F(DraftPreviewTest, ShowsThePageBreaksWithoutPrinterCodes)
{
    DraftPreviewForm form(kTwoPages);
    showActive(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Draft Preview..."));
    const QString shown = form.textBox()->toPlainText();
    EXPECT_EQ(
        shown,
        QStringLiteral("BOLD  A  B\nWIDE\n<---- PAGE BREAK ---->\nPAGE < 2 & more\n<---- PAGE BREAK ---->"));
    EXPECT_FALSE(shown.contains(QChar(27)));
    EXPECT_FALSE(form.nextButton()->isEnabled());
    EXPECT_FALSE(form.backButton()->isEnabled());
    QTest::keyClick(form.textBox(), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// Spaces become &nbsp; so that the columns of the report keep their place, and the bold codes
// become STRONG. The saved file may be read neither by the group nor by others.
TEST_F(DraftPreviewTest, HtmlIsEscapedWrittenPrivatelyAndOpenedWithoutAShell)
{
    EXPECT_EQ(
        DraftPreviewForm::htmlText(QString::fromLatin1("\x1B"
                                                       "G  x\x1B"
                                                       "H")),
        QStringLiteral(
            "<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></HEAD><BODY>"
            "<FONT face='Courier New'><STRONG>&nbsp;&nbsp;x</STRONG></Font></BODY></HTML>"));
    DraftPreviewForm form(kTwoPages);
    showActive(&form);
    prompt.expectMessage(QStringLiteral("File saved Path Is : "));
    form.htmlButton()->click();
    ASSERT_EQ(scope.printer.opened.size(), 1);
    const QString path = scope.printer.opened.first();
    EXPECT_EQ(path, form.lastFile());
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("PAGE&nbsp;&lt;&nbsp;2&nbsp;&amp;&nbsp;more")) << html.constData();
    EXPECT_FALSE(html.contains('\f'));
    EXPECT_TRUE(html.contains("<STRONG>BOLD</STRONG>"));
}

// The three signs are single bytes in the printer's text and two bytes each in UTF-8. A byte
// copied over unchanged would make the decoder report an error. The literal is split before the C,
// which would otherwise be read as another hex digit of \xB0.
TEST_F(DraftPreviewTest, TheSavedHtmlNamesUtf8AndReadsBackEveryCharacterOfTheReport)
{
    // The printer's text is one byte a character: the micrograms, degrees and halves of a pharmacy's lines.
    const QByteArray text = "Insulin 100 IU \xB5g\r\nStore at 2\xB0-8\xB0"
                            "C, \xBD strip\r\n";
    DraftPreviewForm form(text);
    showActive(&form);
    prompt.expectMessage(QStringLiteral("File saved Path Is : "));
    form.htmlButton()->setFocus();
    QTest::keyClick(form.htmlButton(), Qt::Key_Space);
    ASSERT_TRUE(prompt.allAnswered());
    QFile f(form.lastFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    // Read as a browser reads it: by the charset its head names, every byte a sound character.
    const qsizetype head = html.indexOf("<BODY>");
    ASSERT_GT(head, 0) << html.constData();
    EXPECT_TRUE(
        html.left(head).contains("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"))
        << html.constData();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens in this conversion to QString, so hasError tells nothing before it.
    const QString read = utf8(html);
    EXPECT_FALSE(utf8.hasError()) << html.toHex().constData();
    for (const QString &line :
         {QStringLiteral("Insulin&nbsp;100&nbsp;IU&nbsp;\u00B5g"),
          QStringLiteral("Store&nbsp;at&nbsp;2\u00B0-8\u00B0C,&nbsp;\u00BD&nbsp;strip")})
        EXPECT_TRUE(read.contains(line)) << line.toStdString() << " in " << read.toStdString();
}

// Unlike the screen and the HTML, the print job and the saved copy keep each code byte. With the
// second constructor argument true, one sheet is torn off.
TEST_F(DraftPreviewTest, PrintSendsTheTextRawAndSaveKeepsACopy)
{
    DraftPreviewForm form(kTwoPages, true);
    showActive(&form);
    form.printButton()->setFocus();
    QTest::keyClick(form.printButton(), Qt::Key_Return);
    ASSERT_EQ(scope.printer.jobs.size(), 1);
    EXPECT_EQ(scope.printer.jobs.first(), kTwoPages) << "the printer gets the codes";
    EXPECT_EQ(scope.printer.tearOffs, 1);

    // Saving asks for the file name first and then tells the path, so the answers are queued in
    // that order.
    prompt.expectFile(QStringLiteral("copyReport.txt"));
    prompt.expectMessage(QStringLiteral("File saved Path Is : "));
    form.saveButton()->click();
    QFile f(form.lastFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kTwoPages);
}

TEST_F(DraftPreviewTest, LongTextsArePagedWithOverlappingViews)
{
    struct Case {
        int length;
        bool paged;
    };
    // The limit lies between these two lengths: 31999 characters fit one view and 32000 do not.
    // The form is not shown here, so the button state must be set on construction.
    for (const Case c : {Case{31999, false}, Case{32000, true}}) {
        DraftPreviewForm form(QByteArray(c.length, 'x'));
        EXPECT_EQ(form.nextButton()->isEnabled(), c.paged) << c.length;
    }
    DraftPreviewForm form(QByteArray(70000, 'y'));
    showActive(&form);
    // Next moves on by 31000, from 31001 to 62001; a further step to 93001 would pass the end and
    // stops at 70000.
    const QList<int> afterNext = {31001, 62001, 70000};
    for (int expected : afterNext) {
        form.nextButton()->click();
        EXPECT_EQ(form.viewStart(), expected);
    }
    form.backButton()->click();
    // Back moves by 32000, not by the 31000 of Next: 70000 - 32000 = 38000.
    EXPECT_EQ(form.viewStart(), 38000);
}

} // namespace
