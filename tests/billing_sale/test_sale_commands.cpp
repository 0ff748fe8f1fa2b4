#include "UiTest.h"
#include "admin/settings/EditLock.h"
#include "billing/forms/SaleBillChooser.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/savedbills/BillNumber.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/startup/Prepare.h"
#include "shell/forms/MainWindow.h"
#include "support/Rows.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui_picklist/PickFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace drav;

class SaleCommandsTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        window = std::make_unique<MainWindow>();
        window->askOnClose = false;
        installSaleBillOpeners(*window, [this](SaleBillForm &, bool print) {
            saves << print;
            return true;
        });
    }
    void TearDown() override
    {
        setLinkedVoucherCanceller({});
        installBillFormOpener(kSaleBillForm, {});
        installBillFormOpener(kSaleBillNewForm, {});
        window.reset();
        PickTest::TearDown();
    }
    void setting(const QString &code, const QString &value) { setSettingValue(code, value, &conn()); }
    // Bill Cancel's confirmation answered Yes and its reason typed.
    void expectCancelConfirmedFor(const QString &reason)
    {
        prompt.expectMessage("Are you sure you want to cancel Bill", Answer::Yes);
        prompt.expectModal(QStringLiteral("FrmGetNarration"), [reason](QObject *o) {
            auto *n = qobject_cast<NarrationForm *>(o);
            QTest::keyClicks(n->narrationBox(), reason);
            n->okButton()->click();
            return n->result();
        });
    }
    void addBill(const QString &billNo, const QString &tc = QStringLiteral("SA"), double net = 10,
                 const QString &trid = {})
    {
        test::rows::bill(billNo, tc)
            .date(getServerDate(&conn()))
            .acode("CASH")
            .partyName("Ravi")
            .set({{"ramt", net},
                  {"gtot", net},
                  {"totqty", 2},
                  {"CancelBill", 0},
                  {"TRID", trid},
                  {"billtype", "C"}})
            .amt(net)
            .insert(conn());
    }
    void addLine(const QString &billNo, int sno, const QString &icode, double qty, double amt)
    {
        test::rows::billtr(billNo, "SA", icode)
            .sno(sno)
            .rate(5)
            .qty(qty)
            .amt(amt)
            .stockMark("I")
            .insert(conn());
    }
    void setDefaults(const QString &cashSeries, const QString &creditSeries = {})
    {
        conn().execute(QStringLiteral("delete from dravsetvars"));
        conn().execute(QStringLiteral("insert into dravsetvars (cashsalbl, crdtsalbl, salac, ledac, crdsal, "
                                      "crdac) values (?, ?, 'SALE', 'CASH', 'CRSALE', 'DEBT')"),
                       {cashSeries, creditSeries});
    }
    double number(const QString &sql, const QVariantList &params = {})
    {
        SqlResult q = conn().run(sql, params);
        return q.next() ? toNumber(q.value(0)) : -1;
    }
    SaleBillForm *openForm(const QString &billNo = {}, const QString &kind = QStringLiteral("CASH"))
    {
        EXPECT_TRUE(openSaleBillForm({}, false, billNo, {}, kind).done);
        const auto all = window->findChildren<SaleBillForm *>();
        if (all.isEmpty()) return nullptr;
        test::showActive(window.get());
        return all.last();
    }
    void key(SaleBillForm *f, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && f->isAncestorOf(focus) ? focus : f, k, mods);
        test::settle();
    }
    // Bill AB00001 of the series AB shown in the cash form, in view mode, the focus in the form.
    SaleBillForm *openShownBill()
    {
        setDefaults(QStringLiteral("AB"));
        addBill(QStringLiteral("AB00001"));
        SaleBillForm *f = openForm(QStringLiteral("AB00001"));
        if (f) f->patientNameBox()->setFocus();
        return f;
    }
    // The same form after F2: a new cash bill being entered; null when F2 did not open the entry.
    SaleBillForm *openNewBill()
    {
        SaleBillForm *f = openShownBill();
        if (!f) return nullptr;
        key(f, Qt::Key_F2);
        return f->isEntryMode() ? f : nullptr;
    }
    void beUser()
    {
        addUser("CLERK", "clerk123");
        app().userName = QStringLiteral("CLERK");
        app().userLevel = UserLevel::User;
    }

    std::unique_ptr<MainWindow> window;
    QList<bool> saves;
};

// The proposal steps the highest number of the series, keeps the width, never wraps and never matches a
// series by pattern.
TEST_P(SaleCommandsTest, NewBillNumberFollowsItsSeries)
{
    struct Case {
        const char *series;
        QStringList existing;
        const char *proposed; // empty: refused
    } cases[] = {
        {"AB", {}, "AB00001"},          {"AB", {"AB00099", "AB00012"}, "AB00100"},
        {"AB", {"AB99999"}, ""},        {"", {"AB0010", "XY0009"}, "XY0010"},
        {"A%", {"AB00005"}, "A%00001"}, {"A_", {"AB00005"}, "A_00001"},
    };
    for (const Case &c : cases) {
        conn().execute(QStringLiteral("delete from bill"));
        for (const QString &no : c.existing)
            addBill(no);
        // A return of the same prefix is another code's number.
        addBill(QStringLiteral("AB00500"), QStringLiteral("SR"));
        const BillNoProposal p = proposeBillNo(conn(), TxCode::Sale, QString::fromLatin1(c.series));
        EXPECT_EQ(p.billNo, QString::fromLatin1(c.proposed)) << c.series;
        EXPECT_EQ(p.refused, !*c.proposed) << c.series;
    }
}

TEST_P(SaleCommandsTest, AddStartsANewBillWithItsKindsDefaults)
{
    setDefaults(QStringLiteral("AB"), QStringLiteral("CR"));
    conn().execute(QStringLiteral("update client set name = 'Cash Account' where code = 'CASH'"));
    addBill(QStringLiteral("AB00099"));
    addLine(QStringLiteral("AB00099"), 1, QStringLiteral("I1"), 2, 10);
    SaleBillForm *f = openForm(QStringLiteral("AB00099"));
    ASSERT_NE(f, nullptr);
    f->addButton()->setFocus();
    key(f, Qt::Key_F2);
    ASSERT_TRUE(f->isEntryMode());
    EXPECT_TRUE(f->isNewBill());
    EXPECT_EQ(f->billNoBox()->text(), "AB00100");
    EXPECT_EQ(f->partyCodeBox()->text(), "CASH");
    EXPECT_EQ(f->partyNameBox()->text(), "Cash Account");
    EXPECT_EQ(f->saleAccountBox()->text(), "SALE");
    EXPECT_EQ(f->engine().text(1, "icode"), "");

    // F2 while a bill is being entered starts nothing: what was typed stays.
    f->engine().setText(1, "icode", "I1");
    key(f, Qt::Key_F2);
    EXPECT_EQ(f->engine().text(1, "icode"), "I1");
    // F3 turns the new cash bill into a credit one, with its own series.
    key(f, Qt::Key_F3);
    EXPECT_TRUE(f->isCreditBill());
    EXPECT_EQ(f->billNoBox()->text(), "CR00001");
    EXPECT_EQ(f->partyCodeBox()->text(), "DEBT");

    // Cancel goes back to the bill shown before Add.
    f->cancelButton()->click();
    test::settle();
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(f->billNoBox()->text(), "AB00099");
    EXPECT_EQ(f->engine().text(1, "icode"), "I1");

    // Counter mode leaves the number to the save.
    setting("syusecontr", "Y");
    f->addButton()->click();
    EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    f->cancelButton()->click();
    setting("syusecontr", "N");

    // A used-up series is refused with an empty number.
    addBill(QStringLiteral("AB99999"));
    prompt.expectMessage("Sorry No unique Billno can be generated. Plase set the series");
    f->addButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    f->cancelButton()->click();

    beUser();
    prompt.expectMessage("Sorry you are not allowed this Transaction");
    f->addButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isEntryMode());
}

