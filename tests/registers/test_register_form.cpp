/*
 * Drives the register window with keys and button presses and checks the grid, the locking of the
 * choices and what goes to the printed report. SetUp stores two sale bills and puts a recorder in
 * place of the report viewer, so PrintReport leaves its heading and row count in the fixture. The
 * tests build on one round: open a RegisterForm, set the period, press Show, read the grid. Show
 * locks the choices and Cancel frees them, so another Show with other choices needs a Cancel in
 * between. A dialog or message is announced to prompt before the key that brings it up.
 */
#include "RegistersFixture.h"

#include "UiTest.h"
#include "core/db/Connection.h"
#include "core/model/GridModel.h"
#include "reports/forms/RegisterForm.h"
#include "ui/controls/DateTimeBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/MulSelForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class RegisterFormTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        // 100 at 5 % makes 105. No bill type is given here, and the form counts the bill as a cash
        // sale.
        addBill({.billNo = "S1", .date = march(1, 9), .ramt = 105, .gtot = 105, .amt = 105, .party = "RAM"});
        addLine("S1", "SA", 100, 5, 100, 1);
        // 100 at 12 % makes 112. Type R is credit, which keeps this bill out of the cash figures.
        addBill({.billNo = "S2",
                 .date = march(2, 9),
                 .billType = "R",
                 .ramt = 112,
                 .gtot = 112,
                 .amt = 112,
                 .party = "SITA"});
        addLine("S2", "SA", 100, 12, 100, 1);
        // The call returns the entries in force until now, which TearDown puts back. The lambda
        // holds this, so it must not stay installed once the fixture is gone.
        m_previous = setReportEntries({.viewer = [this](ReportRequest &req, LabelColl &, bool) {
            sentHeading = req.headings[0];
            sentRows = req.rs->recordCount();
        }});
    }
    void TearDown() override
    {
        // The QPointer is null where a test has deleted its form already, and deleting null does
        // nothing. The form goes first, while the report entries and the base fixture are still in
        // place.
        delete m_form.data();
        setReportEntries(m_previous);
        RegistersTest::TearDown();
    }
    // Space presses a button that has the keyboard. Moving the focus there first also makes the
    // box that had it go through its leaving steps, as it would for a clerk.
    static void press(QPushButton *b)
    {
        b->setFocus();
        typeKeys(b, QStringLiteral(" "));
    }
    QPointer<RegisterForm> m_form;
    ReportEntries m_previous;
    QString sentHeading;
    // The -1 tells a viewer that was not called from a report without rows.
    int sentRows = -1;
};

TEST_P(RegisterFormTest, ShowFillsTheGridAndPrintsWhatItShows)
{
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f->fromDate());
    typeKeys(f->fromDate(), QStringLiteral("01/03/2019\r"));
    typeKeys(f->toDate(), QStringLiteral("02/03/2019\r"));
    f->showButton()->setFocus();
    typeKeys(f->showButton(), QStringLiteral(" "));
    Grid *g = f->grid();
    // Two bills, a day total after each, the grand total.
    ASSERT_EQ(g->rows(), 6);
    // Row 0 holds the headings. S1 brings the 5 % rate first, so that group stands ahead of the 12
    // % one.
    EXPECT_EQ(g->textMatrix(0, 23), QStringLiteral("tamt(5%)"));
    EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("S1"));
    // Rows 1 and 3 are the bills, 2 and 4 their day totals (yellow), 5 the grand total (green)
    // with 105 + 112 = 217.
    EXPECT_EQ(g->textMatrix(5, 0), QStringLiteral("Total"));
    EXPECT_EQ(g->textMatrix(5, 15), QStringLiteral("217.00"));
    EXPECT_EQ(g->cellBackColor(2, 15), QColor(255, 255, 0));
    EXPECT_EQ(g->cellBackColor(5, 15), QColor(0, 255, 0));
    EXPECT_FALSE(f->fromDate()->isEnabled());
    // S2 is on credit, so the cash line stays at 105.
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("lblsaleSalereturn"))->text(),
              QStringLiteral("Cash Sale 105.00 Cash Sale Return 0.00  Total 105.00"));

    QList<int> kind{2};
    f->PrintReport(kind);
    EXPECT_EQ(sentHeading, QStringLiteral("Sale Regsiter from  From 01/Mar/2019 to 02/Mar/2019"));
    // The two bills: day totals and the grand total stand in the grid but are not sent as records.
    EXPECT_EQ(sentRows, 2);

    typeKeys(f->cancelButton(), QStringLiteral(" "));
    EXPECT_TRUE(f->fromDate()->isEnabled());
    EXPECT_FALSE(g->isVisible());
}

