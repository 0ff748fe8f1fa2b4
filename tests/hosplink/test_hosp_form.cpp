// The patient boxes of the sale bill form keyed offscreen: the registration, its lock, the balance, and the
// concession and tax-category keys.
#include "HospLinkFixture.h"
#include "UiTest.h"

#include "billing/forms/BatchPicker.h"
#include "billing/forms/CancelledBillSelectForm.h"
#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillSave.h"
#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "support/Rows.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class HospFormTest : public HospLinkTest {
protected:
    void SetUp() override
    {
        HospLinkTest::SetUp();
        app().userLevel = UserLevel::Manager;
        setTun("syISIPD", "Y");
        addPatient("IP1", "PC1", "Meena");
        hospExec("INSERT INTO consmast (code, Name) VALUES ('DR1', 'Dr Rao')");
        hospExec("INSERT INTO panel (code, name) VALUES ('PN1', 'Star Health')");
        hospExec("INSERT INTO billtr (patno, icode, power, fromdate) VALUES ('IP1', 'RM1', 'RM1', ?), "
                 "('IP1', 'RM2', 'RM2', ?)",
                 {QDateTime(QDate(2024, 4, 1), QTime(9, 0)), QDateTime(QDate(2024, 4, 5), QTime(9, 0))});
    }
    void TearDown() override
    {
        delete form;
        app().userLevel = UserLevel::User;
        HospLinkTest::TearDown();
    }
    // A new bill on a fresh form of that code, shown and in entry mode.
    void newBill(const QString &ftype = QStringLiteral("SALE"))
    {
        form = new SaleBillForm;
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->setRequest({{"ftype", ftype}, {"typeofsale", "CASH"}});
        form->load();
        showActive(form);
        ASSERT_TRUE(form->addBill());
    }
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QString text(const char *name) const { return box(name)->text().trimmed(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && form->isAncestorOf(focus) ? focus : form, k, mods);
        settle();
    }
    // The registration IP1 and a line of two of A1 keyed on the new bill.
    void keyPatientBill()
    {
        QLineEdit *reg = box("TPatno");
        reg->setFocus();
        typeKeys(reg, "IP1\t");
        typeKeys(form->grid(), "A");
        typeKeys(nullptr, "1\r");
        typeKeys(form->grid(), "2");
        typeKeys(nullptr, "\r");
    }
    // Item lines put into the grid as the item check leaves them: item, rate and quantity.
    void putLines(const QList<std::pair<double, double>> &rateQty)
    {
        BillGridEngine &e = form->engine();
        int row = 1;
        for (const auto &[rate, qty] : rateQty) {
            e.setText(row, "icode", "A1");
            e.setText(row, "rate", QString::number(rate));
            e.setText(row, "qty", QString::number(qty));
            e.recalcRow(row);
            row = e.insertRowAfter(row);
        }
        e.recalcTotals();
    }

    SaleBillForm *form = nullptr;
};

TEST_P(HospFormTest, ARegistrationFillsThePatientFieldsAndItsBalance)
{
    setTun("sysalshwBal", "Y");
    rows::bill("C1", "SA").set({{"billtype", "R"}, {"patno", "IP1"}}).acode("PARTY").insert(conn());
    conn().execute(
        "INSERT INTO accounts (acode, refno, drcr, amt, tc) VALUES ('PARTY', 'C1', 'D', 500, 'SA'), "
        "('PARTY', 'C1', 'C', 200, 'RS')");
    newBill();
    QLineEdit *reg = box("TPatno");
    reg->setFocus();
    prompt.expectMessage("Total Previous Balance   : 300");
    typeKeys(reg, "ip1\t");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(text("TPatno"), "IP1");
    EXPECT_EQ(text("txtpatname"), "Meena");
    EXPECT_FALSE(box("txtpatname")->isEnabled());
    EXPECT_EQ(text("txtgname"), "Guardian of Meena");
    EXPECT_EQ(text("Txtcons"), "DR1");
    EXPECT_EQ(text("txtconsname"), "Dr Rao");
    EXPECT_EQ(text("txtpanel"), "PN1");
    EXPECT_EQ(form->panelNameLabel()->text().trimmed(), "Star Health");
    EXPECT_EQ(text("Txtroomno"), "RM2");
    EXPECT_EQ(form->balanceLabel()->text(), "Balance   300");
    EXPECT_EQ(form->hospPatient().pcode.trimmed(), "PC1");
    // On to the lines of the sale.
    EXPECT_EQ(QApplication::focusWidget(), form->grid());
}