// The keys act only in the state they belong to: each state's keys in a case of their own, on a form opened
// afresh, so that one failure does not hide the rest.

TEST_P(SaleCommandsTest, KeysActOnlyInTheirStateF11SavesOnlyInEntry)
{
    SaleBillForm *f = openShownBill();
    ASSERT_NE(f, nullptr);
    // F11 in view mode saves nothing; OK and F11 in entry mode reach the save, F11 with print.
    key(f, Qt::Key_F11);
    EXPECT_TRUE(saves.isEmpty());
    key(f, Qt::Key_F2);
    ASSERT_TRUE(f->isEntryMode());
    key(f, Qt::Key_F11);
    f->okButton()->click();
    EXPECT_EQ(saves, (QList<bool>{true, false}));
}

TEST_P(SaleCommandsTest, KeysActOnlyInTheirStateAltF7OnANewCashSaleOnly)
{
    SaleBillForm *f = openNewBill();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->runningBillBox()->isVisible());
    key(f, Qt::Key_F7, Qt::AltModifier);
    EXPECT_TRUE(f->isRunningBill());
    EXPECT_TRUE(f->runningBillLabel()->isVisible());
    // The mark shows: "Is Running Bill", ticked; unticking it takes the mark off again.
    EXPECT_TRUE(f->runningBillBox()->isVisible());
    EXPECT_TRUE(f->runningBillBox()->isChecked());
    EXPECT_EQ(f->runningBillBox()->text(), QStringLiteral("Is Running Bill"));
    f->runningBillBox()->setChecked(false);
    EXPECT_FALSE(f->isRunningBill());

    SaleBillForm *credit = openForm({}, QStringLiteral("CREDIT"));
    ASSERT_NE(credit, nullptr);
    credit->addButton()->click();
    ASSERT_TRUE(credit->isEntryMode());
    key(credit, Qt::Key_F7, Qt::AltModifier);
    EXPECT_FALSE(credit->isRunningBill());
    EXPECT_FALSE(credit->runningBillBox()->isVisible());
}

TEST_P(SaleCommandsTest, KeysActOnlyInTheirStateEscInEntryAsksFirst)
{
    SaleBillForm *f = openNewBill();
    ASSERT_NE(f, nullptr);
    // Esc with something typed into the entry asks first; Cancel keeps the entry.
    f->patientNameBox()->setFocus();
    test::typeKeys(f->patientNameBox(), QStringLiteral("Asha"));
    prompt.expectMessage("Do you want to save data", Answer::Cancel);
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(f->isEntryMode());
}

// A new bill nothing was typed into, cash or credit, is left with Esc at once: no question, the window goes.
TEST_P(SaleCommandsTest, EscOnAnUntouchedNewBillClosesWithoutAsking)
{
    setDefaults(QStringLiteral("AB"), QStringLiteral("CR"));
    for (const char *kind : {"CASH", "CREDIT"}) {
        SaleBillForm *f = openForm({}, QString::fromLatin1(kind));
        ASSERT_NE(f, nullptr) << kind;
        QPointer<SaleBillForm> alive(f);
        key(f, Qt::Key_F2);
        ASSERT_TRUE(f->isEntryMode()) << kind;
        key(f, Qt::Key_Escape);
        EXPECT_TRUE(prompt.allAnswered()) << kind;
        EXPECT_TRUE(!alive || !alive->isVisible()) << kind;
    }
}

TEST_P(SaleCommandsTest, KeysActOnlyInTheirStateCtrlF8NeedsTheDiscountRight)
{
    SaleBillForm *f = openNewBill();
    ASSERT_NE(f, nullptr);
    // Without the discount right Ctrl+F8 is refused; the dialog never opens.
    beUser();
    setting("syisdisuser", "N");
    prompt.expectMessage("Sorry you are not allowed to change the discount");
    key(f, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(prompt.allAnswered());
    f->cancelButton()->click();
    test::settle();
}

TEST_P(SaleCommandsTest, KeysActOnlyInTheirStateEditedBillCancelledMeanwhileIsRefused)
{
    SaleBillForm *f = openShownBill();
    ASSERT_NE(f, nullptr);
    // An edited bill's save checks the bill again: cancelled meanwhile, it is refused.
    f->editButton()->click();
    ASSERT_TRUE(f->isEntryMode());
    conn().execute(QStringLiteral("update bill set cancelbill = 1 where billno = 'AB00001'"));
    prompt.expectMessage("As the Bill is Already Cancelled, Hence Can Not Be Edited");
    f->okButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(saves.isEmpty());
}

TEST_P(SaleCommandsTest, BillCancelKeepsTheFiguresAndShowsTheBillCancelled)
{
    setting("linorvikal", "Y");
    QStringList cancelledVouchers;
    setLinkedVoucherCanceller([&](const QString &no, const QDate &) {
        cancelledVouchers << no;
        return Outcome{true};
    });
    addBill(QStringLiteral("B1"), QStringLiteral("SA"), 30);
    addLine(QStringLiteral("B1"), 1, QStringLiteral("I1"), 2, 10);
    addLine(QStringLiteral("B1"), 2, QStringLiteral("I1"), 4, 20);
    // The same number as a return stays as it is.
    addBill(QStringLiteral("B1"), QStringLiteral("SR"), 7);
    SaleBillForm *f = openForm(QStringLiteral("B1"));
    ASSERT_NE(f, nullptr);

    // No answers Yes: nothing changes. A blank reason is refused.
    prompt.expectMessage("Are you sure you want to cancel Bill", Answer::No);
    f->billCancelButton()->click();
    prompt.expectMessage("Are you sure you want to cancel Bill", Answer::Yes);
    prompt.expectModal(QStringLiteral("FrmGetNarration"), [](QObject *o) {
        auto *n = qobject_cast<NarrationForm *>(o);
        n->okButton()->click();
        return n->result();
    });
    prompt.expectMessage("Please provide reason for cancellation");
    f->billCancelButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select cancelbill from bill where billno = 'B1' and tc = 'SA'"), 0);

    prompt.expectMessage("Are you sure you want to cancel Bill", Answer::Yes);
    prompt.expectModal(QStringLiteral("FrmGetNarration"), [](QObject *o) {
        auto *n = qobject_cast<NarrationForm *>(o);
        QTest::keyClicks(n->narrationBox(), QStringLiteral("Patient's refusal"));
        n->okButton()->click();
        return n->result();
    });
    prompt.expectMessage("Bill Cancelled");
    f->billCancelButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select cancelbill from bill where billno = 'B1' and tc = 'SA'"), 1);
    EXPECT_EQ(number("select amt from bill where billno = 'B1' and tc = 'SA'"), 0);
    EXPECT_EQ(number("select orgamt from bill where billno = 'B1' and tc = 'SA'"), 30);
    EXPECT_EQ(number("select amt from bill where billno = 'B1' and tc = 'SR'"), 7);
    EXPECT_EQ(number("select sum(orgqty) from billtr where billno = 'B1' and tc = 'SA'"), 6);
    EXPECT_EQ(number("select sum(qty) from billtr where billno = 'B1' and tc = 'SA'"), 0);
    EXPECT_EQ(cancelledVouchers, QStringList{"B1"});

    // The form shows the bill as it now stands, and the cancelled bill is neither edited nor deleted.
    EXPECT_TRUE(f->isCancelled());
    EXPECT_EQ(f->cancelInfo()->text(), "This Bill is Cancelled");
    prompt.expectMessage("As the Bill is Already Cancelled, Hence Can Not Be Edited");
    f->editButton()->click();
    prompt.expectMessage("As the Bill is Already Cancelled, Hence Can Not Be Deleted");
    f->deleteButton()->click();
    prompt.expectMessage("Bill already Cancelled");
    f->billCancelButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isEntryMode());
}

