/*
 * Checks the counter's patient windows: search, new patient, ledger patient, counter receipt and
 * receipt list. The tests drive real widgets by keys and clicks, then compare the grids, the map
 * handed back by openNamedForm and the rows stored in the database. Several of them share the
 * three patients and three bills of addPatients(), from which the balances are computed. An
 * expected message or dialog is queued on prompt before the action that raises it.
 */
#include "RecwinFixture.h"

#include "UiTest.h"
#include "billing/forms/CounterPatientForms.h"
#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/formstate/NamedForms.h"
#include "core/rights/Rights.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class CounterPatientForms : public RecwinTest {
protected:
    void SetUp() override
    {
        RecwinTest::SetUp();
        installCounterPatientOpeners();
    }
    void TearDown() override
    {
        // Both openers are program-wide, so they are emptied before the next test.
        setNamedFormOpener("frmSearchPatient", {});
        setNamedFormOpener("frmCreateNewRecpt", {});
        RecwinTest::TearDown();
    }
    void addPatient(const QString &code, const QString &name, const QString &sex, int age,
                    const QString &mobile = {}, const QString &addr1 = {}, const QString &city = {})
    {
        conn().execute(
            "insert into Patient (code, name, sex, age, mobile, addr1, city) values (?, ?, ?, ?, ?, "
            "?, ?)",
            {code, name, sex, age, mobile, addr1, city});
    }
    // The codes listed, from the first patient row on.
    static QStringList codes(const CounterPatientSearchDialog &d)
    {
        QStringList out;
        // Row 0 holds the captions and row 1 is the blank row that sorts, so patients start at row
        // 2. An empty list therefore has 2 rows and gives no codes.
        for (int r = 2; r < d.grid()->rows(); ++r)
            out << d.grid()->textMatrix(r, 0);
        return out;
    }
    static QStringList column(Grid *g, int col)
    {
        QStringList out;
        // Starts under the captions and runs to the end, so the expected lists include the blank
        // last row where the grid has one.
        for (int r = 1; r < g->rows(); ++r)
            out << g->textMatrix(r, col);
        return out;
    }
    void addPatients()
    {
        // The apostrophe, the mixed upper and lower case and the empty phone and city fields are
        // used by the search cases; changing them changes the expected lists.
        addPatient("P00001", "O'Brien", "M", 40, "", "12 Hill Road", "Pune");
        addPatient("P00002", "anita", "f", 30, "98765", "Lake View", "Agra");
        addPatient("P00003", "Bhola", "m", 50, "", "Hill Top", "");
        addLedger("PARTY");
        addLedger("OTHER");
        const QDateTime now = getServerDate();
        // P00002 has bills of 1000, 250 and 90, together 1340. The 400 paid on B1 leaves 600 there
        // and 940 in all. B3 is under another ledger, which matters when receipts are saved.
        addBill("B1", 1000, now.addDays(-1), "PARTY", "SA", "R", "anita", "", "", "P00002");
        addBill("B2", 250, now, "PARTY", "SA", "R", "anita", "", "", "P00002");
        addBill("B3", 90, now, "OTHER", "SA", "R", "anita", "", "", "P00002");
        addPaid("B1", 400, "P00002");
    }
};

