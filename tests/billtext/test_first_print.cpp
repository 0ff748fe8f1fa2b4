// The first bill of a new shop printed to a file with the layouts the first start writes: its item lines
// are there under their column headings.
#include "BillTextFixture.h"
#include "UiTest.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillPrint.h"
#include "core/settings/DefaultData.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "core/startup/Counters.h"
#include "reports/bills/BillPrintDispatch.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/forms/PrinterReadyDialog.h"
#include "reports/printing/PrinterService.h"
#include "stock/BillItems.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace drav::test {
namespace {

class FirstPrintTest : public BillTextTest {
protected:
    void SetUp() override
    {
        BillTextTest::SetUp();
        // What the first start writes: every setting, the default data and the counters.
        expectQuiet(registerSettings(&conn()));
        reloadTunVars(&conn());
        createDefaultData(&conn());
        createDefaultCounters(conn());
        conn().execute(
            QStringLiteral("insert into stax (code, name, tax, SLCODE) values ('VAT', 'VAT Local', "
                           "0, 'LST')"));
        for (const auto &[code, name, tax] :
             {std::tuple{"PCM", "Paracetamol 500", 5.0}, std::tuple{"AMX", "Amoxycillin 250", 12.0}}) {
            rows::item(QString::fromLatin1(code))
                .name(QString::fromLatin1(name))
                .unit("NOS")
                .tax(tax)
                .balance(0)
                .insert(conn());
            // The batch the bill sells from, as the opening stock window writes it.
            BillItemRow opening;
            opening.billNo = opening.icode = QString::fromLatin1(code);
            opening.tc = QStringLiteral("CO");
            opening.batchNo = QStringLiteral("L1");
            opening.stockMark = QStringLiteral("R");
            opening.qty = 100;
            opening.date = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
            saveBillItems({opening}, true, &conn());
        }
    }

    // A cash bill of two lines, 10 x 2.50 at 5 % and 5 x 6.00 at 12 %, saved as the sale bill form saves it.
    QString saveTwoLineBill()
    {
        SaleBillDraft d;
        d.billNo = QStringLiteral("CA00001");
        d.date = QDateTime(QDate(2026, 12, 18), QTime(10, 15));
        d.typeOfSale = SaleKind::Cash;
        d.partyCode = QStringLiteral("CASH");
        d.partyName = QStringLiteral("CASH A/C");
        d.saleAccount = QStringLiteral("SALE");
        d.patientName = QStringLiteral("Meena");
        for (const auto &[code, name, qty, rate, tax] :
             {std::tuple{"PCM", "Paracetamol 500", 10.0, 2.5, 5.0},
              std::tuple{"AMX", "Amoxycillin 250", 5.0, 6.0, 12.0}}) {
            BillItemRow r;
            r.icode = QString::fromLatin1(code);
            r.desc = QString::fromLatin1(name);
            r.batchNo = QStringLiteral("L1");
            r.qty = qty;
            r.rate = rate;
            r.amt = qty * rate;
            r.taxPercent = tax;
            d.lines << r;
        }
        d.itemsTotal = d.amountAfterDiscount = d.grossTotal = 55.0;
        d.taxCategory = QStringLiteral("VAT");
        d.taxAmount = 4.85;
        d.net = 59.85;
        const BillSaveResult saved = saveSaleBillShown(d);
        EXPECT_TRUE(saved.saved);
        return saved.billNo;
    }

