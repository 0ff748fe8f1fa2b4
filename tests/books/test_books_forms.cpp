/*
 * Drives the account windows and the cheque dialog with key presses, focus changes and button
 * presses, and reads the outcome back from grids, labels, focus and captured reports. The database
 * tests first store ledgers and, where figures are checked, vouchers, so the expected amounts
 * follow from what was posted. Printing is caught by a replacement report sender, a global hook
 * that a test sets before it prints and clears before the lists it fills go out of scope. The
 * cheque dialog test at the end works without the database fixture.
 */
#include "LedgerFixture.h"
#include "UiTest.h"

#include "accounts/forms/BooksForm.h"
#include "accounts/forms/ChequeOptionsDialog.h"
#include "accounts/forms/LedgerAnalysisForm.h"
#include "accounts/forms/LedgerForm.h"
#include "accounts/forms/LedgerListForm.h"
#include "core/AppState.h"
#include "core/formstate/ColumnReportSender.h"
#include "core/rights/Rights.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace drav::test {
namespace {

class LedgerAnalysisFormTest : public LedgerTest {
protected:
    void TearDown() override
    {
        // A ledger window opened from a row belongs to no variable of the test. Left open, it
        // would still be found by a later search for a visible "ledger" window.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ledger")) w->close();
        settle();
        LedgerTest::TearDown();
    }
    // The name must belong to a push button inside the form, since the pointer is used at once. A
    // hidden button fails here, so a press also proves that the button's panel is open. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    static void press(QWidget *form, const char *button)
    {
        auto *b = form->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_TRUE(b->isVisible()) << button;
        // Moving the focus first takes it off the field that had it, so work tied to leaving a
        // field happens before the press.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        settle();
    }
};

TEST_P(LedgerAnalysisFormTest, ShowsRowsInUnitsMarksWithF11AndOpensTheLedgerOnEnter)
{
    addAccount(QStringLiteral("A1"), QStringLiteral("First"));
    addAccount(QStringLiteral("B1"), QStringLiteral("Second"));
    // Dated before the range that starts on 10 April, so it makes A1's opening of 12,345 Dr. The
    // later credit of 45 falls inside the range and brings the closing to 12,300 Dr.
    post("A1", "2024-04-01 10:00:00", "D", 12345, "V1");
    post("B1", "2024-04-11 10:00:00", "C", 500, "V2");
    // Half a minute before midnight of the to day: a range that ended at the start of 20 April
    // would miss this line and leave A1's closing at 12,345.
    post("A1", "2024-04-20 23:59:30", "C", 45, "V3");

    LedgerAnalysisForm form;
    form.setPeriod(day("2024-04-10"), day("2024-04-20"));
    showActive(&form);
    // Ticking this box switches off the from code, as the next test checks, so both ledgers are
    // listed without a code being typed.
    auto *all = form.findChild<QWidget *>(QStringLiteral("chkAllItem"));
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    auto *show = form.findChild<QPushButton *>(QStringLiteral("cmdNShow"));
    show->setFocus();
    QTest::keyClick(show, Qt::Key_Space);
    settle();

    Grid *g = form.grid();
    // Row 0 is the heading, so two ledgers make three rows. The test stops here on another count,
    // because the cells read below might not exist.
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::CodeCol), QStringLiteral("A1"));
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::OpeningCol), QStringLiteral("12,345.00 Dr"));
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::ClosingCol), QStringLiteral("12,300.00 Dr"));
    EXPECT_EQ(g->textMatrix(2, LedgerAnalysisForm::ClosingCol), QStringLiteral("500.00 Cr"));
    // The total nets the two sides: 12,300 Dr less 500 Cr is 11,800 Dr.
    EXPECT_EQ(form.totalLabel(LedgerAnalysisForm::ClosingCol)->text(), QStringLiteral("11,800.00 Dr"));
    EXPECT_TRUE(g->hasFocus());

    QTest::keyClick(g, Qt::Key_F4);
    auto *hundreds = form.findChild<QRadioButton *>(QStringLiteral("optHundred"));
    ASSERT_TRUE(hundreds->isVisible()) << "F4 opens the units";
    hundreds->setFocus();
    QTest::keyClick(hundreds, Qt::Key_Space);
    // Choosing the unit redraws the amounts at once, without a press of Show: 12,345 / 100 =
    // 123.45.
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::OpeningCol), QStringLiteral("123.45 Dr"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label12"))->text(), QStringLiteral("In Hundreds"));
    auto *unitsBack = form.findChild<QRadioButton *>(QStringLiteral("optUnits"));
    unitsBack->setFocus();
    QTest::keyClick(unitsBack, Qt::Key_Space);
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::OpeningCol), QStringLiteral("12,345.00 Dr"));

    g->setFocus();
    // F11 acts on the current row, here B1, and works as a toggle: the second press takes the mark
    // off again.
    g->setCurrent(2, LedgerAnalysisForm::CodeCol);
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_EQ(form.markedCodes(), QStringList{"B1"});
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_TRUE(form.markedCodes().isEmpty());

    g->setCurrent(1, LedgerAnalysisForm::CodeCol);
    QTest::keyClick(g, Qt::Key_Return);
    settle();
    // The form does not hand back the window it opens, so it is looked up among the top-level
    // widgets. The visibility check passes over ledger windows that are closed but not yet
    // deleted.
    LedgerForm *opened = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ledger") && w->isVisible())
            opened = qobject_cast<LedgerForm *>(w);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->windowTitle().contains(QStringLiteral("A1")));
}