// The bill is cancelled whatever its voucher in the linked books does: what the books answer is told after
// the bill, then that the voucher stands.
TEST_P(SaleCommandsTest, AVoucherTheLinkedBooksKeepIsToldAfterTheCancelledBill)
{
    setting("linorvikal", "Y");
    setLinkedVoucherCanceller([](const QString &, const QDate &) {
        Outcome refused = Outcome::refused(QStringLiteral("Cannot delete the blank voucher code "));
        refused.notices.prepend(Notice{QStringLiteral("Wrong Month selected in Financial year Date.")});
        return refused;
    });
    addBill(QStringLiteral("B1"), QStringLiteral("SA"), 30);
    addLine(QStringLiteral("B1"), 1, QStringLiteral("I1"), 2, 10);
    SaleBillForm *f = openForm(QStringLiteral("B1"));
    ASSERT_NE(f, nullptr);
    expectCancelConfirmedFor(QStringLiteral("Wrong patient"));
    prompt.expectMessage("Bill Cancelled")
        .expectMessage("Wrong Month selected in Financial year Date.")
        .expectMessage("Cannot delete the blank voucher code ")
        .expectMessage("The voucher of bill B1 could not be cancelled in the linked accounts");
    f->billCancelButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select cancelbill from bill where billno = 'B1' and tc = 'SA'"), 1);
    EXPECT_TRUE(f->isCancelled());
}

TEST_P(SaleCommandsTest, HospitalLinkedBillsAreRefusedAtOnce)
{
    addBill(QStringLiteral("Z1"), QStringLiteral("SA"), 10, QStringLiteral("T77"));
    SaleBillForm *f = openForm(QStringLiteral("Z1"));
    ASSERT_NE(f, nullptr);
    struct Case {
        QPushButton *button;
        const char *message;
    } cases[] = {{f->editButton(), "CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU"},
                 {f->billCancelButton(), "CAN'T Cancel LINKED WITH ZU"},
                 {f->deleteButton(), "CAN'T DELETE LINKED WITH ZU"}};
    for (const Case &c : cases) {
        prompt.expectMessage(c.message);
        c.button->click();
        EXPECT_TRUE(prompt.allAnswered()) << c.message;
        EXPECT_FALSE(f->isEntryMode());
    }
    EXPECT_EQ(number("select count(*) from bill where billno = 'Z1'"), 1);
}

TEST_P(SaleCommandsTest, DeleteNeedsItsOwnRightAndRemovesTheWholeBill)
{
    addBill(QStringLiteral("D1"));
    addLine(QStringLiteral("D1"), 1, QStringLiteral("I1"), 2, 10);
    conn().execute(
        QStringLiteral("insert into billhd (billno, hcode, amtp, Drcr, tc) values ('D1', 'FRT', 0, "
                       "'D', 'SA')"));
    addBill(QStringLiteral("D2"));
    SaleBillForm *f = openForm(QStringLiteral("D1"));
    ASSERT_NE(f, nullptr);

    // A clerk with the cancel right but not the delete right is refused.
    beUser();
    conn().execute(QStringLiteral("insert into drav_user_action (ucode, tcode, allowadd, allowmod, allowcan, "
                                  "allowdel) values ('CLERK', 'SAL', 1, 1, 1, 0)"));
    prompt.expectMessage("Sorry you are not allowed this Transaction");
    f->deleteButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    conn().execute(QStringLiteral("update drav_user_action set allowdel = 1 where ucode = 'CLERK'"));

    prompt.expectMessage("Are you sure You want to delete this bill", Answer::No);
    f->deleteButton()->click();
    EXPECT_EQ(number("select count(*) from bill where billno = 'D1'"), 1);

    prompt.expectMessage("Are you sure You want to delete this bill", Answer::Yes);
    prompt.expectMessage("Record Deleted");
    f->deleteButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    for (const char *table : {"bill", "billtr", "billhd"})
        EXPECT_EQ(number(QStringLiteral("select count(*) from %1 where billno = 'D1'").arg(table)), 0)
            << table;
    // The next bill is shown.
    EXPECT_EQ(f->billNoBox()->text(), "D2");

    saveStopEdit(conn(), true);
    prompt.expectMessage("No Editing of bill is allwed");
    f->deleteButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
}

