/*
 * Drives the voucher dialogs with key events and checks what each leaves behind: the split of a
 * receipt over references, the cheque details written to a voucher line, a typed voucher type and
 * the grids of the adjustments window. A test first inserts the ledger rows it needs, then tells
 * `prompt` which message or modal to expect, and only then sends the key or makes the call that
 * raises it. That order matters because a modal blocks its caller, so its handler must already be
 * in place. Handlers work the dialog from inside and return its result code.
 */
#include "VoucherFixture.h"

#include "UiTest.h"
#include "accounts/forms/AdjustmentWindows.h"
#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "ui/controls/ColumnBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class VoucherDialogs : public VoucherTest {
protected:
    // Posts one debit on `party` as a sale bill: bill("P1", "B1", 700) becomes voucher SB1 with
    // narration "Bill B1". The tests below look for these exact strings.
    void bill(const QString &party, const QString &ref, double amt)
    {
        // Six values fill the six question marks by position; 'SA' and 'D' are literals, so a new
        // column needs its value at the matching place.
        conn().execute(
            "insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate, narr) "
            "values (?,'SA',?,'D',?,?,?,?)",
            {"S" + ref, party, amt, ref, QDateTime(QDate(2019, 4, 1), QTime(0, 0)), "Bill " + ref});
    }
};

TEST_P(VoucherDialogs, TheAdjustmentSplitsAReceiptByKeysAndConfirmsOnlyTheWholeAmount)
{
    // 700 + 300 equals the form's total of 1000, so nothing short of settling both bills in full
    // can be confirmed.
    bill("P1", "B1", 700);
    bill("P1", "B2", 300);
    BillAdjustmentForm form({.acode = "P1", .total = 1000, .kind = AdjustKind::Receipt, .vcode = "JV9DF001"});
    showActive(&form);
    Grid *g = form.grid();
    // Fatal checks, because the steps below address the bills by row number.
    ASSERT_EQ(g->textMatrix(1, 1).trimmed(), "B1");
    ASSERT_EQ(g->textMatrix(2, 1).trimmed(), "B2");

    // Typed 600 on B1 leaves 400 open: OK refuses.
    g->setCurrent(1, 4);
    // Only the first digit is sent to the grid; the rest goes to no named widget, so it reaches
    // the cell editor which that digit opened.
    typeKeys(g, "6");
    typeKeys(nullptr, "00\r");
    EXPECT_EQ(g->textMatrix(1, 4), "600");
    prompt.expectMessage("Please adjust the entire amount ");
    QTest::keyClick(g, Qt::Key_F5);
    EXPECT_FALSE(form.okForm());
    // Enter on another column proposes what is left, up to the balance.
    g->setCurrent(2, 1);
    // 1000 less 600 leaves 400, but B2 owes only 300, so 300 is proposed and 100 stays open until
    // B1 is raised to 700.
    typeKeys(g, "\r");
    EXPECT_EQ(g->textMatrix(2, 4), "300");
    g->setCurrent(1, 4);
    typeKeys(g, "7");
    typeKeys(nullptr, "00\r");
    EXPECT_EQ(form.balanceLabel()->text().trimmed(), "0.00");

    // F7 lists the reference's lines.
    prompt.expectModal("frmrefdetails", [](QObject *o) {
        auto *d = qobject_cast<ReferenceDetailsDialog *>(o);
        // The heading row and the bill's single posting.
        EXPECT_EQ(d->grid()->rows(), 2);
        EXPECT_EQ(d->grid()->textMatrix(1, 1), "Bill B1");
        return int(QDialog::Accepted);
    });
    QTest::keyClick(g, Qt::Key_F7);

    QTest::keyClick(g, Qt::Key_F5);
    ASSERT_TRUE(form.okForm());
    const QList<RefShare> shares = form.shares();
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares[0].refNo.trimmed(), "B1");
    EXPECT_EQ(shares[0].amount, 700);
    EXPECT_EQ(shares[1].amount, 300);

    // Shown again and closed from its title bar: not confirmed.
    showActive(&form);
    // Showing the form again must drop the earlier confirmation, or a caller could take the old OK
    // for a new one.
    EXPECT_FALSE(form.okForm());
    form.close();
    EXPECT_FALSE(form.okForm());
}

