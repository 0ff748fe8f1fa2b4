/*
 * Drives the trial balance, the statement options and the statement windows by keyboard and by
 * direct calls, and checks what they show, open and print. The fixture replaces the functions that
 * open ledgers and show windows with ones that record the request, and tests set report senders of
 * their own, so results can be read without a real viewer or printer. Expected messages, inputs
 * and dialogs are queued on the prompt before the key that raises them. The usual path is to post
 * lines, show a form, press a key and then read the grid, the totals or the recorded request.
 */
#include "StatementFixture.h"
#include "UiTest.h"

#include "accounts/forms/FinalStatementForms.h"
#include "accounts/forms/TrialBalanceForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/formstate/ColumnReportSender.h"
#include "core/formstate/LineReportSender.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace drav::test {
namespace {

// Keeps what the forms under test try to open. The hooks set here are static or free functions
// that outlast a single test and capture this fixture, so SetUp and TearDown must stay matched: a
// hook added to one needs its reset in the other.
class StatementFormTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        setLedgerOpener([this](const LedgerOpenRequest &r) { opened << r; });
        // The shower hands over a bare pointer and the fixture becomes its owner, so a form shown
        // this way must not be deleted elsewhere.
        TrialBalanceForm::setWindowShower([this](QWidget *w) { windows.emplace_back(w); });
        StatementOptionsForm::setWindowShower([this](QWidget *w) { windows.emplace_back(w); });
    }
    void TearDown() override
    {
        // The windows go first, while the hooks and the database that the base class takes down
        // are still there.
        windows.clear();
        setLedgerOpener({});
        TrialBalanceForm::setWindowShower({});
        StatementOptionsForm::setWindowShower({});
        setColumnReportSender({});
        setLineReportSender({});
        StatementTest::TearDown();
    }
    // As on 31 March A stands at 250, B at -250 and C at 100 - 100 = 0. A's first line falls in
    // the last minute of that day and must count; its second, at midnight, must not. With no date
    // A stands at 1250. By group, G1 holds A and C, and G2 holds B.
    void threeLedgers()
    {
        ledger("A", "Alpha", "DEBTOR", "G1");
        ledger("B", "Beta", "CREDITOR", "G2");
        ledger("C", "Gamma", "CASH", "G1");
        group("G1", "Group One", "ROOT");
        group("G2", "Group Two", "ROOT");
        balance("A", 250, "2024-03-31 23:59:30");
        balance("A", 1000, "2024-04-01 00:00:00");
        balance("B", -250);
        balance("C", 100);
        balance("C", -100);
    }
    // Reads one column below the headings and the sort row. The grid ends in an empty row, which
    // is why the expected lists end in an empty string.
    static QStringList column(Grid *g, int col)
    {
        QStringList out;
        for (int r = TrialBalanceForm::kFirstLine; r < g->rows(); ++r)
            out << g->textMatrix(r, col);
        return out;
    }
    // Sets the focus first because a button or tick box takes the space bar as a press only when
    // the key reaches it, then lets the form settle before the test reads it.
    void pressSpace(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        settle();
    }

    QList<LedgerOpenRequest> opened;
    // Each entry owns its window; a vector is used because unique_ptr can be moved but not copied.
    std::vector<std::unique_ptr<QWidget>> windows;
};

