/*
 * Drives the item ledger, item summary and stock register windows by keys and clicks, and compares
 * their grids, labels and print requests with figures worked out from five planted lines. SetUp
 * installs two hooks: one keeps the windows that the forms open, the other copies a print request
 * into the printed fields in place of showing it. TearDown takes both back. An expected message or
 * modal has to be queued before the key that raises it, because the key's handler runs inside the
 * call that sends it.
 */
#include "StockRepsFixture.h"

#include "UiTest.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/db/QueryLog.h"
#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/ItemSummaryForm.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/forms/StockLedgerForm.h"
#include "reports/forms/StockRegisterForm.h"
#include "reports/outputs/ReportSupport.h"
#include "reports/stock/ItemSummary.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/dialogs/SelectTcForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

// The item ledger and the item summary windows keyed offscreen; windows they open are kept, prints caught.
class StockRepsFormsTest : public StockRepsTest {
protected:
    void SetUp() override
    {
        StockRepsTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9);
        addItem("B2", "Brufen", "G1", 6, 7, 0);
        addItem("E5", "Empty", "G1", 1, 1, 1);
        rows::client("SUPP").name("Supplier One").insert(conn());
        // Dated before the tests' usual range of the 10th to the 12th, so these 10 reach A1's
        // ledger as its opening balance and not as a line.
        addLine({"P0", "PU", "A1", "R", 10, at(9, 9, 0)});
        addLine({"P1", "PU", "A1", "R", 5, at(10, 9, 0)});
        addLine({"S1", "SA", "A1", "I", 2, at(11, 9, 0)});
        addLine({"T1", "ST", "A1", "S", 1, at(11, 10, 0)});
        addLine({"P2", "PU", "B2", "R", 4, at(11, 9, 0)});
        setStockWindowShower([this](QWidget *w) {
            // The unique_ptr in `opened` owns the window from here on; if closing also deleted it,
            // it would be destroyed twice.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            opened.emplace_back(w);
            showActive(w);
        });
        ReportEntries e;
        // Values are copied out of the request because the tests look at them after the print call
        // has returned.
        e.viewer = [this](ReportRequest &r, LabelColl &, bool) {
            printedHeadings = r.headings;
            printedFooters = r.footers;
            printedAsLetter = r.dynamicPrint;
            printedRows = r.rs->recordCount();
            printedIndex = r.printPageNo;
            printedFirstPage = r.pageNo;
            printedColumns.clear();
            // A column's new-page flag is added to its caption, so one list comparison checks the
            // columns, their order and the flag.
            for (const ReportColumn &c : r.columns)
                printedColumns << c.caption + (c.newpage ? QStringLiteral("/new page") : QString());
        };
        m_previous = setReportEntries(std::move(e));
    }
    void TearDown() override
    {
        // The kept windows go first, while the base fixture is still set up. Both hooks capture
        // this fixture, so they must be gone before it is destroyed.
        opened.clear();
        setStockWindowShower({});
        setReportEntries(std::move(m_previous));
        StockRepsTest::TearDown();
    }
    ItemLedgerForm *ledgerOf(const QString &code)
    {
        // On this range A1 opens at 10, goes to 15, 13 and 14, and closes at 14. The caller does
        // not delete the returned window.
        return showItemLedger({.icode = code, .from = day(10), .to = day(12)});
    }
    // The item summary of the 10th to the 12th, items that moved only.
    static void runItemsOfTheRange(ItemSummaryForm *f)
    {
        f->fromBox()->setValue(day(10));
        f->toBox()->setValue(day(12));
        // Neither group-wise nor batch-wise, which gives the item rows that the marking and
        // register tests work on.
        f->groupWiseList()->setCurrentText("NO");
        f->batchWiseList()->setCurrentText("NO");
        // Leaves out E5, which has no lines.
        f->affectedList()->setCurrentText("YES");
        key(f->okButton(), Qt::Key_Return);
    }
    static void key(QWidget *w, Qt::Key k)
    {
        // The key goes to the widget with focus set, as it would from a user, and settle() runs
        // before the caller looks at the result.
        w->setFocus();
        QTest::keyClick(w, k);
        settle();
    }

    std::vector<std::unique_ptr<QWidget>> opened;
    std::array<QString, 12> printedHeadings{};
    std::array<QString, 12> printedFooters{};
    bool printedAsLetter = false;
    // Starts at -1 so that a print that never came differs from one with no rows.
    int printedRows = -1;
    bool printedIndex = false;
    int printedFirstPage = 0;
    QStringList printedColumns;

private:
    ReportEntries m_previous;
};