// PC 2 saved the shown bill again (600.00 down to 100.00) after this window loaded it: Bill Cancel and Delete
// are refused, saying so, and the bill stays as PC 2 left it. Shown again, it is cancelled as it now stands.
TEST_P(SaleCommandsTest, ABillChangedOnAnotherPcSinceItWasShownIsNeitherCancelledNorDeleted)
{
    test::rows::item(QStringLiteral("I1")).name(QStringLiteral("Item I1")).insert(conn());
    addBill(QStringLiteral("C1"), QStringLiteral("SA"), 600);
    addLine(QStringLiteral("C1"), 1, QStringLiteral("I1"), 2, 600);
    SaleBillForm *f = openForm(QStringLiteral("C1"));
    ASSERT_NE(f, nullptr);
    {
        auto pc2 = openSecond();
        SaleBillDraft d;
        d.billNo = QStringLiteral("C1");
        d.tc = TxCode::Sale;
        d.newBill = false;
        d.typeOfSale = SaleKind::Cash;
        d.date = getServerDate(&conn());
        d.partyCode = QStringLiteral("CASH");
        d.partyName = QStringLiteral("Ravi");
        d.saleAccount = QStringLiteral("SALE");
        BillItemRow r;
        r.icode = QStringLiteral("I1");
        r.qty = 2;
        r.rate = 50;
        r.amt = 100;
        d.lines << r;
        d.itemsTotal = d.amountAfterDiscount = d.grossTotal = d.net = 100;
        const BillSaveResult saved = saveSaleBill(d, pc2.get());
        ASSERT_TRUE(saved.saved) << qPrintable(saved.outcome.notices.value(0).text);
    }
    ASSERT_EQ(number("select ramt from bill where billno = 'C1' and tc = 'SA'"), 100);

    expectCancelConfirmedFor(QStringLiteral("Wrong patient"));
    prompt.expectMessage("Bill No C1 has been changed on another computer since it was loaded, so it is not "
                         "cancelled. Open the bill again and cancel it there.");
    f->billCancelButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    prompt.expectMessage("Are you sure You want to delete this bill", Answer::Yes);
    prompt.expectMessage("Bill No C1 has been changed on another computer since it was loaded, so it is not "
                         "deleted. Open the bill again and delete it there.");
    f->deleteButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select cancelbill from bill where billno = 'C1' and tc = 'SA'"), 0);
    EXPECT_EQ(number("select ramt from bill where billno = 'C1' and tc = 'SA'"), 100);
    EXPECT_EQ(number("select sum(qty) from billtr where billno = 'C1' and tc = 'SA'"), 2);

    f->loadPrevData();
    expectCancelConfirmedFor(QStringLiteral("Wrong patient"));
    prompt.expectMessage("Bill Cancelled");
    f->billCancelButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select orgramt from bill where billno = 'C1' and tc = 'SA' and cancelbill = 1"), 100);
}

// Delete and Bill Cancel stand after List, Next and Back, and Alt+D and Alt+C press them: on a shown bill the
// registration number, Alt+D's field while a bill is keyed, is locked. Alt+T presses nothing: it is the
// Transactions menu's.
TEST_P(SaleCommandsTest, DeleteAndBillCancelComeAfterListAndHaveAccessKeys)
{
    addBill(QStringLiteral("K1"));
    SaleBillForm *f = openForm(QStringLiteral("K1"));
    ASSERT_NE(f, nullptr);
    f->listButton()->setFocus();
    test::settle();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        key(f, Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"CMDNext", "CMDBack", "CMDDelete", "cmdbillcancel"}));

    f->exitButton()->setFocus();
    key(f, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(prompt.allAnswered());
    // The menu it opened is closed again.
    if (QWidget *menu = QApplication::activePopupWidget()) menu->close();
    f->exitButton()->setFocus();
    test::settle();
    prompt.expectMessage("Are you sure You want to delete this bill", Answer::No);
    key(f, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(prompt.allAnswered());
    prompt.expectMessage("Are you sure you want to cancel Bill", Answer::No);
    key(f, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(
        number("select count(*) from bill where billno = 'K1' and (cancelbill is null or cancelbill = 0)"),
        1);
}

// Alt with the access key presses the form's button at once, also when the form sits in the main window
// beside another form with the same button.
TEST_P(SaleCommandsTest, AltKeyPressesEditInsideTheMainWindow)
{
    addBill(QStringLiteral("E1"));
    SaleBillForm *other = openForm(QStringLiteral("E1"));
    SaleBillForm *f = openForm(QStringLiteral("E1"));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(other, f);
    for (QWidget *start : {static_cast<QWidget *>(f->grid()), static_cast<QWidget *>(f->exitButton())}) {
        f->cancelEdit();
        start->setFocus();
        test::settle();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_E, Qt::AltModifier);
        test::settle();
        EXPECT_TRUE(f->isEntryMode()) << start->objectName().toStdString();
        EXPECT_FALSE(other->isEntryMode());
    }
}

// Two PCs start a bill of one series; the one that saves second gets the next free number and is told.
TEST_P(SaleCommandsTest, ASecondSaveOfOneNumberTakesTheNextAndSaysSo)
{
    setDefaults(QStringLiteral("AB"));
    // A save as small as a bill head: the number is confirmed inside the transaction, under the series lock.
    const auto saveHead = [this](Connection &c, const QString &series, const QString &proposed) {
        Transaction tx(c);
        const BillNoConfirmation n = confirmBillNo(c, TxCode::Sale, series, proposed);
        if (n.refused) return n;
        test::rows::bill(n.billNo, "SA").date(getServerDate(&c)).set("billtype", "C").insert(c);
        tx.commit();
        return n;
    };
    installSaleBillOpeners(*window, [&](SaleBillForm &form, bool) {
        const QString proposed = form.billNoBox()->text();
        const BillNoConfirmation n = saveHead(conn(), form.billSeries(), proposed);
        if (n.refused) return false;
        if (n.changed) msgBox(billNoChangedMessage(proposed, n.billNo));
        form.billNoBox()->setText(n.billNo);
        return true;
    });
    SaleBillForm *f = openForm();
    ASSERT_NE(f, nullptr);
    f->addButton()->click();
    ASSERT_EQ(f->billNoBox()->text(), "AB00001");
    EXPECT_EQ(f->billSeries(), "AB");

    // The other PC proposed the same number and saves first.
    const std::unique_ptr<Connection> other = openSecond();
    const BillNoProposal theirs = proposeBillNo(*other, TxCode::Sale, QStringLiteral("AB"));
    ASSERT_EQ(theirs.billNo, "AB00001");
    EXPECT_EQ(saveHead(*other, QStringLiteral("AB"), theirs.billNo).billNo, "AB00001");

    prompt.expectMessage(
        "Bill No. AB00001 was saved from another computer meanwhile; this bill is saved as AB00002");
    f->okButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->billNoBox()->text(), "AB00002");
    EXPECT_EQ(number(QStringLiteral("select count(*) from bill where billno in ('AB00001', 'AB00002')")), 2);
}

// Preview and Print hand the stored bill to the printer with the page setting "01"; no number, no print.
TEST_P(SaleCommandsTest, PreviewAndPrintGoToTheBillPrinter)
{
    QList<BillPrintRequest> printed;
    setBillPrinter([&printed](const BillPrintRequest &r) { printed << r; });
    addBill(QStringLiteral("P1"));
    SaleBillForm *f = openForm(QStringLiteral("P1"));
    ASSERT_NE(f, nullptr);
    f->previewButton()->click();
    f->printButton()->click();
    ASSERT_EQ(printed.size(), 2);
    for (const BillPrintRequest &r : printed) {
        EXPECT_EQ(r.billNo, "P1");
        EXPECT_EQ(r.pageSetting, "01");
        EXPECT_EQ(r.tc, "SA");
    }
    EXPECT_TRUE(printed[0].preview);
    EXPECT_FALSE(printed[1].preview);
    f->billNoBox()->setText(QStringLiteral("  "));
    f->printButton()->click();
    EXPECT_EQ(printed.size(), 2);
    setBillPrinter({});
}

