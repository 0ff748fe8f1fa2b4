// Ctrl+F3 in a sale of an admitted patient: the pending indent lines come into the grid with their indent,
// and once a bill has drawn against the indent the next Ctrl+F3 offers less.
#include "HospLinkFixture.h"
#include "UiTest.h"
#include "ui/KeyRoad.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/grid/BillGridEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/formstate/NamedForms.h"
#include "hospital/forms/PendingIndentPicker.h"
#include "hospital/indents/Indent.h"
#include "support/SaleSaveShown.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace drav;
using namespace drav::test;

namespace {

// Each test starts with patient IP1 admitted and one saved indent of his for 5 of A1. The sale
// form is created by the test and owned here through a bare pointer.
class IndentSale : public HospLinkTest {
protected:
    void SetUp() override
    {
        HospLinkTest::SetUp();
        // The level goes up before the indent is saved, because saveIndent refuses a user without
        // the sale rights. TearDown sets it back to User.
        app().userLevel = UserLevel::Manager;
        app().userName = QStringLiteral("MANAGER");
        setTun("syISIPD", "Y");
        addPatient("IP1", "PC1", "Meena");
        installPendingIndentPicker();
        Indent in;
        in.odate = QDate(2024, 4, 9);
        in.acode = QStringLiteral("PARTY");
        in.patno = QStringLiteral("IP1");
        in.lines = {{1, QStringLiteral("A1"), {}, 5}};
        const IndentSaveOutcome out = saveIndent(in, true, &conn());
        // A refusal here is fatal, so the test body does not run without an indent number to look
        // for.
        ASSERT_TRUE(out.saved) << out.refusal.toStdString();
        indentNo = out.billno;
    }
    void TearDown() override
    {
        // Deleting is harmless when the test never got as far as creating the form, since the
        // pointer is then still null.
        delete form;
        setNamedFormOpener(QStringLiteral("frmPending"), {});
        app().userLevel = UserLevel::User;
        HospLinkTest::TearDown();
    }
    // Ctrl+F3 on the form; the picker, once open, is keyed by `keys` and its pending quantities noted.
    void takeIndent(std::function<void(PendingIndentPicker &)> keys)
    {
        // The keys are queued before Ctrl+F3 is pressed: a picker running its own event loop keeps
        // keyClick from returning, and the zero timer then fires inside that loop.
        QTimer::singleShot(0, [this, keys] {
            auto *picker = qobject_cast<PendingIndentPicker *>(keyTakerOnTop());
            ASSERT_NE(picker, nullptr);
            pending.clear();
            // Row 0 is passed over. Columns 2 and 5 are joined to texts such as "A1 5", and this
            // happens before the keys, which may close the picker.
            for (int r = 1; r < picker->grid()->rows(); ++r)
                pending << picker->grid()->textMatrix(r, 2) + QLatin1Char(' ') +
                               picker->grid()->textMatrix(r, 5);
            keys(*picker);
        });
        QTest::keyClick(form->grid(), Qt::Key_F3, Qt::ControlModifier);
        settle();
    }
    SaleBillForm *form = nullptr;
    QString indentNo;
    QStringList pending;
};

TEST_P(IndentSale, CtrlF3DrawsThePendingLinesAndABilledQuantityLowersThem)
{
    form = new SaleBillForm;
    // Closing must not free the form, because TearDown deletes it through the pointer.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setRequest({{"ftype", "SALE"}, {"typeofsale", "CASH"}});
    form->load();
    showActive(form);
    ASSERT_TRUE(form->addBill());
    QLineEdit *reg = form->findChild<QLineEdit *>(QStringLiteral("TPatno"));
    reg->setFocus();
    typeKeys(reg, "IP1\t");

    takeIndent([](PendingIndentPicker &p) {
        QTest::keyClick(p.grid(), Qt::Key_Return);
        QTest::keyClick(p.grid(), Qt::Key_F5);
    });
    EXPECT_EQ(pending, QStringList{QStringLiteral("A1 5")});
    BillGridEngine &e = form->engine();
    EXPECT_EQ(e.text(1, QStringLiteral("icode")).trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(e.text(1, QStringLiteral("qty")), QStringLiteral("5"));
    EXPECT_EQ(e.text(1, QStringLiteral("indent")).trimmed(), indentNo);

    // A bill of the patient drew 2 against the indent.
    SaleBillDraft bill = testSaleBill("H1", {{"A1", "B1", 2}});
    // The patient number and the indent number on the line tie this bill to the pending indent.
    bill.regNo = "IP1";
    bill.payChoice = PayChoice::Credit;
    bill.lines[0].indentNo = indentNo;
    prompt.expectMessage("BILL ADDED WITH TRANSACTION ID ");
    ASSERT_TRUE(saveSaleBillShown(bill).saved);

    // 5 were ordered and the saved bill took 2, so 3 are offered. The 5 already drawn into the
    // open form lower nothing, as that bill is not saved.
    takeIndent([](PendingIndentPicker &p) { QTest::keyClick(p.grid(), Qt::Key_Escape); });
    EXPECT_EQ(pending, QStringList{QStringLiteral("A1 3")});
}

} // namespace

DRAV_DB_TEST_KINDS(IndentSale);
