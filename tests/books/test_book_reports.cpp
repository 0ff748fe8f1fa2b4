/*
 * These tests drive the account book windows by keyboard against seeded postings and check what
 * would be previewed or printed. The fixture replaces the report senders with functions that
 * record each call, so a report ends up in a list instead of at a printer or on the screen. A test
 * posts entries, opens a form, presses its buttons and then compares the recorded lines, columns
 * and headings. Expected messages and pick lists must be queued in prompt before the key press
 * that brings them up. The senders are shared by the whole process, so TearDown puts the former
 * ones back.
 */
#include "LedgerFixture.h"
#include "UiTest.h"

#include "accounts/forms/BookReportForms.h"
#include "accounts/forms/LedgerAnalysisForm.h"
#include "accounts/forms/LedgerCommands.h"
#include "accounts/forms/LedgerForm.h"
#include "accounts/forms/LedgerListForm.h"
#include "core/AppState.h"
#include "core/formstate/LineReportSender.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "reports/ledger/MarkedLedgers.h"
#include "shell/forms/MainWindow.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace drav::test {
namespace {

// One call of the line report sender: whether it was a preview, and the finished lines.
struct SentLines {
    bool preview = false;
    QStringList lines;
};

// Records reports in the order they are sent. sentKinds and sentReports grow together, so the same
// index in both means the same report.
class BookReportsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // Each setter returns what was installed before; it is kept for TearDown.
        m_door = setLookupDoor(showLookup);
        // The lambdas hold this fixture's address, so they must not stay installed after the test
        // ends.
        m_lines = setLineReportSender([this](bool preview, const QStringList &lines) {
            sentLines << SentLines{preview, lines};
        });
        // The report arrives by reference and is copied into the list, so the test can read it
        // after the sender has returned.
        m_columns = setColumnReportSender([this](int kind, ColumnReport &rep) {
            sentKinds << kind;
            sentReports << rep;
        });
    }
    void TearDown() override
    {
        setLookupDoor(m_door);
        setLineReportSender(m_lines);
        setColumnReportSender(m_columns);
        // The main window of a test registers its shower; it goes with the window.
        setLedgerWindowShower({});
        // A window named outshow has no parent that would close it, so it is looked for among the
        // top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("outshow")) w->close();
        // Pending events run while the base fixture's set-up still stands.
        settle();
        LedgerTest::TearDown();
    }
    // Presses a button the way a user does, with focus and the space bar, so focus handling is
    // exercised too. The name must be that of a button in the form, as the pointer is used without
    // a test.
    static void press(QWidget *form, const char *button)
    {
        auto *b = form->findChild<QPushButton *>(QString::fromLatin1(button));
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        settle();
    }
    // Hides a menu item from a plain user, as the menu rights form stores it.
    void hideFromUser(const char *item)
    {
        // The current user stays the clerk for the rest of the test, so this is called after the
        // steps that need full rights.
        app().userName = QStringLiteral("clerk");
        app().userLevel = UserLevel::User;
        saveMenuRights(conn(), QStringLiteral("clerk"), {QString::fromLatin1(item)});
    }

    QList<SentLines> sentLines;
    QList<int> sentKinds;
    QList<ColumnReport> sentReports;

private:
    // What was installed before SetUp, put back by TearDown.
    LookupDoor m_door;
    LineReportSender m_lines;
    ColumnReportSender m_columns;
};

// Collects one field from all rows, trimmed. It moves the report's own cursor and leaves it past
// the last row, so a caller must use moveFirst before reading a single row.
QStringList column(ColumnReport &rep, const char *field)
{
    QStringList out;
    for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
        out << rep.rows.text(QString::fromLatin1(field)).trimmed();
    return out;
}