// A year's register holds a row per bill: Show formats the rows the grid shows, not every row, while a row
// out of view, its colour and the printed register are as before.
TEST_P(RegisterFormTest, ALargeRegisterIsFormattedAsItIsShown)
{
    const int bills = 1500;
    {
        // One transaction holds all the inserts, which is far quicker than a commit for each bill.
        Transaction tx(conn());
        for (int i = 0; i < bills; ++i) {
            const QString no = QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'));
            // i / 200 adds 0 to 7 hours, so the 1500 bills lie between 08:00 and 15:59 of 3 March
            // and share one day total.
            addBill({.billNo = no, .date = march(3, 8 + i / 200, i % 60), .ramt = 10, .gtot = 10, .amt = 10});
            addLine(no, QStringLiteral("SA"), 10, 5, 10, 1);
        }
        tx.commit();
    }
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 3));
    f->showButton()->setFocus();
    typeKeys(f->showButton(), QStringLiteral(" "));
    Grid *g = f->grid();
    // The two bills of the fixture and their day totals, the large day and its total, the grand total.
    ASSERT_EQ(g->rows(), 1 + 4 + bills + 2);
    // Lets the window handle its pending events, painting among them, so that the texts of the
    // rows in view have been asked for before they are counted.
    QApplication::processEvents();
    const qint64 all = qint64(bills) * g->cols();
    // Read before the textMatrix calls below, which ask for rows out of view and could raise the
    // count.
    const qint64 made = g->gridModel().sourceTextsMade();
    // A count of 0 would pass the next limit without proving a thing. That limit is a tenth of the
    // bill cells, the texts of 150 bills.
    EXPECT_GT(made, 0);
    EXPECT_LT(made, all / 10) << made << " of " << all;
    // Rows 1 to 4 are the fixture's bills and day totals, so the large day fills rows 5 to 1504.
    // Its total is row 1505, 1500 * 10 = 15,000, and the grand total is row 1506, 15,000 + 217.
    EXPECT_EQ(g->textMatrix(4 + bills, 1), QStringLiteral("B01499"));
    EXPECT_EQ(g->textMatrix(4 + bills, 15), QStringLiteral("10.00"));
    EXPECT_EQ(g->textMatrix(5 + bills, 15), QStringLiteral("15,000.00"));
    EXPECT_EQ(g->textMatrix(6 + bills, 15), QStringLiteral("15,217.00"));
    EXPECT_EQ(g->cellBackColor(5 + bills, 15), QColor(255, 255, 0));
    EXPECT_EQ(g->cellBackColor(6 + bills, 15), QColor(0, 255, 0));
    // Moving to the end shows the last rows.
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g->row(), g->rows() - 1);
    QList<int> kind{2};
    f->PrintReport(kind);
    EXPECT_EQ(sentRows, 2 + bills);
}

TEST_P(RegisterFormTest, TheMrdChoiceNarrowsTheBillsUntilCancel)
{
    // S1 gets a patient number and S2 stays without one, so that the options can part the two.
    conn().execute(QStringLiteral("update bill set patno = 'P7' where billno = 'S1'"));
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 2));
    // Patient types are not offered where the shop does not keep them.
    EXPECT_FALSE(f->findChild<QRadioButton *>(QStringLiteral("OptPatIPD"))->isVisibleTo(f));
    // Collects the bill numbers in the grid. Total rows have none beginning with S, so they drop
    // out.
    const auto billsShown = [f] {
        QStringList out;
        for (int r = 1; r < f->grid()->rows(); ++r)
            if (f->grid()->textMatrix(r, 1).startsWith(QLatin1Char('S'))) out << f->grid()->textMatrix(r, 1);
        return out;
    };
    struct Case {
        const char *option;
        QStringList bills;
    };
    for (const Case &c :
         {Case{"optMrdNo", {"S1"}}, Case{"optWithoutMRDNO", {"S2"}}, Case{"optallmrd", {"S1", "S2"}}}) {
        // The option is set before Show because the choices are locked while the register is
        // shown; the Cancel that ends the round frees them for the next.
        f->findChild<QRadioButton *>(QString::fromLatin1(c.option))->setChecked(true);
        f->showButton()->setFocus();
        typeKeys(f->showButton(), QStringLiteral(" "));
        EXPECT_EQ(billsShown(), c.bills) << c.option;
        typeKeys(f->cancelButton(), QStringLiteral(" "));
    }
    // Cancel also puts the choice back to optallmrd, even with no register on show.
    f->findChild<QRadioButton *>(QStringLiteral("optMrdNo"))->setChecked(true);
    typeKeys(f->cancelButton(), QStringLiteral(" "));
    EXPECT_TRUE(f->findChild<QRadioButton *>(QStringLiteral("optallmrd"))->isChecked());
}