TEST_P(CounterPatientForms, TheSearchListsByEachFieldAndAChoiceHandsThePatientBack)
{
    // No patient at all: the dialog opens over an empty list.
    prompt.expectMessage("No Data found");
    {
        CounterPatientSearchDialog empty;
        EXPECT_EQ(empty.grid()->rows(), 2);
    }
    addPatients();
    CounterPatientSearchDialog d;
    showActive(&d);
    EXPECT_EQ(codes(d), QStringList({"P00001", "P00002", "P00003"})); // blank fields and "both": everyone
    // A blank field does not narrow the list, and filled fields must match together: "hill" finds
    // two patients, "hill" with "pune" one. Case is ignored and the text may stand anywhere, so
    // "0003" finds P00003 and "987" finds 98765. "%" is searched for as a plain character and
    // finds nobody.
    struct Case {
        const char *code, *sex, *name, *address, *city, *phone;
        QStringList listed; // empty: "No Data found", the list kept
    } cases[] = {
        {"", "m", "", "", "", "", {"P00001", "P00003"}},
        {"", "F", "", "", "", "", {"P00002"}},
        {"", "both", "o'brien", "", "", "", {"P00001"}},
        {"0003", "", "", "", "", "", {"P00003"}},
        {"", "", "", "hill", "", "", {"P00001", "P00003"}},
        {"", "", "", "hill", "pune", "", {"P00001"}},
        {"", "", "", "", "", "987", {"P00002"}},
        {"", "", "bhola", "", "", "987", {}},
        {"", "", "%", "", "", "", {}},
    };
    // Holds what the grid showed last. A search without a result must leave it unchanged, so it is
    // the expected list for such a case.
    QStringList before = codes(d);
    for (const Case &c : cases) {
        d.codeBox()->setText(c.code);
        d.sexBox()->setEditText(c.sex);
        d.nameBox()->setText(c.name);
        d.addressBox()->setText(c.address);
        d.cityBox()->setText(c.city);
        d.phoneBox()->setText(c.phone);
        if (c.listed.isEmpty()) prompt.expectMessage("No Data found");
        d.showButton()->click();
        EXPECT_EQ(codes(d), c.listed.isEmpty() ? before : c.listed) << c.name << c.phone;
        before = codes(d);
    }

    // The empty row under the captions sorts by the column and chooses nothing.
    d.codeBox()->clear();
    d.phoneBox()->clear();
    d.nameBox()->clear();
    d.sexBox()->setEditText("both");
    d.addressBox()->clear();
    d.cityBox()->clear();
    d.showButton()->click();
    // Row 1 is the blank row and column 1 the name. The order that follows ignores case: by
    // character code "anita" would come last.
    d.grid()->setCurrent(1, 1);
    d.choose();
    EXPECT_EQ(codes(d), QStringList({"P00002", "P00003", "P00001"})); // anita, Bhola, O'Brien
    EXPECT_TRUE(d.selpcode.isEmpty());
    EXPECT_TRUE(d.isVisible());
}

TEST_P(CounterPatientForms, TheSaleBillsDoorGetsTheChosenPatientWithWhatItStillOwes)
{
    addPatients();
    prompt.expectModal("frmSearchPatient", [](QObject *o) {
        auto *d = qobject_cast<CounterPatientSearchDialog *>(o);
        showActive(d);
        EXPECT_EQ(QApplication::focusWidget(), d->grid());
        // The grid opens on the first patient, so one Down reaches P00002.
        QTest::keyClick(d->grid(), Qt::Key_Down); // the second patient
        QTest::keyClick(d->grid(), Qt::Key_Return);
        return d->result();
    });
    const QVariantMap out = openNamedForm("frmSearchPatient");
    EXPECT_EQ(out.value("selpcode").toString(), "P00002");
    EXPECT_EQ(out.value("selpName").toString(), "anita");
    EXPECT_EQ(out.value("selPSex").toString(), "f");
    EXPECT_EQ(out.value("selPAge").toInt(), 30);
    EXPECT_EQ(out.value("selPAddr").toString(), "Lake View");
    EXPECT_DOUBLE_EQ(out.value("PatPrevBal").toDouble(), 940); // 1340 of credit bills less 400 paid

    // Leaving by Cancel must give an empty code and a balance of 0, so that a bill does not take
    // over a patient nobody chose.
    prompt.expectModal("frmSearchPatient", [](QObject *o) {
        auto *d = qobject_cast<CounterPatientSearchDialog *>(o);
        d->cancelButton()->click();
        EXPECT_DOUBLE_EQ(d->patientPreviousBalance, 0);
        return d->result();
    });
    EXPECT_TRUE(openNamedForm("frmSearchPatient").value("selpcode").toString().isEmpty());
}

TEST_P(CounterPatientForms, ANewPatientGetsTheNextCodeAtSave)
{
    prompt.expectMessage("No Data found"); // the search opens on an empty table
    CounterPatientSearchDialog search;
    prompt.expectModal("frmNewPatient", [this](QObject *o) {
        auto *d = qobject_cast<NewPatientDialog *>(o);
        showActive(d);
        // The code is a proposal for the empty table, shown in a disabled box. Nothing is stored
        // yet, as the count of 0 after the refused save shows.
        EXPECT_EQ(d->codeBox()->text(), "P00001");
        EXPECT_FALSE(d->codeBox()->isEnabled());
        typeKeys(d->nameBox(), "Ravi\r");
        // Sex left at "--Select--" is refused.
        prompt.expectMessage("Select Sex");
        d->saveButton()->click();
        EXPECT_EQ(count("Patient"), 0);
        d->sexBox()->setCurrentText("Male");
        // The age is stored as a whole number, rounded and not cut: 34.6 becomes 35.
        d->ageBox()->setText("34.6");
        // Meanwhile another computer saves the code proposed: this patient gets the next one, and is told.
        conn().execute("insert into Patient (code, name) values ('P00001', 'Other PC')");
        prompt.expectMessage("Entries is  saved under the code P00002");
        d->saveButton()->click();
        EXPECT_EQ(d->savedCode(), "P00002");
        return d->result();
    });
    // The click runs the whole handler above before it returns, so the stored row can be read
    // right after it.
    search.addNewButton()->click();
    EXPECT_EQ(text("select name from Patient where code = 'P00002'"), "Ravi");
    EXPECT_DOUBLE_EQ(scalar("select age from Patient where code = 'P00002'"), 35);
    EXPECT_EQ(text("select sex from Patient where code = 'P00002'"), "M");
}

