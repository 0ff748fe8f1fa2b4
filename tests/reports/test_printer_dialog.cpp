/*
 * Drives the printer-ready dialog with keys and clicks and checks the PrintChoice it leaves
 * behind: filled when a button accepts, empty when the dialog is abandoned or refuses its input.
 * Questions that open during a press are answered from a queue in `prompt`, so each expectation
 * must be set before the action that raises it. The last test reaches the same dialog through
 * TextLinePrinter and checks the file written and the jobs printed.
 */
#include "ReportTestSupport.h"
#include "UiTest.h"

#include "core/AppState.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/forms/PrinterReadyDialog.h"
#include "reports/printing/TextLinePrinter.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class PrinterDialogTest : public HomeTest {
protected:
    // Records what reaches the printer: `chooses` counts the Set Printer calls and `jobs` holds
    // the printed output. GoogleTest builds a new fixture for each test, so one test's counts
    // don't carry into another.
    PrinterScope scope;
    QString inHome(const QString &name) const { return QDir(home()).absoluteFilePath(name); }
};

TEST_F(PrinterDialogTest, OkAtOnceChoosesTheDraftFileWithTheProposedOptions)
{
    PrintChoice proposed;
    proposed.copies = 3;
    proposed.twelveInch = true;
    PrinterReadyDialog dialog(proposed);
    showActive(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Make sure Printer is Ready"));
    EXPECT_EQ(dialog.printerLabel()->text(), QStringLiteral("Current Printer :EPSON LX-300"));
    EXPECT_FALSE(dialog.pagesFrame()->isVisible());
    dialog.okButton()->setFocus();
    QTest::keyClick(dialog.okButton(), Qt::Key_Return);
    // choice() is empty until a button accepts, so the test must stop here rather than dereference
    // it below.
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const PrintChoice &c = *dialog.choice();
    EXPECT_TRUE(c.alternateFile);
    EXPECT_TRUE(c.printAll);
    EXPECT_FALSE(c.confirmPage);
    EXPECT_TRUE(c.twelveInch);
    EXPECT_EQ(c.copies, 3);
}

TEST_F(PrinterDialogTest, CancelEscAndTheCloseBoxAbandonTheReport)
{
    for (int way = 0; way < 3; ++way) {
        PrinterReadyDialog dialog{PrintChoice{}};
        showActive(&dialog);
        if (way == 0) {
            dialog.cancelButton()->setFocus();
            QTest::keyClick(dialog.cancelButton(), Qt::Key_Return);
        } else if (way == 1) {
            // Escape goes to the copies box, not to the dialog itself, so this also checks that a
            // closed combo box lets the key through to its parent.
            QTest::keyClick(dialog.copiesBox(), Qt::Key_Escape);
        } else {
            dialog.close();
        }
        settle();
        EXPECT_FALSE(dialog.choice()) << way;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << way;
    }
}

TEST_F(PrinterDialogTest, APageRangeIsTypedAndAnEmptyOrInvertedOneRefused)
{
    PrinterReadyDialog dialog{PrintChoice{}};
    showActive(&dialog);
    dialog.printAllBox()->setFocus();
    // Space unticks "print all", and that brings up the page range.
    QTest::keyClick(dialog.printAllBox(), Qt::Key_Space);
    EXPECT_TRUE(dialog.pagesFrame()->isVisible());

    prompt.expectMessage(QStringLiteral("Please enter the pages to print"));
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.choice()) << "an empty range is refused";
    EXPECT_TRUE(dialog.pageFromBox()->hasFocus());

    typeKeys(dialog.pageFromBox(), QStringLiteral("3\r"));
    EXPECT_TRUE(dialog.pageToBox()->hasFocus()) << "Enter moves on";
    // The first box still holds 3, so the range is now 3 to 2. The report window button has to
    // refuse it just as OK refused the empty one.
    typeKeys(dialog.pageToBox(), QStringLiteral("2"));
    prompt.expectMessage(QStringLiteral("Please enter the pages to print"));
    dialog.reportWindowButton()->click();
    EXPECT_FALSE(dialog.choice()) << "an inverted range is refused";

    dialog.pageFromBox()->setFocus();
    // The boxes still hold 3 and 2. Reading back exactly 2 and 3 below means the new digits
    // replaced the old ones and were not added to them.
    typeKeys(dialog.pageFromBox(), QStringLiteral("2"));
    dialog.pageToBox()->setFocus();
    typeKeys(dialog.pageToBox(), QStringLiteral("3"));
    dialog.confirmBox()->setChecked(true);
    // The index counts from zero, so entry 1 stands for 2 copies.
    dialog.copiesBox()->setCurrentIndex(1);
    dialog.reportWindowButton()->click();
    ASSERT_TRUE(dialog.choice());
    EXPECT_TRUE(dialog.choice()->reportWindow);
    EXPECT_FALSE(dialog.choice()->printAll);
    EXPECT_EQ(dialog.choice()->pageFrom, 2);
    EXPECT_EQ(dialog.choice()->pageTo, 3);
    EXPECT_TRUE(dialog.choice()->confirmPage);
    EXPECT_EQ(dialog.choice()->copies, 2);
}