// F2 in the ledger field opens the account's ledger and nothing else; the bill being entered stays.
TEST_P(SaleCommandsTest, F2InTheClientFieldOpensItsLedger)
{
    addLedger(QStringLiteral("ABC"), QStringLiteral("Abc Traders"));
    addBill(QStringLiteral("K1"));
    SaleBillForm *f = openForm(QStringLiteral("K1"));
    ASSERT_NE(f, nullptr);
    f->editButton()->click();
    ASSERT_TRUE(f->isEntryMode());
    f->partyCodeBox()->setFocus();
    f->partyCodeBox()->clear();
    test::typeKeys(f->partyCodeBox(), QStringLiteral("abc"));
    prompt.expectModal(QStringLiteral("ledger"), [](QObject *o) {
        EXPECT_EQ(o->property("CAP").toString(), "Ledger Account of ABC");
        EXPECT_EQ(o->property("ACCNO").toString(), "ABC");
        EXPECT_EQ(o->property("fdate").toString(), "01/Jan/1900");
        EXPECT_EQ(o->property("tdate").toString(), "01/Jan/2099");
        return 0;
    });
    QTest::keyClick(f->partyCodeBox(), Qt::Key_F2);
    test::settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_FALSE(f->isNewBill());
    EXPECT_EQ(f->billNoBox()->text(), "K1");
}

// The header's commands ask the windows they open with the bill's and the patient's keys.
TEST_P(SaleCommandsTest, HistoryAndPatientSearchAskTheirWindows)
{
    addBill(QStringLiteral("H1"));
    SaleBillForm *f = openForm(QStringLiteral("H1"));
    ASSERT_NE(f, nullptr);
    prompt.expectModal(QStringLiteral("frmpreviousbillhistory"), [](QObject *o) {
        EXPECT_EQ(o->property("billno").toString(), "H1");
        EXPECT_EQ(o->property("tc").toString(), "SA");
        return 0;
    });
    f->historyLabel()->show();
    QTest::mouseClick(f->historyLabel(), Qt::LeftButton);
    EXPECT_TRUE(prompt.allAnswered());

    // A patient chosen in the search fills the patient fields; none chosen changes nothing.
    f->addButton()->click();
    ASSERT_TRUE(f->isEntryMode());
    prompt.expectModal(QStringLiteral("frmSearchPatient"), [](QObject *o) {
        o->setProperty("selpcode", "CP7");
        o->setProperty("selpName", "Meena");
        o->setProperty("selPAddr", "12 Hill Road");
        return 1;
    });
    f->searchPatientButton()->click();
    EXPECT_EQ(f->counterPatientBox()->text(), "CP7");
    EXPECT_EQ(f->patientNameBox()->text(), "Meena");
    EXPECT_EQ(f->addressBox()->text(), "12 Hill Road");
    prompt.expectModal(QStringLiteral("frmSearchPatient"), [](QObject *) { return 0; });
    f->searchPatientButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->counterPatientBox()->text(), "CP7");

    // The credit twin also shows the age, the sex and the previous balance (Alt+F3 runs the same search).
    setting("sysCrBlNew", "Y");
    SaleBillForm *twin = openForm({}, QStringLiteral("CREDIT"));
    ASSERT_NE(twin, nullptr);
    ASSERT_TRUE(twin->isCreditTwin());
    struct Case {
        const char *sex;
        int age;
        const char *shownSex;
        const char *shownAge;
    } cases[] = {
        {"F", 31, "Female", "31"}, {"m ", 0, "Male", "31"}, {"x", 40, "None", "40"}, {"", 41, "None", "41"}};
    for (const Case &c : cases) {
        prompt.expectModal(QStringLiteral("frmSearchPatient"), [&c](QObject *o) {
            o->setProperty("selpcode", "CP8");
            o->setProperty("selpName", "Ravi");
            o->setProperty("selPSex", c.sex);
            o->setProperty("selPAge", c.age);
            o->setProperty("PatPrevBal", 1234.5);
            return 1;
        });
        twin->patientNameBox()->setFocus();
        key(twin, Qt::Key_F3, Qt::AltModifier);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(twin->sexBox()->currentText(), c.shownSex) << c.sex;
        EXPECT_EQ(twin->ageBox()->text(), c.shownAge) << c.sex;
        EXPECT_EQ(twin->previousBalanceLabel()->text(), "1,234.50");
        EXPECT_FALSE(twin->previousBalanceLabel()->isHidden());
    }
    prompt.expectModal(QStringLiteral("frmSearchPatient"), [](QObject *) { return 0; });
    key(twin, Qt::Key_F3, Qt::AltModifier);
    EXPECT_TRUE(twin->previousBalanceLabel()->isHidden());
    EXPECT_TRUE(twin->previousBalanceLabel()->text().isEmpty());
}

// Alt+G and Alt+D reach the patient code and the registration number; F12 and F9 switch the tabs; F7 keeps
// the narration typed, Esc in it keeps the one before.
TEST_P(SaleCommandsTest, SmallKeysReachTheirFields)
{
    setting("sylinkzu", "Y");
    setting("syisipd", "Y");
    prompt.expectMessage("Unable to connect to ZU Database");
    SaleBillForm *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(prompt.allAnswered());
    f->addButton()->click();
    ASSERT_TRUE(f->isEntryMode());
    auto *regNo = f->findChild<QLineEdit *>(QStringLiteral("TPatno"));
    ASSERT_NE(regNo, nullptr);
    regNo->setEnabled(true);
    f->patientNameBox()->setFocus();
    key(f, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), regNo);
    // The patient code is hidden in admitted-patient mode: Alt+G leaves the focus where it is.
    key(f, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), regNo);

    key(f, Qt::Key_F12);
    EXPECT_EQ(f->tabs()->currentIndex(), 1);
    key(f, Qt::Key_F9);
    EXPECT_EQ(f->tabs()->currentIndex(), 0);

    prompt.expectModal(QStringLiteral("frmbillnarr"), [](QObject *o) {
        auto *d = qobject_cast<BillNarrationForm *>(o);
        d->textrtf = QStringLiteral("Deliver to ward 3");
        d->quit = false;
        return 1;
    });
    f->patientNameBox()->setFocus();
    key(f, Qt::Key_F7);
    EXPECT_EQ(f->narration(), "Deliver to ward 3");
    prompt.expectModal(QStringLiteral("frmbillnarr"), [](QObject *o) {
        qobject_cast<BillNarrationForm *>(o)->textrtf = QStringLiteral("lost");
        return 0;
    });
    key(f, Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->narration(), "Deliver to ward 3");
}

