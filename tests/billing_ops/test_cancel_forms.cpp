/*
 * Drives the cancellation form and the list of cancelled bills with keys and clicks, then checks
 * focus, texts and the database. Questions and messages are queued on prompt before the click that
 * raises them, in the order they must appear, and some tests also check that none is left over.
 * CancelForm saves sale S1 for its tests; CancelledBillList builds on it and cancels that bill
 * first, so its form has something to show. The open form is held in a QPointer, which tells
 * whether it has deleted itself and lets TearDown remove it if not.
 */
#include "OpsFixture.h"
#include "UiTest.h"

#include "billing/forms/BillCancelForm.h"
#include "billing/forms/BillOpsCommands.h"
#include "billing/forms/CancelledBillSelectForm.h"
#include "billing/savedbills/BillCancel.h"
#include "core/AppState.h"
#include "core/links/HospConn.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class CancelForm : public OpsTest {
protected:
    void SetUp() override
    {
        // The base goes first, as saving the bill needs what it sets up.
        OpsTest::SetUp();
        saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 3);
    }
    // The form shown, with the bill number typed and left by Enter.
    BillCancelForm *open(const QString &billNo)
    {
        auto *f = new BillCancelForm;
        // Makes a closed form delete itself, so that a test can recognise closing by m_form
        // turning null.
        f->setAttribute(Qt::WA_DeleteOnClose);
        m_form = f;
        showActive(f);
        EXPECT_EQ(QApplication::focusWidget(), f->billNoBox());
        // With an empty number nothing is typed, which leaves the form fresh for tests that choose
        // another kind first.
        if (!billNo.isEmpty()) typeKeys(f->billNoBox(), billNo + QStringLiteral("\r"));
        return f;
    }
    void TearDown() override
    {
        // Goes before the base's TearDown so the form does not outlive what that takes down. When
        // the form has already deleted itself the pointer is null and this does nothing.
        delete m_form.data();
        OpsTest::TearDown();
    }
    // True for a cancelled S1 sale alone, so a sale return of the same number could not satisfy
    // it.
    bool cancelled() { return count("bill", "billno = 'S1' AND tc = 'SA' AND CancelBill = 1") == 1; }
    QPointer<QWidget> m_form;
};

TEST_P(CancelForm, CancelsASaleWithAReasonAndCloses)
{
    BillCancelForm *f = open(QStringLiteral("s1"));
    EXPECT_EQ(f->billNoBox()->text(), QStringLiteral("S1")); // as stored, with no list
    // Show fills client, amount and date from the saved bill and moves on to the reason.
    QTest::mouseClick(f->showButton(), Qt::LeftButton);
    EXPECT_EQ(f->clientBox()->text(), QStringLiteral("Ram Medicos"));
    EXPECT_EQ(f->billAmount()->text(), QStringLiteral("67.20"));
    EXPECT_EQ(f->billDate()->value().date(), QDate(2024, 4, 10));
    EXPECT_EQ(QApplication::focusWidget(), f->reasonBox());
    typeKeys(f->reasonBox(), QStringLiteral("Wrong patient"));
    // Two confirmations, the success message, then the question about another bill. Answering No
    // to the last one closes the form.
    prompt.expectMessage(QStringLiteral("Are you Sure to Cancel Bill"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("It is Irreversible Process, Are You Sure to Continue?"),
                         Answer::Yes);
    prompt.expectMessage(QStringLiteral("Bill is Cancelled successfully"));
    prompt.expectMessage(QStringLiteral("Do You want to Cancel Another Bill"), Answer::No);
    QTest::mouseClick(f->cancelBillButton(), Qt::LeftButton);
    settle();
    // Qt holds back deferred deletions until control returns to an event loop, which a test body
    // does not do by itself. They are sent by hand here, or m_form would still be set below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cancelled());
    EXPECT_EQ(count("bill", "Reason = 'Wrong patient'"), 1);
    EXPECT_EQ(balance("A1"), 100);
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_TRUE(m_form.isNull());
}

TEST_P(CancelForm, ReasonIsMandatoryAndNoLeavesEverything)
{
    BillCancelForm *f = open(QStringLiteral("S1"));
    // This message alone is expected: without a reason the form must not get as far as the two
    // confirmations.
    prompt.expectMessage(QStringLiteral("Cancellation Reason is Mandatory, Can not be left Empty"));
    f->cancelBillButton()->click();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), f->reasonBox());
    typeKeys(f->reasonBox(), QStringLiteral("r"));
    prompt.expectMessage(QStringLiteral("Are you Sure to Cancel Bill"), Answer::Yes);
    // A No to the second question leaves number and reason in place, so the user can try again
    // without typing.
    prompt.expectMessage(QStringLiteral("It is Irreversible Process"), Answer::No);
    f->cancelBillButton()->click();
    EXPECT_FALSE(cancelled());
    EXPECT_EQ(f->billNoBox()->text(), QStringLiteral("S1"));
    EXPECT_EQ(f->reasonBox()->text(), QStringLiteral("r"));
    // A refusal of the cancellation is reported by it, then by the form; another bill may follow.
    conn().execute("UPDATE bill SET CancelBill = 1 WHERE billno = 'S1' AND tc = 'SA'");
    prompt.expectMessage(QStringLiteral("Are you Sure to Cancel Bill"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("It is Irreversible Process"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("This Bill is already Cancelled..."));
    prompt.expectMessage(QStringLiteral("Sorry, Bill couldn't be cancelled"));
    prompt.expectMessage(QStringLiteral("Do You want to Cancel Another Bill"), Answer::Yes);
    f->cancelBillButton()->click();
    settle();
    // Yes to another bill keeps the form open, and f may be used below only if it still exists.
    ASSERT_FALSE(m_form.isNull());
    EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->billNoBox());
}