// The panels over the grid open and close by their buttons and keys; Show closes the range and filter.
TEST_P(LedgerAnalysisFormTest, PanelsOpenByKeysAndShowClosesRangeAndFilter)
{
    addAccount(QStringLiteral("A1"), QStringLiteral("First"));
    post("A1", "2024-04-01 10:00:00", "D", 100, "V1");
    LedgerAnalysisForm form;
    form.setPeriod(day("2024-04-01"), day("2024-04-30"));
    showActive(&form);
    // Lists the open panels in the fixed order of the names below, so expected lists must follow
    // that order and not the order of opening. isVisible() is true only while the form itself is
    // shown.
    const auto visible = [&form] {
        QStringList out;
        for (const char *name :
             {"Frmpar", "frmFilter", "frmunits", "frmAdjustWidths", "frameLedger", "PrintFrame1", "cmdnhi"})
            if (form.findChild<QWidget *>(QString::fromLatin1(name))->isVisible()) out << name;
        return out;
    };
    EXPECT_EQ(visible(), QStringList{"Frmpar"}) << "only the range at first";
    EXPECT_LE(form.minimumSizeHint().height(), 768);

    QWidget *from = form.findChild<QWidget *>(QStringLiteral("fdate"));
    // Keys go to whichever widget has the focus, so the form has to answer its function keys from
    // inside its fields, not only when it has the focus itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(visible(), QStringList{"frmFilter"}) << "range and filter take turns";
    EXPECT_EQ(QApplication::focusWidget(), form.findChild<QWidget *>(QStringLiteral("chkgrp")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(visible(), QStringList{"Frmpar"});
    // A date field may pass the focus to an editor inside it, so a descendant counts as well.
    // isAncestorOf() is false for the widget itself, hence the second comparison.
    EXPECT_TRUE(from->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == from);
    // F5 and F7 add their panels beside the range instead of replacing it, unlike F2 and F3. The
    // two button presses that follow must leave the range alone on the screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(visible(), (QStringList{"Frmpar", "frmAdjustWidths", "PrintFrame1", "cmdnhi"}));
    EXPECT_LE(form.minimumSizeHint().height(), 768) << "every panel open still fits the screen";
    press(&form, "cmdnhi");
    press(&form, "cmdnhid");
    EXPECT_EQ(visible(), QStringList{"Frmpar"});

    form.findChild<QCheckBox *>(QStringLiteral("chkAllItem"))->setChecked(true);
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("txtfacnt"))->isEnabled());
    press(&form, "cmdNFilter");
    press(&form, "cmdNShow");
    EXPECT_TRUE(visible().isEmpty()) << "Show closes the range and the filter";
    Grid *g = form.grid();
    ASSERT_EQ(g->rows(), 2);

    // Units are chosen in their panel; "Reload" applies them and closes it.
    QTest::keyClick(g, Qt::Key_F4);
    // The choice is made in code and applied with the button: 100 in hundreds reads 1.00. The
    // focus must then be back on the grid, so that the next key works on its rows.
    form.findChild<QRadioButton *>(QStringLiteral("optHundred"))->setChecked(true);
    press(&form, "Command1");
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::ClosingCol), QStringLiteral("1.00 Dr"));
    EXPECT_TRUE(visible().isEmpty());
    EXPECT_TRUE(g->hasFocus());

    press(&form, "cmdNMarkaLL");
    EXPECT_EQ(form.markedCodes(), QStringList{"A1"});
    press(&form, "cmdnmaun");
    EXPECT_TRUE(form.markedCodes().isEmpty());
    // All rows are marked again before the second clearing button is tried; otherwise its check
    // would pass on a list that is already empty.
    press(&form, "cmdNMarkaLL");
    press(&form, "cmdUNMarkaLL");
    EXPECT_TRUE(form.markedCodes().isEmpty());
}

