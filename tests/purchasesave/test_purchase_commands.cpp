// The purchase form's further commands, keyed offscreen: order lines, series and counter numbers, the final
// amount and required heads, the number change inside the save, the discount spread, the amounts' factor,
// List and Print, the marks and the bill-wise adjustment.
#include "PurchaseFormFixture.h"
#include "ui/KeyRoad.h"

#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/savedbills/BillPrint.h"
#include "core/numbering/TxCode.h"
#include "core/startup/Counters.h"
#include "masters/stock/ZeroQuantity.h"
#include "purchase/forms/CounterSeriesDialog.h"
#include "purchase/forms/PurchaseSaveAsking.h"
#include "purchase/save/PurchaseNumbers.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class PurchaseCommands : public PurchaseFormTest {
protected:
    // A saved purchase from SUPP dated today, one line of A1 per (quantity, rate).
    void savedBill(const QString &no, const QList<std::pair<double, double>> &lines)
    {
        PurchaseBillDraft d;
        d.billNo = no;
        d.date = QDate::currentDate();
        d.partyCode = "SUPP";
        d.partyName = "Ledger SUPP";
        d.purchaseAccount = "PURCH";
        for (const auto &[qty, rate] : lines) {
            BillItemRow r;
            r.icode = "A1";
            r.desc = "Paracetamol";
            r.batchNo = "N1";
            r.qty = qty;
            r.rate = rate;
            r.amt = qty * rate;
            d.lines << r;
            d.grossAmount += r.amt;
        }
        d.amount = d.finalAmount = d.grossAmount;
        ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
    }
    std::unique_ptr<PurchaseBillForm> added()
    {
        auto f = open("PURC");
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        f->vendorBox()->setText("SUPP");
        f->accountBox()->setText("PURCH");
        return f;
    }
    std::unique_ptr<PurchaseBillForm> editing(const QString &no)
    {
        auto f = open("PURC");
        EXPECT_TRUE(f->loadBill(no));
        QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
        EXPECT_TRUE(f->isEntryMode());
        return f;
    }
    QString cvalue(const QString &code)
    {
        SqlResult q = conn().run("select cvalue from ccounter where code = ?", {code});
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
};

// Order lines go to the end of the grid as if their codes were typed, with the order's quantity, rate and
// number; they are not marked free, the totals take them in and the saved rows carry the order number.
TEST_P(PurchaseCommands, PendingOrderLinesBecomeLinesWithTheirOrderNumber)
{
    auto f = added();
    keyLine(*f, 1, "B2", "1", "10");
    f->addOrderLines({{.icode = "A1", .orderNo = "PO1", .qty = 5, .rate = 12},
                      {.icode = "B2", .orderNo = "PO1", .qty = 3, .rate = 7, .freeQty = 1},
                      {.icode = "A1", .orderNo = "PO2", .qty = 2, .rate = 0}});
    PurchaseBill &b = f->bill();
    ASSERT_EQ(b.lineRows().size(), 4);
    EXPECT_EQ(b.text(2, "icode"), "A1");
    EXPECT_EQ(b.text(2, "qty"), "5");
    EXPECT_EQ(b.text(2, "rate"), "12.00");
    EXPECT_EQ(b.text(2, "orderno"), "PO1");
    if (b.hasColumn("FreeItemQty")) {
        EXPECT_EQ(b.text(3, "FreeItemQty"), "1");
    }
    // An order's rate of 0 is a rate.
    EXPECT_EQ(toNumber(b.text(4, "rate")), 0);
    EXPECT_EQ(b.rowState(2), PurchaseRowState::Normal);
    EXPECT_EQ(f->netBox()->text(), "91.00");
    EXPECT_TRUE(f->grid()->hasFocus());

    // Nothing chosen adds nothing.
    f->addOrderLines({});
    EXPECT_EQ(b.lineRows().size(), 4);

    QTest::keyClick(f.get(), Qt::Key_F11);
    ASSERT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("billtr", "billno = 'PU00001' and orderno = 'PO1'"), 2);
    EXPECT_EQ(count("billtr", "billno = 'PU00001' and isfree = 'Y'"), 0);
}