    // Prints the bill as List > Print does, the printer-ready dialog answered with a file; its lines.
    QStringList printToFile(const QString &billNo)
    {
        const QString path = home() + QStringLiteral("/bill.txt");
        ReportWindows previous = setReportWindows({.choosePrint = [&](const PrintChoice &proposed) {
            PrintChoice file = proposed;
            file.output = path;
            return std::optional<PrintChoice>(file);
        }});
        installBillPrintingShown();
        printBill({.billNo = billNo, .tc = QStringLiteral("SA")});
        setReportWindows(previous);
        setBillPrinter({});
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(f.readAll());
        // The printer codes of bold and wide print are not what the eye reads.
        static const QRegularExpression codes(
            QStringLiteral("\x1b[EFW][\x01\x00]?|\x1b[EF]|[\x0e\x0f\x12\x14]"));
        text.remove(codes);
        return text.split(QRegularExpression(QStringLiteral("\r?\n")));
    }
};

QString lineWith(const QStringList &lines, const QString &text)
{
    for (const QString &l : lines)
        if (l.contains(text)) return l;
    return {};
}

TEST_P(FirstPrintTest, TheFirstBillPrintsItsLinesWithTheDefaultLayout)
{
    const QString billNo = saveTwoLineBill();
    ASSERT_EQ(billNo, QStringLiteral("CA00001"));
    const QStringList lines = printToFile(billNo);

    const QString heading = lineWith(lines, QStringLiteral("Description"));
    ASSERT_FALSE(heading.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    for (const char *caption : {"Sno", "Batch", "qty", "Rate", "Amount"})
        EXPECT_TRUE(heading.contains(QLatin1String(caption))) << caption << " in " << heading.toStdString();

    const struct {
        const char *name, *qty, *rate, *amount;
    } items[] = {{"Paracetamol 500", "10", "2.50", "25.00"}, {"Amoxycillin 250", "5", "6.00", "30.00"}};
    for (const auto &item : items) {
        const QString line = lineWith(lines, QString::fromLatin1(item.name));
        ASSERT_FALSE(line.isEmpty()) << item.name;
        const QStringList cells = line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QStringList trimmed;
        for (const QString &c : cells)
            trimmed << c.trimmed();
        EXPECT_TRUE(trimmed.contains(QStringLiteral("L1"))) << line.toStdString();
        EXPECT_TRUE(trimmed.contains(QString::fromLatin1(item.qty))) << line.toStdString();
        EXPECT_TRUE(trimmed.contains(QString::fromLatin1(item.rate))) << line.toStdString();
        EXPECT_TRUE(trimmed.contains(QString::fromLatin1(item.amount))) << line.toStdString();
    }
    const QString totals = lineWith(lines, QStringLiteral("Net Amount"));
    EXPECT_TRUE(totals.contains(QStringLiteral("SubTotal:   55.00"))) << totals.toStdString();
    EXPECT_TRUE(totals.contains(QStringLiteral("VAT Local: 4.85"))) << totals.toStdString();
    EXPECT_TRUE(totals.contains(QStringLiteral("59.85"))) << totals.toStdString();
    EXPECT_TRUE(prompt.allAnswered());
}

// A shop without any printer saves the bill as a PDF file: Set Printer in the printer-ready dialog offers
// "Print to File (PDF)" once, the dialog names it, and OK writes the bill into the file, every line of it as
// the printer would have printed it.
TEST_P(FirstPrintTest, ABillIsSavedAsPdfThroughThePrinterReadyDialogWithoutAPrinter)
{
    const QString billNo = saveTwoLineBill();
    // The same bill on paper: what the PDF file must read as.
    // Read as the paper shows it: no printer codes (the page length with its count, double strike), no blank
    // lines, one blank between words.
    static const QRegularExpression pageLength(QStringLiteral("\x1b"
                                                              "C.")),
        code(QStringLiteral("\x1b."));
    QStringList printed;
    for (QString l : printToFile(billNo)) {
        l = l.remove(pageLength).remove(code).simplified();
        if (!l.isEmpty()) printed << l;
    }
    ASSERT_FALSE(printed.isEmpty());

    // The program's own windows and printers.
    PrinterBackend *previousPrinter = printerBackend();
    const ReportWindows previousWindows = setReportWindows({});
    installReportForms();
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    const QString pdf = home() + QStringLiteral("/bill.pdf");
    QString shownPrinter;
    prompt.expectModal(QStringLiteral("fileName"), [&](QObject *o) {
        auto *dialog = qobject_cast<PrinterReadyDialog *>(o);
        showActive(dialog);
        if (noPrinter) {
            EXPECT_EQ(dialog->printerLabel()->text(), QStringLiteral("Current Printer :"));
        }
        dialog->setPrinterButton()->setFocus();
        QTest::keyClick(dialog->setPrinterButton(), Qt::Key_Space);
        shownPrinter = dialog->printerLabel()->text();
        // Back in the dialog once the printer is chosen.
        showActive(dialog);
        dialog->okButton()->setFocus();
        QTest::keyClick(dialog->okButton(), Qt::Key_Return);
        return dialog->result();
    });
    prompt.expectModal(QStringLiteral("cd1"), [&](QObject *o) {
        auto *chooser = qobject_cast<QDialog *>(o);
        showActive(chooser);
        auto *list = chooser->findChild<QListWidget *>(QStringLiteral("lstPrinters"));
        const QList<QListWidgetItem *> pdfRows =
            list->findItems(QStringLiteral("Print to File (PDF)"), Qt::MatchExactly);
        EXPECT_EQ(pdfRows.size(), 1) << "offered once";
        if (pdfRows.isEmpty()) return 0;
        list->setFocus();
        list->setCurrentItem(pdfRows.first());
        QTest::keyClick(list, Qt::Key_Return);
        return chooser->result();
    });
    prompt.expectFile(pdf);
    installBillPrintingShown();
    printBill({.billNo = billNo, .tc = QStringLiteral("SA")});
    setBillPrinter({});
    setReportWindows(previousWindows);
    setPrinterBackend(previousPrinter);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(shownPrinter, QStringLiteral("Current Printer :Print to File (PDF): ") + pdf);

    // Readable by its owner only, as every file the program writes for a patient.
    EXPECT_FALSE(QFile::permissions(pdf) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    QStringList read;
    for (const QString &l : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty()) read << l.simplified();
    EXPECT_EQ(read, printed) << read.join(QLatin1Char('\n')).toStdString();
}

DRAV_DB_TEST_KINDS(FirstPrintTest);

} // namespace
} // namespace drav::test