TEST_F(PrinterDialogTest, SaveToFileAsksForTheFileAndBeforeReplacingIt)
{
    QFile existing(inHome(QStringLiteral("old.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    PrinterReadyDialog dialog{PrintChoice{}};
    showActive(&dialog);
    prompt.expectFile(QStringLiteral("DRAVCONN.txt")); // relative: in the application folder, refused
    prompt.expectMessage(QStringLiteral("one of the program's own files"));
    prompt.expectFile(QStringLiteral("old.txt"));
    prompt.expectMessage(QStringLiteral("already exists"), Answer::No);
    prompt.expectFile(std::nullopt); // back to the dialog
    // One click runs through the whole queue: the refused name asks again, No asks again, and
    // giving no name ends the asking with no choice made.
    dialog.saveButton()->click();
    EXPECT_FALSE(dialog.choice());
    EXPECT_TRUE(prompt.allAnswered());

    // The same dialog is used again, which shows that giving up on the file name leaves it open
    // and working.
    prompt.expectFile(QStringLiteral("old.txt"));
    prompt.expectMessage(QStringLiteral("already exists"), Answer::Yes);
    dialog.saveButton()->setFocus();
    QTest::keyClick(dialog.saveButton(), Qt::Key_Return);
    ASSERT_TRUE(dialog.choice());
    // The bare name typed comes back as a full path in the home folder.
    EXPECT_EQ(dialog.choice()->output, inHome(QStringLiteral("old.txt")));
    EXPECT_FALSE(dialog.choice()->alternateFile);
}

// "&Save to file" and "&Set Printer" share Alt+S: each Alt+S takes the focus to the next of the two and
// presses neither, so a second Alt+S reaches Set Printer; Enter or Space presses the one in focus. Keys
// typed at once land as they would one by one.
TEST_F(PrinterDialogTest, AltSTakesTurnsBetweenSaveToFileAndSetPrinter)
{
    PrinterReadyDialog dialog{PrintChoice{}};
    showActive(&dialog);
    EXPECT_EQ(dialog.saveButton()->text(), QStringLiteral("&Save to file"));
    EXPECT_EQ(dialog.setPrinterButton()->text(), QStringLiteral("&Set Printer"));
    // The focus widget is looked up at each call, so every Alt+S starts from the button the
    // previous one reached.
    const auto altS = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); };
    for (QPushButton *expected :
         {dialog.saveButton(), dialog.setPrinterButton(), dialog.saveButton(), dialog.setPrinterButton()}) {
        altS();
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->text().toStdString();
    }
    settle();
    EXPECT_EQ(scope.printer.chooses, 0) << "Alt+S alone presses nothing";
    EXPECT_FALSE(dialog.choice());
    // The fourth Alt+S left the focus on Set Printer, so Enter takes the count from 0 to 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(scope.printer.chooses, 1) << "Enter presses Set Printer";
    EXPECT_TRUE(dialog.isVisible());

    // Alt+S and Space at once: Save to file asks for its file.
    prompt.expectFile(std::nullopt);
    // The focus moves from Set Printer round to Save to file, and Space follows with nothing in
    // between. A count still at 1 afterwards shows that Space did not land on Set Printer.
    altS();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scope.printer.chooses, 1);
}

TEST_F(PrinterDialogTest, TheTextPrinterAsksThroughTheDialogAndAbandonsOnTheCloseBox)
{
    installReportForms();
    // Set after installReportForms() so that the recording printer is the one in use, whatever the
    // installation puts in place.
    setPrinterBackend(&scope.printer);
    setPageTun();
    const auto print = [](int lines) {
        TextLinePrinter report;
        if (report.startReport()) {
            for (int i = 1; i <= lines; ++i)
                report.printLine(QStringLiteral("LINE %1").arg(i));
        }
        // Called even when startReport() returns false, so the abandoned print below also checks
        // that ending an unstarted report writes nothing.
        report.endReport();
    };

    // Save to file: the file holds the pages.
    prompt.expectModal(QStringLiteral("fileName"), [](QObject *o) {
        // Runs while print() is waiting on the dialog, and the result it returns is the dialog's
        // own.
        auto *d = qobject_cast<PrinterReadyDialog *>(o);
        showActive(d);
        d->saveButton()->setFocus();
        QTest::keyClick(d->saveButton(), Qt::Key_Return);
        return d->result();
    });
    prompt.expectFile(QStringLiteral("golden.txt"));
    print(80);
    QFile golden(inHome(QStringLiteral("golden.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = golden.readAll();
    // 80 lines fill one page and run onto a second, so one form feed is followed by a line end.
    // The closing form feed has nothing after it and isn't counted here.
    EXPECT_EQ(bytes.count("\f\r\n"), 1);
    EXPECT_TRUE(bytes.endsWith("LINE 80\r\n\f"));
    EXPECT_TRUE(scope.printer.jobs.isEmpty());

    // The close box: no file, no job.
    prompt.expectModal(QStringLiteral("fileName"), [](QObject *o) {
        auto *d = qobject_cast<PrinterReadyDialog *>(o);
        showActive(d);
        d->close();
        return d->result();
    });
    print(5);
    EXPECT_TRUE(scope.printer.jobs.isEmpty());
    // The whole folder is compared, so a file of any name left by the abandoned print would fail.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("golden.txt")});
    // The application state is shared by the tests in this process, so what was set for this one
    // is cleared.
    app().tun.clear();
}

} // namespace