// F5 proposes the number after the highest of the series (text order); a series no bill uses leaves the box.
TEST_P(PurchaseCommands, SeriesNumberFollowsTheHighestOfTheSeries)
{
    for (const char *no : {"PU00009", "PU00010", "PX00100"})
        rows::bill(QString::fromLatin1(no), "PU").insert(conn());
    rows::bill("PU00099", "PR").insert(conn());
    EXPECT_EQ(nextSeriesBillNo(TxCode::Purchase, "PU", &conn()), "PU00011");
    EXPECT_EQ(nextSeriesBillNo(TxCode::Purchase, "", &conn()), "PX00101");
    EXPECT_EQ(nextSeriesBillNo(TxCode::Purchase, "PZ", &conn()), "");
    // Wildcards in a series are plain letters.
    EXPECT_EQ(nextSeriesBillNo(TxCode::Purchase, "P%", &conn()), "");

    conn().execute("insert into billseries (code, name, tc) values ('PU', 'Main', 'PU')");
    auto f = added();
    picks << QStringList{"PU"};
    f->billNoBox()->setFocus();
    QTest::keyClick(f->billNoBox(), Qt::Key_F5);
    EXPECT_EQ(f->billNoBox()->text(), "PU00011");
    EXPECT_EQ(f->lastSeries(), "PU");
}

// With "syiscounter" a purchase's F5 takes a number from the counter dialog; leaving the form without saving
// it gives it back while the counter still holds it, and never a number another PC took since.
TEST_P(PurchaseCommands, CounterNumberIsGivenBackOnlyWhenStillTheLast)
{
    tune({{"syiscounter", "Y"}});
    ensureCounter(conn(), "PUR", "Purchase", "PU0000000");
    conn().execute("update ccounter set cvalue = 'PU0000004' where code = 'PUR'");
    // The dialog itself draws the next number of the chosen counter.
    {
        CounterSeriesDialog d("PU", "PUR", nullptr, &conn());
        EXPECT_EQ(d.series(), "PUR");
        d.takeNumber();
        EXPECT_EQ(d.status(), "A");
        EXPECT_EQ(d.billNo(), "PU0000005");
        EXPECT_EQ(d.previous(), "PU0000004");
        EXPECT_EQ(cvalue("PUR"), "PU0000005");
    }
    const auto answer = [](const char *no, const char *prev) {
        return [no, prev](QObject *o) {
            o->setProperty("RETSTATUS", "A");
            o->setProperty("RETBILLNO", no);
            o->setProperty("PREVBILLNO", prev);
            o->setProperty("Combo1", "PUR");
            return 1;
        };
    };
    for (const bool movedOn : {false, true}) {
        conn().execute("update ccounter set cvalue = 'PU0000006' where code = 'PUR'");
        auto f = added();
        prompt.expectModal("FRMSETCOUNTER", answer("PU0000006", "PU0000005"));
        f->proposeSeriesNumber("PUR");
        EXPECT_EQ(f->billNoBox()->text(), "PU0000006");
        if (movedOn) conn().execute("update ccounter set cvalue = 'PU0000007' where code = 'PUR'");
        f->close();
        EXPECT_EQ(cvalue("PUR"), movedOn ? "PU0000007" : "PU0000005");
    }
    // A saved number stays taken; a form that took none gives nothing back and says nothing.
    conn().execute("update ccounter set cvalue = 'PU0000008' where code = 'PUR'");
    auto f = added();
    prompt.expectModal("FRMSETCOUNTER", answer("PU0000008", "PU0000007"));
    f->proposeSeriesNumber("PUR");
    keyLine(*f, 1, "A1", "1", "5");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_EQ(count("bill", "billno = 'PU0000008' and tc = 'PU'"), 1);
    f->close();
    EXPECT_EQ(cvalue("PUR"), "PU0000008");
    auto g = open("PURC");
    g->close();
    EXPECT_EQ(cvalue("PUR"), "PU0000008");
    EXPECT_TRUE(prompt.allAnswered());
}