// A stamp the timing file cannot take is told each time, and the summary is shown all the same.
TEST_P(StockRepsFormsTest, AStampTheTimingFileCannotTakeIsToldAndTheSummaryGoesOn)
{
    // Follows the application folder when it is set and the default one otherwise; the folder made
    // here has to sit exactly where the stamp is written.
    const QString stamps = (app().appDir.isEmpty() ? appFolder() : app().appDir) + "/logt.text";
    QFile::remove(stamps);
    ASSERT_TRUE(QDir().mkpath(stamps)); // a folder where the file should be
    auto f = std::make_unique<ItemSummaryForm>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(f.get());
    // One message for each stamp of the run; allAnswered() below fails if fewer than four were
    // raised.
    for (int i = 0; i < 4; ++i)
        prompt.expectMessage("Error while writing to logtime Is a directory");
    runItemsOfTheRange(f.get());
    EXPECT_TRUE(prompt.allAnswered());
    // A1, B2, Total and GRAND TOTAL: the failed stamps cost no rows.
    EXPECT_EQ(f->rows().size(), 4);
    EXPECT_TRUE(f->grid()->isVisible());
    // With the folder out of the way the same path can be opened as a file, so the next stamp must
    // succeed without a notice.
    ASSERT_TRUE(QDir(stamps).removeRecursively());
    const Outcome written = logTime("query start");
    EXPECT_TRUE(written.done && written.notices.isEmpty());
    QFile file(stamps);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).trimmed().endsWith("  query start"));
}

TEST_P(StockRepsFormsTest, LedgerShowsBalancesAndRefusesAWrongRange)
{
    ItemLedgerForm *f = ledgerOf("A1");
    EXPECT_EQ(f->openingLabel()->text(), "10");
    EXPECT_EQ(f->closingLabel()->text(), "14");
    Grid *g = f->grid();
    // The heading row and the three lines P1, S1 and T1.
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(1, 0), "10/Apr/2024");
    EXPECT_EQ(g->textMatrix(1, 1), "5");
    EXPECT_EQ(g->textMatrix(1, 2), ""); // a received line leaves Issued blank
    // 10 opening + 5 received - 2 issued.
    EXPECT_EQ(g->textMatrix(2, 3), "13");
    EXPECT_EQ(g->cellBackColor(2, 0), QColor(224, 224, 224)); // a sale

    // The range boxes sit in a frame that this label brings up, and keys need a visible box.
    QTest::mouseClick(f->findChild<QLabel *>("Label8"), Qt::LeftButton);
    ASSERT_TRUE(f->rangeFrame()->isVisible());
    f->fromBox()->setValue(day(12));
    f->toBox()->setValue(day(10));
    prompt.expectMessage("Wrong Range");
    key(f->recalcButton(), Qt::Key_Return);
    EXPECT_EQ(f->ledger().lines.size(), 3); // the last range stays

    f->fromBox()->setValue(day(11));
    f->toBox()->setValue(day(11));
    key(f->recalcButton(), Qt::Key_Return);
    // P0 and P1 now both lie before the range, so the opening is 10 + 5; S1 and T1 remain as
    // lines.
    EXPECT_EQ(f->openingLabel()->text(), "15");
    EXPECT_EQ(f->ledger().lines.size(), 2);
}

TEST_P(StockRepsFormsTest, EmptyLedgerSaysSoOnce)
{
    // Queued before the window opens, since opening it already reads the ledger.
    prompt.expectMessage("No data found");
    ItemLedgerForm *f = ledgerOf("E5");
    EXPECT_EQ(prompt.shown().count("No data found"), 1);
    EXPECT_EQ(f->closingLabel()->text(), "0");
    // Showing the window again reads nothing again.
    f->hide();
    showActive(f);
    EXPECT_EQ(prompt.shown().count("No data found"), 1);
}

TEST_P(StockRepsFormsTest, F3LimitsTheLinesToTheTickedCodes)
{
    ItemLedgerForm *f = ledgerOf("A1");
    QStringList offered;
    prompt.expectModal("frmseltc", [&](QObject *o) {
        auto *picker = qobject_cast<SelectTcForm *>(o);
        for (QCheckBox *b : picker->boxes()) {
            offered << b->property("code").toString();
            // Ticks each code but SA; the list of offered codes is gathered on the way for the
            // check below.
            b->setChecked(b->property("code") != "SA");
        }
        picker->exitWithTicked();
        return 1;
    });
    key(f->grid(), Qt::Key_F3);
    EXPECT_EQ(offered.size(), 3); // the codes of the item's rows
    // S1 drops out of the lines and out of the balance as well: 10 + 5 + 1 = 16.
    EXPECT_EQ(f->ledger().lines.size(), 2);
    EXPECT_EQ(f->closingLabel()->text(), "16");
    EXPECT_TRUE(f->windowTitle().startsWith("ITEM LEDGER SHOWING "));

    prompt.expectModal("frmseltc", [](QObject *o) {
        qobject_cast<SelectTcForm *>(o)->exitWithTicked(); // nothing ticked: every code
        return 1;
    });
    key(f->grid(), Qt::Key_F3);
    EXPECT_EQ(f->ledger().lines.size(), 3);
}