TEST_P(RegisterFormTest, TheTaxAndPurchaseWindowsOpenAndShow)
{
    for (RegisterFormKind kind : {RegisterFormKind::Tax, RegisterFormKind::Purchase}) {
        auto *f = new RegisterForm(kind);
        m_form = f;
        showActive(f);
        f->fromDate()->setValue(QDate(2019, 3, 1));
        f->toDate()->setValue(QDate(2019, 3, 2));
        f->showButton()->setFocus();
        typeKeys(f->showButton(), QStringLiteral(" "));
        // The fixture holds sales and no purchases, so the purchase grid has just its headings and
        // a grand total.
        EXPECT_EQ(f->grid()->rows(), kind == RegisterFormKind::Tax ? 6 : 2);
        // m_form turns null as the form goes, so TearDown does not delete it a second time.
        delete f;
    }
}

TEST_P(RegisterFormTest, RequireWithTimeCutsThePeriodToTheMinute)
{
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    auto *withTime = f->findChild<QCheckBox *>(QStringLiteral("chkreqtime"));
    // Every opening ticks it, and the boxes then show the time of day.
    ASSERT_TRUE(withTime->isChecked());
    EXPECT_TRUE(f->toDate()->text().endsWith(QStringLiteral(" 23:59"))) << f->toDate()->text().toStdString();
    const auto shownBills = [f] {
        QStringList out;
        for (int r = 1; r < f->grid()->rows(); ++r)
            if (f->grid()->textMatrix(r, 1).startsWith(QLatin1Char('S'))) out << f->grid()->textMatrix(r, 1);
        return out;
    };
    // The first case ends a minute before S2 and loses it. The second starts a minute after S1 and
    // ends on the very minute of S2, which still counts. The third goes by whole days and takes
    // both.
    struct Case {
        bool withTime;
        const char *from;
        const char *to;
        QStringList bills;
    };
    // S1 is billed at 1 March 09:00, S2 at 2 March 09:00.
    for (const Case &c : {Case{true, "01/03/2019 00:00", "02/03/2019 08:59", {"S1"}},
                          Case{true, "01/03/2019 09:01", "02/03/2019 09:00", {"S2"}},
                          Case{false, "01/03/2019", "02/03/2019", {"S1", "S2"}}}) {
        // Set before the dates are typed, because it decides whether the boxes take a time of day.
        withTime->setChecked(c.withTime);
        f->fromDate()->setFocus();
        typeKeys(f->fromDate(), QString::fromLatin1(c.from) + QStringLiteral("\r"));
        typeKeys(f->toDate(), QString::fromLatin1(c.to) + QStringLiteral("\r"));
        press(f->showButton());
        EXPECT_EQ(shownBills(), c.bills) << c.from << " to " << c.to;
        press(f->cancelButton());
    }
}