// A required head left empty stops OK with its name. A saved purchase keeps the final amount it shows; OK
// asks once when it differs from the net, and the kept amount is what the party is owed.
TEST_P(PurchaseCommands, RequiredHeadsAndTheFinalAmount)
{
    tune({{"syipfinal", "Y"}});
    addHead("PU", 1, {.code = "GRN", .type = "C"});
    conn().execute("update billhdma set isReqd = 'Y' where code = 'GRN'");
    auto f = added();
    keyLine(*f, 1, "A1", "4", "25");
    // A new bill's final amount follows the net.
    EXPECT_EQ(f->finalAmountBox()->text(), "100.00");
    prompt.expectMessage("You must fill GRN head before procedding");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00001'"), 0);
    f->findChild<QLineEdit *>("Txbhead1_GRN")->setText("G-17");
    QTest::keyClick(f.get(), Qt::Key_F11);
    ASSERT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00001' and ramt = 100"), 1);

    ASSERT_TRUE(f->loadBill("PU00001"));
    QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
    f->finalAmountBox()->setText("99.5");
    prompt.expectMessage("Are you sure you want to keep the final Bill Amount to 99.5", Answer::No);
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00001' and ramt = 100"), 1);
    prompt.expectMessage("Are you sure you want to keep the final Bill Amount to 99.5", Answer::Yes);
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00001' and ramt = 99.5"), 1);
    EXPECT_EQ(count("accounts", "billno = 'PU00001' and acode = 'SUPP' and amt = 99.5"), 1);
    ASSERT_TRUE(f->loadBill("PU00001"));
    EXPECT_EQ(f->finalAmountBox()->text(), "99.50");
    EXPECT_TRUE(prompt.allAnswered());
}

// Where the shop allows a bill of no item, OK over one asks first: Enter there, a stray key, saves nothing
// and keeps the bill for its lines; only Yes saves it.
TEST_P(PurchaseCommands, ABillOfNoItemIsSavedOnlyOnYes)
{
    tune({{"syiszeroit", "Y"}});
    auto f = added();
    const QString asked = QStringLiteral("Are you sure you want to Enter Bill with zero Items");
    prompt.expectEnter(asked);
    QTest::keyClick(f.get(), Qt::Key_F11);
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "tc = 'PU'"), 0);
    prompt.expectMessage(asked, Answer::Yes);
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("bill", "tc = 'PU'"), 1);
}

// Alt+F12 renames the bill only when OK saves it, in the save's transaction: a refused OK keeps the old
// number and renames nothing.
TEST_P(PurchaseCommands, NumberChangeIsSavedWithTheEdit)
{
    savedBill("PU00003", {{2, 10}});
    rows::bill("CH0001", "PC").acode("SUPP").set("ourbillno", "PU00003").insert(conn());
    const auto newNumber = [](const char *no) {
        return [no](QObject *o) {
            o->setProperty("flag", true);
            o->setProperty("txtnewno", no);
            return 1;
        };
    };
    auto f = editing("PU00003");
    f->vendorBox()->clear();
    prompt.expectModal("frmnewbillno", newNumber("PU00030"));
    prompt.expectMessage("Cannot leave the client field blank");
    QTest::keyClick(f.get(), Qt::Key_F12, Qt::AltModifier);
    EXPECT_EQ(f->billNoBox()->text(), "PU00003");
    EXPECT_EQ(count("bill", "billno = 'PU00003' and tc = 'PU'"), 1);
    EXPECT_EQ(count("bill", "billno = 'PU00030'"), 0);

    f->vendorBox()->setText("SUPP");
    prompt.expectModal("frmnewbillno", newNumber("PU00030"));
    QTest::keyClick(f.get(), Qt::Key_F12, Qt::AltModifier);
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00003'"), 0);
    EXPECT_EQ(count("bill", "billno = 'PU00030' and tc = 'PU'"), 1);
    EXPECT_EQ(count("billtr", "billno = 'PU00030' and purcbillno = 'PU00030'"), 1);
    EXPECT_EQ(count("billtr", "billno = 'PU00003'"), 0);
    EXPECT_EQ(count("accounts", "billno = 'PU00003'"), 0);
    EXPECT_GT(count("accounts", "billno = 'PU00030'"), 0);
    EXPECT_EQ(count("bill", "billno = 'CH0001' and ourbillno = 'PU00030'"), 1);
    EXPECT_EQ(scalar("select balance from item where code = 'A1'"), 2);

    // On a new bill Alt+F12 does nothing.
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    QTest::keyClick(f.get(), Qt::Key_F12, Qt::AltModifier);
    EXPECT_TRUE(prompt.allAnswered());
}