// A new bill starts from the code's defaults and from nothing of the bill shown before.
TEST_P(SaleCommandsTest, ANewBillTakesTheDefaultsOfItsCode)
{
    conn().execute(QStringLiteral("insert into consMast (code, name) values ('DR1', 'Dr Rao')"));
    conn().execute(QStringLiteral("insert into stax (code, tax) values ('VAT5', 5)"));
    setting("syisdconsul", "DR1");
    setting("syisdroomno", "R12");
    setting("syisstaxcat", "VAT5");
    setting("syseditdate", "N");
    addBill(QStringLiteral("N1"));
    SaleBillForm *f = openForm(QStringLiteral("N1"));
    ASSERT_NE(f, nullptr);
    f->addressBox()->setText(QStringLiteral("old address"));
    f->addButton()->click();
    ASSERT_TRUE(f->isEntryMode());
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("Txtcons"))->text(), "DR1");
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("txtconsname"))->text(), "Dr Rao");
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("Txtroomno"))->text(), "R12");
    EXPECT_DOUBLE_EQ(toNumber(f->findChild<QLineEdit *>(QStringLiteral("tstaxperc"))->text()), 5);
    EXPECT_DOUBLE_EQ(toNumber(f->taxAmountBox()->text()), 0);
    EXPECT_TRUE(f->addressBox()->text().isEmpty());
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("zqDate1"))->isEnabled());
    EXPECT_TRUE(f->narration().isEmpty());
}

DRAV_DB_TEST_KINDS(SaleCommandsTest);

// The bill list: only the form's code and kind, never a hospital issue or return, whole days, and typed
// text matched literally.
TEST_P(SaleCommandsTest, BillListFiltersByKindDaysAndLiteralText)
{
    // As given: a blank mark keeps its blank, as an older program left it.
    const auto add = [&](const char *no, const QVariant &type, const QVariant &hosp, const QDateTime &when,
                         const char *party, const char *tc = "SA") {
        test::rows::bill(QString::fromLatin1(no), QString::fromLatin1(tc))
            .date(when)
            .partyName(QString::fromLatin1(party))
            .set({{"ramt", 5}, {"billtype", type}, {"hospsale", hosp}})
            .insertAsGiven(conn());
    };
    const QDate d15(2026, 3, 15);
    const QVariant none(QMetaType(QMetaType::QString));
    add("C1", "C", none, QDateTime(d15, QTime(10, 0)), "Ravi");
    add("C2", none, none, QDateTime(QDate(2026, 3, 8), QTime(0, 0)), "O'Brien");
    add("C3", "C", QStringLiteral(" "), QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)), "OBrien");
    add("R1", "R", none, QDateTime(d15, QTime(23, 59, 59)), "Ravi");
    add("HS", "C", QStringLiteral("S"), QDateTime(d15, QTime(9, 0)), "Ravi");
    add("HR", "C", QStringLiteral("R"), QDateTime(d15, QTime(9, 0)), "Ravi");
    add("100%", "C", none, QDateTime(QDate(2026, 3, 16), QTime(0, 0)), "Ravi");
    add("1000", "C", none, QDateTime(d15, QTime(11, 0)), "Ravi");
    add("C9", "C", none, QDateTime(d15, QTime(11, 0)), "Ravi", "SR");

    struct Case {
        BillPayKind kind;
        const char *billNo, *party;
        QDate first, last;
        QStringList expected;
    } cases[] = {
        {BillPayKind::Any, "", "", {}, {}, {"C3", "C2", "C1", "1000", "R1", "100%"}},
        {BillPayKind::Cash, "", "", {}, {}, {"C3", "C2", "C1", "1000", "100%"}},
        {BillPayKind::Credit, "", "", {}, {}, {"R1"}},
        // Seven days back from the 15th: from the 8th at midnight to the end of the 15th.
        {BillPayKind::Any, "", "", QDate(2026, 3, 8), d15, {"C2", "C1", "1000", "R1"}},
        {BillPayKind::Any, "", "O'Brien", {}, {}, {"C2"}},
        {BillPayKind::Any, "0%", "", {}, {}, {"100%"}},
        {BillPayKind::Any, "_", "", {}, {}, {}},
        {BillPayKind::Any, "", "", QDate(2026, 3, 16), d15, {}},
    };
    for (const Case &c : cases) {
        const auto rows = listSaleBills({.tc = TxCode::Sale,
                                         .kind = c.kind,
                                         .billNoLike = QString::fromLatin1(c.billNo),
                                         .partyLike = QString::fromLatin1(c.party),
                                         .firstDay = c.first,
                                         .lastDay = c.last},
                                        &conn());
        QStringList got;
        for (const SaleBillListRow &r : rows)
            got << r.billNo;
        EXPECT_EQ(got, c.expected) << c.billNo << "|" << c.party << "|" << c.first.toString().toStdString();
    }
    EXPECT_EQ(billListKind(TxCode::Sale, "credit", true), BillPayKind::Credit);
    EXPECT_EQ(billListKind(TxCode::SaleReturn, "CASH", true), BillPayKind::Cash);
    EXPECT_EQ(billListKind(TxCode::Sale, "CREDIT", false), BillPayKind::Any);
}

TEST_P(SaleCommandsTest, ListPicksABillWithTheKeyboard)
{
    setting("synwstsrch", "Y");
    setting("syispaymd", "Y");
    addBill(QStringLiteral("L1"));
    addBill(QStringLiteral("L2"));
    conn().execute(QStringLiteral("update bill set billtype = 'R' where billno = 'L2'"));
    SaleBillForm *f = openForm(QStringLiteral("L1"));
    ASSERT_NE(f, nullptr);
    prompt.expectModal(QStringLiteral("frmchooseSaleBill"), [](QObject *o) {
        auto *c = qobject_cast<SaleBillChooser *>(o);
        EXPECT_EQ(c->windowTitle(), "Search Cash Sales");
        EXPECT_TRUE(c->todayOption()->isChecked());
        QTest::keyClick(c->billNoBox(), Qt::Key_F5);
        // Only the cash bill of today, then one blank row.
        EXPECT_EQ(c->list()->rowCount(), 2);
        EXPECT_EQ(c->list()->item(0, 0)->text(), "L1");
        QTest::keyClick(c->list(), Qt::Key_Return);
        return c->result();
    });
    f->listButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->billNoBox()->text(), "L1");

    // Esc leaves the bill on view.
    prompt.expectModal(QStringLiteral("frmchooseSaleBill"), [](QObject *o) {
        auto *c = qobject_cast<SaleBillChooser *>(o);
        QTest::keyClick(c->billNoBox(), Qt::Key_Escape);
        return c->result();
    });
    f->listButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->billNoBox()->text(), "L1");
}