TEST_P(HospFormTest, ALockedRegistrationIsRefusedAndTheDefaultPanelWins)
{
    addPatient("IP3", "PC3", "Kiran", "I", "N", "ZUUSER");
    setTun("syisdfzupan", "GEN");
    newBill();
    QLineEdit *reg = box("TPatno");
    reg->setFocus();
    prompt.expectMessage("Sorry this bill is currently edited by user ZUUSER");
    typeKeys(reg, "IP3\t");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(text("TPatno").isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), reg);
    EXPECT_TRUE(text("txtpatname").isEmpty());

    // The default panel fills the box; the label still names the registration's own panel.
    typeKeys(reg, "IP1\t");
    EXPECT_EQ(text("txtpanel"), "GEN");
    EXPECT_EQ(form->panelNameLabel()->text().trimmed(), "Star Health");
    EXPECT_EQ(text("txtpatname"), "Meena");
}

TEST_P(HospFormTest, AConcessionIsSpreadOverTheLinesAndNeverAboveThem)
{
    // The grid's discount column follows the stored setting.
    conn().execute("INSERT INTO systun (code, value) VALUES ('syisdiscper', 'Y')");
    setTun("syisdiscper", "Y");
    newBill();
    ASSERT_TRUE(form->engine().hasColumn("discp"));
    putLines({{100, 1}, {100, 2}, {100, 3}});
    const double netBefore = form->engine().totals().net();
    const auto concession = [this](double amount, const QString &refusal = {}) {
        prompt.expectModal("frmTaxAdjust", [amount](QObject *o) {
            auto *dlg = qobject_cast<TaxAdjustForm *>(o);
            EXPECT_EQ(dlg->totbillamt, 600);
            dlg->amountBox()->setValue(amount);
            dlg->adjust();
            return 1;
        });
        if (!refusal.isEmpty()) prompt.expectMessage(refusal);
        form->grid()->setFocus();
        key(Qt::Key_F1);
    };
    concession(100);
    BillGridEngine &e = form->engine();
    EXPECT_EQ(e.text(1, "discp"), "16.67");
    EXPECT_EQ(e.text(2, "discp"), "16.665");
    EXPECT_EQ(e.text(3, "discp").left(5), "16.66");
    EXPECT_NEAR(form->engine().totals().net(), netBefore - 100, 1e-9);

    // More than the lines are worth is refused and changes nothing.
    concession(600.5, "Concession cannot be more than the amount before discount 600");
    EXPECT_EQ(e.text(1, "discp"), "16.67");
    EXPECT_TRUE(prompt.allAnswered());

    // Without the discount right F1 opens nothing and Ctrl+F8 is refused.
    app().userLevel = UserLevel::User;
    setTun("syisdisuser", "N");
    form->grid()->setFocus();
    key(Qt::Key_F1);
    prompt.expectMessage("Sorry you are not allowed to change the discount");
    key(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(HospFormTest, ATaxCategoryTakesItsPercentageAndFormsWhetherTypedOrListed)
{
    conn().execute(
        "INSERT INTO STAX (CODE, NAME, tax, Form1, Form3) VALUES ('VAT5', 'Vat five', 5, 'C FORM', "
        "'F FORM')");
    newBill();
    QLineEdit *category = box("tsaletaxcatg");
    category->setFocus();
    category->clear();
    typeKeys(category, "vat5\t");
    EXPECT_EQ(text("tsaletaxcatg"), "VAT5");
    EXPECT_EQ(text("tstaxperc"), "5");
    EXPECT_EQ(form->engine().totals().taxPercent(), 5);
    // Left again, the list of forms is filled afresh, not doubled: the box reached again shows its code
    // selected, and the code typed over it.
    category->setFocus();
    typeKeys(category, "VAT5\t");
    const QComboBox *forms = form->taxFormBox();
    ASSERT_EQ(forms->count(), 2);
    EXPECT_EQ(forms->itemText(0).trimmed(), "C FORM");
    EXPECT_EQ(forms->itemText(1).trimmed(), "F FORM");
}

TEST_P(HospFormTest, HeadProceduresRunOnlyWhenTheProgramKnowsThem)
{
    conn().execute("INSERT INTO billhdma (code, name, type, whenfunc, valid) VALUES "
                   "('NOTE', 'Note', 'C', ' ', 'dropEverything'), ('REF', 'Ref', 'C', 'chkDescWhen', "
                   "'CALLFUNCVALID')");
    conn().execute("INSERT INTO billhduse (bcode, tc, pos) VALUES ('NOTE', 'SA', 1), ('REF', 'SA', 2)");
    newBill();
    auto *note = qobject_cast<QLineEdit *>(form->headValueBox("NOTE"));
    auto *ref = qobject_cast<QLineEdit *>(form->headValueBox("REF"));
    ASSERT_TRUE(note && ref);
    form->tabs()->setCurrentIndex(1);
    // An unknown name is reported once and never run; the box is always left.
    note->setFocus();
    prompt.expectMessage(
        "\"dropEverything\" named for the bill head NOTE is not a procedure of this program");
    typeKeys(note, "x\t");
    EXPECT_TRUE(prompt.allAnswered());
    note->setFocus();
    typeKeys(note, "y\t");
    EXPECT_NE(QApplication::focusWidget(), note);
    // The form's own procedures, in any case, run without a word.
    ref->setFocus();
    typeKeys(ref, "r\t");
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(HospFormTest, TheSaleGridTakesAnotherBatchAndACancelledBillsLines)
{
    // The grid's batch column follows the stored setting.
    conn().execute("INSERT INTO systun (code, value) VALUES ('syiscodefl1', 'Batch')");
    setTun("syiscodefl1", "Batch");
    newBill();
    ASSERT_TRUE(form->engine().hasColumn("codefld1"));
    BillGridEngine &e = form->engine();
    putLines({{9, 2}});
    e.setText(1, "codefld1", "OLD");
    // Ctrl+F7 on a line: the batch chosen replaces item, batch and rate; quantity and amount start again.
    prompt.expectModal("frmGenericItemBal", [](QObject *o) {
        auto *picker = qobject_cast<GenericBalancePicker *>(o);
        picker->grid()->setCurrent(1, 0);
        picker->take();
        return 1;
    });
    form->grid()->setFocus();
    form->grid()->setCurrent(1, 0);
    key(Qt::Key_F7, Qt::ControlModifier);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(e.text(1, "codefld1").trimmed(), "B1");
    EXPECT_EQ(toNumber(e.text(1, "qty")), 0);
    EXPECT_EQ(toNumber(e.text(1, "amt")), 0);
    EXPECT_EQ(form->grid()->col(), e.columnOf("qty"));

    // Ctrl+F11: the lines picked from a cancelled bill are appended with their batch, rate and quantity.
    prompt.expectModal("frmcimpancelledBill", [](QObject *o) {
        auto *picker = qobject_cast<CancelledBillSelectForm *>(o);
        BillItemRow r;
        r.icode = "C3";
        r.desc = "Item C3";
        r.batchNo = "B1";
        r.rate = 12;
        r.qty = 3;
        r.amt = 36;
        picker->coll = {r};
        return 1;
    });
    form->grid()->setFocus();
    key(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_TRUE(prompt.allAnswered());
    int row = 0;
    for (int r = 1; r <= e.rowCount(); ++r)
        if (e.text(r, "icode").trimmed() == "C3") row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(toNumber(e.text(row, "qty")), 3);
    EXPECT_EQ(toNumber(e.text(row, "amt")), 36);
    EXPECT_TRUE(e.text(e.rowCount(), "icode").trimmed().isEmpty()); // an empty line follows
}

TEST_P(HospFormTest, APartPaymentIsTakenOnANewCreditBillOnly)
{
    setTun("syspartpay", "Y");
    newBill();
    NumberBox *amount = form->partPaymentBox();
    ASSERT_NE(amount, nullptr);
    // A cash bill takes none.
    EXPECT_FALSE(amount->isEnabled());
    // F3 turns the new bill into a credit bill, which takes one; F12 twice reaches its amount.
    form->patientNameBox()->setFocus();
    key(Qt::Key_F3);
    ASSERT_TRUE(form->isCreditBill());
    key(Qt::Key_F12);
    key(Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), amount);
    typeKeys(amount, "150");
    form->findChild<QRadioButton *>("optpartBank")->setChecked(true);
    const SaleBillDraft d = readSaleBillDraft(*form);
    EXPECT_EQ(d.partPayment, 150);
    EXPECT_EQ(d.partPayMode, PartPayMode::Bank);
    EXPECT_EQ(d.payChoice, PayChoice::Credit);
    // Back to cash: the amount goes.
    form->patientNameBox()->setFocus();
    key(Qt::Key_F4);
    EXPECT_FALSE(amount->isEnabled());
    EXPECT_EQ(readSaleBillDraft(*form).partPayment, 0);
}

// Zu out of reach at a press of OK or Save & Print: the checks and then the save meet it, and it is told
// once, a missing connection file asked for once. A bill that posts to Zu is refused with nothing written; a
// cash bill the posting leaves out is saved here without Zu.
TEST_P(HospFormTest, ZuOutOfReachIsToldOnceAPress)
{
    // A saved bill hands over to a fresh form.
    int nextForms = 0;
    installBillFormOpener(kSaleBillForm, [&nextForms](const BillFormRequest &) { ++nextForms; });
    conn().execute("DELETE FROM dravsetvars");
    conn().execute("INSERT INTO dravsetvars (cashsalbl, salac, ledac) VALUES ('CS', 'SALES', 'PARTY')");
    const QString failed = QStringLiteral("CONNECTION WITH zu FAILED");
    struct Case {
        const char *name;
        QString fileLine; // empty: no connection file
        bool posted;      // the cash bill posts to Zu ("syzucashent")
        Qt::Key press;
        QStringList told;
        int formsAsked;
    };
    const QList<Case> cases{
        {"no file, OK", {}, true, Qt::Key_Return, {failed}, 1},
        {"a file that does not open, Save & Print",
         "host=127.0.0.1 port=1 dbname=zu connect_timeout=2||POSTGRES",
         true,
         Qt::Key_F11,
         {"No connection can be made based on entry in VEZERE.txt", failed},
         0},
        {"no file, a bill left out of the posting", {}, false, Qt::Key_Return, {failed}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setTun("syzucashent", c.posted ? "Y" : "N");
        reachHospitalAgain();
        delete form;
        newBill();
        keyPatientBill();
        ASSERT_TRUE(prompt.allAnswered());
        const QString billNo = text("bno");
        ASSERT_FALSE(billNo.isEmpty());
        loseHospital(c.fileLine);
        for (const QString &told : c.told)
            prompt.expectMessage(told);
        nextForms = 0;
        form->okButton()->setFocus();
        key(c.press);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(fileFormsAsked, c.formsAsked);
        EXPECT_EQ(count("bill", "billno = ?", {billNo}), c.posted ? 0 : 1);
        EXPECT_EQ(count("billtr", "billno = ? AND tc = 'SA'", {billNo}), c.posted ? 0 : 1);
        EXPECT_EQ(nextForms, c.posted ? 0 : 1);
    }
    installBillFormOpener(kSaleBillForm, {});
}

// Zu's commit fails after ours at a press of OK or Save & Print: the bill is saved here, the clerk is asked
// to send it again until Zu has it or the answer is No, and only then would it print and move on; left
// unsent, it stays on the form as saved, unprinted, and no window for the next bill opens.
TEST_P(HospFormTest, ABillZuRefusedAtItsCommitIsOfferedAgainBeforeItPrintsOrMovesOn)
{
    int nextForms = 0;
    installBillFormOpener(kSaleBillForm, [&nextForms](const BillFormRequest &) { ++nextForms; });
    conn().execute("DELETE FROM dravsetvars");
    conn().execute("INSERT INTO dravsetvars (cashsalbl, salac, ledac) VALUES ('CS', 'SALES', 'PARTY')");
    setTun("syzucashent", "Y");
    refuseCommitsOf("billtr");
    struct Case {
        const char *name;
        Qt::Key press;
        QList<Answer> resend; // the answers to "send again", in order
    };
    const Case cases[] = {
        {"OK, not sent again", Qt::Key_Return, {Answer::No}},
        {"Save & Print, refused again, then not sent", Qt::Key_F11, {Answer::Yes, Answer::No}},
    };
    double saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delete form;
        newBill();
        keyPatientBill();
        ASSERT_TRUE(prompt.allAnswered());
        const QString billNo = text("bno");
        const QString refused = QStringLiteral("but Zu could not save its part");
        prompt.expectMessage(refused);
        for (const Answer a : c.resend) {
            prompt.expectMessage(QStringLiteral("Send bill ") + billNo + QStringLiteral(" to Zu again now?"),
                                 a);
            if (a == Answer::Yes) prompt.expectMessage(refused);
        }
        clearPrintedBills();
        nextForms = 0;
        form->okButton()->setFocus();
        key(c.press);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(count("bill", "billno = ? AND tc = 'SA'", {billNo}), 1);
        EXPECT_EQ(count("bill", "tc = 'SA'"), ++saved);
        EXPECT_TRUE(printedBills().isEmpty());
        EXPECT_EQ(nextForms, 0);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isEntryMode());
        EXPECT_EQ(text("bno"), billNo);
    }
    acceptCommitsOf("billtr");
    installBillFormOpener(kSaleBillForm, {});
}

} // namespace

DRAV_DB_TEST_KINDS(HospFormTest);