// With the zero tick off, C is left out, which leaves A in grid row 2 and B in row 3; with it on,
// C follows in row 4. The row numbers expected below rest on this.
TEST_P(StatementFormTest, TrialBalanceListsSortsSearchesAndDrillsDown)
{
    threeLedgers();
    TrialBalanceForm form(TrialBalanceForm::Kind::Ledgers);
    form.setTrial(true);
    form.setAsOn(day("2024-03-31"));
    form.refresh();
    showActive(&form);
    Grid *g = form.grid();
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("Account"));
    EXPECT_TRUE(g->textMatrix(1, 0).isEmpty()) << "row 1 is the sort row";
    EXPECT_EQ(column(g, 0), (QStringList{"A", "B", ""}));
    EXPECT_EQ(column(g, 2), (QStringList{"250.00", "0.00", ""}));
    EXPECT_EQ(column(g, 3), (QStringList{"0.00", "250.00", ""}));
    EXPECT_EQ(form.debitTotal()->text(), QStringLiteral("250.00"));
    EXPECT_EQ(form.creditTotal()->text(), QStringLiteral("250.00"));
    EXPECT_TRUE(form.netTotal()->text().isEmpty());
    EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("cmdRebuild"))->isVisible());

    // A search in the Name column leaves the group filter alone: the zero tick then lists every ledger.
    g->setFocus();
    g->setCurrent(2, TrialBalanceForm::NameCol);
    // The input title shows which column the search works on, and "bet" finds Beta although the
    // case differs.
    prompt.expectInput(QStringLiteral("Name"), QStringLiteral("bet"));
    form.askSearch();
    EXPECT_EQ(g->row(), 3);
    pressSpace(form.findChild<QCheckBox *>(QStringLiteral("Check1")));
    EXPECT_EQ(column(g, 0), (QStringList{"A", "B", "C", ""}));

    // F3 before anything was typed to find asks what to find.
    g->setCurrent(2, TrialBalanceForm::NameCol);
    prompt.expectInput(QStringLiteral("Name"), QStringLiteral("gam"));
    QTest::keyClick(g, Qt::Key_F3);
    EXPECT_EQ(g->row(), 4);

    // Type-ahead in the Name column, any case; Backspace takes a letter back.
    g->setFocus();
    g->setCurrent(2, TrialBalanceForm::NameCol);
    // The letter g matches Gamma in row 4; gz would match no name, so the text stays at g and one
    // Backspace empties it.
    QTest::keyClick(g, Qt::Key_G);
    EXPECT_EQ(g->row(), 4);
    EXPECT_EQ(form.searchText(), QStringLiteral("g"));
    QTest::keyClick(g, Qt::Key_Z);
    EXPECT_EQ(form.searchText(), QStringLiteral("g")) << "a letter that matches nothing is not kept";
    QTest::keyClick(g, Qt::Key_Backspace);
    EXPECT_TRUE(form.searchText().isEmpty());

    // The sort row: the same column twice turns ascending into descending.
    form.sortBy(TrialBalanceForm::CodeCol);
    // The first call sorts ascending and the second turns it round. The empty last row keeps its
    // place and does not sort with the codes.
    form.sortBy(TrialBalanceForm::CodeCol);
    EXPECT_EQ(column(g, 0), (QStringList{"C", "B", "A", ""}));

    // Enter opens the ledger up to the list's date; on the empty last row it does nothing.
    g->setFocus();
    // After the descending sort row 3 still holds B, between C and A.
    g->setCurrent(3, TrialBalanceForm::CodeCol);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).query.acode, QStringLiteral("B"));
    EXPECT_EQ(opened.at(0).query.to, day("2024-03-31"));
    g->setCurrent(g->rows() - 1, TrialBalanceForm::CodeCol);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);

    // Print: five columns under the list's date, the rows in the list's order.
    QList<ColumnReport> printed;
    // The sender copies each report, so it can be read after PrintReport has returned.
    setColumnReportSender([&printed](int, ColumnReport &rep) { printed << rep; });
    QList<int> kind{2};
    form.PrintReport(kind);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.at(0).headings[0], QStringLiteral("  Trial Balance As On 31/Mar/2024"));
    EXPECT_EQ(printed.at(0).columns.size(), 5);
    // Three ledgers are printed; the empty last row of the grid is not.
    EXPECT_EQ(printed.at(0).rows.recordCount(), 3);
    EXPECT_TRUE(prompt.allAnswered());
}