// Closing the window keeps its dates, codes and widths for the next one; ticks start as designed.
TEST_P(LedgerAnalysisFormTest, TheNextWindowGetsBackTheTextsButNotTheTicks)
{
    addAccount(QStringLiteral("A1"), QStringLiteral("First"));
    addAccount(QStringLiteral("B1"), QStringLiteral("Second"));
    {
        // The block ends the first window's life before the second is built, so what the second
        // holds can only come from values kept outside the window.
        LedgerAnalysisForm form;
        showActive(&form);
        form.setPeriod(day("2024-04-03"), day("2024-05-09"));
        form.findChild<QLineEdit *>(QStringLiteral("txtfacnt"))->setText(QStringLiteral("A1"));
        form.findChild<QLineEdit *>(QStringLiteral("txttacnt"))->setText(QStringLiteral("B1"));
        form.findChild<QLineEdit *>(QStringLiteral("zqDebit"))->setText(QStringLiteral("7"));
        form.findChild<QCheckBox *>(QStringLiteral("chkHideAccount"))->setChecked(true);
        press(&form, "cmdnexit");
        settle();
    }
    LedgerAnalysisForm again;
    // The second window is never shown, so its texts must be in place as soon as the constructor
    // returns.
    const LedgerAnalysisQuery q = again.query();
    EXPECT_EQ(q.from, day("2024-04-03"));
    EXPECT_EQ(q.to, day("2024-05-09"));
    EXPECT_EQ(q.fromLedger, QStringLiteral("A1"));
    EXPECT_EQ(q.toLedger, QStringLiteral("B1"));
    EXPECT_FALSE(q.hideIdle);
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("zqDebit"))->text(), QStringLiteral("7"));
}

