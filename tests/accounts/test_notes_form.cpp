/*
 * Drives the credit note window with key presses and clicks, and checks its boxes, status line and
 * messages against the rows saved. The tests cover a note's whole life, including its reopening by
 * voucher code inside the main window, a proposed number lost to a second connection, and a note
 * issued from the bill adjustment grid. Expected messages and modal windows are registered with
 * the prompt before the action that raises them.
 */
#include "VoucherFixture.h"

#include "UiTest.h"
#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/VoucherCommands.h"
#include "accounts/vouchers/DrCrNote.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class NotesForm : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        setWorkDate(QDate(2019, 4, 15));
        // Each print request is kept as its name, a colon and its arguments joined by commas, so a
        // test can compare it as one text.
        setVoucherPrintHook(
            [this](const QString &what, const QStringList &args) { prints << what + ":" + args.join(","); });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be cleared before the fixture goes;
        // a later print would otherwise write into a destroyed list.
        setVoucherPrintHook({});
        setVoucherOpener({});
        VoucherTest::TearDown();
    }
    QStringList prints;
};

TEST_P(NotesForm, ACreditNoteIsEnteredPrintedEditedAndDeleted)
{
    auto f = std::make_unique<DrCrNoteForm>(TxCode::CreditNote);
    // The unique_ptr owns the window. If closing deleted it too, it would be destroyed twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(f.get());
    EXPECT_EQ(f->windowTitle(), "Credit Note");
    ASSERT_EQ(QApplication::focusWidget(), f->numberBox());
    EXPECT_TRUE(f->numberBox()->text().isEmpty()) << "the first note of the code is typed";
    // The first Enter leaves the number and the second passes the date; the party and the note
    // account follow, each with its own Enter.
    typeKeys(nullptr, "CN0009\r\rRENT\rSALES\r");
    EXPECT_EQ(f->partyLabel()->text(), "Rent(0.00)");
    typeKeys(nullptr, "0\rRate difference\r");
    ASSERT_EQ(QApplication::focusWidget(), f->okButton());
    prompt.expectMessage("Please enter an amount above zero");
    typeKeys(nullptr, "\r");
    EXPECT_EQ(count("accounts"), 0);
    // The refused save leaves the other entries in place, so only the amount has to be mended.
    f->amountBox()->setText("500");
    QTest::mouseClick(f->printButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(f->statusLabel()->text(), "Credit Note CN0009 saved. ");
    EXPECT_EQ(count("accounts", "billno = 'CN0009' and tc = 'CN'"), 2);
    // A credit note credits the party, shown as -500, and debits the note account by the same
    // amount.
    EXPECT_DOUBLE_EQ(balanceOf("RENT"), -500);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), 500);
    EXPECT_EQ(prints, QStringList{"printCreditNote:CN0009,CN,False"});
    // The next number follows the highest saved one.
    f->numberBox()->setFocus();
    settle();
    EXPECT_EQ(f->numberBox()->text(), "CN0010");

    // Opened from a ledger line by its voucher code, edited and saved again under the same code.
    SqlResult q = conn().run("select vcode from accounts where billno = 'CN0009'");
    ASSERT_TRUE(q.next());
    const QString vcode = q.value(0).toString().trimmed();
    MainWindow w;
    w.askOnClose = false;
    // This must come before openVoucher, which needs the commands registered to reach a window.
    registerVoucherCommands(w);
    showActive(&w);
    openVoucher(vcode);
    DrCrNoteForm *opened = nullptr;
    // The opened window is found by its type among the main window's children, as openVoucher is
    // not asked for it.
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (auto *n = qobject_cast<DrCrNoteForm *>(sub->widget())) opened = n;
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->numberBox()->text(), "CN0009");
    EXPECT_EQ(opened->partyBox()->text(), "RENT");
    EXPECT_DOUBLE_EQ(opened->amountBox()->value(), 500);
    EXPECT_TRUE(opened->deleteButton()->isVisibleTo(opened));

    app().userLevel = UserLevel::User;
    prompt.expectMessage("You are not Allowed to Delete Record.");
    QTest::mouseClick(opened->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(count("accounts"), 2);
    app().userLevel = UserLevel::Manager;

    opened->amountBox()->setText("300");
    // The pointer is not used after this click, since a window opened from a ledger line closes
    // once its voucher is saved.
    QTest::mouseClick(opened->okButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(count("accounts", "vcode = ? and amt = 300", {vcode}), 2)
        << "an edit replaces the rows under its code";

    // The first window has moved on to the next number, so the note must be loaded again before
    // its delete button can act on it.
    f->loadSaved("CN0009");
    prompt.expectMessage("Are you sure you want to delete this entry", Answer::Yes);
    QTest::mouseClick(f->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(f->statusLabel()->text(), "Record deleted");
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("RENT"), 0);
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        sub->close();
}

// The note number the window proposes is taken by another counter before this one saves: the save takes the
// next free number with no box, and the status line tells the number saved.
TEST_P(NotesForm, AProposedNumberTakenMeanwhileGivesWayWithoutABox)
{
    const std::unique_ptr<Connection> other = openSecond();
    // A failed ASSERT_TRUE leaves only this lambda, not the test, and needs it to return void.
    const auto noteOnOtherCounter = [&](const QString &number) {
        NoteDraft d;
        d.tc = TxCode::CreditNote;
        d.number = number;
        d.numberTyped = true;
        d.date = QDate(2019, 4, 15);
        d.party = QStringLiteral("RENT");
        d.noteAccount = QStringLiteral("SALES");
        d.amount = 10;
        ASSERT_TRUE(saveNote(d, other.get()).outcome.done);
    };
    // Saved before the window opens, so that the window has CN0009 to follow and proposes CN0010.
    noteOnOtherCounter(QStringLiteral("CN0009"));
    auto f = std::make_unique<DrCrNoteForm>(TxCode::CreditNote);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(f.get());
    ASSERT_EQ(QApplication::focusWidget(), f->numberBox());
    settle();
    ASSERT_EQ(f->numberBox()->text(), "CN0010");
    // The number is taken while the window still shows it as its proposal.
    noteOnOtherCounter(QStringLiteral("CN0010"));
    // The first Enter accepts the number untouched, so it stays a proposal and may give way in the
    // save.
    typeKeys(nullptr, "\r\rRENT\rSALES\r500\rRate difference\r");
    ASSERT_EQ(QApplication::focusWidget(), f->okButton());
    typeKeys(nullptr, "\r");
    settle();
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
    EXPECT_EQ(f->statusLabel()->text(), "Credit Note CN0011 saved. ");
    // The amount tells the notes apart: the other counter's are for 10, this window's for 500.
    EXPECT_EQ(count("accounts", "billno = 'CN0011' and tc = 'CN' and amt = 500"), 2);
    EXPECT_EQ(count("accounts", "billno = 'CN0010' and amt = 500"), 0);
}

// A credit note issued with F12 against a reference of the adjustment grid settles that reference with its
// whole amount; the grid shows what is left of it.
TEST_P(NotesForm, ANoteAgainstAReferenceSettlesIt)
{
    // The bill is written straight into accounts as a debit of 100 with reference B1, which gives
    // the grid its first row.
    conn().execute("insert into accounts (vcode, acode, amt, drcr, tc, vdate, refno) "
                   "values ('S1', 'P1', 100, 'D', 'SA', ?, 'B1')",
                   {QDate(2019, 4, 1)});
    conn().execute("update client set billadjst = 'Y' where code = 'P1'");
    BillAdjustmentForm form({.acode = "P1", .total = 100, .kind = AdjustKind::Receipt});
    showActive(&form);
    ASSERT_EQ(form.grid()->textMatrix(1, 1), "B1");
    // F12 works on the row under the cursor, so the cursor is put on B1 first.
    form.grid()->setCurrent(1, 1);
    // The handler plays the clerk while the modal window is up, and its return value is the
    // dialog's result. It sets no party: the row checked below shows that the note was posted to
    // P1.
    prompt.expectModal("frmNewDrCr", [](QObject *o) {
        auto *holder = qobject_cast<QDialog *>(o);
        holder->show();
        auto *note = holder->findChild<DrCrNoteForm *>();
        note->numberBox()->setText("CN0001");
        note->noteAccountBox()->setText("SALES");
        note->amountBox()->setText("40");
        // No split is asked: the reference takes the whole amount.
        QTest::mouseClick(note->okButton(), Qt::LeftButton);
        settle();
        return int(QDialog::Accepted);
    });
    form.grid()->setFocus();
    QTest::keyClick(form.grid(), Qt::Key_F12);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count("accounts", "tc = 'CN' and acode = 'P1' and refno = 'B1' and amt = 40 and drcr = 'C'"),
              1);
    // 100 of the bill less the note's 40 leaves 60.
    EXPECT_DOUBLE_EQ(toNumber(form.grid()->textMatrix(1, 3)), 60);
}

} // namespace

DRAV_DB_TEST_KINDS(NotesForm);