// K1 has an opening balance of 250 credit on its ledger but no opening line among the accounts, so
// the trial shows its 40 alone and is out by that amount. Only the rebuild button may write the
// opening lines, and only for a manager who answers Yes.
TEST_P(StatementFormTest, AnUntalliedTrialIsRebuiltOnlyOnAManagersCommand)
{
    ledger("DIFFOPBA", "Difference", "LIAB");
    ledger("K1", "Capital", "CAPITAL");
    conn().execute(QStringLiteral("update CLIENT set opbal = 250, opbaldc = 'C' where code = 'K1'"));
    balance("K1", 40);
    TrialBalanceForm form(TrialBalanceForm::Kind::Ledgers);
    form.setTrial(true);
    form.refresh();
    showActive(&form);
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'OP'")), 0) << "opening changes nothing";
    EXPECT_EQ(form.netTotal()->text(), QStringLiteral("40.00"));
    auto *rebuild = form.findChild<QPushButton *>(QStringLiteral("cmdRebuild"));
    ASSERT_TRUE(rebuild->isVisible());

    // The level is checked when the button is pressed, so the same open form serves for both
    // users.
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    pressSpace(rebuild);
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'OP'")), 0);

    app().userLevel = UserLevel::Manager;
    // Answering No must leave the accounts as they were, even for a manager.
    prompt.expectMessage(QStringLiteral("differ by 40.00"), Answer::No);
    pressSpace(rebuild);
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'OP'")), 0);
    prompt.expectMessage(QStringLiteral("differ by 40.00"), Answer::Yes);
    pressSpace(rebuild);
    // Two lines come in: K1's opening credit of 250 and the matching debit on DIFFOPBA. That debit
    // is then the whole debit total, as K1 stands at -250 + 40 = -210.
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'OP'")), 2);
    EXPECT_EQ(form.debitTotal()->text(), QStringLiteral("250.00"))
        << "the difference account holds the opening";
    EXPECT_TRUE(prompt.allAnswered());
}

// G3 and ROOT hold no ledgers, so they are the zero groups here. G3 is placed under OTHER so that
// the filter on ROOT has something to leave out once zero groups are let in.
TEST_P(StatementFormTest, GroupTrialKeepsItsFiltersWithARangeDateAndOpensTheGroupsLedgers)
{
    threeLedgers();
    group("G3", "Group Three", "OTHER");
    group("ROOT", "Root", "");
    TrialBalanceForm form(TrialBalanceForm::Kind::Groups);
    form.refresh();
    showActive(&form);
    Grid *g = form.grid();
    EXPECT_EQ(column(g, 0), (QStringList{"G1", "G2", ""}));
    EXPECT_EQ(column(g, 3), (QStringList{"0.00", "250.00", ""})) << "-250 shows in Credit";
    // With no date set, A's April line counts as well: 250 + 1000 + 0 for G1.
    EXPECT_EQ(form.debitTotal()->text(), QStringLiteral("1,250.00"));

    // The dialog is modal and holds up the key press that opens it, so the handler that picks the
    // date and closes it must be in place beforehand.
    prompt.expectModal(QStringLiteral("drange"), [](QObject *o) {
        auto *dlg = qobject_cast<DateRangeDialog *>(o);
        dlg->picker()->setValue(day("2024-03-31"));
        dlg->closeButton()->click();
        return 1;
    });
    pressSpace(form.findChild<QPushButton *>(QStringLiteral("range")));
    EXPECT_EQ(column(g, 0), (QStringList{"G1", "G2", ""})) << "zero groups stay out with a date";
    // The date drops A's line of 1000 and leaves 250.
    EXPECT_EQ(form.debitTotal()->text(), QStringLiteral("250.00"));

    // The parent filter from the Group column holds with the date.
    g->setFocus();
    g->setCurrent(2, TrialBalanceForm::GroupCol);
    // In the Group column the input filters by parent group, where in the Name column it moves to
    // a matching row.
    prompt.expectInput(QStringLiteral("Group Name"), QStringLiteral("ROOT"));
    form.askSearch();
    EXPECT_EQ(column(g, 0), (QStringList{"G1", "G2", ""}));
    pressSpace(form.findChild<QCheckBox *>(QStringLiteral("Check1")));
    EXPECT_EQ(column(g, 0), (QStringList{"G1", "G2", ""})) << "G3 is not under ROOT";

    // Enter opens the ledgers of the group as on the same date.
    g->setFocus();
    // Row 2 is G1, whose ledgers A and C must make up the list that opens.
    g->setCurrent(2, TrialBalanceForm::CodeCol);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_EQ(windows.size(), 1u);
    auto *list = qobject_cast<TrialBalanceForm *>(windows.back().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->query().grp, QStringLiteral("G1"));
    EXPECT_EQ(column(list->grid(), 0), (QStringList{"A", "C", ""}));
    // A total of 250 and not 1,250 shows that the date went along to the new list.
    EXPECT_EQ(list->debitTotal()->text(), QStringLiteral("250.00"));

    QStringList lines;
    setLineReportSender([&lines](bool, const QStringList &l) { lines = l; });
    QList<int> kind{OutTextPreview};
    form.PrintReport(kind);
    ASSERT_FALSE(lines.isEmpty());
    // The printed line has fixed positions: the debit total takes 17 characters from position 37
    // and the credit total 17 from position 55, so a change in column widths must be followed
    // here.
    EXPECT_EQ(lines.last().mid(37, 17).trimmed(), QStringLiteral("250.00"));
    EXPECT_EQ(lines.last().mid(55, 17).trimmed(), QStringLiteral("250.00"));
    EXPECT_TRUE(prompt.allAnswered());
}