// Two book windows open at once each print the rows of their own options.
TEST_P(LedgerAnalysisFormTest, BookWindowsPrintTheirOwnBooks)
{
    addAccount(QStringLiteral("CASH"), QStringLiteral("Main Cash"), QStringLiteral("CASH"));
    addAccount(QStringLiteral("P1"), QStringLiteral("Party One"));
    post("CASH", "2024-04-10 10:00:00", "D", 500, "R1", "CR", {{"narr2", "Party One"}});
    post("P1", "2024-04-10 10:00:00", "C", 500, "R1", "CR");
    post("P1", "2024-04-11 10:00:00", "D", 20, "J1", "JV");
    post("CASH", "2024-04-11 10:00:00", "C", 20, "J1", "JV");

    QStringList printed;
    QList<ColumnReport> reports;
    // The lambda refers to the local lists, so the sender must be cleared before they are
    // destroyed. Here that happens straight after the two prints.
    setColumnReportSender([&](int, ColumnReport &rep) {
        QStringList rows;
        // A row without a voucher code adds an empty item, so opening and closing rows show up as
        // gaps between the commas.
        for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
            rows << rep.rows.text(QStringLiteral("vcode")).trimmed();
        printed << rows.join(',');
        reports << rep;
    });
    BooksForm cash(BooksForm::Kind::Cash);
    cash.setPeriod(day("2024-04-01"), day("2024-04-30"));
    cash.setLedger(QStringLiteral("CASH"));
    // Both windows exist before either prints. If they shared their options, the journal's
    // settings, made last, would also rule the cash print.
    BooksForm journal(BooksForm::Kind::Journal);
    journal.setPeriod(day("2024-04-01"), day("2024-04-30"));
    QList<int> kind{2};
    cash.PrintReport(kind);
    journal.PrintReport(kind);
    setColumnReportSender({});
    // The cash book gives opening, R1 and closing for 10 April, then opening, J1 and closing for
    // 11 April, which joins to ",R1,,,J1,". The journal prints the two lines of J1 and leaves out
    // the receipt R1.
    ASSERT_EQ(printed, (QStringList{QStringLiteral(",R1,,,J1,"), QStringLiteral("J1,J1")}));
    EXPECT_EQ(reports.at(0).headings[0], QStringLiteral("Cash Book From 01/Apr/2024 To 30/Apr/2024"));
    EXPECT_EQ(reports.at(0).headings[1], QStringLiteral("Main Cash"));
    EXPECT_EQ(reports.at(1).columns.size(), 4) << "grouped by voucher: no voucher column";

    cash.setPeriod(day("2024-05-01"), day("2024-05-31"));
    // The message is announced before the print that raises it. No voucher is dated in May, so the
    // cash book has nothing to print.
    prompt.expectMessage(QStringLiteral("Sorry!!!!!!  No Data Found"));
    cash.PrintReport(kind);
    EXPECT_TRUE(prompt.allAnswered());

    // A right taken away while the window is open holds for its next print.
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    // The journal window was built before the user changed, so the refusal has to come from a
    // check made at print time.
    saveMenuRights(conn(), QStringLiteral("clerk"), {QStringLiteral("mnujournal")});
    prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
    journal.PrintReport(kind);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(printed.size(), 2);
}