TEST_P(StockRepsFormsTest, EnterOnASaleLineOpensTheBill)
{
    QVariantMap asked;
    // The form's name is taken from the request builder, so the opener below is registered under
    // the name the ledger will ask for.
    const QString form = saleBillOfVoucherRequest("S1", "S1", {}).form;
    installBillFormOpener(form, [&](const BillFormRequest &r) { asked = r.properties; });
    ItemLedgerForm *f = ledgerOf("A1");
    // Row 2 is S1, the sale; row 3, used further down, is the stock line T1.
    f->grid()->setCurrent(2, 0);
    key(f->grid(), Qt::Key_Return);
    // The opener writes to the local `asked` by reference, so it is taken out before the test
    // ends.
    installBillFormOpener(form, {});
    EXPECT_FALSE(asked.isEmpty());
    // A line whose code opens nothing says nothing.
    f->grid()->setCurrent(3, 0);
    key(f->grid(), Qt::Key_Return);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_P(StockRepsFormsTest, LedgerPrintStartsWithTheOpeningRow)
{
    ItemLedgerForm *f = ledgerOf("A1");
    QList<int> kind{OutPreview};
    f->PrintReport(kind);
    // The opening row and the three lines.
    EXPECT_EQ(printedRows, 4);
    EXPECT_EQ(printedHeadings[0], "  Stock Ledger Report For Aspirin From   10/Apr/2024 To12/Apr/2024");
}

TEST_P(StockRepsFormsTest, SummaryMarksItemsAndPrintsTheirRegister)
{
    auto f = std::make_unique<ItemSummaryForm>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(f.get());
    runItemsOfTheRange(f.get());
    Grid *g = f->grid();
    ASSERT_TRUE(g->isVisible());
    // A1, B2, Total, GRAND TOTAL (E5 did not move)
    ASSERT_EQ(f->rows().size(), 4);
    EXPECT_EQ(g->textMatrix(4, 1), "GRAND TOTAL");
    // Closing stock of A1 and B2 together: 14 + 4.
    EXPECT_EQ(g->textMatrix(4, 10), "18");

    for (int row : {3, 4}) { // F11 leaves the total rows alone
        g->setCurrent(row, 1);
        key(g, Qt::Key_F11);
        // Grid row 0 holds the headings, so grid row n is entry n - 1 of rows().
        EXPECT_FALSE(f->rows().at(row - 1).marked);
    }
    // F6 without a mark says how to mark.
    prompt.expectMessage("Please select any Item in grid by pressing F11.");
    key(g, Qt::Key_F6);
    EXPECT_TRUE(prompt.allAnswered());
    g->setCurrent(1, 1);
    key(g, Qt::Key_F11);
    EXPECT_TRUE(f->rows().at(0).marked);
    EXPECT_EQ(g->textMatrix(1, 16), "*");

    // F6 opens the register's window on the marked items; it prints with the options set there.
    key(g, Qt::Key_F6);
    ASSERT_EQ(opened.size(), 1);
    auto *reg = qobject_cast<StockRegisterForm *>(opened.front().get());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->objectName(), "frmsummaryledger");
    EXPECT_EQ(reg->grid()->textMatrix(1, 0), "A1");
    EXPECT_EQ(reg->grid()->textMatrix(1, 1), "Aspirin");
    // Only A1 was marked, so nothing follows it.
    EXPECT_TRUE(reg->grid()->textMatrix(2, 0).isEmpty());
    key(reg->grid(), Qt::Key_F5);
    ASSERT_TRUE(reg->widthFrame()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), reg->widthBox("lentxtdate"));
    reg->widthBox("lentxtissue")->setFocus();
    // A width of 0 drops the Issue column, which is why the printed columns below go from Receive
    // straight to Balance.
    QTest::keyClicks(reg->widthBox("lentxtissue"), "0");
    // This box puts the new-page flag on the printed columns, the next one sets the request's page
    // index flag.
    key(reg->pageBreakBox(), Qt::Key_Space);
    key(reg->indexBox(), Qt::Key_Space);
    reg->firstPageBox()->setFocus();
    QTest::keyClicks(reg->firstPageBox(), "7");
    QList<int> kind{int(ReportKind::Viewer)};
    reg->PrintReport(kind);
    EXPECT_EQ(printedRows, 1 + 3 + 1); // A1: opening, three lines, closing
    EXPECT_EQ(printedColumns,
              QStringList({"Date/new page", "Decription/new page", "Receive/new page", "Balance/new page"}));
    EXPECT_TRUE(printedIndex);
    EXPECT_EQ(printedFirstPage, 7);
    // Without a letter the register's title is in the last heading and the first one stays empty.
    EXPECT_TRUE(printedHeadings[11].endsWith(" To : 12/04/2024"));
    EXPECT_TRUE(printedHeadings[0].isEmpty());
    EXPECT_FALSE(printedAsLetter);
    // As a letter (F8): the lines kept under "SL", the title in place of the last heading.
    HeadFootLines kept;
    kept.head[0] = "Dear Sir";
    // Must not survive: the register writes its own title over this last line.
    kept.head[11] = "replaced";
    kept.foot[0] = "Yours";
    saveHeadFoot("SL", kept);
    key(reg->grid(), Qt::Key_F8);
    ASSERT_TRUE(reg->letterFrame()->isVisible());
    // Entry 1 is the letter format; the print that follows reads the lines saved under "SL".
    reg->letterList()->setCurrentIndex(1);
    reg->PrintReport(kind);
    EXPECT_TRUE(printedAsLetter);
    EXPECT_EQ(printedHeadings[0], "Dear Sir");
    EXPECT_TRUE(printedHeadings[11].contains("STOCK REGISTER From : "));
    EXPECT_EQ(printedFooters[0], "Yours");

    // The register's window was opened on top, so the summary is made active again before it gets
    // keys.
    f->activateWindow();
    g->setCurrent(1, 1);
    key(g, Qt::Key_Return); // the ledger of the row
    ASSERT_EQ(opened.size(), 2);
    auto *ledger = qobject_cast<ItemLedgerForm *>(opened.back().get());
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->ledger().query.icode, "A1");
    // Both windows work out A1's closing stock for the same range, so the two figures have to
    // agree.
    EXPECT_DOUBLE_EQ(ledger->ledger().closing, f->rows().at(0).line.qty.closing);
}