// The balance sheet shows and prints liabilities first: "Account", "Liability", then "Account", "Asset"; the
// window's title is "Balance Sheet As on", the print's " Balance Sheet As On".
TEST_P(StatementFormTest, TheBalanceSheetPutsLiabilitiesFirst)
{
    ledger("CAP", "Capital", "CAPITAL");
    ledger("CASH", "Cash", "CASH");
    group("CAPITAL", "Capital Account");
    group("CASH", "Cash in Hand");
    balance("CAP", -1000);
    balance("CASH", 1000);
    const StatementOptions o{.asOn = day("2024-03-31"),
                             .closingBasis = QStringLiteral("Closing Stock voucher")};
    StatementForm f(StatementKind::BalanceSheet, o, false, false);
    showActive(&f);
    const Grid *liabilities = f.findChild<Grid *>(QStringLiteral("sgrid"));
    const Grid *assets = f.findChild<Grid *>(QStringLiteral("pgrid"));
    ASSERT_TRUE(liabilities && assets);
    // Both positions are mapped to the form, since the x of a widget by itself is relative to its
    // own parent.
    EXPECT_LT(liabilities->mapTo(&f, QPoint()).x(), assets->mapTo(&f, QPoint()).x());
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("Label4"))->text(),
              QStringLiteral("Balance Sheet As on 31/Mar/2024"));
    ColumnReport rep = f.report();
    EXPECT_EQ(rep.headings[0], QStringLiteral(" Balance Sheet As On 31/Mar/2024"));
    QStringList captions, fields;
    for (const ReportColumn &c : rep.columns) {
        captions << c.caption;
        fields << c.varname;
    }
    EXPECT_EQ(captions, (QStringList{"Account", "Liability", "Account", "Asset"}));
    // The field names keep their numbers while the order turns round: liabilities are in code2 and
    // credit yet printed before code1 and debit.
    EXPECT_EQ(fields, (QStringList{"code2", "credit", "code1", "debit"}));
    rep.rows.moveFirst();
    EXPECT_EQ(rep.rows.text(QStringLiteral("code2")).trimmed(), QStringLiteral("Capital Account"));
    EXPECT_EQ(rep.rows.text(QStringLiteral("code1")).trimmed(), QStringLiteral("Cash in Hand"));
}

