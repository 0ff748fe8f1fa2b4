/*
 * Checks the windows that show what a patient still owes: the bill details list, the receipt
 * balance form and the outstanding patients list. SetUp stores one fixed set of bills and
 * postings, and the expected rows and totals are worked out from it. The tests that need visits
 * call makeHospital() and turn on switches with setTun() before they build the form. Modal lists
 * are answered by handlers queued on prompt ahead of the key press that opens them.
 */
#include "RecwinFixture.h"

#include "UiTest.h"
#include "accounts/forms/BillsDetailsForm.h"
#include "accounts/forms/ReceiptBalanceForm.h"
#include "core/formstate/NamedForms.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class BalanceWindows : public RecwinTest {
protected:
    void SetUp() override
    {
        RecwinTest::SetUp();
        addLedger("PARTY");
        // H1 owes 200 on C1 and nothing on C2; K1 is a cash bill; H2 and H3 owe on one bill each.
        addBill("C1", 300, at(10), "PARTY", "SA", "R", "GITA", "V1", "H1");
        addBill("C2", 200, at(11), "PARTY", "SA", "R", "GITA", "V2", "H1");
        addBill("K1", 80, at(12), "PARTY", "SA", "C", "GITA", "V1", "H1");
        addBill("C5", 100, at(12), "PARTY", "SA", "R", "anil", "V5", "H2");
        addBill("C6", 60, at(13), "PARTY", "SA", "R", "Bina", "V6", "H3");
        // The credit bills get a debit posting of their full amount under their own number. K1
        // gets none, being a cash bill.
        for (const auto &[bill, amount] : {std::pair{"C1", 300}, {"C2", 200}, {"C5", 100}, {"C6", 60}})
            addPosting(bill, "PARTY", "D", amount, bill);
        // One receipt, MP00001, is split over two bills: 300 - 100 leaves 200 on C1, and 200 - 200
        // leaves 0 on C2. Expected balances below depend on these amounts.
        addPosting("MP00001", "PARTY", "C", 100, "C1", "MP");
        addPosting("MP00001", "PARTY", "C", 200, "C2", "MP");
    }
    void TearDown() override
    {
        // The opener and the resolver are set for the whole program, not for one fixture object,
        // so they are emptied here or the next test would inherit them.
        setNamedFormOpener("frmbillsdetails", {});
        setBalancePatientResolver({});
        // A window opened through the named form door is not owned by the test. It is deleted
        // before the base class takes the databases down, so that no window outlives its data.
        for (BillsDetailsForm *f : openWindows<BillsDetailsForm>())
            delete f;
        RecwinTest::TearDown();
    }
    static QStringList row(Grid *g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->cols(); ++c)
            out << g->textMatrix(r, c);
        return out;
    }
};

TEST_P(BalanceWindows, BillsDetailsListEveryCreditBillOfThePatientWithItsBalance)
{
    installBillsDetailsOpener();
    openNamedForm("frmbillsdetails", {{"pcode", "H1"}, {"backcolor", QColor(186, 205, 187)}});
    ASSERT_EQ(openWindows<BillsDetailsForm>().size(), 1);
    BillsDetailsForm *f = openWindows<BillsDetailsForm>().first();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->codeLabel()->text(), "H1");
    EXPECT_EQ(row(f->grid(), 1), QStringList({"C1", "10/04/2019", "300", "100", "200"}));
    EXPECT_EQ(row(f->grid(), 2), QStringList({"C2", "11/04/2019", "200", "200", "0"})); // paid up, listed
    // The caption row, C1, C2 and one row more make 4. A fifth row would mean that the cash bill
    // K1 had slipped in.
    EXPECT_EQ(f->grid()->rows(), 4);
    EXPECT_EQ(f->balanceLabel()->text(), "Total Amount is  200");
    // Closing may delete the window, which would leave f dangling. The QPointer turns null in that
    // case, so the check below accepts a deleted window as well as a hidden one.
    const QPointer<BillsDetailsForm> shown(f);
    QTest::keyClick(f->okButton(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!shown || !shown->isVisible());

    // No credit bill: an empty list and a total of 0.
    BillsDetailsForm none("NOBODY");
    // An empty list still has 2 rows: the captions and one blank row.
    EXPECT_EQ(none.grid()->rows(), 2);
    EXPECT_EQ(none.balanceLabel()->text(), "Total Amount is  0");
}

