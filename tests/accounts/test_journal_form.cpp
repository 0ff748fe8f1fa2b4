/*
 * Drives the journal voucher window by keystrokes and checks both what it shows and what reaches
 * the accounts table. Keys typed with no target go to the widget that has the focus, so their
 * order is part of the test: date, number, grid rows, narration, OK. Answers to dialogs are queued
 * on prompt before the key that raises them. Tests that need a stored voucher write it with
 * saveJournalShown first, and results are read back through rowsOf, count and balanceOf.
 */
#include "SaveKeysBehind.h"
#include "VoucherFixture.h"

#include "UiTest.h"
#include "accounts/forms/AdjustmentWindows.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "accounts/forms/VoucherCommands.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "core/AppState.h"
#include "core/format/NumberFormat.h"
#include "core/rights/Rights.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Works on 15 April 2019, which is why JV9DF001 is the first number proposed in these tests. The
// day shows in the fifth character: the 15th gives F, the 16th gives G. The last three digits
// count the vouchers of that day.
class JournalForm : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        setWorkDate(QDate(2019, 4, 15));
        setTun("syvpinarr", "N");
    }
    void TearDown() override
    {
        // A test's opener can capture that test's locals by reference, so it must be gone before
        // anything calls openVoucher again.
        setVoucherOpener({});
        VoucherTest::TearDown();
    }
    // A new form on screen, as the menu opens it.
    std::unique_ptr<JournalVoucherForm> openForm()
    {
        auto form = std::make_unique<JournalVoucherForm>();
        // The unique_ptr owns the form. If Qt also deleted it on close, a test that closes the
        // window would end in a double delete.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(form.get());
        return form;
    }
    // Voucher lines start at row 1. Column 0 holds the side, 1 the account code, 2 the name with
    // its balance, 3 the debit amount and 4 the credit amount.
    static QString cell(JournalVoucherForm &f, int row, int col) { return f.grid()->textMatrix(row, col); }
    // Date, number, then the two lines of a cash sale, up to the narration box.
    void enterCashSale(JournalVoucherForm &f, const QString &amount)
    {
        typeKeys(nullptr, "\r"); // date
        typeKeys(nullptr, "\r"); // the proposed number is taken
        // The d fills the side and the typing carries on in the account cell; Enter after CASH
        // then skips the name and lands on the debit amount.
        typeKeys(nullptr, "dCASH\r");
        typeKeys(nullptr, amount + "\r");
        // The leading Enter accepts the proposed C, so no side is typed here. By the end of the
        // row debit and credit both stand at the amount.
        typeKeys(nullptr, "\rSALES\r\r\r"); // the proposed side and amount
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test runs on and may report further failures.
        ASSERT_TRUE(f.narrationBox()->isVisible());
    }
};

TEST_P(JournalForm, TheKeyboardEntersACashSaleFromDateToOk)
{
    auto f = openForm();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));
    typeKeys(nullptr, "\r");
    // The number is proposed on leaving the date, because it is derived from that date.
    EXPECT_EQ(f->codeBox()->text(), "JV9DF001");
    EXPECT_EQ(f->statusLabel()->text(), "Adding  New  Voucher No.JV9DF001");
    typeKeys(nullptr, "\r");
    // Taking the number closes both boxes, so date and number stay fixed while the lines are
    // typed.
    EXPECT_FALSE(f->codeBox()->isEnabled());
    EXPECT_FALSE(f->dateBox()->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), f->grid());

    typeKeys(nullptr, "dCASH\r");
    EXPECT_EQ(cell(*f, 1, 0), "D");
    EXPECT_EQ(cell(*f, 1, 1), "CASH");
    // The balance is the stored one, before this voucher: 0.00 here, although 1500 is about to be
    // debited.
    EXPECT_EQ(cell(*f, 1, 2), "Cash ( 0.00 Dr) ");
    EXPECT_EQ(f->grid()->col(), 3);
    typeKeys(nullptr, "1500\r");
    EXPECT_EQ(cell(*f, 1, 3), "1500");
    EXPECT_EQ(f->grid()->row(), 2);
    EXPECT_EQ(cell(*f, 2, 0), "C") << "the next line proposes the side that balances";
    typeKeys(nullptr, "\r");
    EXPECT_EQ(cell(*f, 2, 4), "1500") << "and the amount";
    typeKeys(nullptr, "SALES\r\r\r");
    ASSERT_TRUE(f->narrationBox()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), f->narrationBox());
    typeKeys(nullptr, "Cash sales\r");
    ASSERT_EQ(QApplication::focusWidget(), f->okButton());
    typeKeys(nullptr, "\r");

    EXPECT_EQ(f->statusLabel()->text(), " Voucher No. JV9DF001 Saved Succesfully");
    // Each string reads account, side, amount, reference, contra account, kind. The double space
    // is the empty reference between 1500 and SALES.
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"CASH D 1500  SALES JV", "SALES C 1500  CASH JV"}));
    EXPECT_EQ(count("accounts", "narr = 'Cash sales'"), 2);
    // Debits raise a balance and credits lower it, so a credited account goes negative.
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 1500);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), -1500);
    // A blank form for the next voucher.
    EXPECT_TRUE(f->codeBox()->text().isEmpty());
    EXPECT_TRUE(f->codeBox()->isEnabled());
    EXPECT_TRUE(cell(*f, 1, 1).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));
}