// The books start with two faults built around X1, first a super group that is not valid and then
// a line without a ledger. The trading account may open only when both are gone, and printing, the
// chart and drill-down are then tried on that one window.
TEST_P(StatementFormTest, OptionsCheckTheBooksAndOpenTheTradingAccount)
{
    ledger("P1", "Purchases", "PURC");
    ledger("P2", "Local Purchases", "PURC");
    ledger("P3", "Freight", "PURC");
    ledger("E1", "Wages", "EXPND");
    ledger("E2", "Carriage", "EXPND");
    for (const char *c : {"P1", "P2", "P3", "E1", "E2"})
        balance(QString::fromLatin1(c), 100);
    // Nine ledgers in two super groups make the credit side longer than the debit side, which the
    // print test below needs.
    for (int i = 1; i <= 9; ++i) {
        const QString code = QStringLiteral("S%1").arg(i);
        ledger(code, QStringLiteral("Sale %1").arg(i),
               i <= 4 ? QStringLiteral("SALE") : QStringLiteral("INCTRAD"));
        balance(code, -100);
    }
    ledger("X1", "Odd", "XYZ");
    // The line is for 0, so X1 alters no total, yet the check must still report it.
    balance("X1", 0.0);

    StatementOptionsForm options(StatementKind::Trading);
    showActive(&options);
    // The box starts at 10 March, the day the fixture gives to the lines posted here.
    EXPECT_EQ(options.dateBox()->value().date(), day("2024-03-10"));
    EXPECT_FALSE(options.stockFrame()->isVisible());
    QTest::keyClick(options.dateBox(), Qt::Key_F5);
    EXPECT_TRUE(options.stockFrame()->isVisible());
    options.closingMethod()->setCurrentText(QStringLiteral("Closing Stock as Specified"));
    options.specifiedClosing()->setValue(0);

    auto *show = options.findChild<QPushButton *>(QStringLiteral("Command1"));
    prompt.expectMessage(QStringLiteral("Super group XYZ is not a valid Balance Sheet Group"));
    pressSpace(show);
    EXPECT_TRUE(windows.empty());
    // With the line's super group made valid and the ledger removed, the next press meets the
    // second fault.
    conn().execute(QStringLiteral("update accounts set sgrp = 'PURC' where acode = 'X1'"));
    conn().execute(QStringLiteral("delete from CLIENT where code = 'X1'"));
    prompt.expectMessage(QStringLiteral("Following Accounts doesnot exist in masters \r\nX1\r\n"));
    pressSpace(show);
    EXPECT_TRUE(windows.empty());
    conn().execute(QStringLiteral("delete from accounts where acode = 'X1'"));
    pressSpace(show);
    ASSERT_EQ(windows.size(), 1u);
    auto *t = qobject_cast<StatementForm *>(windows.back().get());
    ASSERT_NE(t, nullptr);
    // Nine sales lines of 100 less five purchase and expense lines of 100 give 400; the closing
    // stock specified as 0 adds nothing.
    EXPECT_DOUBLE_EQ(t->gps(), 900 - 500);
    EXPECT_EQ(t->debitTotal()->text(), t->creditTotal()->text());

    // Side by side: the longer side sets the number of rows, the rows keep their order, TOTAL last.
    QList<ColumnReport> printed;
    QList<int> kinds;
    setColumnReportSender([&](int kind, ColumnReport &rep) {
        kinds << kind;
        printed << rep;
    });
    pressSpace(t->findChild<QPushButton *>(QStringLiteral("printcommand")));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(kinds, QList<int>{OutTextPrinter});
    EXPECT_EQ(printed.at(0).headings[0], QStringLiteral("Trading Account As On 10/Mar/2024"));
    Recordset rows = printed.at(0).rows;
    // Two rows of the longer grid do not count towards the body, and the print adds its TOTAL line
    // after it, hence body + 1 records.
    const int body = std::max(t->debitGrid()->rows(), t->creditGrid()->rows()) - 2;
    ASSERT_EQ(rows.recordCount(), body + 1);
    QStringList left, right;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        left << rows.text(QStringLiteral("code1"));
        right << rows.text(QStringLiteral("code2"));
    }
    EXPECT_EQ(left.first(), QStringLiteral("Purchase"));
    EXPECT_EQ(right.first(), QStringLiteral("Sale"));
    // The credit side fills the body to its last row, while the debit side is padded with empty
    // text there.
    EXPECT_EQ(right.at(body - 1), QStringLiteral("Total Other Income  "));
    EXPECT_EQ(left.at(body - 1), QString()) << "the shorter side ends early";
    EXPECT_EQ(left.last(), QStringLiteral("TOTAL"));
    EXPECT_EQ(right.last(), QStringLiteral("TOTAL"));

    // The chart takes every ledger and the gross line, by name.
    QStringList charted;
    // The opener is given a const recordset, so a copy is made to step through. The names to be
    // charted arrive in the vdate field.
    setLedgerChartOpener([&charted](const Recordset &rows, QObject *) {
        Recordset r = rows;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            charted << r.text(QStringLiteral("vdate"));
    });
    pressSpace(t->findChild<QPushButton *>(QStringLiteral("Command1")));
    // TearDown does not reset this hook, and the lambda refers to a local list. It is cleared
    // before the next ASSERT, which would leave the function on failure.
    setLedgerChartOpener({});
    // Five debit ledgers, nine credit ledgers and the gross line; headings and totals are not
    // charted.
    ASSERT_EQ(charted.size(), 5 + 9 + 1);
    // Carriage was added last among the debit ledgers and comes first here because the chart goes
    // by name.
    EXPECT_EQ(charted.first(), QStringLiteral("Carriage"));
    EXPECT_TRUE(charted.contains(QStringLiteral("Gross Profit")));

    // Enter on a ledger row opens its ledger; on a heading row nothing.
    Grid *pg = t->debitGrid();
    pg->setFocus();
    pg->setCurrent(2, StatementForm::LabelCol);
    QTest::keyClick(pg, Qt::Key_Return);
    pg->setCurrent(1, StatementForm::LabelCol);
    QTest::keyClick(pg, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).query.to, day("2024-03-10"));
    EXPECT_TRUE(prompt.allAnswered());
}