TEST_P(CancelForm, UnknownNumberOpensTheListAndAnotherKindClearsTheForm)
{
    saveBill(QStringLiteral("R1"), QStringLiteral("SR"), 1, false);
    // Registered before the form is opened, because typing the number inside open() brings up the
    // modal list and does not return until it is answered.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Search form"));
        EXPECT_EQ(list->recordset().recordCount(), 1); // the sales only
        // "zz" finds no bill: Enter takes none until it is erased.
        typeKeys(list->grid(), QStringLiteral("\r\b\b\r"));
        return list->result();
    });
    BillCancelForm *f = open(QStringLiteral("zz"));
    EXPECT_EQ(f->billNoBox()->text(), QStringLiteral("S1"));
    f->reasonBox()->setText(QStringLiteral("r"));
    // The number belonged to a sale, so changing the kind has to empty both number and reason and
    // ask again.
    QTest::mouseClick(f->saleReturnOption(), Qt::LeftButton);
    EXPECT_EQ(f->tc(), QStringLiteral("SR"));
    EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    EXPECT_TRUE(f->reasonBox()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->billNoBox());
    // Found directly now, as R1 is a sale return and that kind is selected.
    typeKeys(f->billNoBox(), QStringLiteral("r1\r"));
    EXPECT_EQ(f->billNoBox()->text(), QStringLiteral("R1"));
}

// A number that names no saved bill is said to be unknown, whether it is left by Enter, shown or about to be
// cancelled, once; the number stays for mending and nothing else is asked or changed. No purchase is saved,
// so the pick list has nothing to offer for that kind.
TEST_P(CancelForm, UnknownBillNumberSaysSoAndNothingElseHappens)
{
    struct Case {
        const char *what;
        const char *keys;
        Qt::Key accessKey; // pressed with Alt after the keys; Key_unknown for none
    };
    // The second and third cases leave out Enter, so the number is still unchecked when the access
    // key reaches the button.
    const Case cases[] = {
        {"Enter", "p7\r", Qt::Key_unknown},
        {"Show", "p7", Qt::Key_S},
        {"Cancel Bill", "p7", Qt::Key_C},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BillCancelForm *f = open({});
        f->purchaseOption()->click();
        ASSERT_EQ(QApplication::focusWidget(), f->billNoBox());
        // Filled in so that Cancel Bill cannot stop at the missing reason instead of the unknown
        // number.
        f->reasonBox()->setText(QStringLiteral("r"));
        // Queued once for the round, although leaving the box and pressing the button could both
        // raise it.
        prompt.expectMessage(QStringLiteral("Sorry this Billno p7 is not found"));
        typeKeys(f->billNoBox(), QString::fromLatin1(c.keys));
        if (c.accessKey != Qt::Key_unknown) {
            QTest::keyClick(f->billNoBox(), c.accessKey, Qt::AltModifier);
            // A Qt button pressed by its access key plays a short press animation and clicks at
            // its end, so the result has to be waited for.
            waitForButtonClicks();
        }
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(QApplication::focusWidget(), f->billNoBox());
        // Kept as typed, in small letters, because no stored number was found to replace it.
        EXPECT_EQ(f->billNoBox()->text(), QStringLiteral("p7"));
        EXPECT_TRUE(f->clientBox()->text().isEmpty());
        EXPECT_EQ(f->reasonBox()->text(), QStringLiteral("r"));
        EXPECT_EQ(count("bill", "CancelBill = 1"), 0);
        // The next round opens another form and m_form would then forget this one, which TearDown
        // could no longer delete.
        delete f;
    }
}