TEST_P(BookReportsTest, DailyCollectionPreviewsAndPrintsOneHeadingPerDay)
{
    addAccount(QStringLiteral("P1"), QStringLiteral("Party One"));
    addAccount(QStringLiteral("P2"), QStringLiteral("Party Two"));
    post("P1", "2024-04-10 09:15:00", "D", 100, "R1", "CR");
    post("P2", "2024-04-10 17:40:00", "D", 250.5, "R2", "CR");
    // The receipt comes 30 seconds before midnight and the period ends on that date, so the last
    // day has to count in full.
    post("P1", "2024-04-11 23:59:30", "D", 1000, "B1", "BR", {{"chqno", "4711"}, {"bank", "SBI"}});

    DailyCollectionForm form;
    showActive(&form);
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("fromdate"))->hasFocus());
    form.setPeriod(day("2024-04-10"), day("2024-04-11"));
    press(&form, "prevcomm");
    press(&form, "prncomm");
    ASSERT_EQ(sentLines.size(), 2);
    EXPECT_TRUE(sentLines.at(0).preview);
    EXPECT_FALSE(sentLines.at(1).preview);
    // Preview and print must send the same text; only the flag differs.
    EXPECT_EQ(sentLines.at(0).lines, sentLines.at(1).lines);
    const QStringList &lines = sentLines.at(0).lines;
    // Three receipts fall on two dates, so there are two day headings.
    EXPECT_EQ(lines.filter(QStringLiteral("Date :: ")).size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("1,000.00")).size(), 3) << "bank line, day and grand total";
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("-----")));

    // A refused right sends nothing.
    hideFromUser("mnudailycollection");
    prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
    press(&form, "prevcomm");
    EXPECT_TRUE(prompt.allAnswered());
    // The count is still two: the refused preview did not reach the sender.
    EXPECT_EQ(sentLines.size(), 2);
}

TEST_P(BookReportsTest, OutstandingChooserOpensTheOpenEntriesOfTheAccount)
{
    addAccount(QStringLiteral("D1"), QStringLiteral("Debtor One"));
    addAccount(QStringLiteral("D2"), QStringLiteral("Debtor Two"));
    post("D1", "2024-03-01 10:00:00", "D", 500, "S1", "SA", {{"billno", "B-1"}});
    post("D1", "2024-03-05 10:00:00", "D", 400, "S2", "SA", {{"billno", "B-2"}});
    post("D1", "2024-03-09 10:00:00", "D", 300, "S3", "SA", {{"billno", "B-3"}});
    // The credit of 700 is set against the oldest debits first: it clears the 500 and takes 200
    // off the 400, which leaves 0, 200 and 300.
    post("D1", "2024-03-10 10:00:00", "C", 700, "R1", "CR");

    OutstandingChooser chooser;
    showActive(&chooser);
    auto *code = chooser.findChild<QLineEdit *>(QStringLiteral("fcode"));
    EXPECT_TRUE(code->hasFocus());
    // A code that is no ledger brings up the pick list; its choice replaces the text.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Search form"));
        QTest::keyClicks(f->grid(), QStringLiteral("\b\bDebtor O")); // "zz" erased first
        QTest::keyClick(f->grid(), Qt::Key_Return);
        return f->result();
    });
    typeKeys(code, QStringLiteral("zz\r"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(code->text(), QStringLiteral("D1"));

    auto *showAll = chooser.findChild<QCheckBox *>(QStringLiteral("Check1"));
    showAll->setChecked(true);
    OutstandingForm *all = chooser.openReport();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Debtor One(D1)"));
    Grid *g = all->grid();
    // Row 0 is the heading, so four rows are the three debits. The credit gets no row of its own.
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("01/03/2024"));
    EXPECT_EQ((QStringList{g->textMatrix(1, 2), g->textMatrix(2, 2), g->textMatrix(3, 2)}),
              (QStringList{"0", "200", "300"}));
    EXPECT_EQ(g->textMatrix(2, 7), QStringLiteral("B-2"));

    showAll->setChecked(false);
    OutstandingForm *open = chooser.openReport();
    // The heading and two entries: the debit cleared to 0 drops out once the box is unticked.
    ASSERT_EQ(open->grid()->rows(), 3) << "without all entries only the open ones are listed";

    // This window lists all three debits, yet the report it sends holds only the two with a
    // balance.
    press(all, "prevcomm");
    press(all, "prntcomm");
    ASSERT_EQ(sentKinds, (QList<int>{OutPreview, OutTextPrinter}));
    ColumnReport &rep = sentReports.first();
    EXPECT_EQ(rep.headings[0], QStringLiteral("  Outstanding Report "));
    EXPECT_EQ(column(rep, "vcode"), (QStringList{"B-2", "B-3"}));
    EXPECT_EQ(column(rep, "balance"), (QStringList{"200", "300"}));

    // A settled account has nothing to send.
    post("D2", "2024-03-01 10:00:00", "D", 100, "S9", "SA");
    post("D2", "2024-03-02 10:00:00", "C", 100, "R9", "CR");
    code->setText(QStringLiteral("D2"));
    OutstandingForm *settled = chooser.openReport();
    EXPECT_EQ(settled->grid()->rows(), 1);
    prompt.expectMessage(QStringLiteral(" Sorry!!!!  No Data Found "));
    press(settled, "prevcomm");
    EXPECT_TRUE(prompt.allAnswered());
    // Still the two earlier reports; the message took the place of a third.
    EXPECT_EQ(sentKinds.size(), 2);
}