TEST_P(VoucherDialogs, OnAccountAndNewReferencesTakeWhatNoBillTakes)
{
    // In doubles 0.1 + 0.2 comes out slightly above 0.3, so an exact comparison with the total
    // would refuse this split.
    BillAdjustmentForm form({.acode = "P1", .total = 0.30, .kind = AdjustKind::Receipt});
    showActive(&form);
    form.addOnAccount();
    form.addOnAccount();
    EXPECT_EQ(form.rows().size(), 1) << "one on-account row at most";
    typeKeys(form.grid(), "0");
    typeKeys(nullptr, ".1\r");
    form.addNewReference();
    EXPECT_EQ(form.grid()->col(), 1);
    typeKeys(form.grid(), "\r");
    // Ten backspaces clear a reference of up to ten characters already in the editor; otherwise
    // NR1 would be added to its end.
    typeKeys(nullptr, QString(10, '\b') + "NR1\r");
    form.grid()->setCurrent(2, 4);
    typeKeys(form.grid(), "0");
    typeKeys(nullptr, ".2\r");
    QTest::keyClick(form.okButton(), Qt::Key_Return);
    ASSERT_TRUE(form.okForm()) << "0.10 + 0.20 against 0.30";
    const QList<RefShare> shares = form.shares();
    ASSERT_EQ(shares.size(), 2);
    // Compared untrimmed: five spaces and ONACC make ten characters, and the padding is part of
    // the reference.
    EXPECT_EQ(shares[0].refNo, "     ONACC");
    EXPECT_EQ(shares[1].refNo, "NR1");
}

// The cheque's number and bank take no more than the voucher's columns hold, so what is typed is what is
// saved.
TEST_P(VoucherDialogs, TheChequeBoxesTakeNoMoreThanTheirColumns)
{
    addLedger("BANK", "State Bank");
    Voucher line;
    line.acode = "P1";
    ChequeDetailsDialog d(
        line,
        {.cashTransaction = false, .transactionType = "payment", .accountCode = "BANK", .vcode = "BP2"});
    showActive(&d);
    ASSERT_EQ(QApplication::focusWidget(), d.chequeNoBox());
    // 25 digits are typed and the first 20 stay.
    typeKeys(nullptr, "1234567890123456789012345");
    EXPECT_EQ(d.chequeNoBox()->text(), "12345678901234567890");
    EXPECT_EQ(columnLimit(d.bankBox()), 20);
}

TEST_P(VoucherDialogs, TheChequeDialogWarnsOfADuplicateAndWritesBackOnEscape)
{
    addLedger("BANK", "State Bank");
    // The cheque stands on BP1 while the dialog edits BP2, so the match is with another voucher.
    conn().execute("insert into accounts (vcode, tc, acode, drcr, amt, chqno, vdate) values "
                   "('BP1','BP','BANK','C',250,'555',?)",
                   {QDateTime(QDate(2019, 4, 3), QTime(0, 0))});
    Voucher line;
    line.acode = "P1";
    line.desc = "old";
    // The dialog writes its boxes into `line`, which is therefore declared first and outlives it.
    ChequeDetailsDialog d(
        line,
        {.cashTransaction = false, .transactionType = "payment", .accountCode = "BANK", .vcode = "BP2"});
    showActive(&d);
    EXPECT_EQ(QApplication::focusWidget(), d.chequeNoBox());
    // A warning only: 555 stays in the box, the keys go on to the next field and the number is
    // written back.
    prompt.expectMessage("This Cheque Number is Already Received.");
    typeKeys(nullptr, "555\r");
    EXPECT_TRUE(prompt.allAnswered());
    typeKeys(nullptr, "\r"); // the date
    EXPECT_EQ(d.bankBox()->text(), "State Bank") << "a payment is drawn on the voucher's bank";
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), d.narrationBox());
    // The typed text replaces "old" entirely.
    typeKeys(nullptr, "Rent paid\x1b");
    EXPECT_EQ(line.desc, "Rent paid");
    EXPECT_EQ(line.chequeNo, "555");
    EXPECT_EQ(line.bankName, "State Bank");

    // A journal line shows only its narration; F11 inserts a macro's text at the caret.
    conn().execute("insert into macrotable (cntrl, mkey, descr) values ('Ctrl','R','Being rent paid')");
    Voucher jv;
    jv.acode = "CASH";
    ChequeDetailsDialog narr(jv, {.cashTransaction = true, .vcode = "JV1"});
    showActive(&narr);
    EXPECT_FALSE(narr.chequeNoBox()->isVisible());
    // The trailing space is kept, so the macro's text follows it directly.
    typeKeys(nullptr, "Note ");
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        typeKeys(list->grid(), "\r");
        return list->result();
    });
    QTest::keyClick(narr.narrationBox(), Qt::Key_F11);
    typeKeys(nullptr, "\x1b");
    EXPECT_EQ(jv.desc, "Note Being rent paid");
}