// The bill's ledger account is typed in capitals and checked as the field is left.
TEST_P(SaleCommandsTest, ClientCodeIsTakenInCapitals)
{
    addLedger(QStringLiteral("ABC"), QStringLiteral("Abc Traders"));
    addBill(QStringLiteral("K1"));
    SaleBillForm *f = openForm(QStringLiteral("K1"));
    ASSERT_NE(f, nullptr);
    f->editButton()->click();
    ASSERT_TRUE(f->isEntryMode());
    f->partyCodeBox()->setFocus();
    f->partyCodeBox()->clear();
    test::typeKeys(f->partyCodeBox(), QStringLiteral("abc\t"));
    EXPECT_EQ(f->partyCodeBox()->text(), "ABC");
    EXPECT_EQ(f->partyNameBox()->text(), "Abc Traders");

    // An unknown code opens the list; Esc keeps the focus in the field, emptied with its name.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *w = qobject_cast<QDialog *>(o);
        test::typeKeys(w, QStringLiteral("\x1b"));
        return w->result();
    });
    f->partyCodeBox()->setFocus();
    f->partyCodeBox()->clear();
    test::typeKeys(f->partyCodeBox(), QStringLiteral("zz\t"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), f->partyCodeBox());
    EXPECT_TRUE(f->partyCodeBox()->text().isEmpty()) << "no typed text is left standing";
    EXPECT_TRUE(f->partyNameBox()->text().isEmpty());
}

// Next and Back step through the saved bills of the code and of the kind chosen, numbers in text order; at
// either end they say so and the bill on view stays.
TEST_P(SaleCommandsTest, NextAndBackStepThroughTheBillsOfTheKind)
{
    setDefaults(QStringLiteral("AB"));
    for (const char *no : {"10", "9", "11"})
        addBill(QString::fromLatin1(no));
    addBill(QStringLiteral("12"));
    conn().execute(QStringLiteral("update bill set billtype = 'R' where billno = '12'"));
    addBill(QStringLiteral("0A"), QStringLiteral("SR"));
    SaleBillForm *f = openForm(QStringLiteral("10"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->billNumberBox()->text().trimmed(), QStringLiteral("10"));
    struct Step {
        bool next;
        const char *shows;
        const char *message; // at the end: nothing moves
    } steps[] = {
        {true, "11", nullptr},  {true, "9", nullptr},   {true, "9", "This is the last record."},
        {false, "11", nullptr}, {false, "10", nullptr}, {false, "10", "This is the first record."},
    };
    for (const Step &s : steps) {
        if (s.message) prompt.expectMessage(QString::fromLatin1(s.message));
        (s.next ? f->nextButton() : f->backButton())->click();
        test::settle();
        EXPECT_TRUE(prompt.allAnswered()) << s.shows;
        EXPECT_EQ(f->billNumberBox()->text().trimmed(), QString::fromLatin1(s.shows));
    }
}

// Alt+F5 on a new cash bill pays it by card; on a bill only shown it does nothing.
TEST_P(SaleCommandsTest, AltF5PaysANewCashBillByCard)
{
    setDefaults(QStringLiteral("AB"));
    addBill(QStringLiteral("AB00001"));
    SaleBillForm *f = openForm(QStringLiteral("AB00001"));
    ASSERT_NE(f, nullptr);
    f->patientNameBox()->setFocus();
    key(f, Qt::Key_F5, Qt::AltModifier);
    EXPECT_FALSE(f->creditCardBox()->isChecked());
    key(f, Qt::Key_F2);
    ASSERT_TRUE(f->isEntryMode());
    key(f, Qt::Key_F5, Qt::AltModifier);
    EXPECT_TRUE(f->creditCardBox()->isChecked());
    EXPECT_TRUE(prompt.allAnswered());
}

namespace {

// Hands every prompt on to the test's script, first telling `seen` the text of each message.
class WatchedPrompt : public PromptBackend {
public:
    WatchedPrompt(PromptBackend *script, std::function<void(const QString &)> seen)
        : m_script(script), m_seen(std::move(seen))
    {
    }
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                   Answer defaultAnswer) override
    {
        m_seen(text);
        return m_script->message(text, buttons, icon, title, defaultAnswer);
    }
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override
    {
        return m_script->input(text, title, def);
    }
    std::optional<QString> fileName(const FileRequest &request) override
    {
        return m_script->fileName(request);
    }
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override
    {
        m_script->errorDetail(message, formName, recent);
    }
    int showModal(QObject *form) override { return m_script->showModal(form); }

private:
    PromptBackend *m_script;
    std::function<void(const QString &)> m_seen;
};

} // namespace