TEST_P(RegisterFormTest, SelectedUsersNarrowTheBillsAndNoneChosenIsRefused)
{
    // S2 now belongs to ASHA while S1 keeps the user it was stored with. The rows added to
    // userrole give the picker its names.
    conn().execute(QStringLiteral("update bill set billusername = 'ASHA' where billno = 'S2'"));
    for (const char *user : {"CLERK", "ASHA"})
        conn().execute(QStringLiteral("insert into userrole (username, role) values (?, 'USER')"),
                       {QString::fromLatin1(user)});
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    f->findChild<QCheckBox *>(QStringLiteral("chkreqtime"))->setChecked(false);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 2));
    auto *selectUser = f->findChild<QPushButton *>(QStringLiteral("cmdSelUser"));
    EXPECT_FALSE(selectUser->isEnabled());
    f->findChild<QRadioButton *>(QStringLiteral("optSelUser"))->setChecked(true);
    ASSERT_TRUE(selectUser->isEnabled());

    // "Selected" with nobody chosen yet: refused, nothing listed, the choices stay locked until Cancel.
    prompt.expectMessage(QStringLiteral("Select At Least One User"));
    // The message is announced before this press because it comes up while the press is still
    // being handled.
    press(f->showButton());
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->fromDate()->isEnabled());
    // The refused Show has locked the choices too, so they are freed before the user button is
    // pressed.
    press(f->cancelButton());

    // Runs while the picker is open: Enter marks the row of ASHA, F5 closes the list with what is
    // marked, and its result is handed back as the dialog's outcome.
    prompt.expectModal(QStringLiteral("MULSEL"), [](QObject *o) {
        auto *list = qobject_cast<MulSelForm *>(o);
        for (int r = 1; r < list->grid()->rows(); ++r)
            if (list->grid()->textMatrix(r, 0).trimmed() == QLatin1String("ASHA")) {
                list->grid()->setRow(r);
                typeKeys(list->grid(), QStringLiteral("\r"));
            }
        QTest::keyClick(list->grid(), Qt::Key_F5);
        return list->result();
    });
    press(selectUser);
    EXPECT_EQ(f->selectedUsers(), QStringList{QStringLiteral("ASHA")});
    press(f->showButton());
    QStringList bills;
    for (int r = 1; r < f->grid()->rows(); ++r)
        if (f->grid()->textMatrix(r, 1).startsWith(QLatin1Char('S'))) bills << f->grid()->textMatrix(r, 1);
    // S1 is left out because its user was not picked.
    EXPECT_EQ(bills, QStringList{QStringLiteral("S2")});
}

TEST_P(RegisterFormTest, CodeBoxesOfferTheirListsAsTheFocusLeaves)
{
    conn().execute(QStringLiteral("insert into consmast (code, name) values ('DR1', 'Dr Rao')"));
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    auto *cons = f->findChild<QLineEdit *>(QStringLiteral("txtcons"));
    EXPECT_FALSE(cons->isEnabled());
    f->findChild<QRadioButton *>(QStringLiteral("optselcons"))->setChecked(true);
    ASSERT_TRUE(cons->isEnabled());
    // A stored code is kept without a list, and the consultant's name shows beside it.
    cons->setFocus();
    // The code is typed in small letters and comes back as stored. Enter moves the focus on, and
    // leaving the box is what starts the lookup.
    typeKeys(cons, QStringLiteral("dr1\r"));
    EXPECT_EQ(cons->text(), QStringLiteral("DR1"));
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("lblconsname"))->text(), QStringLiteral("Dr Rao"));
    // An unknown bill head opens the head list; leaving it with Esc empties the box.
    auto *head = f->findChild<QLineEdit *>(QStringLiteral("txtaddhead1"));
    // The head box belongs to the width frame, which starts hidden, and a hidden box cannot take
    // the keyboard.
    f->widthFrame()->show();
    prompt.expectModal(QString(), [](QObject *o) {
        QTest::keyClick(qobject_cast<QWidget *>(o), Qt::Key_Escape);
        return 0;
    });
    head->setFocus();
    typeKeys(head, QStringLiteral("NOHEAD\r"));
    // Shows that the list did open: the empty box alone would not tell an escaped list from a code
    // simply thrown away.
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(head->text().isEmpty());
    // "All" again empties the consultant.
    f->findChild<QRadioButton *>(QStringLiteral("optallcons"))->setChecked(true);
    EXPECT_TRUE(cons->text().isEmpty());
}