TEST_P(BookReportsTest, AddressListingTakesTheCodeRangeAsTextWithEachOutputsWidths)
{
    // The codes are chosen around the end of the range: AB lies between A and B as text, while B1
    // sorts after B.
    const struct {
        const char *code, *name, *addr1, *phone1, *phone2, *phone3, *email;
    } ledgers[] = {{"A", "Alpha", "Road 1", "111", "112", "9000", "a@x.in"},
                   {"AB", "Abel", "Road 2", "", "", "", ""},
                   {"B", "Beta", "Road 3", "", "", "", ""},
                   {"B1", "Beta One", "Road 4", "", "", "", ""}};
    for (const auto &l : ledgers)
        rows::client(l.code)
            .name(l.name)
            .grp("DEBTOR")
            .sgrp("DEBTOR")
            .set({{"addr1", l.addr1},
                  {"phone1", l.phone1},
                  {"phone2", l.phone2},
                  {"phone3", l.phone3},
                  {"email", l.email}})
            .balance(0)
            .insert(conn());
    AddressListingForm form;
    showActive(&form);
    auto *from = form.findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *to = form.findChild<QLineEdit *>(QStringLiteral("Text2"));
    EXPECT_TRUE(from->hasFocus());
    // The carriage return ends the entry and moves to the next box, which the focus check below
    // confirms.
    typeKeys(from, QStringLiteral("A\r"));
    EXPECT_TRUE(to->hasFocus());
    typeKeys(to, QStringLiteral("B\r"));
    press(&form, "Command1");
    press(&form, "Command2");
    ASSERT_EQ(sentReports.size(), 2);
    EXPECT_EQ(sentKinds, (QList<int>{OutPreview, OutTextPrinter}));
    // The range A to B takes AB along and leaves out B1, because the codes are compared as whole
    // strings and not by their first letter.
    EXPECT_EQ(column(sentReports[0], "code"), (QStringList{"A", "AB", "B"}));
    // column has left the cursor at the end, so it goes back to the first row, Alpha.
    sentReports[0].rows.moveFirst();
    EXPECT_EQ(sentReports[0].rows.text(QStringLiteral("phone2")).trimmed(), QStringLiteral("112"));
    // The field stored as phone3 appears in the report as mobile.
    EXPECT_EQ(sentReports[0].rows.text(QStringLiteral("mobile")).trimmed(), QStringLiteral("9000"));
    const auto widths = [](const ColumnReport &r) {
        QList<int> w;
        for (const auto &c : r.columns)
            w << c.length;
        return w;
    };
    // The preview uses narrow columns, 60 characters in total, and the text printer wide ones, 135
    // in total, for the same seven fields.
    EXPECT_EQ(widths(sentReports[0]), (QList<int>{5, 15, 15, 6, 6, 8, 5}));
    EXPECT_EQ(widths(sentReports[1]), (QList<int>{20, 20, 30, 15, 15, 15, 20}));
    EXPECT_EQ(sentReports[1].headings[0].trimmed(), QStringLiteral("Address Listing"));

    // No code lies between C and D, so the form answers with a message.
    form.setRange(QStringLiteral("C"), QStringLiteral("D"));
    prompt.expectMessage(QStringLiteral("Sorry No data found"));
    press(&form, "Command1");
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(BookReportsTest, GroupBoxesTakeAGroupFromTheListAndDropAnUnknownOne)
{
    conn().execute(QStringLiteral("insert into pgroup (code, name) values ('DEBTOR','Sundry Debtors'), "
                                  "('CREDITOR','Sundry Creditors')"));
    LedgerListForm list;
    showActive(&list);
    auto *group = list.findChild<QLineEdit *>(QStringLiteral("txtgroup"));
    EXPECT_TRUE(group->hasFocus());
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        // Six backspaces erase the six letters of sundry that were passed on to the list, then DEB
        // finds the code.
        QTest::keyClicks(f->grid(), QStringLiteral("\b\b\b\b\b\bDEB")); // no code begins "sundry"
        QTest::keyClick(f->grid(), Qt::Key_Return);
        return f->result();
    });
    typeKeys(group, QStringLiteral("sundry\r"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(group->text(), QStringLiteral("DEBTOR"));

    LedgerAnalysisForm analysis;
    showActive(&analysis);
    auto *grp = analysis.findChild<QLineEdit *>(QStringLiteral("txtgrp"));
    // F3 goes to the widget that has the focus, as a real key press would, so the form has to
    // catch it from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    auto *tick = analysis.findChild<QCheckBox *>(QStringLiteral("chkgrp"));
    ASSERT_TRUE(tick->hasFocus()) << "F3 opens the filter at its first box";
    QTest::keyClick(tick, Qt::Key_Space);
    ASSERT_TRUE(grp->hasFocus()) << "ticking a filter moves into its code";
    // Escape leaves the list without a choice, and the box must then be emptied instead of keeping
    // a code that does not exist.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    typeKeys(grp, QStringLiteral("nogroup\r"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(grp->text().isEmpty()) << "an unknown group does not stay";
}

TEST_P(BookReportsTest, MenuOpensEachBookOnlyWhileTheUserHoldsItsRight)
{
    MainWindow window;
    // Keeps the window from asking a question when it goes away at the end of the test.
    window.askOnClose = false;
    registerLedgerCommands(window);
    // The two lists run in step: each menu item opens the form at the same place in the second
    // list. A new entry must go into both, and the loop's count of 8 must follow.
    const char *items[] = {"mnuledgeranal", "mnucashbook",        "mnubankbook",    "mnujournal",
                           "Llist",         "mnudailycollection", "mnuoutstanding", "mnuaddresslist"};
    const char *forms[] = {"frmledger",     "cashbook", "bkbook",  "journal",
                           "frmledgerlist", "formdcr",  "outform", "REPO"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(window.runCommand(QString::fromLatin1(items[i]))) << items[i];
        EXPECT_NE(window.findChild<QWidget *>(QString::fromLatin1(forms[i])), nullptr) << items[i];
    }
    // Rights taken away after the log-on hold at once: the menu refuses the item as the command runs.
    hideFromUser("mnuoutstanding");
    prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
    // The loop has already opened an outstanding window, so the test compares the count before and
    // after instead of expecting none.
    const int before = int(window.findChildren<OutstandingChooser *>().size());
    window.runCommand(QStringLiteral("mnuoutstanding"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(window.findChildren<OutstandingChooser *>().size(), before);
}

DRAV_DB_TEST_KINDS(BookReportsTest);

} // namespace
} // namespace drav::test

namespace drav::test {
namespace {

// Adds three ledgers with April postings to the recording fixture, for the reports that the
// analysis window makes of marked ledgers.
class MarkedLedgersTest : public BookReportsTest {
protected:
    void SetUp() override
    {
        BookReportsTest::SetUp();
        // The maker turns a request for ledger details into the report. It is installed after the
        // base set-up and taken out before the base tear-down.
        m_maker = setLedgerDetailsMaker([](const LedgerDetailsRequest &r) { return makeLedgerDetails(r); });
        addAccount(QStringLiteral("A1"), QStringLiteral("First"));
        addAccount(QStringLiteral("B1"), QStringLiteral("Second"));
        addAccount(QStringLiteral("C1"), QStringLiteral("Third"));
        // Dated the day before April, so it enters the reports as the opening balance of 12345 and
        // not as a posting.
        post("A1", "2024-03-31 10:00:00", "D", 12345, "V0");
        // The three April postings of A1 differ in their active field: N, not given, and empty.
        // The marked and unmarked choices are told apart by them.
        post("A1", "2024-04-05 10:00:00", "D", 100, "V1", "JV", {{"active", "N"}});
        post("A1", "2024-04-06 10:00:00", "C", 40, "V2");
        post("A1", "2024-04-07 10:00:00", "C", 10, "V3", "JV", {{"active", ""}});
        post("B1", "2024-04-08 10:00:00", "C", 500, "V4");
        post("C1", "2024-04-09 10:00:00", "D", 70, "V5");
    }
    void TearDown() override
    {
        setLedgerDetailsMaker(m_maker);
        BookReportsTest::TearDown();
    }
    // The analysis of April shown, with the rows of the codes marked by F11.
    void showAndMark(LedgerAnalysisForm &form, const QStringList &codes)
    {
        // An empty list of codes shows the analysis without marking anything.
        form.setPeriod(day("2024-04-01"), day("2024-04-30"));
        showActive(&form);
        form.findChild<QCheckBox *>(QStringLiteral("chkAllItem"))->setChecked(true);
        press(&form, "cmdNShow");
        Grid *g = form.grid();
        // Row 0 holds the headings. The marks are set in grid order, whatever the order of the
        // codes.
        for (int r = 1; r < g->rows(); ++r) {
            if (!codes.contains(g->textMatrix(r, LedgerAnalysisForm::CodeCol))) continue;
            g->setCurrent(r, LedgerAnalysisForm::CodeCol);
            QTest::keyClick(g, Qt::Key_F11);
        }
    }
    // Turns each row into group|type|amount so that a whole report compares as one list. The type
    // is cut at its first carriage return, and a plain posting has an empty type, as in
    // (A1)First||12445. The cursor ends past the last row.
    static QStringList rowsOf(ColumnReport &rep)
    {
        QStringList out;
        for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
            out << rep.rows.text(QStringLiteral("grp")).trimmed() + '|' +
                       rep.rows.text(QStringLiteral("wtype")).section('\r', 0, 0).trimmed() + '|' +
                       QString::number(rep.rows.value(rep.rows.fieldIndex(QStringLiteral("amt"))).toDouble());
        return out;
    }

private:
    LedgerDetailsMaker m_maker;
};

TEST_P(MarkedLedgersTest, BalanceListingPrintsActualAmountsWhileTheLedgerOptionsAreClosed)
{
    LedgerAnalysisForm form;
    showAndMark(form, {});
    // Amounts in hundreds are chosen here but must not affect this listing: the opening balance
    // stays 12345.
    auto *hundreds = form.findChild<QRadioButton *>(QStringLiteral("optHundred"));
    hundreds->setChecked(true);
    auto *debitWidth = form.findChild<QLineEdit *>(QStringLiteral("zqDebit"));
    // A width of 0 takes the debit column out of the report, which is why the captions below go
    // from OPENING BAL straight to CREDIT.
    debitWidth->setText(QStringLiteral("0"));
    QList<int> kind{OutPreview};
    form.PrintReport(kind);
    ASSERT_EQ(sentReports.size(), 1);
    ColumnReport &rep = sentReports.first();
    EXPECT_EQ(column(rep, "CODE"), (QStringList{"A1", "B1", "C1"}));
    // Rewinds after column, so that opbal is read from A1's row.
    rep.rows.moveFirst();
    EXPECT_DOUBLE_EQ(rep.rows.value(rep.rows.fieldIndex(QStringLiteral("opbal"))).toDouble(), 12345);
    QStringList captions;
    for (const auto &c : rep.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{"CODE", "NAME", "OPENING BAL", "CREDIT", "CLOSING BAL"}));
    EXPECT_EQ(rep.headings[0], QStringLiteral("LEDGER ANALYSIS"));
    EXPECT_EQ(rep.headings[2], QStringLiteral("List of all Ledgers"));
}

TEST_P(MarkedLedgersTest, MarkedLedgersPrintAsOneReportGroupedByLedger)
{
    LedgerAnalysisForm form;
    showAndMark(form, {});
    EXPECT_LE(form.minimumSizeHint().height(), 768) << "the window fits the screen";
    EXPECT_LE(form.minimumSizeHint().width(), 1024);
    // Opens the ledger options. While they are open, PrintReport makes the details of the marked
    // ledgers instead of the balance listing.
    press(&form, "cmdNSelecttMultiple");
    ASSERT_TRUE(form.findChild<QWidget *>(QStringLiteral("frameLedger"))->isVisible());
    EXPECT_LE(form.minimumSizeHint().height(), 768) << "the open options still fit the screen";
    EXPECT_LE(form.minimumSizeHint().width(), 1024);
    QList<int> kind{OutTextPrinter};
    prompt.expectMessage(QStringLiteral("You have not selected any item. Press F11 for selecting any item"));
    form.PrintReport(kind);
    EXPECT_TRUE(prompt.allAnswered());
    // Without a mark there is just the message, and no empty report is sent.
    EXPECT_TRUE(sentReports.isEmpty());

    // C1 is named first, yet the report starts with A1. B1 is not marked and does not appear.
    showAndMark(form, {"C1", "A1"});
    form.PrintReport(kind);
    ASSERT_EQ(sentReports.size(), 1);
    // The amount is a running balance: 12345 + 100 = 12445, less 40 is 12405, less 10 is 12395. C1
    // has nothing before April and goes from 0 to 70.
    EXPECT_EQ(rowsOf(sentReports[0]),
              (QStringList{"(A1)First|Opening Balance|12345", "(A1)First||12445", "(A1)First||12405",
                           "(A1)First||12395", "(A1)First|Closing Balance|12395",
                           "(C1)Third|Opening Balance|0", "(C1)Third||70", "(C1)Third|Closing Balance|70"}));
    EXPECT_EQ(sentReports[0].headings[0], QStringLiteral("Ledger Details "));
    EXPECT_FALSE(sentReports[0].grandTotal);
    EXPECT_FALSE(sentReports[0].groupIndex);
    // Every column is grouped by ledger, and without the page option none of them starts a new
    // page.
    for (const auto &c : sentReports[0].columns) {
        EXPECT_EQ(c.grpfl, QStringLiteral("grp"));
        EXPECT_FALSE(c.newpage);
    }

    // A page per party with an index from page 5; unmarked postings include those with no mark at all.
    form.findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
    form.findChild<QCheckBox *>(QStringLiteral("Check2"))->setChecked(true);
    form.findChild<QLineEdit *>(QStringLiteral("zqPage"))->setText(QStringLiteral("5"));
    form.findChild<QRadioButton *>(QStringLiteral("optunmarked"))->setChecked(true);
    form.PrintReport(kind);
    ASSERT_EQ(sentReports.size(), 2);
    ColumnReport &paged = sentReports[1];
    EXPECT_EQ(paged.headings[0], QStringLiteral("Ledger Account of "));
    EXPECT_TRUE(paged.groupIndex);
    EXPECT_EQ(paged.pageNo, 5);
    for (const auto &c : paged.columns) {
        EXPECT_TRUE(c.newpage);
        EXPECT_EQ(c.addhead, QStringLiteral("grp"));
    }
    // The posting of 100 is marked N and left out, so the balance runs 12345 - 40 = 12305 and then
    // 12295, with the opening balance still in full.
    EXPECT_EQ(rowsOf(paged).mid(0, 4), (QStringList{"(A1)First|Opening Balance|12345", "(A1)First||12305",
                                                    "(A1)First||12295", "(A1)First|Closing Balance|12295"}));

    form.findChild<QRadioButton *>(QStringLiteral("optmarked"))->setChecked(true);
    form.PrintReport(kind);
    ASSERT_EQ(sentReports.size(), 3);
    // With marked postings alone the opening balance is 0 and not 12345, so the choice also
    // applies to what came before the period. Only the 100 remains.
    EXPECT_EQ(rowsOf(sentReports[2]).mid(0, 3), (QStringList{"(A1)First|Opening Balance|0", "(A1)First||100",
                                                             "(A1)First|Closing Balance|100"}));
}

DRAV_DB_TEST_KINDS(MarkedLedgersTest);

} // namespace
} // namespace drav::test