// The save refuses a rename to a number the code has meanwhile, leaving both bills as they were.
TEST_P(PurchaseCommands, RenameToATakenNumberChangesNothing)
{
    savedBill("PU00003", {{2, 10}});
    savedBill("PU00004", {{1, 10}});
    PurchaseBillDraft d;
    d.newBill = false;
    d.billNo = "PU00004";
    d.renameFrom = "PU00003";
    d.date = QDate::currentDate();
    d.partyCode = "SUPP";
    d.purchaseAccount = "PURCH";
    prompt.expectMessage("Sorry this Billno cannot be changes since already  PU00004 is issued ");
    EXPECT_FALSE(savePurchaseBillAsking(d, &conn()));
    EXPECT_EQ(count("billtr", "billno = 'PU00003'"), 1);
    EXPECT_EQ(count("billtr", "billno = 'PU00004'"), 1);
    EXPECT_EQ(scalar("select balance from item where code = 'A1'"), 3);
}

// Alt+F7 spreads a bill discount over the lines by their rate x quantity; the last line takes the
// remainder, a line with nothing to discount keeps its own; Cancel changes nothing.
TEST_P(PurchaseCommands, DiscountIsSpreadOverTheLines)
{
    tune({{"syipdiscper", "Y"}});
    auto f = added();
    keyLine(*f, 1, "A1", "3", "100");
    keyLine(*f, 2, "B2", "1", "50");
    keyLine(*f, 3, "B2", "2", "100");
    keyLine(*f, 4, "A1", "1", "100");
    PurchaseBill &b = f->bill();
    // A line whose quantity went back to 0.
    b.setText(2, "qty", "0");
    b.setText(2, "amt", "0");
    b.updateLine(2);
    b.setText(2, "discp", "5");
    double shown = 0;
    prompt.expectModal("frmTaxAdjust", [&shown](QObject *o) {
        auto *d = static_cast<TaxAdjustForm *>(o);
        shown = d->totbillamt;
        return 0;
    });
    QTest::keyClick(f.get(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(shown, 600);
    EXPECT_EQ(toNumber(b.text(1, "discp")), 0);

    prompt.expectModal("frmTaxAdjust", [](QObject *o) {
        auto *d = static_cast<TaxAdjustForm *>(o);
        d->discountAdj = 100;
        d->isQuit = false;
        return 1;
    });
    QTest::keyClick(f.get(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_NEAR(toNumber(b.text(1, "discp")), 50.0 / 3, 1e-9);
    EXPECT_NEAR(toNumber(b.text(3, "discp")), 16.665, 1e-9);
    EXPECT_NEAR(toNumber(b.text(4, "discp")), 16.67, 1e-9);
    EXPECT_EQ(b.text(2, "discp"), "5");
    EXPECT_EQ(f->netBox()->text(), "500.00");
    // The line gone back to 0 is the clerk's to confirm before the save, as any line of no quantity is.
    prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_NEAR(scalar("select sum(amt) from billtr where billno = 'PU00001'"), 500, 1e-6);
    EXPECT_TRUE(prompt.allAnswered());
}

// Without a discount % column the spread is refused instead of writing into another column.
TEST_P(PurchaseCommands, DiscountSpreadNeedsTheDiscountColumn)
{
    auto f = added();
    keyLine(*f, 1, "A1", "3", "100");
    prompt.expectModal("frmTaxAdjust", [](QObject *o) {
        auto *d = static_cast<TaxAdjustForm *>(o);
        d->discountAdj = 30;
        d->isQuit = false;
        return 1;
    });
    prompt.expectMessage("no discount % column");
    QTest::keyClick(f.get(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(f->bill().text(1, "icode"), "A1");
    EXPECT_EQ(f->netBox()->text(), "300.00");
}

// The round-off box shows its figure with two decimals and a leading zero, as the grid shows amounts.
TEST_P(PurchaseCommands, TheRoundOffBoxShowsTwoDecimalsAndALeadingZero)
{
    addHead("PU", 1, {.code = "RO", .drCr = "C"});
    tune({{"syiprnamt", "Y"}});
    auto f = added();
    for (const auto &[rate, shown] : {std::pair{"10.5", "-0.50"}, std::pair{"1234.56", "0.44"},
                                      std::pair{"10.75", "0.25"}, std::pair{"6", "0.00"}}) {
        SCOPED_TRACE(rate);
        keyLine(*f, 1, "A1", "1", QString::fromLatin1(rate));
        EXPECT_EQ(f->headValueBox("RO")->text(), QString::fromLatin1(shown));
    }
}

// Modify Bill Amounts divides or multiplies every rate, and the amounts and heads follow; 0 is refused.
TEST_P(PurchaseCommands, BillAmountsByAFactor)
{
    addHead("PU", 1, {.code = "FRT", .drCr = "C"});
    auto f = added();
    keyLine(*f, 1, "A1", "2", "10");
    keyLine(*f, 2, "B2", "1", "30");
    f->headValueBox("FRT")->setText("8");
    f->headValueBox("FRT")->setFocus();
    f->vendorBox()->setFocus();
    EXPECT_EQ(f->netBox()->text(), "58.00");
    QTest::keyClick(f.get(), Qt::Key_F11, Qt::ControlModifier);
    ASSERT_TRUE(f->amountsFrame()->isVisible());
    auto *op = f->findChild<QComboBox *>("combmultdiv");
    auto *factor = f->findChild<NumberBox *>("zqBillmult");
    auto *ok = f->findChild<QPushButton *>("cmdmultok");
    prompt.expectMessage("Multiply/Divide cannot be Zero");
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_TRUE(f->amountsFrame()->isVisible());
    op->setCurrentText("divide by");
    factor->setText("4");
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_FALSE(f->amountsFrame()->isVisible());
    PurchaseBill &b = f->bill();
    EXPECT_EQ(toNumber(b.text(1, "rate")), 2.5);
    EXPECT_EQ(toNumber(b.text(1, "amt")), 5);
    EXPECT_EQ(toNumber(b.text(2, "amt")), 7.5);
    EXPECT_EQ(f->netBox()->text(), "14.50");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_EQ(count("bill", "billno = 'PU00001' and ramt = 14.5"), 1);
    EXPECT_EQ(scalar("select rate from billtr where billno = 'PU00001' and icode = 'A1'"), 2.5);
}

// List shows the chosen bill; Print and Preview hand the saved bill to the printer with its code's format;
// Save & Print prints the bill just saved.
TEST_P(PurchaseCommands, ListPrintAndSaveAndPrint)
{
    savedBill("PU00003", {{2, 10}});
    clearPrintedBills();
    setBillPrinter([](const BillPrintRequest &) {});
    auto f = open("PURC");
    picks << QStringList{"PU00003"};
    QTest::keyClick(f->findChild<QPushButton *>("CMDList"), Qt::Key_Space);
    EXPECT_EQ(f->vendorBox()->text(), "SUPP");
    QTest::keyClick(f->findChild<QPushButton *>("cmdPreview"), Qt::Key_Space);
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    f->vendorBox()->setText("SUPP");
    f->accountBox()->setText("PURCH");
    keyLine(*f, 1, "A1", "1", "5");
    QTest::keyClick(f.get(), Qt::Key_F4);
    setBillPrinter({});
    const QList<BillPrintRequest> printed = printedBills();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].billNo, "PU00003");
    EXPECT_EQ(printed[0].pageSetting, "PU");
    EXPECT_TRUE(printed[0].preview);
    EXPECT_EQ(printed[1].billNo, "PU00004");
    EXPECT_EQ(printed[1].pageSetting, "01");
    EXPECT_TRUE(printed[1].saveAndPrint);
    EXPECT_EQ(count("bill", "billno = 'PU00004'"), 1);
}

// Alt+F8 marks the bill: the bill, its rows and its voucher lines carry "N"; Alt+F9 unmarks ("Y").
TEST_P(PurchaseCommands, MarksReachTheBillAndItsVouchers)
{
    auto f = added();
    keyLine(*f, 1, "A1", "2", "10");
    QTest::keyClick(f.get(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(f->markLabel()->text(), "Marked");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_EQ(count("bill", "billno = 'PU00001' and actv = 'N'"), 1);
    EXPECT_EQ(count("accounts", "billno = 'PU00001' and active <> 'N'"), 0);
    EXPECT_GT(count("accounts", "billno = 'PU00001'"), 0);
    ASSERT_TRUE(f->loadBill("PU00001"));
    EXPECT_EQ(f->markLabel()->text(), "Marked");
    QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
    QTest::keyClick(f.get(), Qt::Key_F9, Qt::AltModifier);
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_EQ(count("bill", "billno = 'PU00001' and actv = 'Y'"), 1);
    EXPECT_EQ(count("accounts", "billno = 'PU00001' and active <> 'Y'"), 0);
}

// A party kept bill-wise: cancelling the adjustment stops OK; confirming it splits the party's amount.
TEST_P(PurchaseCommands, BillWiseAdjustmentOfTheParty)
{
    conn().execute("update client set billadjst = 'Y' where code = 'SUPP'");
    auto f = added();
    keyLine(*f, 1, "A1", "2", "10");
    prompt.expectModal("frmbilladjust", [](QObject *) { return 0; });
    prompt.expectMessage("Please adjust the entire amount before saving");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00001'"), 0);
    prompt.expectModal("frmbilladjust", [](QObject *o) {
        static_cast<BillAdjustmentForm *>(o)->tryOk();
        return 1;
    });
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("accounts", "billno = 'PU00001' and acode = 'SUPP' and refno = 'PU00001' and amt = 20"),
              1);
}

// F1 shows the shortcut keys.
TEST_P(PurchaseCommands, KeyHelp)
{
    auto f = open("PURC");
    QStringList texts;
    prompt.expectModal("frmbillhelp", [&texts](QObject *o) {
        for (const QLabel *l : static_cast<QWidget *>(o)->findChildren<QLabel *>())
            texts << l->text();
        return 0;
    });
    QTest::keyClick(f.get(), Qt::Key_F1);
    EXPECT_TRUE(texts.contains("Alt+F12  :Change Bill No"));
    EXPECT_TRUE(texts.contains("F4:Save & Print"));
}

// Challans of the vendor come into the list; Refresh brings each listed challan's lines into the grid once
// and empties the lines of a marked one; the saved bill takes over only the challans left unmarked.
TEST_P(PurchaseCommands, ChallanLinesFollowTheList)
{
    const QDateTime day(QDate(2026, 1, 5), QTime(0, 0));
    for (const char *no : {"CH1", "CH2"})
        rows::bill(QString::fromLatin1(no), "PC").acode("SUPP").date(day).insert(conn());
    const struct {
        const char *billNo;
        int sno;
        const char *icode, *batch;
        double qty, rate, amt;
    } lines[] = {{"CH1", 1, "A1", "C1", 2, 10, 20},
                 {"CH1", 2, "B2", "C2", 1, 5, 5},
                 {"CH2", 1, "A1", "C3", 4, 10, 40}};
    for (const auto &l : lines)
        rows::billtr(l.billNo, "PC", l.icode)
            .sno(l.sno)
            .batch(l.batch)
            .qty(l.qty)
            .rate(l.rate)
            .amt(l.amt)
            .insert(conn());
    auto f = open("PURC");
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    auto *add = f->findChild<QPushButton *>("cmdaddchal");
    auto *refresh = f->findChild<QPushButton *>("cmdrefresh");
    // No vendor, no challan.
    prompt.expectMessage("SORRY NO CHALLAN PENDING");
    QTest::keyClick(add, Qt::Key_Space);
    f->vendorBox()->setText("SUPP");
    f->accountBox()->setText("PURCH");
    picks << QStringList{"CH1", "CH2"};
    QTest::keyClick(add, Qt::Key_Space);
    Grid *list = f->challanList();
    ASSERT_EQ(list->rows(), 3);
    EXPECT_EQ(list->textMatrix(1, 0), "CH2");
    EXPECT_EQ(list->textMatrix(2, 0), "CH1");
    EXPECT_FALSE(list->textMatrix(2, 1).isEmpty());
    QTest::keyClick(refresh, Qt::Key_Space);
    QTest::keyClick(refresh, Qt::Key_Space);
    PurchaseBill &b = f->bill();
    EXPECT_EQ(b.lineRows().size(), 3);
    EXPECT_EQ(f->netBox()->text(), "65.00");

    list->setCurrent(1, 0);
    list->setFocus();
    prompt.expectMessage("Are you sure you want to Delete this record", Answer::Yes);
    QTest::keyClick(list, Qt::Key_F6);
    EXPECT_EQ(f->keptChallans(), QStringList{"CH1"});
    QTest::keyClick(refresh, Qt::Key_Space);
    EXPECT_EQ(b.lineRows().size(), 2);
    EXPECT_EQ(f->netBox()->text(), "25.00");

    QTest::keyClick(f.get(), Qt::Key_F11);
    ASSERT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'CH1' and tc = 'PC' and ourbillno = 'PU00001'"), 1);
    EXPECT_EQ(count("bill", "billno = 'CH2' and tc = 'PC' and (ourbillno is null or ourbillno = '')"), 1);
    EXPECT_EQ(count("billtr", "billno = 'PU00001' and tc = 'PU' and chlno = 'CH1'"), 2);
    // The goods came in with the challan: the bill moves no stock again.
    EXPECT_EQ(count("billtr", "billno = 'PU00001' and tc = 'PU' and ri <> 'O'"), 0);
    ASSERT_TRUE(f->loadBill("PU00001"));
    EXPECT_EQ(f->keptChallans(), QStringList{"CH1"});
    EXPECT_TRUE(prompt.allAnswered());
}

// Ctrl+F7 opens the vendor's pending orders; leaving it without a choice adds no line.
TEST_P(PurchaseCommands, PendingOrderPickerLeftWithoutAChoice)
{
    auto f = added();
    keyLine(*f, 1, "A1", "1", "5");
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *w = keyTakerOnTop()) {
            opened = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    QTest::keyClick(f.get(), Qt::Key_F7, Qt::ControlModifier);
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_EQ(f->bill().lineRows().size(), 1);
    settle();
    EXPECT_EQ(f->focusWidget(), f->grid());
}

// "Previous History" opens the history of the bill shown.
TEST_P(PurchaseCommands, PreviousHistoryOfTheShownBill)
{
    savedBill("PU00003", {{2, 10}});
    auto f = open("PURC");
    ASSERT_TRUE(f->loadBill("PU00003"));
    QVariantMap asked;
    prompt.expectModal("frmpreviousbillhistory", [&asked](QObject *o) {
        asked = {{"billno", o->property("billno")}, {"tc", o->property("tc")}};
        return 0;
    });
    f->showBillHistory();
    EXPECT_EQ(asked.value("billno").toString(), "PU00003");
    EXPECT_EQ(asked.value("tc").toString(), "PU");
}

// The layout buttons keep and drop the grid's widths; the buttons that end or undo turn green while focused.
TEST_P(PurchaseCommands, LayoutButtonsAndFocusedButtonColours)
{
    auto f = open("PURC");
    const QString tag = f->grid()->tag();
    const int wide = f->grid()->colWidth(1) + 600;
    f->grid()->setColWidth(1, wide);
    prompt.expectMessage("Layout Setting is Saved");
    auto *save = f->findChild<QPushButton *>("cmdSaveLAyout");
    ASSERT_TRUE(save);
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_GT(count("TAGMEMO", QStringLiteral("tagname LIKE '%1%'").arg(tag)), 0);
    auto *restore = f->findChild<QPushButton *>("cmdresstoredefault");
    prompt.expectMessage("Are You Sure to Change to Default Layout ?", Answer::Yes);
    prompt.expectMessage("Default Settings Applied");
    restore->setFocus();
    QTest::keyClick(restore, Qt::Key_Space);
    EXPECT_EQ(count("TAGMEMO", QStringLiteral("tagname LIKE '%1%'").arg(tag)), 0);

    auto *exit = f->findChild<QPushButton *>("CMDExit");
    exit->setFocus();
    settle();
    EXPECT_EQ(exit->palette().color(QPalette::Button), QColor(0, 255, 0));
    restore->setFocus();
    settle();
    EXPECT_NE(exit->palette().color(QPalette::Button), QColor(0, 255, 0));
}

// With "syispaymd" the payment mode frame chooses a cash or credit bill; F7 keys the narration and Alt+F5 the
// voucher type, and the save keeps all three.
TEST_P(PurchaseCommands, PaymentModeNarrationAndVoucherType)
{
    tune({{"syispaymd", "Y"}});
    rows::client("CASH").name("Cash").grp("CASH").sgrp("CASH").balance(0).insert(conn());
    auto f = added();
    auto *cash = f->findChild<QRadioButton *>("tcash");
    ASSERT_TRUE(cash && cash->isVisibleTo(f.get()));
    cash->setChecked(true);
    keyLine(*f, 1, "A1", "4", "25");
    prompt.expectModal("frmbillnarr", [](QObject *o) {
        auto *dlg = qobject_cast<BillNarrationForm *>(o);
        dlg->narrationBox()->setText("paid at the door");
        dlg->okButton()->setFocus();
        QTest::keyClick(dlg->okButton(), Qt::Key_Space);
        return 1;
    });
    QTest::keyClick(f.get(), Qt::Key_F7);
    prompt.expectModal("frmtc", [](QObject *o) {
        auto *dlg = qobject_cast<VoucherTypePicker *>(o);
        dlg->typeBox()->setEditText("CASHPUR");
        dlg->okButton()->setFocus();
        QTest::keyClick(dlg->okButton(), Qt::Key_Space);
        return 1;
    });
    QTest::keyClick(f.get(), Qt::Key_F5, Qt::AltModifier);
    QTest::keyClick(f.get(), Qt::Key_F11);
    ASSERT_FALSE(f->isEntryMode());
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count("bill", "billno = 'PU00001' and billtype = 'C' and billdesc = 'paid at the door'"), 1);
    EXPECT_EQ(count("bill", "billno = 'PU00001' and vcodecash is not null"), 1);
    // The bill's own voucher lines carry the chosen type.
    EXPECT_EQ(count("accounts", "billno = 'PU00001' and vchrtype = 'CASHPUR'"), 2);
    ASSERT_TRUE(f->loadBill("PU00001"));
    EXPECT_TRUE(cash->isChecked());
}

} // namespace

DRAV_DB_TEST_KINDS(PurchaseCommands);