TEST_P(StockRepsFormsTest, SummaryAsksForTheSelectedLedger)
{
    auto f = std::make_unique<ItemSummaryForm>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(f.get());
    // Chosen without giving an account code, so the run stops before the grid is shown.
    f->selectedLedger()->setChecked(true);
    prompt.expectMessage("please choose the ledger account code");
    key(f->okButton(), Qt::Key_Return);
    EXPECT_FALSE(f->grid()->isVisible());

    // Back to all ledgers, or the missing code would stop the next run too.
    f->findChild<QRadioButton *>("optallledgers")->setChecked(true);
    f->fromBox()->setValue(day(10));
    f->toBox()->setValue(day(12));
    f->groupWiseList()->setCurrentText("YES");
    f->affectedList()->setCurrentText("YES");
    prompt.expectMessage("Group wise report cannot be generated for effected option.");
    key(f->okButton(), Qt::Key_Return);
    // The conflict does not end the run: the form sets the affected option back to NO and goes on
    // with the group layout.
    EXPECT_EQ(f->affectedList()->currentText(), "NO");
    EXPECT_EQ(f->options().layout, SummaryLayout::Groups);
    // The register is item-wise only.
    ASSERT_TRUE(f->grid()->isVisible());
    prompt.expectMessage("Please select the Item Wise report.");
    key(f->grid(), Qt::Key_F6);
    EXPECT_TRUE(prompt.allAnswered());
    // The refused F6 opened no register window.
    EXPECT_TRUE(opened.empty());
}