TEST_P(VoucherDialogs, TheTypePickerHandsBackATypedTypeOnOkOnly)
{
    conn().execute("insert into VCHRTYPE (code, name, tc) values ('J1','One','JV')");
    prompt.expectModal("frmtc", [](QObject *o) {
        auto *p = qobject_cast<VoucherTypePicker *>(o);
        // OWN is not among the stored types; setCurrentText can show it only because the box is
        // editable.
        p->typeBox()->setCurrentText("OWN");
        QTest::keyClick(p->okButton(), Qt::Key_Return);
        return p->result();
    });
    EXPECT_EQ(chooseVoucherType(TxCode::Journal, "J1"), std::optional<QString>("OWN"));
    prompt.expectModal("frmtc", [](QObject *o) {
        auto *p = qobject_cast<VoucherTypePicker *>(o);
        p->typeBox()->setCurrentText("OWN");
        p->close();
        return p->result();
    });
    EXPECT_EQ(chooseVoucherType(TxCode::Journal, "J1"), std::nullopt) << "the close box is Cancel";
}

TEST_P(VoucherDialogs, TheAdjustmentsWindowListsReceiptsBesideBillsAndOpensTheirVouchers)
{
    bill("P1", "B1", 700);
    bill("P1", "B2", 300);
    // A credit of 500 against B1 leaves 700 - 500 = 200 open, while B2 keeps its 300.
    conn().execute("insert into accounts (vcode, tc, acode, drcr, amt, refno, vdate, narr) values "
                   "('JV1','JV','P1','C',500,'B1',?,'Part')",
                   {QDateTime(QDate(2019, 4, 5), QTime(0, 0))});
    // The account comes first from its pick list; leaving the list opens nothing.
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        typeKeys(list->grid(), "\x1b");
        return list->result();
    });
    EXPECT_EQ(openAdjustments(), nullptr);
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        // Lower case finds the account P1.
        typeKeys(list->grid(), "p1\r");
        return list->result();
    });
    std::unique_ptr<AdjustmentsWindow> w(openAdjustments());
    ASSERT_TRUE(w);
    // The unique_ptr owns the window; if closing deleted it too, it would be destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w->nameLabel()->text().trimmed(), "Party One");
    Grid *r = w->receipts();
    Grid *b = w->bills();
    ASSERT_EQ(r->rows(), 3) << "a blank row, then the receipt";
    EXPECT_EQ(r->textMatrix(2, 2), "B1");
    EXPECT_EQ(r->textMatrix(2, 3), "JV1");
    // Heading, blank row and the two bills.
    ASSERT_EQ(b->rows(), 4);
    EXPECT_EQ(b->textMatrix(2, 2), "B1");
    EXPECT_EQ(b->textMatrix(2, 3), "200.00") << "the reference's open balance";
    EXPECT_EQ(b->textMatrix(3, 3), "300.00");

    QStringList opened;
    // The opener refers to the local `opened`, so it must be cleared before the test returns. Only
    // non-fatal checks stand in between, so a failed one cannot skip the clearing.
    setVoucherOpener([&](const QString &vno) { opened << vno; });
    showActive(w.get());
    r->setCurrent(2, 0);
    typeKeys(r, "\r");
    b->setCurrent(2, 0);
    typeKeys(b, "\r"); // a sale bill has no voucher form
    EXPECT_EQ(opened, QStringList{"JV1"});
    setVoucherOpener({});

    VoucherErrorWindow errors;
    EXPECT_EQ(errors.grid()->rows(), 2);
    EXPECT_EQ(errors.grid()->textMatrix(0, 2), "Detail");
}

// TEST_P bodies run only once their suite is instantiated with parameters.
DRAV_DB_TEST_KINDS(VoucherDialogs);

} // namespace