TEST_P(CounterPatientForms, APatientLedgerIsSavedOnceAndTheMenuAsksForTheLedgerMastersRight)
{
    NewLedgerPatientForm f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&f);
    f.codeBox()->setFocus();
    // With no widget given, the keys go to whichever has the focus: Enter after "L1" moves to the
    // name, where "Ram Lal" is typed.
    typeKeys(nullptr, "L1\rRam Lal\r");
    prompt.expectMessage("Entries is  saved");
    f.okButton()->click();
    EXPECT_EQ(text("select grp from client where code = 'L1'"), "DEBTOR");
    EXPECT_EQ(text("select name from client where code = 'L1'"), "Ram Lal");
    // The blanks around the code must not make it a new one: it is still recognised as L1, and one
    // row remains.
    f.codeBox()->setText(" L1 ");
    prompt.expectMessage("Code Already Exist...");
    f.okButton()->click();
    EXPECT_EQ(count("client", "code = 'L1'"), 1);

    MainWindow w;
    w.askOnClose = false;
    registerCounterPatientCommands(w);
    saveMenuRights(conn(), "anna", {"mnuledgeraccount"});
    app().userName = "anna";
    // With the same saved rights, the command is refused at User level and opens a window at
    // Manager level, so the level outweighs the list.
    app().userLevel = UserLevel::User;
    prompt.expectMessage("You have no right to add a new Ledger Account");
    w.runCommand("mnuNewLedgerPat");
    // A refused command must not leave a window behind. The two accepted ones below add one each.
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 0);
    app().userLevel = UserLevel::Manager;
    EXPECT_TRUE(w.runCommand("mnuNewLedgerPat"));
    EXPECT_TRUE(w.runCommand("mnuRecptList"));
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 2);
}

TEST_P(CounterPatientForms, ACounterReceiptIsTypedAgainstTheBillsAndSaved)
{
    addPatients();
    // A supplier's purchase bill of the same number as a listed bill is no bill of the patient's.
    addLedger("SUPP");
    // The number B2 now stands for two bills. If the receipt looked at the number alone, the 5000
    // would show up in the patient's rows or total.
    addBill("B2", 5000, getServerDate(), "SUPP", "PU", "R", "Supplier");
    // 55 is the balance the caller believes in. The form replaces it with the 940 it works out
    // from the bills.
    CounterReceiptForm f("P00002", 55);
    showActive(&f);
    EXPECT_EQ(column(f.grid(), 1), QStringList({"B1", "B2", "B3", ""}));
    EXPECT_EQ(column(f.grid(), 4), QStringList({"600.00", "250.00", "90.00", ""}));
    EXPECT_DOUBLE_EQ(f.totalBalance, 940);
    // A key on a balance pays it whole; a paid amount is typed in its own column.
    f.grid()->setFocus();
    f.grid()->setCurrent(2, 4);
    // Any amount need not be typed for a bill paid in full: the key on the balance, column 4,
    // copies 250.00 to the paid column, 5.
    QTest::keyClick(f.grid(), Qt::Key_Space);
    EXPECT_EQ(f.grid()->textMatrix(2, 5), "250.00");
    f.grid()->setCurrent(1, 5);
    // One hundredth above the 600.00 still owed. The cell takes it and the paid total shows 600.01
    // + 250.00 = 850.01; the limit is checked at save.
    typeKeys(nullptr, "600.01\r");
    EXPECT_EQ(f.grid()->textMatrix(1, 5), "600.01");
    EXPECT_EQ(f.paidLabel()->text(), "850.01");
    prompt.expectMessage("Current Payment can no be greater then Balance");
    f.saveButton()->click();
    f.grid()->setFocus();
    f.grid()->setCurrent(1, 5);
    typeKeys(nullptr, "600\r");
    // The bank needs a cheque number.
    f.modeBox()->setCurrentText("BANK");
    EXPECT_FALSE(f.chequeBox()->isHidden());
    prompt.expectMessage("if Payment Mode is BANK ,then Cheque No Can not be Blank");
    f.saveButton()->click();
    // Two saves have been refused by now, and neither may have written a payment.
    EXPECT_EQ(count("drav_Payment"), 0);
    f.modeBox()->setCurrentText("CASH");
    EXPECT_TRUE(f.chequeBox()->isHidden());
    prompt.expectMessage("Receipt No REC000001 saved ");
    f.saveButton()->click();
    // One receipt of 600 + 250 = 850 covers two bills, with one paymenttr row for each of them.
    EXPECT_DOUBLE_EQ(scalar("select amt from drav_Payment where rectno = 'REC000001'"), 850);
    EXPECT_EQ(count("paymenttr", "rectno = 'REC000001' and pcode = 'P00002'"), 2);
    // The form loads the bills again after saving. Those now paid stay listed at 0.00, and the
    // total falls from 940 to 90.
    EXPECT_EQ(column(f.grid(), 4), QStringList({"0.00", "0.00", "90.00", ""})); // loaded again
    EXPECT_TRUE(f.paidLabel()->text().isEmpty());
    EXPECT_DOUBLE_EQ(f.totalBalance, 90);
    // The bill of another ledger takes a receipt of its own.
    f.grid()->setFocus();
    f.grid()->setCurrent(3, 5);
    // B3 is under OTHER while B1 and B2 are under PARTY, so this payment must come under a new
    // number.
    typeKeys(nullptr, "90\r");
    prompt.expectMessage("Receipt No REC000002 saved ");
    f.saveButton()->click();
}