// A new journal refused at OK by a lock date set meanwhile goes back to its date, open again with its number:
// another date typed there has the number box propose that day's number, and the voucher saves under it with
// its lines as typed.
TEST_P(JournalForm, AJournalSentBackToItsDateSavesUnderTheNumberOfTheDateTyped)
{
    auto f = openForm();
    enterCashSale(*f, "1500");
    typeKeys(nullptr, "x\r");
    ASSERT_EQ(f->codeBox()->text(), "JV9DF001");
    // Set only after the 15th has been accepted in the date box, so it is the check at OK that
    // meets it. The lock date itself is still open: the 16th saves below.
    setTun("sylmlockdtb", "2019-04-16");
    prompt.expectMessage("Transaction is not allowed before ");
    QTest::keyClick(f->okButton(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count("accounts"), 0);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));
    // The day after the working day: the window asks, as for any date ahead.
    prompt.expectMessage("You are entering data in forward date", Answer::Yes);
    typeKeys(nullptr, "16/04/2019\r");
    ASSERT_EQ(QApplication::focusWidget(), f->codeBox());
    EXPECT_EQ(f->codeBox()->text(), "JV9DG001") << "the number proposed for the day typed";
    // Only the number is confirmed again; the lines and the narration are still on the form, so OK
    // can follow directly.
    typeKeys(nullptr, "\r");
    QTest::keyClick(f->okButton(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(rowsOf("JV9DG001"), (QStringList{"CASH D 1500  SALES JV", "SALES C 1500  CASH JV"}));
    EXPECT_EQ(count("accounts", "vcode = 'JV9DF001'"), 0);
}

// The rows are built from the lines on the form at each OK. If the refused try altered those
// lines, the second would post something other than 1500 on each side.
TEST_P(JournalForm, ARefusedOkChangesNothingAndTheSecondOkPostsTheSameRows)
{
    auto f = openForm();
    enterCashSale(*f, "1500");
    typeKeys(nullptr, "x\r");
    // A locked date refuses the first Ok; nothing is written and the form keeps the voucher.
    setTun("sylmlockdtb", "2019-05-01");
    prompt.expectMessage("");
    QTest::keyClick(f->okButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(count("accounts"), 0);
    setTun("sylmlockdtb", "");
    QTest::keyClick(f->okButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"CASH D 1500  SALES JV", "SALES C 1500  CASH JV"}));
}

TEST_P(JournalForm, TheOpenerEditsASavedVoucherUnderItsOwnCodeAndCloses)
{
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 1500), jline("C", "SALES", 1500)}), today()));
    JournalVoucherForm *opened = nullptr;
    setVoucherOpener([&](const QString &vno) {
        // No owner is kept, unlike in openForm: this form is deleted when it closes itself after
        // the save.
        opened = new JournalVoucherForm;
        showActive(opened);
        opened->openSaved(vno);
    });
    openVoucher("JV9DF001");
    ASSERT_TRUE(opened);
    // A QPointer turns null when its object is destroyed, so the check after the save can be made
    // without touching a dangling pointer.
    QPointer<JournalVoucherForm> f(opened);
    EXPECT_EQ(f->statusLabel()->text(), "Editing Old Voucher No. JV9DF001");
    EXPECT_FALSE(f->codeBox()->isEnabled());
    EXPECT_TRUE(f->deleteButton()->isVisible());
    EXPECT_EQ(cell(*f, 2, 1), "SALES");
    EXPECT_EQ(cell(*f, 2, 2), "Sales");

    // The first digit goes to the grid and opens the amount editor there; the remaining digits and
    // Enter go to the editor, which then has the focus. Together they make 900.
    f->grid()->setCurrent(1, 3);
    typeKeys(f->grid(), "9");
    typeKeys(nullptr, "00\r");
    // At this point debit is 900 against credit 1500, so a fresh proposal would favour the debit
    // side. A filled row is not proposed anew.
    EXPECT_EQ(cell(*f, 2, 0), "C") << "a row with a line keeps its side";
    f->grid()->setCurrent(2, 4);
    typeKeys(f->grid(), "9");
    typeKeys(nullptr, "00\r");
    ASSERT_TRUE(f->narrationBox()->isVisible());
    // The first Enter leaves the narration unchanged, the second presses OK.
    typeKeys(nullptr, "\r\r");
    EXPECT_TRUE(f.isNull()) << "opened from elsewhere, the form closes after saving";
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"CASH D 900  SALES JV", "SALES C 900  CASH JV"}));
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 900);
}