// F5 shows the width boxes of each book; a width sizes its column and 0 leaves it out (both amounts of the
// bank book share one box), the bank book's amount columns carry the captions typed for them, and a cash book
// without its Balance column says the balance in the opening and closing rows.
TEST_P(LedgerAnalysisFormTest, WidthBoxesSizeAndDropTheBookColumns)
{
    addAccount(QStringLiteral("CASH"), QStringLiteral("Main Cash"), QStringLiteral("CASH"));
    addAccount(QStringLiteral("BANK1"), QStringLiteral("City Bank"), QStringLiteral("BANK"));
    addAccount(QStringLiteral("P1"), QStringLiteral("Party One"));
    post("CASH", "2024-04-10 10:00:00", "D", 500, "R1", "CR");
    post("P1", "2024-04-10 10:00:00", "C", 500, "R1", "CR");
    post("BANK1", "2024-04-10 11:00:00", "D", 300, "B1", "BR");
    post("P1", "2024-04-10 11:00:00", "C", 300, "B1", "BR");
    post("P1", "2024-04-11 10:00:00", "D", 20, "J1", "JV");
    post("CASH", "2024-04-11 10:00:00", "C", 20, "J1", "JV");
    QList<ColumnReport> reports;
    setColumnReportSender([&](int, ColumnReport &rep) { reports << rep; });
    // One window per case: what is typed into its boxes and which columns must reach the report. A
    // case with nothing typed shows the default widths. Against it, the cash case with tbalwidth 0
    // and TVCODEWID 8 loses Balance and narrows Vcode from 10 to 8.
    struct Case {
        BooksForm::Kind kind;
        const char *ledger;
        QList<std::pair<const char *, const char *>> typed; // box, text
        const char *columns;                                // caption:width, in print order
    } cases[] = {
        {BooksForm::Kind::Cash, "CASH", {}, "Vcode:10 Particulars:37 Receipt:15 Payment:15 Balance:15"},
        {BooksForm::Kind::Cash,
         "CASH",
         {{"tbalwidth", "0"}, {"TVCODEWID", "8"}},
         "Vcode:8 Particulars:37 Receipt:15 Payment:15"},
        {BooksForm::Kind::Bank,
         "BANK1",
         {},
         "Vcode:10 Particulars:30 Chq No:6 Chq Date:8 Receipt:12 Payment:12 Balance:15"},
        {BooksForm::Kind::Bank,
         "BANK1",
         {{"txtdeposit", "Deposit"}, {"txtPayment", "Withdrawal"}, {"tCheque", "0"}},
         "Vcode:10 Particulars:30 Chq Date:8 Deposit:12 Withdrawal:12 Balance:15"},
        {BooksForm::Kind::Bank,
         "BANK1",
         {{"tamtwidth", "0"}},
         "Vcode:10 Particulars:30 Chq No:6 Chq Date:8 Balance:15"},
        {BooksForm::Kind::Journal, "", {{"txtpart", "0"}, {"txtdate", "11"}}, "Date:11 Debit:10 Credit:10"},
    };
    for (const Case &c : cases) {
        reports.clear();
        // A new window must start from the default widths: the fourth case sets the cheque number
        // to 0, yet the fifth expects "Chq No:6" again.
        BooksForm form(c.kind);
        showActive(&form);
        form.setPeriod(day("2024-04-01"), day("2024-04-30"));
        form.setLedger(QString::fromLatin1(c.ledger));
        ASSERT_FALSE(form.widthFrame()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        ASSERT_TRUE(form.widthFrame()->isVisible()) << c.columns;
        for (const auto &[box, text] : c.typed) {
            QLineEdit *e = form.widthBox(QString::fromLatin1(box));
            ASSERT_TRUE(e) << box;
            e->setFocus();
            // The box is not cleared first, yet the width must be the typed text alone: 8 typed
            // gives "Vcode:8".
            QTest::keyClicks(e, QString::fromLatin1(text));
        }
        QList<int> kind{2};
        form.PrintReport(kind);
        ASSERT_EQ(reports.size(), 1) << c.columns;
        QStringList columns;
        // A column may still be in the report with length 0; it counts as left out, just like one
        // that is missing.
        for (const ReportColumn &col : reports.first().columns)
            if (col.length > 0) columns << QStringLiteral("%1:%2").arg(col.caption).arg(col.length);
        EXPECT_EQ(columns.join(' '), QString::fromLatin1(c.columns));
        // Picks out the second case, where the Balance column is gone, so the text of the opening
        // row has to carry the figure in brackets.
        if (c.kind == BooksForm::Kind::Cash && !c.typed.isEmpty()) {
            Recordset &rs = reports.first().rows;
            rs.moveFirst();
            EXPECT_TRUE(rs.text(QStringLiteral("wtype")).startsWith(QStringLiteral("Opening Balance (")))
                << rs.text(QStringLiteral("wtype")).toStdString();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_FALSE(form.widthFrame()->isVisible());
    }
    // The sender refers to the local list of reports, so it is cleared before the function
    // returns.
    setColumnReportSender({});
}

TEST_P(LedgerAnalysisFormTest, LedgerListSortsByDoubleClickedColumnAndFindsByTyping)
{
    // The names stand as apple, Banana, avocado, so a search for A has to jump over a row, and
    // they mix capitals with small letters. The addresses run C, A, B, so sorting by them changes
    // the order.
    for (const auto &[code, name, grp, addr1] :
         {std::tuple{"K1", "apple", "DEBTOR", "Zone C"}, std::tuple{"K2", "Banana", "DEBTOR", "Zone A"},
          std::tuple{"K3", "avocado", "DEBTOR", "Zone B"}, std::tuple{"K4", "other", "CREDITOR", ""}})
        rows::client(code).name(name).grp(grp).sgrp(grp).set("addr1", addr1).balance(0).insert(conn());
    conn().execute(QStringLiteral("insert into pgroup (code, name) values ('DEBTOR','Sundry Debtors')"));
    LedgerListForm form;
    showActive(&form);
    form.setGroup(QStringLiteral("DEBTOR"));
    auto *show = form.findChild<QPushButton *>(QStringLiteral("cmdshow"));
    show->setFocus();
    QTest::keyClick(show, Qt::Key_Space);
    Grid *g = form.grid();
    // The heading and three debtors; K4 is in the other group and stays out.
    ASSERT_EQ(g->rows(), 4);
    g->setFocus();
    g->setCurrent(1, 1);
    // The search starts below the current row: from apple in row 1 it passes Banana and stops at
    // avocado in row 3. The next A finds nothing further down and goes round to row 1.
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->cellBackColor(3, 1), QColor(Qt::yellow));
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(g->row(), 1) << "wraps round to the top";
    EXPECT_EQ(g->cellBackColor(3, 1), QColor(Qt::white)) << "the cell left is cleared";
    EXPECT_EQ(g->cellBackColor(1, 1), QColor(Qt::yellow));
    QTest::keyClick(g, Qt::Key_Z);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->cellBackColor(1, 1), QColor(Qt::white)) << "nothing found: the current cell is cleared";

    // Column 5 holds the addresses; Zone A, B, C puts the codes in the order K2, K3, K1.
    form.sortBy(5);
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("K2"));
    EXPECT_EQ(g->textMatrix(3, 0), QStringLiteral("K1"));
    g->setCurrent(1, 5);
    // The three addresses all begin with Z, so a search in this column would have left row 1.
    QTest::keyClick(g, Qt::Key_Z);
    EXPECT_EQ(g->row(), 1) << "typing in an address column does not search";
}