TEST_P(BalanceWindows, BillsDetailsByVisitListTheBillsOfEveryVisitOfThePatient)
{
    makeHospital();
    // H1 has two visits here. C1 was billed on V1 and C2 on V2, so finding both bills needs both
    // visits; V5 belongs to H2 and its bill C5 must stay out.
    for (const auto &[visit, code] : {std::pair{"V1", "H1"}, {"V2", "H1"}, {"V5", "H2"}})
        hospExec("insert into bills (patno, pcode) values (?, ?)", {visit, code});
    // The switch is set before the form is built, because the grid is already filled when the
    // constructor returns.
    setTun("syISIPD", "Y");
    BillsDetailsForm f("H1");
    EXPECT_EQ(f.grid()->textMatrix(1, 0) + "," + f.grid()->textMatrix(2, 0), "C1,C2");
    EXPECT_EQ(f.balanceLabel()->text(), "Total Amount is  200");
    // A blank code has no visit: nothing is listed.
    BillsDetailsForm blank("");
    EXPECT_EQ(blank.grid()->rows(), 2);
}

TEST_P(BalanceWindows, TheVisitNumberIsCheckedAgainstTheHospitalsOpenVisits)
{
    makeHospital();
    hospExec("insert into Patient (code, name, gname) values ('H1', 'GITA', 'RAM')");
    // V1 and V2 are not discharged and V3 is, so the list of open visits must hold 2 records. The
    // typ differs between V1 and V2, yet both count.
    for (const auto &[visit, code, typ, discharge] :
         {std::tuple{"V1", "H1", "I", "N"}, {"V2", "H1", "O", "N"}, {"V3", "H2", "I", "Y"}})
        hospExec("insert into bills (patno, pcode, typ, discharge) values (?, ?, ?, ?)",
                 {visit, code, typ, discharge});
    setTun("sylinkzu", "Y");
    setTun("syISIPD", "Y");
    ReceiptBalanceForm form;
    // The form lives on the stack. With the attribute left on, closing it would make Qt delete an
    // object it does not own on the heap.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&form);
    form.addButton()->click();
    ASSERT_EQ(QApplication::focusWidget(), form.patientBox());
    typeKeys(form.patientBox(), "V2\r"); // a visit the hospital has: no list
    EXPECT_EQ(form.patientBox()->text(), "V2");

    // Another number opens the list of open visits; the choice replaces it.
    form.patientBox()->setFocus();
    // The handler is queued before the keys are sent, since typing the unknown number opens the
    // list and does not return until the list is answered.
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        EXPECT_EQ(list->windowTitle(), "Search form");
        EXPECT_EQ(list->recordset().recordCount(), 2); // V3 is discharged
        typeKeys(list->grid(), "\b\bV1\r");            // "ZZ" finds no visit: erased first
        return list->result();
    });
    typeKeys(form.patientBox(), "ZZ\r");
    EXPECT_EQ(form.patientBox()->text(), "V1");

    // Esc in the list leaves the box empty with the focus in it.
    form.patientBox()->setFocus();
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        typeKeys(list->grid(), "\x1b");
        return list->result();
    });
    // The same unknown number as before, but now the list is cancelled: the typed "ZZ" must not
    // stay behind as if it were a visit.
    typeKeys(form.patientBox(), "ZZ\r");
    settle();
    EXPECT_EQ(form.patientBox()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form.patientBox());
}