TEST_P(JournalForm, EscapeInTheAccountListKeepsTheRowsAccount)
{
    auto f = openForm();
    typeKeys(nullptr, "\r\rdCASH\r");
    f->grid()->setCurrent(1, 1);
    // The handler plays the user inside the modal list and returns the dialog's result. ZZ is no
    // known account, which is what brings the list up.
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        typeKeys(list->grid(), "\x1b");
        return list->result();
    });
    typeKeys(f->grid(), "Z");
    typeKeys(nullptr, "Z\r");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(cell(*f, 1, 1), "CASH");
    // The record behind the row has to agree with the cell, since a save works from the line and
    // not from the text shown.
    ASSERT_TRUE(f->lineAt(1));
    EXPECT_EQ(f->lineAt(1)->line.acode, "CASH");

    // Esc on the grid asks before the typed voucher is dropped.
    prompt.expectMessage("Do you want to save data", Answer::Cancel);
    QTest::keyClick(f->grid(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    prompt.expectMessage("Do you want to save data", Answer::No);
    QTest::keyClick(f->grid(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_P(JournalForm, MarkAndTypeComeFromTheLoadedVoucher)
{
    // Two types of kind JV are stored so that the picker has a choice, and J1 being current can
    // only come from the loaded voucher.
    conn().execute("insert into VCHRTYPE (code, name, tc) values ('J1','One','JV'),('J2','Two','JV')");
    JournalDraft d = draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)});
    d.mark = MarkStatus::Marked;
    d.voucherType = "J1";
    ASSERT_TRUE(saveJournalShown(d, today()));

    auto f = openForm();
    ASSERT_TRUE(f->loadSaved("JV9DF001"));
    EXPECT_EQ(f->markLabel()->text(), "Marked");
    EXPECT_EQ(f->markStatus(), MarkStatus::Marked);

    // Alt+F5 offers the code's types with the loaded one; Cancel changes nothing and does not unmark.
    prompt.expectModal("frmtc", [](QObject *o) {
        auto *picker = qobject_cast<VoucherTypePicker *>(o);
        EXPECT_EQ(picker->typeBox()->count(), 2);
        EXPECT_EQ(picker->typeBox()->currentText(), "J1");
        QTest::keyClick(picker->cancelButton(), Qt::Key_Return);
        EXPECT_TRUE(picker->quit());
        return int(QDialog::Rejected);
    });
    QTest::keyClick(f->grid(), Qt::Key_F5, Qt::AltModifier);
    // Empty although the picker showed J1: the loaded type is not reported here, yet the save
    // below still writes it.
    EXPECT_TRUE(f->voucherType().isEmpty());
    EXPECT_EQ(f->markStatus(), MarkStatus::Marked);

    f->save();
    // Marked is stored as N in the active column, on both rows of the voucher.
    EXPECT_EQ(count("accounts", "active = 'N' and vchrtype = 'J1'"), 2) << "saving again keeps mark and type";

    // F3 and Esc in the voucher list leave the form as it was.
    ASSERT_TRUE(f->loadSaved("JV9DF001"));
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        typeKeys(list->grid(), "\x1b");
        return list->result();
    });
    QTest::keyClick(f->grid(), Qt::Key_F3);
    settle();
    EXPECT_EQ(f->codeBox()->text(), "JV9DF001");
    EXPECT_EQ(cell(*f, 1, 1), "CASH");
}

