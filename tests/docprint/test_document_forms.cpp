#include "DocFixture.h"

#include "UiTest.h"
#include "accounts/forms/ChequeOptionsDialog.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "reports/documents/ChequePrint.h"
#include "reports/forms/DocumentForms.h"
#include "reports/viewers/PageReport.h"
#include "support/OutcomeTexts.h"
#include "support/PdfWords.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace drav;
using namespace drav::test;

namespace {

// BANK1's layout and the payment BP1 to Mr. Party One, printed with the program's own printers.
class ChequeTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        installDocumentForms();
        m_printers = std::make_unique<ProgramPrinters>();
        addChequePayment();
    }
    void TearDown() override
    {
        m_printers.reset();
        app().userLevel = UserLevel::User;
        DocTest::TearDown();
    }
    static QStringList placed(const QList<ChequeText> &texts)
    {
        QStringList out;
        for (const ChequeText &t : texts)
            out << QStringLiteral("%1 %2,%3").arg(t.code).arg(t.left).arg(t.top);
        return out;
    }
    QString inHome(const QString &name) const { return QDir(home()).filePath(name); }

private:
    std::unique_ptr<ProgramPrinters> m_printers;
};

TEST_P(ChequeTest, TheMarksDecideWhatPrintsAndWhere)
{
    addChequeLayout();
    const ChequeData data = readCheque(QStringLiteral("BANK1"), QStringLiteral("BP1"));
    ASSERT_TRUE(data.hasDebit);
    EXPECT_EQ(data.payee, QStringLiteral("Mr. Party One"));
    const QStringList always = {QStringLiteral("0 100,200"), QStringLiteral("1 1100,300"),
                                QStringLiteral("2 2100,400"), QStringLiteral("3 3100,500")};
    const QStringList free = {QStringLiteral("8 8100,1000"), QStringLiteral("9 9100,1100")};
    // The crossing lines stand at the A/C payee mark (left 4000, top 400, height 300).
    const QString line1 = QStringLiteral("5 4100,800"), line2 = QStringLiteral("6 4100,300");
    const struct {
        ChequeOptions options;
        QStringList marks;
    } cases[] = {
        {{}, {}},
        {{.crossed = true}, {line1, line2}},
        {{.acPayee = true}, {QStringLiteral("4 4100,600"), line1, line2}},
        {{.notHighValue = true}, {QStringLiteral("7 7100,900")}},
        {{.crossed = true, .notHighValue = true}, {line1, line2, QStringLiteral("7 4100,900")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.marks.join(QLatin1Char('/')).toStdString());
        EXPECT_EQ(placed(chequePlan(data, c.options)), always + c.marks + free);
    }

    const QList<ChequeText> plan = chequePlan(data, {.acPayee = true, .notHighValue = true});
    EXPECT_EQ(plan.at(2).text, QStringLiteral("1,25,000.00"));
    EXPECT_EQ(plan.at(3).text, QStringLiteral("One Lakh Twenty Five Thousand Only"));
    EXPECT_EQ(plan.at(4).text, QStringLiteral("a/c Payee"));
    // The crossing lines print in the font the mark before them left.
    EXPECT_EQ(plan.at(5).font + QString::number(plan.at(5).size) + QString::number(plan.at(5).bold),
              QStringLiteral("Courier141"));
    EXPECT_EQ(plan.at(7).text, QStringLiteral("Not Over Rupees  125001 /-"));

    setTun(QStringLiteral("sycurrcomm"), QStringLiteral("N"));
    EXPECT_EQ(chequeFigures(125000), QStringLiteral("125,000.00"));
    EXPECT_EQ(chequeNotOver(5000), QStringLiteral("5001"));
}

// With "Print to File (PDF)" chosen, only the Print button prints: the cheque goes into the PDF file, its
// payee, amount in figures and words and the marks chosen as the PDF's reader reads them.
TEST_P(ChequeTest, OnlyThePrintButtonPrintsToThePdfOutput)
{
    addChequeLayout();
    const QString pdf = inHome(QStringLiteral("cheque.pdf"));
    ProgramPrinters::choosePdf(prompt, pdf);
    const struct {
        const char *button; // nullptr: the dialog is closed by Esc
        bool printed;
    } cases[] = {{"Command2", false}, {nullptr, false}, {"Command1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Esc");
        prompt.expectModal(QStringLiteral("chkprintdet"), [&c](QObject *o) {
            auto *dlg = qobject_cast<ChequeOptionsDialog *>(o);
            showActive(dlg);
            auto *payee = dlg->findChild<QCheckBox *>(QStringLiteral("rdac"));
            payee->setFocus();
            QTest::keyClick(payee, Qt::Key_Space);
            if (!c.button) {
                QTest::keyClick(payee, Qt::Key_Escape);
            } else {
                auto *button = dlg->findChild<QPushButton *>(QLatin1String(c.button));
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
            }
            return dlg->result();
        });
        printCheque(QStringLiteral("BANK1"), QStringLiteral("BP1"));
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_EQ(QFile::exists(pdf), c.printed);
    }
    // The words one by one: the layout of the fixture lays the A/C payee mark over the amount in words.
    QStringList words;
    for (const PdfWord &w : readPdf(pdf).words)
        words << w.text;
    for (const char *expected :
         {"Mr.", "Party", "1,25,000.00", "One", "Lakh", "Twenty", "Five", "Thousand", "Only", "a/c", "Payee"})
        EXPECT_TRUE(words.contains(QLatin1String(expected)))
            << expected << ": " << words.join(' ').toStdString();

    // Changing the layout from the dialog needs the settings right.
    QFile::remove(pdf);
    app().userLevel = UserLevel::User;
    prompt.expectModal(QStringLiteral("chkprintdet"), [](QObject *o) {
        auto *dlg = qobject_cast<ChequeOptionsDialog *>(o);
        showActive(dlg);
        auto *button = dlg->findChild<QPushButton *>(QStringLiteral("Command3"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        return dlg->result();
    });
    prompt.expectMessage(QStringLiteral("not allowed to change the cheque layout"));
    printCheque(QStringLiteral("BANK1"), QStringLiteral("BP1"));
    EXPECT_FALSE(QFile::exists(pdf));
}

// The amount in words prints on one line that ends inside the cheque leaf, as the printed PDF shows it: at
// its layout's size where it fits, smaller (never under 7 points) where not, and otherwise the print is
// refused in words that name the amount and the room, with nothing printed. The amounts are the widest the
// figures' box takes (every group of digits at its widest words) and one of a lakh, on the program's own
// layout and on one whose words begin 3 inches into the leaf in a larger size.
TEST_P(ChequeTest, TheAmountInWordsStaysOnOneLineOfTheLeafOrThePrintIsRefused)
{
    addLedger(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("GEN"),
              QStringLiteral("BANK"));
    const auto widestOf = [](int from, int to, int times) {
        int best = from;
        for (int n = from; n <= to; ++n)
            if (PageReport::textWidth(wordsOf(n * times), {}, 10, false) >
                PageReport::textWidth(wordsOf(best * times), {}, 10, false))
                best = n;
        return best;
    };
    const int two = widestOf(1, 99, 1), hundreds = widestOf(1, 9, 100);
    const double widest = two * 1e7 + two * 1e5 + two * 1e3 + hundreds * 100 + two + two / 100.0;
    ASSERT_EQ(chequeFigures(widest).size(), 15) << chequeFigures(widest).toStdString();

    QList<ChequeLayoutRow> own = defaultChequeLayout();
    QList<ChequeLayoutRow> narrow = own;
    narrow[3].left = 3 * 1440;
    narrow[3].size = 12;
    for (ChequeLayoutRow *row : {&narrow[0], &narrow[3]})
        row->font = QStringLiteral("Arial");
    enum class Printed { AtItsSize, Smaller, Refused };
    const struct {
        const char *layout;
        const QList<ChequeLayoutRow> &rows;
        double amount;
        Printed printed;
    } cases[] = {
        {"own", own, 125000, Printed::AtItsSize},
        {"own", own, widest, Printed::Smaller},
        {"narrow", narrow, 125000, Printed::AtItsSize},
        {"narrow", narrow, widest, Printed::Refused},
    };
    const QString pdf = inHome(QStringLiteral("cheque.pdf"));
    app().userLevel = UserLevel::Manager;
    int n = 0;
    for (const auto &c : cases) {
        const QString vcode = QStringLiteral("BPW%1").arg(++n);
        SCOPED_TRACE(QStringLiteral("%1 layout, %2")
                         .arg(QLatin1String(c.layout), chequeFigures(c.amount))
                         .toStdString());
        saveChequeLayout(QStringLiteral("BANK1"), c.rows, 0, 0);
        addLine(vcode, QStringLiteral("D"), QStringLiteral("P1"), c.amount, {}, {}, QStringLiteral("BP"));
        addLine(vcode, QStringLiteral("C"), QStringLiteral("BANK1"), c.amount, {}, {}, QStringLiteral("BP"));
        QFile::remove(pdf);
        if (c.printed != Printed::Refused) ProgramPrinters::choosePdf(prompt, pdf);
        prompt.expectModal(QStringLiteral("chkprintdet"), ProgramPrinters::pressChequePrint);
        if (c.printed == Printed::Refused)
            prompt.expectMessage(QStringLiteral("The amount in words of the cheque for ") +
                                 chequeFigures(c.amount) +
                                 QStringLiteral(" does not fit on one line: at 7 points it takes "));
        printCheque(QStringLiteral("BANK1"), vcode);
        ASSERT_TRUE(prompt.allAnswered());
        if (c.printed == Printed::Refused) {
            EXPECT_TRUE(
                prompt.messages().last().text.contains(QStringLiteral("the cheque leaves 5.00 inches")))
                << prompt.messages().last().text.toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        // The words' line is the one that ends in "Only"; the payee's, printed at 10 points in the layout's
        // font, gives the scale of a word's height to its size.
        const PdfRead read = readPdf(pdf);
        // The words of the line a word stands on, left to right.
        const auto lineOf = [&read](const QString &word) {
            QList<PdfWord> line;
            const auto at = std::find_if(read.words.begin(), read.words.end(),
                                         [&word](const PdfWord &w) { return w.text == word; });
            for (const PdfWord &w : read.words)
                if (at != read.words.end() && std::abs(w.top - at->top) < 1) line << w;
            std::sort(line.begin(), line.end(),
                      [](const PdfWord &a, const PdfWord &b) { return a.left < b.left; });
            return line;
        };
        const QList<PdfWord> payee = lineOf(QStringLiteral("Mr."));
        const QString words = wordsOf(c.amount) + QStringLiteral(" Only");
        const QList<PdfWord> line = lineOf(QStringLiteral("Only"));
        ASSERT_FALSE(payee.isEmpty());
        ASSERT_FALSE(line.isEmpty());
        QStringList read1;
        for (const PdfWord &w : line)
            read1 << w.text;
        EXPECT_EQ(read1.join(QLatin1Char(' ')), words);
        EXPECT_LE(line.last().right, kChequeLeafWidth / 20.0)
            << "the leaf ends at " << kChequeLeafWidth / 20.0;
        const int laid = c.rows[3].size;
        const double points =
            10 * (line.first().bottom - line.first().top) / (payee.first().bottom - payee.first().top);
        if (c.printed == Printed::AtItsSize) {
            EXPECT_NEAR(points, laid, 0.2);
        } else {
            EXPECT_LT(points, laid - 0.5);
            EXPECT_GE(points, kChequeWordsFloor - 0.2);
        }
    }
}

// Every field of the cheque (payee, date, figures, words) is measured against the leaf and the paper as the
// page margin places them, as the printed PDF shows: what would stand past the paper's edge, or below its
// foot (a margin of 20,000 twips printed a blank page), refuses the print in words naming the field, and
// nothing is printed; what prints lies wholly on the leaf and the paper.
TEST_P(ChequeTest, EveryFieldStaysOnTheLeafAndThePaperOrThePrintIsRefused)
{
    addLedger(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("GEN"),
              QStringLiteral("BANK"));
    // A bank's own stationery: the date and figures at the right of the leaf, the words from 2 inches in.
    QList<ChequeLayoutRow> rows = defaultChequeLayout();
    const auto put = [&rows](int code, int left, int top, int size) {
        rows[code].left = left;
        rows[code].top = top;
        rows[code].size = size;
        rows[code].font = QStringLiteral("Arial");
    };
    put(0, 720, 700, 10);
    put(1, 6 * 1440, 240, 10);
    put(2, 5 * 1440 + 720, 1200, 10);
    put(3, 2 * 1440, 1000, 12);
    enum class Printed { Whole, Refused };
    const struct {
        int pageLeft, pageTop;
        double amount;
        Printed printed;
        const char *told; // the refusal's beginning
    } cases[] = {
        {0, 0, 77777.77, Printed::Whole, ""},
        {1440, 0, 7777.77, Printed::Whole, ""},
        {1440, 0, 77777.77, Printed::Whole, ""},
        {2 * 1440, 0, 7777.77, Printed::Refused,
         "The date of the cheque for 7,777.77 does not fit on one line"},
        {20000, 0, 125000, Printed::Refused,
         "The payee's name of the cheque for 1,25,000.00 does not fit on one line: at 10 points it takes "},
        {0, 20000, 125000, Printed::Refused,
         "The payee's name of the cheque for 1,25,000.00 does not fit on the paper: it begins 14.38 inches "
         "down, and the paper is 11.69 inches long."},
    };
    const QString pdf = inHome(QStringLiteral("placed.pdf"));
    app().userLevel = UserLevel::Manager;
    int n = 0;
    for (const auto &c : cases) {
        const QString vcode = QStringLiteral("BPM%1").arg(++n);
        SCOPED_TRACE(
            QStringLiteral("margins %1,%2, %3").arg(c.pageLeft).arg(c.pageTop).arg(c.amount).toStdString());
        saveChequeLayout(QStringLiteral("BANK1"), rows, c.pageTop, c.pageLeft);
        addLine(vcode, QStringLiteral("D"), QStringLiteral("P1"), c.amount, {}, {}, QStringLiteral("BP"));
        addLine(vcode, QStringLiteral("C"), QStringLiteral("BANK1"), c.amount, {}, {}, QStringLiteral("BP"));
        QFile::remove(pdf);
        if (c.printed == Printed::Whole) ProgramPrinters::choosePdf(prompt, pdf);
        prompt.expectModal(QStringLiteral("chkprintdet"), ProgramPrinters::pressChequePrint);
        if (c.printed == Printed::Refused) prompt.expectMessage(QString::fromUtf8(c.told));
        printCheque(QStringLiteral("BANK1"), vcode);
        ASSERT_TRUE(prompt.allAnswered());
        if (c.printed == Printed::Refused) {
            EXPECT_TRUE(prompt.messages().last().text.contains(QStringLiteral("Nothing was printed")));
            if (c.pageLeft > 16000) {
                EXPECT_TRUE(prompt.messages().last().text.contains(QStringLiteral(
                    "the cheque leaves 0.00 inches from where it begins to the edge of the paper")))
                    << prompt.messages().last().text.toStdString();
            }
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        const PdfRead read = readPdf(pdf);
        QStringList texts;
        for (const PdfWord &w : read.words) {
            texts << w.text;
            EXPECT_LE(w.right, std::min(read.width, (c.pageLeft + kChequeLeafWidth) / 20.0))
                << w.text.toStdString();
            EXPECT_LE(w.bottom, read.height) << w.text.toStdString();
        }
        const QString all = texts.join(QLatin1Char(' '));
        for (const QString &field : {QStringLiteral("Mr. Party One"), chequeFigures(c.amount),
                                     wordsOf(c.amount) + QStringLiteral(" Only")})
            EXPECT_TRUE(all.contains(field)) << field.toStdString() << " in " << all.toStdString();
    }
}

// The figures are the amount to the paisa at every size the amount takes, as the words are: a width no
// longer drops the grouping and then the paise of twelve and thirteen whole digits.
TEST_P(ChequeTest, TheFiguresAreTheAmountToThePaisaAtEveryWidth)
{
    const struct {
        double amount;
        const char *figures;
    } cases[] = {
        {0.01, "0.01"},
        {77777.77, "77,777.77"},
        {999999999999.99, "9,99,99,99,99,999.99"},
        {100000000000.01, "1,00,00,00,00,000.01"},
        {1000000000000.01, "10,00,00,00,00,000.01"},
        {9999999999999.99, "99,99,99,99,99,999.99"},
        {1234567890123.45, "12,34,56,78,90,123.45"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chequeFigures(c.amount), QLatin1String(c.figures));
    // Every width from one whole digit to thirteen, with paise, reads back as the amount.
    for (int digits = 1; digits <= 13; ++digits)
        for (const double paise : {0.01, 0.5, 0.99}) {
            const double amount = std::pow(10.0, digits - 1) * 7 / 7 + std::pow(10.0, digits - 1) - 1 + paise;
            const QString figures = chequeFigures(amount);
            EXPECT_EQ(QString(figures).remove(QLatin1Char(',')), QString::number(amount, 'f', 2))
                << digits << " digits";
        }
}

TEST_P(ChequeTest, AVoucherWithoutDebitOrABankWithoutLayoutPrintsNothing)
{
    prompt.expectMessage(QStringLiteral("no debit line"));
    printCheque(QStringLiteral("BANK1"), QStringLiteral("NONE"));

    // No layout: the manager may go to the layout; No goes back.
    app().userLevel = UserLevel::Manager;
    QStringList opened;
    setChequeSettingOpener([&](const QString &bank) { opened << bank; });
    // The question names the keys that answer it: a plain Y or N answers nothing.
    const QString question = QStringLiteral(
        "Cheque is not set ! Do you wants to set cheque pirnt setting or Exit (Alt+Y / Alt+N)");
    prompt.expectMessage(question, Answer::No);
    printCheque(QStringLiteral("BANK1"), QStringLiteral("BP1"));
    prompt.expectMessage(question, Answer::Yes);
    printCheque(QStringLiteral("BANK1"), QStringLiteral("BP1"));
    setChequeSettingOpener({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("BANK1")});
    EXPECT_TRUE(prompt.allAnswered());
}

class ReceiptSettingTest : public ManagerDocTest {};

TEST_P(ReceiptSettingTest, TheSettingsWindowKeepsALayoutTypedByKeys)
{
    addLayout(QStringLiteral("CN"), QStringLiteral("D"), 0, 1, 0, {QStringLiteral("OLD HEAD")});
    prompt.expectModal(QStringLiteral("frmreceiptsetting"), [](QObject *o) {
        auto *form = qobject_cast<ReceiptSettingForm *>(o);
        showActive(form);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Setting for Credit Note"));
        EXPECT_TRUE(form->printTypeBox()->hasFocus());
        EXPECT_EQ(form->headBox(0)->text(), QStringLiteral("OLD HEAD"));
        QTest::keyClick(form->printTypeBox(), Qt::Key_Down); // "W"
        QTest::keyClick(form->printTypeBox(), Qt::Key_Return);
        QTest::keyClick(form->hideBox(), Qt::Key_Space);
        form->pageLengthBox()->setFocus();
        typeKeys(form->pageLengthBox(), QStringLiteral("66"));
        form->headBox(1)->setFocus();
        typeKeys(form->headBox(1), QStringLiteral("{FIRM}"));
        form->saveButton()->setFocus();
        QTest::keyClick(form->saveButton(), Qt::Key_Return);
        return form->result();
    });
    EXPECT_TRUE(openReceiptSetting(QStringLiteral("CN"), QStringLiteral("Credit Note"),
                                   QStringLiteral("Setting for Credit Note"))
                    .done);
    EXPECT_TRUE(prompt.allAnswered());
    const PrintLayout saved = readPrintLayout(QStringLiteral("CN"));
    EXPECT_EQ(saved.printType, QStringLiteral("W"));
    EXPECT_EQ(saved.hideReceipt, 1);
    EXPECT_EQ(saved.top, 1);
    EXPECT_EQ(saved.pageLen, 66);
    EXPECT_EQ(saved.heads.mid(0, 2), (QStringList{QStringLiteral("OLD HEAD"), QStringLiteral("{FIRM}")}));

    // A new layout row; Esc after typing asks before the typing is lost.
    prompt.expectModal(QStringLiteral("frmreceiptsetting"), [this](QObject *o) {
        auto *form = qobject_cast<ReceiptSettingForm *>(o);
        showActive(form);
        EXPECT_EQ(form->hideBox()->text(), QStringLiteral("&Hide Voucher No"));
        form->footBox(0)->setFocus();
        typeKeys(form->footBox(0), QStringLiteral("Signature"));
        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Yes);
        QTest::keyClick(form->footBox(0), Qt::Key_Escape);
        return form->result();
    });
    EXPECT_TRUE(openReceiptSetting(QStringLiteral("PP"), QStringLiteral("Voucher"),
                                   QStringLiteral("Setting for Voucher"))
                    .done);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(readPrintLayout(QStringLiteral("PP")).foots.value(0), QStringLiteral("Signature"));
    EXPECT_EQ(readPrintLayout(QStringLiteral("PP")).printType, QStringLiteral("D"));
}

// The margin holds a margin within the page: a text that is no such number (a sign, letters, a point, a
// comma, twenty digits, a margin past the page's) shows as typed and is refused in words at Alt+S, the text
// selected and the layout as it was; the margin typed over it is saved.
TEST_P(ReceiptSettingTest, TheMarginSavesAMarginWithinThePageOrNothing)
{
    addLayout(QStringLiteral("MP"), QStringLiteral("D"), 0, 3);
    QStringList shown;
    prompt.expectModal(QStringLiteral("frmreceiptsetting"), [&](QObject *o) {
        auto *form = qobject_cast<ReceiptSettingForm *>(o);
        showActive(form);
        typeKeys(nullptr, QStringLiteral("\t\t"));
        EXPECT_EQ(QApplication::focusWidget(), form->topBox());
        for (const char *typed : {"-12345678901234567890ab", "1.5", "1,5", "-3", "12.345", "100", "abc"}) {
            typeKeys(nullptr, QLatin1String(typed));
            shown << form->topBox()->text();
            prompt.expectMessage(
                QStringLiteral("\"Top Margin\" holds a whole number from 0 to 99: the text \"%1\"")
                    .arg(QLatin1String(typed)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            waitForButtonClicks();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->topBox()->selectedText(), QLatin1String(typed));
            EXPECT_EQ(readPrintLayout(QStringLiteral("MP")).top, 3);
        }
        typeKeys(nullptr, QStringLiteral("15"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        waitForButtonClicks();
        return form->result();
    });
    EXPECT_TRUE(openReceiptSetting(QStringLiteral("MP"), QStringLiteral("Receipt"),
                                   QStringLiteral("Settings for Receipt"))
                    .done);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(shown, (QStringList{"-12345678901234567890ab", "1.5", "1,5", "-3", "12.345", "100", "abc"}));
    EXPECT_EQ(readPrintLayout(QStringLiteral("MP")).top, 15);
}

TEST_P(ReceiptSettingTest, OnlyManagersChangeTheSettings)
{
    app().userLevel = UserLevel::User;
    const Outcome refused =
        openReceiptSetting(QStringLiteral("RP"), QStringLiteral("Receipt"), QStringLiteral("Receipt"));
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(noticeTexts(refused), QStringList{"You are not allowed to change the print settings."});
}

class ReceiptFormTest : public DocTest {};

// The copies are read as a run from 1 while not above them: 0 or none prints one, 2.5 two. A text that is no
// number from 0 to the copies a printer is given at once is refused in words, nothing printed; Cancel at a
// copy's printer question stops the copies after it.
TEST_P(ReceiptFormTest, CopiesAreReadAsARunAndCancelStopsThem)
{
    conn().execute(
        QStringLiteral("insert into drav_Payment (rectno, payclient, paydate, amt, paymode) values "
                       "('P5', 'Ravi', '2019-01-05 09:00:00', 1250, 'C')"));
    setTun(QStringLiteral("sysrectype"), QStringLiteral("S"));
    ReceiptPrintForm form;
    showActive(&form);
    EXPECT_TRUE(form.receiptBox()->hasFocus());
    typeKeys(form.receiptBox(), QStringLiteral("P5\r"));
    settle();
    EXPECT_EQ(form.receiptBox()->text(), QStringLiteral("P5"));
    const struct {
        QString typed;
        int copies; // started; -1: refused in words, none started
        int cancelAt;
        QString shown; // the copies box afterwards
    } cases[] = {
        {QStringLiteral("0"), 1, 0, QStringLiteral("1")},
        {QString(), 1, 0, QStringLiteral("1")},
        {QStringLiteral("2.5"), 2, 0, QStringLiteral("2.5")},
        {QStringLiteral("3"), 3, 0, QStringLiteral("3")},
        {QStringLiteral("5"), 2, 2, QStringLiteral("5")},
        {QStringLiteral("-1"), -1, 0, QStringLiteral("-1")},
        {QStringLiteral("abc"), -1, 0, QStringLiteral("abc")},
        {QStringLiteral("100"), -1, 0, QStringLiteral("100")},
        {QStringLiteral("999999999999999"), -1, 0, QStringLiteral("999999999999999")},
        {QStringLiteral("1"), 1, 0, QStringLiteral("1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        log->calls.clear();
        log->cancelAtStart = c.cancelAt;
        form.copiesBox()->setFocus(Qt::TabFocusReason);
        typeKeys(form.copiesBox(), c.typed.isEmpty() ? QStringLiteral("\b") : c.typed);
        if (c.copies < 0)
            prompt.expectMessage(
                QStringLiteral("\"No. of Copies\" holds a number from 0 to 99: the text \"%1\"")
                    .arg(c.typed));
        QTest::keyClick(form.copiesBox(), Qt::Key_P, Qt::AltModifier);
        waitForButtonClicks();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(log->calls.count(QStringLiteral("start")), qMax(c.copies, 0));
        EXPECT_EQ(form.copiesBox()->text(), c.shown);
        if (c.copies < 0) {
            EXPECT_EQ(QApplication::focusWidget(), form.copiesBox());
        }
    }
    log->cancelAtStart = 0;

    form.receiptBox()->clear();
    prompt.expectMessage(QStringLiteral("Please Fill the Receipt No"));
    form.previewButton()->setFocus();
    QTest::keyClick(form.previewButton(), Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(ReceiptFormTest);
DRAV_DB_TEST_KINDS(ChequeTest);
DRAV_DB_TEST_KINDS(ReceiptSettingTest);

} // namespace