// Typing a character jumps to the next row whose code begins with it, round from the top; F5 shows the
// print widths, where 0 leaves a column out and a blank box keeps its width; an item code that does not
// exist goes to the pick list, and leaving the list empties the box.
TEST_P(StockRepsFormsTest, SummaryJumpsByCharacterAndPrintsWithTheWidthBoxes)
{
    auto f = std::make_unique<ItemSummaryForm>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(f.get());
    f->fromItemBox()->setText("B2");
    key(f->fromItemBox(), Qt::Key_Tab); // an existing code stays
    EXPECT_EQ(f->fromItemBox()->text(), "B2");
    f->toItemBox()->setText("ZZ9");
    prompt.expectModal("lISTfORM", [](QObject *o) {
        // Leaves the pick list without choosing; the 0 returned stands for a dialog that was not
        // accepted.
        QTest::keyClick(qobject_cast<QWidget *>(o), Qt::Key_Escape);
        return 0;
    });
    key(f->toItemBox(), Qt::Key_Tab);
    EXPECT_EQ(f->toItemBox()->text(), "");
    // Left at B2, the lower limit would keep A1 out of the summary, and the jumps below need both
    // rows.
    f->fromItemBox()->clear();

    runItemsOfTheRange(f.get());
    Grid *g = f->grid();
    ASSERT_EQ(g->textMatrix(2, 1), "B2");
    g->setCurrent(1, 1);
    typeKeys(g, "b");
    EXPECT_EQ(g->row(), 2);
    // From row 2 the search passes the total rows and starts again at the top, finding A1.
    // Lower-case typing matches the upper-case codes.
    typeKeys(g, "a");
    EXPECT_EQ(g->row(), 1);

    key(g, Qt::Key_F5);
    ASSERT_TRUE(f->widthFrame()->isVisible());
    f->widthBox("lentxtname")->setText("0");
    f->widthBox("lentxtcode")->setText("9");
    WidthTexts widths;
    // The third box was not touched, so its column should keep the length of 12.
    for (const char *box : {"lentxtname", "lentxtcode", "lentxtobal"})
        widths.insert(box, f->widthBox(box)->text());
    // Built directly from the form's rows and options, so the column lengths can be read, which
    // the viewer hook does not keep.
    const StockPrint p = itemSummaryReport(f->rows(), f->options(), widths);
    QStringList columns;
    for (const ReportColumn &c : p.columns)
        columns << c.caption + QLatin1Char(':') + QString::number(c.length);
    EXPECT_TRUE(columns.contains("Code:9"));
    EXPECT_TRUE(columns.contains("Opening Balance:12"));
    EXPECT_FALSE(columns.filter("Name:").size());
}

// F8 shows the letter type; "Letter Format" prints the lines kept under "SM" around the summary's own line,
// without the firm heading; with none kept it still leaves the firm heading out.
TEST_P(StockRepsFormsTest, SummaryPrintsAsALetter)
{
    auto f = std::make_unique<ItemSummaryForm>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(f.get());
    runItemsOfTheRange(f.get());
    StockPrint plain = itemSummaryReport(f->rows(), f->options());
    StockPrint bare = plain;
    // Runs before anything is saved under "SM", so this is the case with no lines kept.
    applyLetterFormat(bare, loadHeadFoot("SM"));
    EXPECT_TRUE(bare.letter);
    EXPECT_EQ(bare.headings, plain.headings); // nothing kept: no custom lines
    EXPECT_EQ(bare.footers, plain.footers);

    HeadFootLines kept;
    for (int i = 0; i < 12; ++i) {
        // Numbered from 1, so head1 is at index 0; each line has its own text and a shifted one
        // would show.
        kept.head[size_t(i)] = QStringLiteral("head%1").arg(i + 1);
        kept.foot[size_t(i)] = QStringLiteral("foot%1").arg(i + 1);
    }
    saveHeadFoot("SM", kept);
    key(f->grid(), Qt::Key_F8);
    ASSERT_TRUE(f->letterFrame()->isVisible());
    f->letterList()->setCurrentIndex(1);
    QList<int> kind{int(ReportKind::Viewer)};
    f->PrintReport(kind);
    // The letter's lines 1, 2, 4, 5 and 6 around the summary's own lines; its line 3 is the layout's.
    std::array<QString, 12> heads = plain.headings;
    // Index 2 is skipped, so the third heading stays as the plain print has it.
    for (int i : {0, 1, 3, 4, 5})
        heads[size_t(i)] = QStringLiteral("head%1").arg(i + 1);
    EXPECT_EQ(printedHeadings, heads);
    EXPECT_EQ(printedHeadings[6], "From Date 10/Apr/2024 To Date :12/Apr/2024");
    EXPECT_EQ(printedHeadings[8], "Showing only those Items which are affected in above Date Range");
    // The footers move down by one: foot1 lands at index 1 and foot11 at index 11, which leaves no
    // place for foot12.
    EXPECT_EQ(printedFooters[0], "");
    EXPECT_EQ(printedFooters[1], "foot1");
    EXPECT_EQ(printedFooters[11], "foot11");
    EXPECT_TRUE(printedAsLetter);
}

DRAV_DB_TEST_KINDS(StockRepsFormsTest);