TEST_P(JournalForm, DeleteAsksAndRemovesOnlyItsOwnRows)
{
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today()));
    auto f = openForm();
    ASSERT_TRUE(f->loadSaved("JV9DF001"));
    // The button is pressed twice, to show that after a No the form still holds the voucher and
    // can delete it.
    prompt.expectMessage("Are You sure to delete this Voucher", Answer::No);
    QTest::keyClick(f->deleteButton(), Qt::Key_Return);
    EXPECT_EQ(count("accounts"), 2);
    prompt.expectMessage("Are You sure to delete this Voucher", Answer::Yes);
    QTest::keyClick(f->deleteButton(), Qt::Key_Return);
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_EQ(f->statusLabel()->text(), "Voucher No. JV9DF001 Deleted");
}

// Enter or Esc on the voucher's delete question keeps the voucher: No is its default.
TEST_P(JournalForm, EnterOrEscOnADeleteQuestionKeepsTheVoucher)
{
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today()));
    auto f = openForm();
    ASSERT_TRUE(f->loadSaved("JV9DF001"));
    // The two answers are used up in order, one for each press of the button below.
    prompt.expectEnter("Are You sure to delete this Voucher")
        .expectEsc("Are You sure to delete this Voucher");
    QTest::keyClick(f->deleteButton(), Qt::Key_Return);
    QTest::keyClick(f->deleteButton(), Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count("accounts"), 2);
    ASSERT_EQ(prompt.messages().size(), 2);
    // Enter alone proves little if the default were Yes on one of the questions, so the default of
    // each recorded message is checked as well.
    for (const auto &m : prompt.messages())
        EXPECT_EQ(m.defaultAnswer, Answer::No) << m.text.toStdString();
}

// A deletion that fails tells why and leaves the voucher on the form; it used to be passed over in silence,
// as though the deletion had told it.
TEST_P(JournalForm, AFailedDeleteIsTold)
{
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today()));
    auto f = openForm();
    ASSERT_TRUE(f->loadSaved("JV9DF001"));
    conn().execute("ALTER TABLE client RENAME TO client_gone"); // the balances cannot be moved back
    // Two messages are expected from one press: the question, then the reason for the failure.
    prompt.expectMessage("Are You sure to delete this Voucher", Answer::Yes).expectMessage({});
    QTest::keyClick(f->deleteButton(), Qt::Key_Return);
    ASSERT_TRUE(prompt.allAnswered());
    // The wording differs between databases, so only the name of the missing table is looked for,
    // in either case.
    EXPECT_TRUE(prompt.shown().last().contains("client", Qt::CaseInsensitive))
        << prompt.shown().last().toStdString();
    conn().execute("ALTER TABLE client_gone RENAME TO client");
    // The rows survive although it was the balance step that could not run: rows and balances
    // change together or not at all.
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_NE(f->statusLabel()->text(), "Voucher No. JV9DF001 Deleted");
}

TEST_P(JournalForm, ADeletedEntryIsNotPostedAndALockedVoucherOpensNoEditor)
{
    auto f = openForm();
    typeKeys(nullptr, "\r\rdCASH\r");
    // CASH takes 100 on the debit side and RENT 40 on the credit side, so row 3 is proposed with
    // 60 for SALES.
    typeKeys(nullptr, "100\r");
    typeKeys(nullptr, "\rRENT\r");
    typeKeys(nullptr, "40\r"); // row 3 is proposed for the rest
    typeKeys(nullptr, "\rSALES\r\r\r");
    ASSERT_TRUE(f->narrationBox()->isVisible());
    f->grid()->setFocus();
    settle();
    prompt.expectMessage("Are you sure you want to delete the entry RENT for  Rent", Answer::Yes);
    f->grid()->setCurrent(2, 1);
    QTest::keyClick(f->grid(), Qt::Key_F6);
    EXPECT_TRUE(cell(*f, 2, 1).isEmpty());
    // Credit was 40 + 60; without RENT it is 60. Row 2 stays as an empty row, so SALES is still in
    // row 3.
    EXPECT_EQ(f->creditBox()->text(), "60.00");
    f->grid()->setCurrent(3, 4);
    typeKeys(f->grid(), "1");
    typeKeys(nullptr, "00\r");
    ASSERT_TRUE(f->narrationBox()->isVisible());
    typeKeys(nullptr, "\r\r");
    // The emptied row posts nothing and does not count as an account either: CASH names SALES as
    // its contra, where two credit accounts would have made it Misc C.
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"CASH D 100  SALES JV", "SALES C 100  CASH JV"}));

    // The lock holds a clerk (with every voucher right, as the rights form ticks them); a manager passes it.
    saveTransRights(conn(), QStringLiteral("clerk"),
                    {QStringLiteral("VCHADD"), QStringLiteral("VCHMOD"), QStringLiteral("VCHCAN")});
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    setTun("sylkallprev", "Y");
    ASSERT_TRUE(f->loadSaved("JV9DF001"));
    EXPECT_TRUE(f->isLocked());
    EXPECT_FALSE(f->okButton()->isEnabled());
    EXPECT_FALSE(f->deleteButton()->isEnabled());
    f->grid()->setCurrent(1, 3);
    // On an open voucher this key would start the amount editor, as the 1 did above.
    typeKeys(f->grid(), "5");
    EXPECT_FALSE(f->amountEditor()->isVisible());
    EXPECT_EQ(cell(*f, 1, 3), "100");
    setTun("sylkallprev", "N");
}