// A sale return deleted from its window by keys moves on as a sale does: the next return is shown, or, with
// none left, the deleted lines leave the screen; either way Esc then leaves the window at once, asking
// nothing.
TEST_P(SaleCommandsTest, AReturnDeletedMovesOnAndTheWindowCanBeLeft)
{
    const struct {
        const char *what;
        bool another;
    } cases[] = {{"another return follows", true}, {"the only return", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        plantStock([&] { conn().execute(QStringLiteral("delete from billtr where tc = 'SR'")); });
        conn().execute(QStringLiteral("delete from bill where tc = 'SR'"));
        addBill(QStringLiteral("SR00001"), QStringLiteral("SR"));
        test::rows::billtr(QStringLiteral("SR00001"), "SR", QStringLiteral("I1"))
            .sno(1)
            .rate(5)
            .qty(2)
            .amt(10)
            .stockMark("R")
            .insert(conn());
        if (c.another) addBill(QStringLiteral("SR00002"), QStringLiteral("SR"));
        ASSERT_TRUE(openSaleReturnForm({}, false, QStringLiteral("SR00001"), QStringLiteral("CASH")).done);
        test::showActive(window.get());
        SaleBillForm *f = window->findChildren<SaleBillForm *>().last();
        ASSERT_EQ(f->tc(), TxCode::SaleReturn);
        ASSERT_EQ(f->engine().text(1, QStringLiteral("icode")).trimmed(), "I1");
        QPointer<SaleBillForm> alive(f);
        prompt.expectMessage("Are you sure You want to delete this bill", Answer::Yes);
        prompt.expectMessage("Record Deleted");
        if (!c.another) prompt.expectMessage("This is the last record.");
        // What the screen shows behind each message that follows the deletion.
        QStringList behind;
        WatchedPrompt watched(&prompt, [&](const QString &text) {
            behind << text + QStringLiteral(": ") + f->engine().text(1, QStringLiteral("icode")).trimmed();
        });
        PromptBackend *script = setPromptBackend(&watched);
        f->deleteButton()->setFocus();
        key(f, Qt::Key_Space);
        setPromptBackend(script);
        ASSERT_TRUE(prompt.allAnswered());
        EXPECT_EQ(number("select count(*) from bill where billno = 'SR00001' and tc = 'SR'"), 0);
        // The deleted lines are gone before anything is said about what follows.
        if (!c.another) {
            EXPECT_TRUE(behind.contains(QStringLiteral("This is the last record.: ")))
                << behind.join(QStringLiteral(" | ")).toStdString();
        }
        if (c.another) {
            EXPECT_EQ(f->billNoBox()->text(), QStringLiteral("SR00002"));
        }
        EXPECT_EQ(f->engine().text(1, QStringLiteral("icode")).trimmed(), QString());
        if (!c.another) {
            // The empty box may not be left for another field, once said; Esc still leaves the window.
            EXPECT_EQ(QApplication::focusWidget(), f->billNoBox());
            EXPECT_TRUE(f->billNoBox()->text().isEmpty());
            prompt.expectMessage("Bill no cannot be left blank");
            key(f, Qt::Key_Tab);
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(QApplication::focusWidget(), f->billNoBox());
        }
        key(f, Qt::Key_Escape);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(!alive || !alive->isVisible());
        if (alive) delete alive.data();
    }
}

// After a deletion that leaves no bill of the kind, the bill-number box takes the keyboard: it proposes the
// next number, F5 the next of a chosen series, F3 picks a saved bill; it cannot be left blank, and leaving it
// takes the number in capitals, shows the saved bill of that number (if any) and closes the box.
TEST_P(SaleCommandsTest, BillNumberBoxFindsABillAfterADeletion)
{
    setting("syispaymd", "Y");
    addBill(QStringLiteral("AB00007"));
    addLine(QStringLiteral("AB00007"), 1, QStringLiteral("I1"), 2, 10);
    for (const char *no : {"AB00005", "CR00003"}) {
        addBill(QString::fromLatin1(no));
        conn().execute(QStringLiteral("update bill set billtype = 'R', acode = 'DEBT' where billno = ?"),
                       {QString::fromLatin1(no)});
    }
    addBill(QStringLiteral("ZZ00009"), QStringLiteral("SR"));
    for (const auto &[code, tc] : {std::pair{"AB", "SA"}, {"CR", "SA"}, {"ZZ", "SR"}})
        conn().execute(QStringLiteral("insert into billseries (code, name, tc) values (?, ?, ?)"),
                       {QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(tc)});
    SaleBillForm *f = openForm(QStringLiteral("AB00007"));
    ASSERT_NE(f, nullptr);
    QLineEdit *bno = f->billNumberBox();
    EXPECT_FALSE(bno->isEnabled());
    ASSERT_EQ(f->engine().text(1, QStringLiteral("icode")).trimmed(), "I1");

    // The only cash bill goes: no cash bill follows, and the box opens with the number after the highest of
    // the code, whatever its series.
    prompt.expectMessage("Are you sure You want to delete this bill", Answer::Yes);
    prompt.expectMessage("Record Deleted");
    prompt.expectMessage("This is the last record.");
    f->deleteButton()->click();
    test::settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(bno->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), bno);
    EXPECT_EQ(bno->text(), "CR00004");
    EXPECT_TRUE(bno->font().bold());
    EXPECT_EQ(f->engine().text(1, QStringLiteral("icode")), QString()); // the deleted bill has left

    // F5: the series of the code (not of the return's); the chosen one steps its own highest number, Esc
    // steps the highest of all.
    const auto series = [&](const char *typed, QStringList *listed) {
        prompt.expectModal(QStringLiteral("lISTfORM"), [typed, listed](QObject *o) {
            auto *l = qobject_cast<ListForm *>(o);
            EXPECT_EQ(l->windowTitle(), "Search form");
            if (listed)
                for (int r = 1; r < l->grid()->rows(); ++r)
                    if (!l->grid()->textMatrix(r, 0).trimmed().isEmpty())
                        *listed << l->grid()->textMatrix(r, 0).trimmed();
            if (*typed) {
                QTest::keyClicks(l->grid(), QString::fromLatin1(typed));
                QTest::keyClick(l->grid(), Qt::Key_Return);
            } else {
                QTest::keyClick(l->grid(), Qt::Key_Escape);
            }
            return l->result();
        });
        key(f, Qt::Key_F5);
        EXPECT_TRUE(prompt.allAnswered()) << typed;
    };
    QStringList listed;
    series("AB", &listed);
    EXPECT_EQ(listed, QStringList({"AB", "CR"}));
    EXPECT_EQ(bno->text(), "AB00006");
    series("", nullptr);
    EXPECT_EQ(bno->text(), "CR00004");
    EXPECT_EQ(QApplication::focusWidget(), bno);

    // F3 left with Esc leaves the box empty; the box may not be left blank.
    const auto pickBill = [&](const char *typed) {
        prompt.expectModal(QStringLiteral("lISTfORM"), [typed](QObject *o) {
            auto *l = qobject_cast<ListForm *>(o);
            EXPECT_EQ(l->windowTitle(), "Select bill...");
            if (*typed) {
                QTest::keyClicks(l->grid(), QString::fromLatin1(typed));
                QTest::keyClick(l->grid(), Qt::Key_Return);
            } else {
                QTest::keyClick(l->grid(), Qt::Key_Escape);
            }
            return l->result();
        });
        key(f, Qt::Key_F3);
        EXPECT_TRUE(prompt.allAnswered()) << typed;
    };
    pickBill("");
    EXPECT_EQ(bno->text(), "");
    prompt.expectMessage("Bill no cannot be left blank");
    key(f, Qt::Key_Tab);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), bno);

    pickBill("AB00005");
    EXPECT_EQ(bno->text(), "AB00005");
    bno->clear();
    test::typeKeys(bno, QStringLiteral("ab00005\t"));
    EXPECT_EQ(bno->text(), "AB00005");
    EXPECT_EQ(f->partyCodeBox()->text().trimmed(), "DEBT");
    EXPECT_FALSE(bno->isEnabled());
    EXPECT_FALSE(bno->font().bold());

    // A number no bill of the code has is kept in capitals and nothing is shown. A credit bill shown makes
    // the form step through credit bills: with none after the one deleted, the box opens again.
    conn().execute(QStringLiteral("delete from bill where billno = 'CR00003'"));
    prompt.expectMessage("Are you sure You want to delete this bill", Answer::Yes);
    prompt.expectMessage("Record Deleted");
    prompt.expectMessage("This is the last record.");
    f->deleteButton()->click();
    test::settle();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(QApplication::focusWidget(), bno);
    test::typeKeys(bno, QStringLiteral("zz00009\t"));
    EXPECT_EQ(bno->text(), "ZZ00009");
    EXPECT_FALSE(bno->isEnabled());
    EXPECT_TRUE(f->partyCodeBox()->text().isEmpty());
    EXPECT_EQ(number("select count(*) from bill where tc = 'SA'"), 0);
}

// The sale window's two questions on a saved bill default to No: Enter on its cancel question and on its
// Delete question (an Enter typed on behind Alt+D) keeps the bill whole, and so does Esc.
TEST_P(SaleCommandsTest, EnterOnTheCancelAndDeleteQuestionsKeepsTheBill)
{
    addBill(QStringLiteral("Q1"));
    SaleBillForm *f = openForm(QStringLiteral("Q1"));
    ASSERT_NE(f, nullptr);
    prompt.expectEnter("Are you sure you want to cancel Bill");
    f->billCancelButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select cancelbill from bill where billno = 'Q1' and tc = 'SA'"), 0);
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);

    for (const bool enter : {true, false}) {
        enter ? prompt.expectEnter("Are you sure You want to delete this bill")
              : prompt.expectEsc("Are you sure You want to delete this bill");
        f->deleteButton()->click();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(number("select count(*) from bill where billno = 'Q1' and tc = 'SA'"), 1) << enter;
        EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    }
}