TEST_P(BalanceWindows, ThePatientIdIsResolvedByTheHospitalsPatientLookUp)
{
    makeHospital();
    setTun("sylinkzu", "Y");
    QStringList asked;
    // The lambda keeps a reference to the local list, which ends with the test body; TearDown
    // replaces the resolver before another test can call it.
    setBalancePatientResolver([&asked](const QString &typed) {
        asked << typed;
        return std::optional<BalancePatient>({"H1", "GITA", "Street 1Town"});
    });
    ReceiptBalanceForm form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&form);
    form.addButton()->click();
    typeKeys(form.patientBox(), "R:55\r");
    // One entry proves that the resolver got the text as typed, prefix included, and was asked
    // once. The box then holds the resolver's id, H1, in place of that text.
    EXPECT_EQ(asked, QStringList({"R:55"}));
    EXPECT_EQ(form.patientBox()->text(), "H1");
    EXPECT_EQ(form.findChild<QLabel *>("lblPatname")->text(), "GITA");
    EXPECT_EQ(form.findChild<QLabel *>("lbladdr")->text(), "Street 1Town");
    form.showButton()->click();
    EXPECT_EQ(form.grid()->textMatrix(1, 1), "C1"); // C2 is paid up
    EXPECT_EQ(form.grid()->textMatrix(2, 1), "");
}

TEST_P(BalanceWindows, TheOutstandingListFindsAPatientByTheStartOfNumberOrName)
{
    // The rows stand in the order H1, H2, H3 with the names GITA, anil, Bina. So "a" by name marks
    // row 2 and "B" row 3, while " h3 " by number marks row 3 in spite of its case and blanks. "x"
    // starts no name and marks nothing.
    struct Case {
        bool byName;
        const char *typed;
        int row; // the highlighted row; 0: none
    } cases[] = {{true, "a", 2}, {true, "B", 3},  {false, "h2", 2}, {false, " h3 ", 3},
                 {true, "x", 0}, {false, "H1", 1}}; // Enter on the first row chooses it too
    for (const Case &c : cases) {
        prompt.expectModal("frmoutstandings", [&c](QObject *o) {
            auto *d = qobject_cast<QDialog *>(o);
            showActive(d);
            auto *grid = d->findChild<Grid *>("fg2");
            auto *search = d->findChild<QLineEdit *>("txtsearch");
            EXPECT_EQ(QApplication::focusWidget(), search);
            EXPECT_EQ(grid->rows(), 4);
            EXPECT_EQ(grid->textMatrix(1, 0) + "," + grid->textMatrix(2, 0) + "," + grid->textMatrix(3, 0),
                      "H1,H2,H3");
            d->findChild<QRadioButton *>(c.byName ? "optname" : "optid")->setChecked(true);
            typeKeys(search, c.typed);
            const int col = c.byName ? 1 : 0;
            // Checking the three rows, not just the expected one, also catches a mark left on a
            // wrong row. For row 0 the comparison is false throughout, so no row may be marked.
            for (int r = 1; r <= 3; ++r)
                EXPECT_EQ(grid->cellBackColor(r, col) == QColor(128, 128, 255), r == c.row) << c.typed << r;
            if (c.row) {
                EXPECT_EQ(grid->row(), c.row);
                // Clearing the box takes the mark away.
                search->clear();
                EXPECT_NE(grid->cellBackColor(c.row, col), QColor(128, 128, 255));
                // Clearing removed the mark, so the text is put back before Enter is tried.
                search->setText(c.typed);
                typeKeys(search, "\r");
                EXPECT_EQ(QApplication::focusWidget(), grid);
                // Choosing takes two Enters: the first moves from the search box to the grid, the
                // second picks the current row.
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                d->findChild<QPushButton *>("cmdback")->click();
            }
            return d->result();
        });
        const auto chosen = chooseOutstandingPatient(false, true);
        // The ids follow the row numbers, so row 3 must give H3. Row 0 left by the back button and
        // must give no patient, compared here as an empty string.
        EXPECT_EQ(chosen ? chosen->id : QString(), c.row ? QStringLiteral("H%1").arg(c.row) : QString())
            << c.typed;
    }
}

} // namespace

DRAV_DB_TEST_KINDS(BalanceWindows);