TEST_P(JournalForm, TheMenuAndTheOpenerShowTheFormInTheFrame)
{
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today()));
    MainWindow w;
    // Otherwise closing the window at the end could raise a question that nobody answers.
    w.askOnClose = false;
    registerVoucherCommands(w);
    ASSERT_TRUE(w.runCommand("mnuvouchers"));
    // The opener called here was installed by registerVoucherCommands, so the saved voucher gets a
    // window of its own beside the blank one.
    openVoucher("JV9DF001");
    QList<JournalVoucherForm *> forms;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (auto *f = qobject_cast<JournalVoucherForm *>(sub->widget())) forms << f;
    // subWindowList returns the windows in creation order by default, so the first is the menu's
    // and the second the opener's.
    ASSERT_EQ(forms.size(), 2);
    EXPECT_TRUE(forms[0]->codeBox()->text().isEmpty());
    EXPECT_EQ(forms[1]->codeBox()->text(), "JV9DF001");
    ASSERT_TRUE(w.runCommand("mnuVocherError"));
    EXPECT_TRUE(w.isReachable("mnuAdjustments"));
    // The loop runs over a returned copy of the list, so closing windows does not disturb it.
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        sub->close();
}

// With no narration macro made, F11 in the voucher's narration saves as it does in the rest of the window,
// and the next voucher typed on behind it is keyed into the blank window from its date, box by box.
TEST_P(JournalForm, F11InTheNarrationWithNoMacroSavesAndTheNextVoucherLandsInOrder)
{
    // Once with the keys sent without a pause and once 20 ms apart, since keys arriving during the
    // save and keys arriving after it can take different ways.
    for (const int pace : {0, 20}) {
        SCOPED_TRACE("the next voucher typed on at " + std::to_string(pace) + " ms");
        // With the rows of the first round gone, the second is numbered from JV9DF001 again.
        conn().execute("delete from accounts");
        auto f = openForm();
        enterCashSale(*f, "1500");
        typeKeys(nullptr, "Cash sales");
        // These keys are a whole second voucher of 7, sent behind F11. If one were lost or went to
        // the wrong box, the cells checked below would be shifted.
        const Behind seen = typedOnBehind(
            f.get(), [&] { kF11.press(f.get()); }, QStringLiteral("\r\rdCASH\r7\r\rSALES\r\r\r"), pace);
        EXPECT_TRUE(seen.settled);
        EXPECT_TRUE(seen.told.isEmpty()) << seen.told.join("|").toStdString();
        EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"CASH D 1500  SALES JV", "SALES C 1500  CASH JV"}));
        EXPECT_EQ(count("accounts", "narr = 'Cash sales'"), 2);
        EXPECT_EQ(count("accounts"), 2) << "nothing of the next voucher saved";
        // The first voucher holds 001 by now, so a form whose date was confirmed after the save
        // proposes 002.
        EXPECT_EQ(f->codeBox()->text(), "JV9DF002");
        EXPECT_EQ(cell(*f, 1, 1), "CASH");
        EXPECT_EQ(cell(*f, 1, 3), "7");
        EXPECT_EQ(cell(*f, 2, 1), "SALES");
        EXPECT_EQ(cell(*f, 2, 4), "7");
        EXPECT_EQ(QApplication::focusWidget(), f->narrationBox()) << "the next voucher at its narration";
    }
}

DRAV_DB_TEST_KINDS(JournalForm);

} // namespace