// GoogleTest runs a TEST_P only for the parameters that an instantiation supplies, so the fixture
// has to be named once for its tests to run.
DRAV_DB_TEST_KINDS(LedgerAnalysisFormTest);

TEST(ChequeOptions, CrossedAndPayeeExcludeEachOtherAndTheMarksFollow)
{
    ChequeOptionsDialog dlg;
    showActive(&dlg);
    auto *crossed = dlg.findChild<QCheckBox *>(QStringLiteral("rdcross"));
    auto *payee = dlg.findChild<QCheckBox *>(QStringLiteral("rdac"));
    auto *notHigh = dlg.findChild<QCheckBox *>(QStringLiteral("rdmsg"));
    EXPECT_TRUE(crossed->hasFocus());
    // One digit for each mark label, so "0110" means that only labels 1 and 2 show. isVisibleTo()
    // asks about the label inside the dialog, whether or not the dialog itself is on the screen.
    auto shown = [&dlg] {
        QString s;
        for (int i = 0; i < 4; ++i)
            s += dlg.markLabel(i)->isVisibleTo(&dlg) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_EQ(shown(), QStringLiteral("0000"));
    QTest::keyClick(crossed, Qt::Key_Space);
    EXPECT_EQ(shown(), QStringLiteral("0110"));
    payee->setFocus();
    QTest::keyClick(payee, Qt::Key_Space);
    EXPECT_FALSE(crossed->isChecked());
    // Payee shows the two labels that crossed shows and label 0 as well, so changing between the
    // boxes switches label 0 alone.
    EXPECT_EQ(shown(), QStringLiteral("1110"));
    crossed->setFocus();
    QTest::keyClick(crossed, Qt::Key_Space);
    EXPECT_FALSE(payee->isChecked());
    EXPECT_EQ(shown(), QStringLiteral("0110"));
    // A second Space unticks the box: the two exclude each other, but neither has to stay on, as
    // one would in a radio group.
    QTest::keyClick(crossed, Qt::Key_Space);
    EXPECT_EQ(shown(), QStringLiteral("0000"));
    notHigh->setFocus();
    QTest::keyClick(notHigh, Qt::Key_Space);
    EXPECT_EQ(shown(), QStringLiteral("0001"));

    auto *print = dlg.findChild<QPushButton *>(QStringLiteral("Command1"));
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Space);
    EXPECT_EQ(dlg.choice(), ChequeOptionsDialog::Choice::Print);
    const ChequeMarks m = dlg.marks();
    EXPECT_FALSE(m.crossed);
    EXPECT_FALSE(m.acPayee);
    EXPECT_TRUE(m.notHighValue);

    // Two dialogs, as on two stations, keep their own marks; closing by the frame chooses nothing.
    ChequeOptionsDialog other;
    showActive(&other);
    other.findChild<QCheckBox *>(QStringLiteral("rdac"))->setChecked(true);
    // Closing leaves the choice at None, yet the marks can still be read. The first dialog is
    // still alive with its payee box unticked, so a mark shared between the two would show in the
    // last check.
    other.close();
    EXPECT_EQ(other.choice(), ChequeOptionsDialog::Choice::None);
    EXPECT_TRUE(other.marks().acPayee);
    EXPECT_FALSE(dlg.marks().acPayee);
}

} // namespace
} // namespace drav::test