TEST_P(CancelForm, LinkedBillNeedsTheHospitalsAuthorisation)
{
    makeHospital();
    // Transaction and patient number together make the bill a linked one.
    conn().execute("UPDATE bill SET TRID = 'T9', patno = 'P100' WHERE billno = 'S1'");
    hospExec("INSERT INTO systun (code, value) VALUES ('sydravcanbl', 'N')");
    BillCancelForm *f = open(QStringLiteral("S1"));
    f->reasonBox()->setText(QStringLiteral("r"));
    // The refusal comes before any confirmation, and afterwards the form is cleared with the sale
    // kind selected.
    prompt.expectMessage(QStringLiteral("You do not have the Authorization (from Zu) to Cancel Bill"));
    f->cancelBillButton()->click();
    settle();
    EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    EXPECT_TRUE(f->saleOption()->isChecked());
    EXPECT_FALSE(cancelled());

    hospExec("UPDATE systun SET value = 'Y'");
    // Both boxes have to be filled again after that clearing.
    f->billNoBox()->setText(QStringLiteral("S1"));
    f->reasonBox()->setText(QStringLiteral("r"));
    // Getting the first question at all shows that the authorisation was accepted; No ends the
    // attempt with the boxes still filled, ready for the last part.
    prompt.expectMessage(QStringLiteral("Are you Sure to Cancel Bill"), Answer::No);
    f->cancelBillButton()->click();
    EXPECT_FALSE(cancelled());

    // Zu out of reach: the link says why, then the form that it cannot go on.
    closeHospConn();
    // Closing the connection is not enough, as the link could open it again from this file.
    QFile::remove(QDir(home()).filePath(QString::fromLatin1(kHospConnFile)));
    prompt.expectMessage(QStringLiteral("CONNECTION WITH zu FAILED"))
        .expectMessage(QStringLiteral("Connectivity with Zu Could not be acheived, Hence Unable to Proceed"));
    f->cancelBillButton()->click();
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(cancelled());
}

TEST_P(CancelForm, MenuItemOpensTheFormForManagersOnly)
{
    setTun(QStringLiteral("syviewclmnu"), QStringLiteral("Y")); // the setting that shows the item
    MainWindow w;
    w.askOnClose = false;
    w.applySettingsVisibility();
    registerBillOpsCommands(w);
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    // The two calls spell the command with different capitals and both reach it: this one gets the
    // manager message, the later one opens the form.
    EXPECT_FALSE(w.runCommand(QStringLiteral("mnubillcancellation")));
    app().userLevel = UserLevel::Manager;
    EXPECT_TRUE(w.runCommand(QStringLiteral("mnubillCancellation")));
    // Exactly one window: the refused call must not have opened a form as well.
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<BillCancelForm *>(w.mdiArea()->subWindowList().first()->widget()));
}

// Starts from a cancelled S1, whose rows now hold zeros with the real figures in the org columns.
class CancelledBillList : public CancelForm {
protected:
    void SetUp() override
    {
        CancelForm::SetUp();
        ASSERT_EQ(cancelBill({QStringLiteral("S1"), QStringLiteral("SA")}, QStringLiteral("r")).result,
                  CancelOutcome::Cancelled);
    }
    CancelledBillSelectForm *openShown()
    {
        auto *f = new CancelledBillSelectForm;
        // This form is not set to delete itself, so coll can still be read after it has closed;
        // m_form leaves the deletion to TearDown.
        m_form = f;
        showActive(f);
        typeKeys(f->billNoBox(), QStringLiteral("s1\r"));
        f->showButton()->click();
        return f;
    }
};