TEST_P(RegisterFormTest, WidthBoxesAndDisplayChoicesDecideTheColumnsShown)
{
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    f->findChild<QCheckBox *>(QStringLiteral("chkreqtime"))->setChecked(false);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 2));
    // A new window: bill number, name and amounts sized, the optional columns empty and so hidden.
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("zq1"))->text(), QStringLiteral("10"));
    EXPECT_TRUE(f->findChild<QLineEdit *>(QStringLiteral("zqambef"))->text().isEmpty());
    // This box and the next both get a width, so that a hidden Amount column can be put down to
    // the unticked choice and not to an empty width.
    f->findChild<QLineEdit *>(QStringLiteral("zqambef"))->setText(QStringLiteral("8"));
    f->findChild<QLineEdit *>(QStringLiteral("zq3"))->setText(QStringLiteral("8"));
    auto *after = f->findChild<QCheckBox *>(QStringLiteral("chkAmtafterItem"));
    after->setChecked(false);
    press(f->showButton());
    Grid *g = f->grid();
    // The width typed above is enough to bring the optional column into view.
    EXPECT_GT(g->colWidth(salecol::AmtBfrConc), 0);
    EXPECT_EQ(g->colWidth(salecol::Amount), 0);   // unticked: hidden, its values kept
    EXPECT_EQ(g->colWidth(salecol::CashSale), 0); // "Cash Sale" has no width
    EXPECT_FALSE(g->textMatrix(1, salecol::Amount).isEmpty());
    // The display choices are locked with the rest while the register is shown.
    EXPECT_FALSE(after->isEnabled());
    press(f->cancelButton());
    EXPECT_TRUE(after->isEnabled());
}

// The register's period boxes are date boxes as every other: letters are not taken, whether the time of day
// is shown or not, so a stray letter before a short date leaves the date the clerk meant.
TEST_P(RegisterFormTest, PeriodBoxesTakeNoLettersAndReadAShortDate)
{
    // The sale window goes through both rounds. The tax and purchase windows have no chkreqtime,
    // so they skip the round with the time and run once each.
    for (const RegisterFormKind kind :
         {RegisterFormKind::Sale, RegisterFormKind::Tax, RegisterFormKind::Purchase})
        for (const bool withTime : {true, false}) {
            SCOPED_TRACE(int(kind) * 10 + int(withTime));
            auto *f = new RegisterForm(kind);
            m_form = f;
            showActive(f);
            // Only the sale register offers the time of day.
            auto *time = f->findChild<QCheckBox *>(QStringLiteral("chkreqtime"));
            if (!time && withTime) {
                delete f;
                continue;
            }
            if (time) time->setChecked(withTime);
            f->fromDate()->setFocus(Qt::TabFocusReason);
            settle();
            const QString was = f->fromDate()->text();
            // With nullptr the keys go to whichever widget has the keyboard, not to a named box,
            // so a focus that wandered off would show up here.
            typeKeys(nullptr, QStringLiteral("abcdefghijklmnopqrst"));
            EXPECT_EQ(f->fromDate()->text(), was);
            // The N is not taken, and 2301 is read as day 23, month 01. Enter then moves on to the
            // second date.
            typeKeys(nullptr, QStringLiteral("N2301\r"));
            EXPECT_EQ(QApplication::focusWidget(), f->toDate());
            const QDate typed = f->fromDate()->value().date();
            // Day and month are folded into one number, 23 * 100 + 1 = 2301. The year, which was
            // not typed, is left unchecked.
            EXPECT_EQ(typed.day() * 100 + typed.month(), 2301) << f->fromDate()->text().toStdString();
            delete f;
        }
    EXPECT_TRUE(prompt.allAnswered());
}

// F5 shows the widths with the keyboard in them, so what is typed next is no date; F5 again hides them and
// the keyboard goes back to the box it came from.
TEST_P(RegisterFormTest, F5TakesTheKeyboardIntoTheWidthsAndBack)
{
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    QWidget *from = f->fromDate();
    from->setFocus();
    // Kept to show afterwards that the digits typed into the widths did not reach the date.
    const QDateTime day = f->fromDate()->value();
    QTest::keyClick(from, Qt::Key_F5);
    settle();
    ASSERT_TRUE(f->widthFrame()->isVisible());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(f->widthFrame()->isAncestorOf(focus)) << focus->objectName().toStdString();
    // Goes wherever the keyboard is: had the focus stayed in the date box, the 12 would have
    // changed the date.
    typeKeys(nullptr, QStringLiteral("12"));
    EXPECT_EQ(f->fromDate()->value(), day);
    // Sent to the box inside the widths, not to the date box, so F5 has to work from within the
    // frame as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    settle();
    EXPECT_FALSE(f->widthFrame()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), from);
}

DRAV_DB_TEST_KINDS(RegisterFormTest);

} // namespace