// The F5 panel's stock values are the figures the statement is made from: a text that is no figure ("12x",
// "1,5", "5000abc") shows as typed and is refused in words as the keyboard leaves, never read as another
// figure, in each of the three statements, so the closing stock used is the one typed.
TEST_P(StatementFormTest, SpecifiedStockIsTheFigureTypedOrRefused)
{
    ledger("P1", "Purchases", "PURC");
    ledger("S1", "Sale", "SALE");
    balance("P1", 500);
    balance("S1", -900);
    for (const StatementKind kind :
         {StatementKind::Trading, StatementKind::ProfitLoss, StatementKind::BalanceSheet}) {
        // Puts the kind of statement into each failure message, as all three run through the same
        // checks.
        SCOPED_TRACE(int(kind));
        StatementOptionsForm options(kind);
        showActive(&options);
        QTest::keyClick(options.dateBox(), Qt::Key_F5);
        settle();
        // F5 hands the keyboard to the opening stock; Tab reaches the closing stock.
        QWidget *opening = QApplication::focusWidget();
        typeKeys(nullptr, QStringLiteral("12x"));
        prompt.expectMessage(QStringLiteral("\"Opening Stock Valuation\" holds a number from 0 to "));
        typeKeys(nullptr, QStringLiteral("\t"));
        EXPECT_TRUE(prompt.allAnswered());
        // The refused text keeps the keyboard in its own box, and the next typing replaces it: 12
        // added after 12x would be refused again.
        EXPECT_EQ(QApplication::focusWidget(), opening);
        typeKeys(nullptr, QStringLiteral("12\t"));
        EXPECT_EQ(QApplication::focusWidget(), options.specifiedClosing());
        // Neither text may be cut down to a number, such as 1 or 5000, so the box must still show
        // it whole when Tab is pressed.
        for (const char *typed : {"1,5", "5000abc"}) {
            typeKeys(nullptr, QLatin1String(typed));
            EXPECT_EQ(options.specifiedClosing()->text(), QLatin1String(typed));
            prompt.expectMessage(
                QStringLiteral("the text \"%1\" is not such a number").arg(QLatin1String(typed)));
            typeKeys(nullptr, QStringLiteral("\t"));
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(QApplication::focusWidget(), options.specifiedClosing());
        }
        // No Tab follows, so the options must give the figure while it is still being edited.
        typeKeys(nullptr, QStringLiteral("5000"));
        options.closingMethod()->setCurrentText(QStringLiteral("Closing Stock as Specified"));
        EXPECT_DOUBLE_EQ(options.options().specifiedClosing, 5000);
        // One kind is enough to follow the figure into a statement, and the count of one window
        // below relies on the others stopping here.
        if (kind != StatementKind::Trading) continue;
        pressSpace(options.findChild<QPushButton *>(QStringLiteral("Command1")));
        ASSERT_EQ(windows.size(), 1u);
        auto *t = qobject_cast<StatementForm *>(windows.back().get());
        ASSERT_NE(t, nullptr);
        // 900 - 500 + 5000 = 5400; the 12 typed as opening stock does not enter this result.
        EXPECT_DOUBLE_EQ(t->gps(), 900 - 500 + 5000);
    }
    EXPECT_TRUE(prompt.allAnswered());
}

// Supplies the parameters for the form tests, which GoogleTest would not run without an
// instantiation.
DRAV_DB_TEST_KINDS(StatementFormTest);

} // namespace
} // namespace drav::test