TEST_P(CancelledBillList, ShowsTheRowsAsTheyWereAndReturnsTheMarkedOnes)
{
    auto *f = openShown();
    Grid *g = f->grid();
    EXPECT_FALSE(f->billNoBox()->isEnabled());
    // One heading row and the three rows of the bill.
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(0, CancelledBillSelectForm::Qty), QStringLiteral("Qty"));
    EXPECT_EQ(g->textMatrix(2, CancelledBillSelectForm::Icode), QStringLiteral("B2"));
    // The row's qty is 0 in the table by now, so the 2 shown is the quantity kept at cancellation,
    // and likewise 20 for the amount.
    EXPECT_EQ(g->textMatrix(2, CancelledBillSelectForm::Qty), QStringLiteral("2"));
    EXPECT_EQ(g->textMatrix(2, CancelledBillSelectForm::Amount), QStringLiteral("20"));
    EXPECT_EQ(g->textMatrix(2, CancelledBillSelectForm::Expiry), QStringLiteral("01/03/2026"));

    g->setFocus();
    g->setCurrent(2, 0);
    typeKeys(g, QStringLiteral("\r"));
    EXPECT_EQ(g->textMatrix(2, CancelledBillSelectForm::Mark), QStringLiteral("*"));
    EXPECT_EQ(g->cellBackColor(2, 0), QColor(Qt::black));
    // Enter marks the row and moves down, so several rows can be marked by repeating it.
    EXPECT_EQ(g->row(), 3);
    // Marking twice unmarks, with the colours back.
    f->toggleMark(3);
    f->toggleMark(3);
    EXPECT_TRUE(g->textMatrix(3, CancelledBillSelectForm::Mark).isEmpty());
    EXPECT_EQ(g->cellBackColor(3, 0), QColor(Qt::white));
    // Enter on the last row marks it and stays there.
    typeKeys(g, QStringLiteral("\r"));
    EXPECT_EQ(g->row(), 3);
    QTest::keyClick(g, Qt::Key_F5);
    // F5 hands over the marked rows in grid order, B2 before C3, and closes the form.
    ASSERT_EQ(f->coll.size(), 2);
    const BillItemRow &r = f->coll.first();
    EXPECT_EQ(r.icode, QStringLiteral("B2"));
    EXPECT_EQ(r.batchNo, QStringLiteral("B1"));
    EXPECT_EQ(r.qty, 2);
    EXPECT_EQ(r.amt, 20);
    // Twenty plus 12 percent tax is 22.4.
    EXPECT_NEAR(r.amtAfterTax, 22.4, 0.001);
    EXPECT_EQ(r.rate, 10);
    EXPECT_EQ(r.discPercent, 2.5);
    EXPECT_EQ(r.taxPercent, 12);
    EXPECT_EQ(r.rpack, 55);
    EXPECT_EQ(r.packing, 10);
    EXPECT_EQ(r.expiryDate.date(), QDate(2026, 3, 1));
    EXPECT_EQ(f->coll.last().icode, QStringLiteral("C3"));
    EXPECT_FALSE(f->isVisible());
}

TEST_P(CancelledBillList, SelectAllOkAndEscAndNoNumber)
{
    auto *f = openShown();
    f->selectAllButton()->click();
    f->okButton()->click();
    EXPECT_EQ(f->coll.size(), 3);

    auto *g = new CancelledBillSelectForm;
    // m_form still holds the first form, so this pointer looks after the further ones, which the
    // test deletes itself.
    QPointer<QWidget> keep(g);
    showActive(g);
    // Show without a number asks for one and leaves the grid empty.
    prompt.expectMessage(QStringLiteral("Please select Billno"));
    g->showButton()->click();
    // "Select All" in an empty grid marks nothing.
    g->selectAllButton()->click();
    g->okButton()->click();
    EXPECT_TRUE(g->coll.isEmpty());
    delete keep.data();

    auto *h = new CancelledBillSelectForm;
    keep = h;
    showActive(h);
    typeKeys(h->billNoBox(), QStringLiteral("S1\r"));
    h->showButton()->click();
    h->selectAllButton()->click();
    h->grid()->setFocus();
    QTest::keyClick(h->grid(), Qt::Key_Escape);
    // All rows were marked, yet Esc must hand over none of them.
    EXPECT_TRUE(h->coll.isEmpty());
    EXPECT_FALSE(h->isVisible());
    delete keep.data();
}

} // namespace

DRAV_DB_TEST_KINDS(CancelForm);
DRAV_DB_TEST_KINDS(CancelledBillList);