TEST_P(CounterPatientForms, TheOpenerGetsTheBalanceBackAndAnUnknownCodeOpensTheSearch)
{
    addPatients();
    // P00002 has open bills, so the 55 handed in is replaced by 940. P00003 has none and gets its
    // 55 back unchanged.
    struct Case {
        const char *patcode;
        double given, back;
    } cases[] = {{"P00002", 55, 940}, {"P00003", 55, 55}};
    for (const Case &c : cases) {
        prompt.expectModal("frmCreateNewRecpt",
                           [](QObject *o) { return qobject_cast<QDialog *>(o)->result(); });
        const QVariantMap out =
            openNamedForm("frmCreateNewRecpt", {{"patcode", c.patcode}, {"TempTotBal", c.given}});
        EXPECT_DOUBLE_EQ(out.value("TempTotBal").toDouble(), c.back) << c.patcode;
    }

    CounterReceiptForm f;
    showActive(&f);
    f.codeBox()->setFocus();
    prompt.expectModal("frmSearchPatient", [](QObject *o) {
        auto *d = qobject_cast<CounterPatientSearchDialog *>(o);
        showActive(d);
        QTest::keyClick(d->grid(), Qt::Key_Return); // the first patient
        return d->result();
    });
    // An unknown code opens the search in place of an error. Enter on the first row chooses
    // P00001, and the code and the name must both follow.
    typeKeys(f.codeBox(), "nobody\r");
    EXPECT_EQ(f.codeBox()->text(), "P00001");
    EXPECT_EQ(f.nameLabel()->text(), "O'Brien");
}

TEST_P(CounterPatientForms, TheReceiptListShowsTheReceiptsOfTheDays)
{
    addPatients();
    const QDateTime now = getServerDate();
    // Saved directly, without the form, to have one receipt dated now for the list to find.
    ASSERT_EQ(saveCounterReceipt({"P00002", "anita", "CASH", "", now, {{"B2", 100}}}).number, "REC000001");
    ReceiptListForm f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(&f);
    EXPECT_EQ(f.fromBox()->value().date(), now.date());
    f.showButton()->click();
    EXPECT_EQ(column(f.grid(), 1), QStringList({"REC000001"}));
    EXPECT_EQ(column(f.grid(), 3), QStringList({"100.00"}));
    // The range ends two days before the receipt. An empty result gives a message and keeps the
    // rows already shown.
    f.fromBox()->setValue(now.date().addDays(-3));
    f.toBox()->setValue(now.date().addDays(-2));
    prompt.expectMessage("no Record Found");
    f.showButton()->click();
    EXPECT_EQ(column(f.grid(), 1), QStringList({"REC000001"})); // kept
    prompt.expectModal("frmCreateNewRecpt", [](QObject *o) {
        auto *r = qobject_cast<CounterReceiptForm *>(o);
        EXPECT_TRUE(r->codeBox()->text().isEmpty());
        // Returning 0 ends the modal form without using it; opening it with a blank code is what
        // counts here.
        return 0;
    });
    f.newButton()->click();
}

} // namespace

DRAV_DB_TEST_KINDS(CounterPatientForms);
