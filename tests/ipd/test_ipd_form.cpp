// The indoor-patient issue form keyed as the pharmacist keys it: the opener's refusal, the numbers Add
// proposes, a whole issue through the registration, the item, the batch picker and the quantity, OK and
// F11, and the refusals of a patient whose hospital bill is open elsewhere.
#include "IpdFixture.h"
#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/BillCommentsForm.h"
#include "billing/forms/CancelledBillSelectForm.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/grid/BatchPick.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/formstate/TagMemo.h"
#include "core/settings/MandatoryFields.h"
#include "core/settings/SettingsStore.h"
#include "shell/forms/MainWindow.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <type_traits>

using namespace drav;
using namespace drav::test;

namespace {

class IpdForm : public IpdWindowTest {
protected:
    void SetUp() override
    {
        IpdWindowTest::SetUp();
        installBatchPicker();
        clearPrintedBills();
    }
    void TearDown() override
    {
        setBatchPickDoor({});
        installBillFormOpener(kSaleBillForm, {});
        installBillFormOpener(kSaleBillNewForm, {});
        IpdWindowTest::TearDown();
    }
    // Saves an issue of the lines to patient P1 and opens a return, the patient keyed into its head.
    IpdBillForm *returnAfterIssue(const QList<IpdLine> &lines)
    {
        EXPECT_TRUE(issueSaved(QStringLiteral("IP00001"), lines));
        IpdBillForm *form = open("R");
        if (!form) return nullptr;
        pressAdd(form);
        typeKeys(nullptr, QStringLiteral("P1\r"));
        settle();
        return form;
    }
    void pressAdd(IpdBillForm *form)
    {
        QTest::keyClick(form, Qt::Key_F2);
        settle();
        ASSERT_TRUE(form->isEntryMode());
    }
    template <class Form> static QString cell(Form *form, int row, const char *key)
    {
        return form->grid()->textMatrix(row, form->engine().columnOf(QString::fromLatin1(key)));
    }
    // Types the item into the line, takes batch L1 in the picker (a return's from the issued medicines) and
    // keys the quantity (an issue's line, a return's or a sale's).
    template <class Form> void keyLine(Form *form, int row, const char *item, const char *qty)
    {
        if constexpr (std::is_same_v<Form, IpdBillForm>) {
            if (form->kind() == IpdKind::Return)
                expectIssuedRowTaken();
            else
                expectBatchL1();
        } else {
            expectBatchL1();
        }
        Grid *grid = form->grid();
        grid->setCurrent(row, 0);
        grid->setFocus();
        const QString code = QString::fromLatin1(item);
        typeKeys(grid, code.left(1));
        typeKeys(nullptr, code.mid(1) + QLatin1Char('\r'));
        showActive(window.get());
        ASSERT_TRUE(prompt.allAnswered());
        ASSERT_EQ(cell(form, row, "codefld1"), "L1");
        typeKeys(grid, QString::fromLatin1(qty));
        typeKeys(nullptr, QStringLiteral("\r"));
    }
    // Add, the registration typed and left, one line keyed.
    void keyIssue(IpdBillForm *form, const char *qty)
    {
        pressAdd(form);
        ASSERT_EQ(QApplication::focusWidget(), form->regNoBox());
        typeKeys(nullptr, QStringLiteral("P1\r"));
        keyLine(form, 1, "a1", qty);
    }
};

TEST_P(IpdForm, AnUnlinkedPharmacyIsRefusedAndAReturnFormSaysSo)
{
    setTun("sylinkzu", "N");
    prompt.expectMessage(
        QStringLiteral("Dravolin not linked with ZU.\nContact to your System Administrator."));
    EXPECT_EQ(open("S"), nullptr);
    EXPECT_TRUE(prompt.allAnswered());

    setTun("sylinkzu", "Y");
    IpdBillForm *form = open("R");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->tc(), "SR");
    EXPECT_EQ(form->dravTrans(), 5);
    EXPECT_EQ(form->totalCaption()->text(), "Sale Return Total");
}

// A click on the key-help captions opens "Comments with Bill"; the form keeps what was written there and the
// next click shows it again, Esc keeping it as it was.
TEST_P(IpdForm, TheKeyHelpCaptionsOpenTheBillsComment)
{
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    QString shown;
    const auto comment = [&shown](const char *typed, Qt::Key leave) {
        return [&shown, typed, leave](QObject *o) {
            auto *d = qobject_cast<BillCommentsForm *>(o);
            showActive(d);
            shown = d->header()->toPlainText();
            typeKeys(d->header(), QString::fromLatin1(typed));
            QWidget *at = leave == Qt::Key_Escape ? static_cast<QWidget *>(d->header()) : d->okButton();
            at->setFocus();
            QTest::keyClick(at, leave);
            return d->result();
        };
    };
    prompt.expectModal(QStringLiteral("frmbillcomm"), comment("Deliver to ward 3", Qt::Key_Return));
    QTest::mouseClick(form->keysHelpLabel(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(shown.isEmpty());
    prompt.expectModal(QStringLiteral("frmbillcomm"), comment(" and 4", Qt::Key_Escape));
    QTest::mouseClick(form->keysHelpLabel(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(shown, QStringLiteral("Deliver to ward 3"));
    EXPECT_TRUE(form->billComment().contains(QStringLiteral("Deliver to ward 3")));
    EXPECT_FALSE(form->billComment().contains(QStringLiteral("and 4")));
}

TEST_P(IpdForm, AddProposesTheNextNumberOfTheSeries)
{
    struct Case {
        const char *series; // null: no defaults row
        const char *highest;
        const char *expected;
    };
    for (const Case c : {Case{nullptr, nullptr, "00001"}, Case{"IP", "IP00099", "IP00100"}}) {
        conn().execute(QStringLiteral("delete from dravsetvars"));
        conn().execute(QStringLiteral("delete from bill"));
        if (c.series)
            conn().execute(
                QStringLiteral("insert into dravsetvars (crdtsalbl, crdac, crdsal) values (?, 'PARTY', "
                               "'SALES')"),
                {QString::fromLatin1(c.series)});
        if (c.highest)
            conn().execute(QStringLiteral("insert into bill (billno, tc, hospsale) values (?, 'SA', 'S')"),
                           {QString::fromLatin1(c.highest)});
        IpdBillForm *form = open("S");
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        EXPECT_EQ(form->billNoBox()->text(), c.expected);
        form->cancelEdit();
        form->close();
        settle();
    }
}

TEST_P(IpdForm, AnIssueKeyedThroughTheFormIsSavedPostedAndTheNextFormOpens)
{
    conn().execute(QStringLiteral("update dravsetvars set crdtsalbl = 'IP'"));
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    keyIssue(form, "2");
    // The admission filled the patient.
    EXPECT_EQ(form->findChild<QLineEdit *>("txtpatname")->text(), "Ravi Kumar");
    EXPECT_EQ(form->findChild<QLineEdit *>("Txtcons")->text(), "C1");
    EXPECT_EQ(form->findChild<QLineEdit *>("txtpanel")->text(), "PN1");
    EXPECT_EQ(cell(form, 1, "amt"), "20.00");
    EXPECT_EQ(form->netBox()->text(), "20");
    // Past the line's last stop the cursor reaches the items tab's Add.
    EXPECT_EQ(QApplication::focusWidget(), form->addLineButton());
    // One Enter passes the quantity left as it is and reaches Add again.
    const QString qty = cell(form, 1, "qty");
    form->grid()->setCurrent(1, form->engine().columnOf(QStringLiteral("qty")));
    form->grid()->setFocus();
    QTest::keyClick(form->grid(), Qt::Key_Return);
    settle();
    EXPECT_EQ(cell(form, 1, "qty"), qty);
    EXPECT_EQ(form->grid()->activeEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form->addLineButton());
    // Alt+F8 shows the tax of the line the grid stands on, and hides it again.
    prompt.expectMessage(QStringLiteral("No Entry Selected to display the Tax details."));
    QTest::keyClick(form->addLineButton(), Qt::Key_F8, Qt::AltModifier);
    form->grid()->setCurrent(1, 0);
    form->grid()->setFocus();
    for (const bool shown : {true, false}) {
        QTest::keyClick(form->grid(), Qt::Key_F8, Qt::AltModifier);
        EXPECT_EQ(form->taxDetailsFrame()->isVisible(), shown);
    }

    prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
    form->okButton()->click();
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(
        number("select count(*) from bill where billno = 'IP00001' and tc = 'SA' and hospsale = 'S' and "
               "patno = 'P1' and partyname = 'Ravi Kumar'"),
        1);
    EXPECT_EQ(number("select sum(qty) from billtr where billno = 'IP00001' and tc = 'SA'"), 2);
    EXPECT_EQ(voucherImbalance(QStringLiteral("IP00001"), QStringLiteral("SA")), 0);
    EXPECT_TRUE(printedBills().isEmpty());

    IpdBillForm *next = latestForm();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, form);
    EXPECT_EQ(next->lastBillLabel()->text(), "Last BillNo IP00001");
    // The keyboard is on the next bill's Add, as after a sale's save, not in a box of its head.
    EXPECT_EQ(QApplication::focusWidget(), next->addButton());
    keyIssue(next, "1");
    prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    const QList<BillPrintRequest> printed = printedBills();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().billNo, "IP00002");
    EXPECT_EQ(printed.first().pageSetting, "01");
}

// A return names the issue it goes against: the number is kept with the return and shown with it again.
// Enter from it goes on to the return's Add.
TEST_P(IpdForm, AReturnKeepsTheIssueItGoesAgainst)
{
    IpdBillForm *form = returnAfterIssue({{"A1", "L1", 5, 10}});
    ASSERT_NE(form, nullptr);
    auto *against = form->findChild<QLineEdit *>(QStringLiteral("tsalebill"));
    ASSERT_TRUE(against && against->isVisible());
    const QString ledger = form->ledgerBox()->text();
    QTest::mouseClick(against, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), against);
    // Enter hands the keyboard on to the return's Add, as the registration does, past the Ledger Account.
    typeKeys(against, QStringLiteral("ip00001\r"));
    EXPECT_EQ(against->text(), QStringLiteral("IP00001"));
    EXPECT_EQ(QApplication::focusWidget(), form->addLineButton());
    EXPECT_EQ(form->ledgerBox()->text(), ledger);
    keyLine(form, 1, "a1", "2");
    const QString returnNo = form->billNoBox()->text();
    form->okButton()->click();
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno = ? and tc = 'SR' and prvbillno = 'IP00001'",
                     {returnNo}),
              1);

    IpdBillForm *next = latestForm();
    next->billNoBox()->setText(returnNo);
    next->loadPrevData();
    EXPECT_EQ(next->findChild<QLineEdit *>(QStringLiteral("tsalebill"))->text().trimmed(),
              QStringLiteral("IP00001"));
}

// A return held to what the patient was issued takes its lines from the issued medicines: each chosen batch
// comes in with its figures and what was issued, the quantity left for the pharmacist to key.
TEST_P(IpdForm, AReturnTakesTheChosenIssuedMedicinesAsLines)
{
    setTun("sysronsamed", "Y");
    setTun("sysrbqtyinb", "Y");
    // Issued in packs of 10 at 120 a pack.
    SaleBillDraft issue = draft(QStringLiteral("IP00001"), {{"A1", "L1", 5, 12}});
    issue.lines[0].packing = 10;
    issue.lines[0].rpack = 120;
    prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
    ASSERT_TRUE(runAsking([&](const Answers &a) {
                    return saveIpdBill(issue, IpdKind::Issue, {}, nullptr, a);
                }).saved);
    IpdBillForm *form = open("R");
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    typeKeys(nullptr, QStringLiteral("P1\r"));
    settle();

    prompt.expectModal("frmMedRet", [](QObject *o) {
        auto *list = qobject_cast<IssuedMedicineList *>(o);
        showActive(list);
        Grid *g = list->grid();
        g->setCurrent(1, 0);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClick(g, Qt::Key_F5);
        return list->result();
    });
    form->addLineButton()->click();
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(cell(form, 1, "icode"), "A1");
    EXPECT_EQ(cell(form, 1, "desc"), "Item A1");
    EXPECT_EQ(cell(form, 1, "codefld1"), "L1");
    EXPECT_EQ(cell(form, 1, "rate"), "12.00");
    EXPECT_EQ(cell(form, 1, "BilledQty"), "5");
    EXPECT_EQ(cell(form, 1, "qty"), "0");
    EXPECT_EQ(cell(form, 1, "amt"), "0.00");
    EXPECT_EQ(cell(form, 1, "rpack"), "120");
    EXPECT_EQ(cell(form, 1, "packing"), "10");
    // The return is stored in the pack it was issued in.
    showActive(window.get());
    form->grid()->setCurrent(1, form->engine().columnOf(QStringLiteral("qty")));
    form->grid()->setFocus();
    typeKeys(form->grid(), QStringLiteral("2"));
    typeKeys(nullptr, QStringLiteral("\r"));
    form->okButton()->click();
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select rpack from billtr where tc = 'SR' and icode = 'A1'"), 120);
    EXPECT_EQ(number("select packing from billtr where tc = 'SR' and icode = 'A1'"), 10);
}

TEST_P(IpdForm, APatientWhoseHospitalBillIsOpenElsewhereIsRefusedAtOk)
{
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    keyIssue(form, "1");
    hospExec(QStringLiteral("UPDATE bills SET locked = 'MEERA' WHERE patno = 'P1'"));
    prompt.expectMessage(QStringLiteral("This bill is currently being edited by user MEERA"));
    form->okButton()->click();
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(form->regNoBox()->text().isEmpty());
    // The registration number is keyed again where it was refused.
    EXPECT_EQ(QApplication::focusWidget(), form->regNoBox());
    EXPECT_EQ(number("select count(*) from bill"), 0);
}

// Esc on a keyed issue asks "Do you want to save data", and so does its window's close box: Yes saves it as
// OK does (its checks and messages) and the window closes with no next issue opened; a patient whose
// hospital bill is open elsewhere is refused as at OK and the issue stays; No drops it; Cancel goes back to
// it.
TEST_P(IpdForm, EscOnAKeyedIssueAsksAndYesSavesItAsOkDoes)
{
    struct Row {
        const char *what;
        Answer answer;
        bool lockedInZu;
        const char *told; // after the answer, or null
        int bills;
        bool stays;
        bool closeBox = false; // closed by its close box instead of Esc
    };
    const QList<Row> rows = {
        {"Cancel", Answer::Cancel, false, nullptr, 0, true},
        {"Yes, refused as at OK", Answer::Yes, true, "This bill is currently being edited by user MEERA", 0,
         true},
        {"No", Answer::No, false, nullptr, 0, false},
        {"Yes", Answer::Yes, false, "BILL ADDED WITH TRANSACTION ID ", 1, false},
        {"close box, Cancel", Answer::Cancel, false, nullptr, 1, true, true},
        {"close box, Yes", Answer::Yes, false, "BILL ADDED WITH TRANSACTION ID ", 2, false, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        hospExec(QStringLiteral("UPDATE bills SET locked = NULL WHERE patno = 'P1'"));
        QPointer<IpdBillForm> form = open("S");
        ASSERT_NE(form, nullptr);
        keyIssue(form, "2");
        ASSERT_EQ(QApplication::focusWidget(), form->addLineButton());
        // Meanwhile the patient's hospital bill is opened on another PC.
        if (r.lockedInZu) hospExec(QStringLiteral("UPDATE bills SET locked = 'MEERA' WHERE patno = 'P1'"));
        prompt.expectMessage(QStringLiteral("Do you want to save data"), r.answer);
        if (r.told) prompt.expectMessage(QString::fromLatin1(r.told));
        if (r.closeBox)
            closeFrameChild(qobject_cast<QMdiSubWindow *>(form->parentWidget()), CloseWay::CloseBox);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(number("select count(*) from bill"), r.bills);
        EXPECT_EQ(form && form->isVisible(), r.stays);
        if (r.stays) {
            EXPECT_TRUE(form->isEntryMode());
        }
        EXPECT_EQ(latestForm(), r.stays ? form.data() : nullptr) << "no next issue opens";
        // Closing the issue kept asks again; No drops it.
        if (r.stays) prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
        if (form) form->close();
        settle();
    }
    EXPECT_EQ(number("select sum(qty) from billtr where tc = 'SA'"), 4);
}

// Zu out of reach at a press of OK or Save & Print: the checks and then the save meet it, and it is told
// once, a missing connection file asked for once. An issue that posts to Zu is refused with nothing written;
// one the posting leaves out is saved here without Zu.
TEST_P(IpdForm, ZuOutOfReachIsToldOnceAPress)
{
    const QString failed = QStringLiteral("CONNECTION WITH zu FAILED");
    struct Case {
        const char *name;
        QString fileLine; // empty: no connection file
        bool posted;      // the credit issue posts to Zu ("syzucrdtent")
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
        {"no file, an issue left out of the posting", {}, false, Qt::Key_Return, {failed}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setTun("syzucrdtent", c.posted ? "Y" : "N");
        reachHospitalAgain();
        IpdBillForm *form = open("S");
        ASSERT_NE(form, nullptr);
        keyIssue(form, "1");
        const QString billNo = form->billNoBox()->text().trimmed();
        ASSERT_FALSE(billNo.isEmpty());
        loseHospital(c.fileLine);
        for (const QString &told : c.told)
            prompt.expectMessage(told);
        form->okButton()->setFocus();
        QTest::keyClick(form->okButton(), c.press);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(fileFormsAsked, c.formsAsked);
        EXPECT_EQ(number("select count(*) from bill where billno = ?", {billNo}), c.posted ? 0 : 1);
        EXPECT_EQ(number("select count(*) from billtr where billno = ?", {billNo}), c.posted ? 0 : 1);
        for (IpdBillForm *f : window->findChildren<IpdBillForm *>()) {
            f->cancelEdit();
            f->close();
        }
        settle();
    }
}

TEST_P(IpdForm, BillCancelTouchesOnlyTheShownBillOfItsCode)
{
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    keyIssue(form, "2");
    prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
    form->okButton()->click();
    settle();
    // The saved issue went to the hospital, which keeps it: the pharmacy may no longer cancel it.
    IpdBillForm *next = latestForm();
    next->billNoBox()->setText(QStringLiteral("00001"));
    next->loadPrevData();
    prompt.expectMessage(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
    next->findChild<QPushButton *>("cmdbillcancel")->click();
    EXPECT_TRUE(prompt.allAnswered());

    // An issue kept out of the hospital, and a return of the same number.
    conn().execute(QStringLiteral("update bill set trid = null"));
    conn().execute(
        QStringLiteral("insert into bill (billno, tc, hospsale, amt, ramt) values ('00001', 'SR', 'R', "
                       "7, 7)"));
    next->loadPrevData();
    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel Bill"), Answer::Yes);
    prompt.expectModal(QStringLiteral("FrmGetNarration"), [](QObject *o) {
        auto *d = qobject_cast<NarrationForm *>(o);
        d->narrationBox()->setPlainText(QStringLiteral("Wrong patient"));
        d->okButton()->click();
        return 1;
    });
    prompt.expectMessage(QStringLiteral("Bill Cancelled"));
    next->findChild<QPushButton *>("cmdbillcancel")->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select cancelbill from bill where billno = '00001' and tc = 'SA'"), 1);
    EXPECT_EQ(number("select ramt from bill where billno = '00001' and tc = 'SR'"), 7);
    EXPECT_EQ(number("select coalesce(cancelbill, 0) from bill where billno = '00001' and tc = 'SR'"), 0);
    EXPECT_EQ(number("select balance from item where code = 'A1'"), 10);
    EXPECT_TRUE(next->isCancelled());
}

TEST_P(IpdForm, AnOldBillIsLockedAgainstChangeExceptForManagers)
{
    // An issue kept out of the hospital, dated a week back.
    SaleBillDraft bill = draft(QStringLiteral("OLD01"), {{"A1", "L1", 1, 10}});
    bill.regNo.clear();
    bill.date = bill.date.addDays(-7);
    ASSERT_TRUE(
        runAsking([&](const Answers &a) { return saveIpdBill(bill, IpdKind::Issue, {}, nullptr, a); }).saved);
    conn().execute(QStringLiteral("insert into systun (code, %1) values ('sylklstnody', '3')")
                       .arg(conn().dialect().quoteIdent(QStringLiteral("value"))));
    struct Case {
        UserLevel level;
        bool edits;
    };
    for (const Case c : {Case{UserLevel::User, false}, Case{UserLevel::Manager, true}}) {
        SCOPED_TRACE(userLevelText(c.level).toStdString());
        app().userLevel = c.level;
        openIpdBillForm({}, false, QStringLiteral("OLD01"), QStringLiteral("S"), QStringLiteral("CREDIT"));
        IpdBillForm *form = latestForm();
        ASSERT_NE(form, nullptr);
        // The one rule of the lock: it holds a user, a manager passes it.
        EXPECT_EQ(form->isLocked(), !c.edits);
        if (!c.edits) {
            for (const char *button : {"CMDEdit", "CMDDelete"}) {
                prompt.expectMessage(QStringLiteral("No Editing/Deletion of bill is allowed"));
                form->findChild<QPushButton *>(QString::fromLatin1(button))->click();
            }
            EXPECT_FALSE(form->isEntryMode());
        } else {
            form->findChild<QPushButton *>(QStringLiteral("CMDEdit"))->click();
            EXPECT_TRUE(form->isEntryMode());
            form->cancelEdit();
        }
        EXPECT_TRUE(prompt.allAnswered());
        form->close();
        settle();
    }
    EXPECT_EQ(number("select count(*) from bill where billno = 'OLD01'"), 1);
}

// A Bill Cancel's reason typed the moment "Reason For Cancel" shows, before the window system has made that
// window active, is the reason kept: the keys typed at the window reach its reason box.
TEST_P(IpdForm, ABillCancelReasonTypedAsItsWindowShowsIsKept)
{
    SaleBillDraft bill = draft(QStringLiteral("RSN01"), {{"A1", "L1", 1, 10}});
    bill.regNo.clear();
    ASSERT_TRUE(
        runAsking([&](const Answers &a) { return saveIpdBill(bill, IpdKind::Issue, {}, nullptr, a); }).saved);
    openIpdBillForm({}, false, QStringLiteral("RSN01"), QStringLiteral("S"), QStringLiteral("CREDIT"));
    IpdBillForm *form = latestForm();
    ASSERT_NE(form, nullptr);
    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel Bill"), Answer::Yes);
    prompt.expectModal(QStringLiteral("FrmGetNarration"), [](QObject *o) {
        auto *d = qobject_cast<NarrationForm *>(o);
        // Not active yet, the window's keys go to the control that holds its keyboard, else to itself.
        QWidget *holder = d->focusWidget() ? d->focusWidget() : d;
        QTest::keyClicks(holder, QStringLiteral("Wrong patient"));
        showActive(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d->result();
    });
    prompt.expectMessage(QStringLiteral("Bill Cancelled"));
    QTest::mouseClick(form->findChild<QPushButton *>("cmdbillcancel"), Qt::LeftButton);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number(QStringLiteral("select cancelbill from bill where billno = 'RSN01'")), 1);
    SqlResult q = conn().run(QStringLiteral("select reason from bill where billno = 'RSN01'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(toText(q.value(0)).trimmed(), "Wrong patient");
}

// A cancelled issue refuses each command with its own words, before the rights, the selection and the
// hospital are looked at.
TEST_P(IpdForm, ACancelledIssueRefusesEditDeleteAndCancelEachInItsWords)
{
    SaleBillDraft bill = draft(QStringLiteral("CAN01"), {{"A1", "L1", 1, 10}});
    bill.regNo.clear();
    ASSERT_TRUE(
        runAsking([&](const Answers &a) { return saveIpdBill(bill, IpdKind::Issue, {}, nullptr, a); }).saved);
    ASSERT_EQ(cancelBill({.billNo = QStringLiteral("CAN01"), .tc = QStringLiteral("SA")}, QStringLiteral("x"))
                  .result,
              CancelOutcome::Cancelled);
    openIpdBillForm({}, false, QStringLiteral("CAN01"), QStringLiteral("S"), QStringLiteral("CREDIT"));
    IpdBillForm *form = latestForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isCancelled());
    struct Case {
        const char *button;
        const char *told;
    };
    for (const Case c : {Case{"CMDEdit", " As the Bill is Cancelled, Hence Could Not be Modified"},
                         Case{"CMDDelete", " As the Bill is Cancelled, Hence Could Not be Deleted"},
                         Case{"cmdbillcancel", "Bill already Cancelled"}}) {
        SCOPED_TRACE(c.button);
        prompt.expectMessage(QString::fromLatin1(c.told));
        form->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(form->isEntryMode());
    }
    EXPECT_EQ(number("select count(*) from bill where billno = 'CAN01' and tc = 'SA'"), 1);
}

// The header boxes' own keys: F2 shows a ledger without starting a new bill, leaving the sale account
// checks it against the list, a date out of range is refused, and "Setting" asks for the settings hub.
TEST_P(IpdForm, TheHeaderBoxesOpenTheirListsAndWindows)
{
    setTun("syseditdate", "Y");
    conn().execute(
        QStringLiteral("INSERT INTO CLIENT (code, name, grp, sgrp, balance) VALUES ('SALEA', 'Sale "
                       "Account', 'GEN', 'SALE ', 0)"));
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    typeKeys(nullptr, QStringLiteral("P1\r"));
    const QString billNo = form->billNoBox()->text();

    struct LedgerCase {
        QLineEdit *box;
        const char *account;
    };
    for (const LedgerCase c : {LedgerCase{form->ledgerBox(), "PARTY"}, {form->saleAccountBox(), "SALES"}}) {
        SCOPED_TRACE(c.account);
        c.box->setFocus();
        prompt.expectModal(QStringLiteral("ledger"), [&](QObject *o) {
            EXPECT_EQ(o->property("ACCNO").toString(), c.account);
            EXPECT_EQ(o->property("CAP").toString(), QStringLiteral("Ledger Account of ") + c.account);
            return 0;
        });
        QTest::keyClick(c.box, Qt::Key_F2);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(form->isEntryMode());
        EXPECT_EQ(form->billNoBox()->text(), billNo);
    }

    // A sale account not found among the sale ledgers goes to their list, opened on what was typed (the
    // keys typed in it go on from there); leaving the list with Escape keeps the focus in the box.
    struct SaleAccountCase {
        const char *typed;
        const char *pick; // null: no list; empty: Escape
        const char *expected;
        bool stays;
    };
    for (const SaleAccountCase c : {SaleAccountCase{"salea", nullptr, "SALEA", false},
                                    {"sal", "e", "SALEA", false},
                                    {"sal", "", "", true}}) {
        SCOPED_TRACE(std::string(c.typed) + "/" + (c.pick ? c.pick : "-"));
        if (c.pick)
            prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
                auto *f = qobject_cast<ListForm *>(o);
                EXPECT_EQ(f->windowTitle(), " Select Sale Account ");
                if (*c.pick) {
                    QTest::keyClicks(f->grid(), QString::fromLatin1(c.pick));
                    QTest::keyClick(f->grid(), Qt::Key_Return);
                } else {
                    QTest::keyClick(f->findText(), Qt::Key_Escape);
                }
                return f->result();
            });
        form->saleAccountBox()->setFocus();
        form->saleAccountBox()->clear();
        typeKeys(form->saleAccountBox(), QString::fromLatin1(c.typed));
        QTest::keyClick(form->saleAccountBox(), Qt::Key_Tab);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(form->saleAccountBox()->text(), c.expected);
        EXPECT_EQ(QApplication::focusWidget() == form->saleAccountBox(), c.stays);
    }
    form->saleAccountBox()->setText(QStringLiteral("SALEA"));

    // The ledger account's box, labelled as such, looks a code it does not know up in the clients' list.
    rows::client(QStringLiteral("PARK"))
        .name(QStringLiteral("Park Clinic"))
        .grp("GEN")
        .sgrp("DEBTOR")
        .insert(conn());
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblcno"))->text(), QStringLiteral("Ledger Account:"));
    QString listTitle;
    prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        listTitle = f->windowTitle();
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    form->ledgerBox()->setFocus();
    form->ledgerBox()->clear();
    typeKeys(form->ledgerBox(), QStringLiteral("PAR"));
    QTest::keyClick(form->ledgerBox(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(listTitle, QStringLiteral("Choose The Client Code"));
    form->ledgerBox()->setText(QStringLiteral("PARTY"));

    DateBox *date = form->dateBox();
    ASSERT_TRUE(date->isEnabled());
    date->setFocus();
    date->setValue(QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
    prompt.expectMessage(QStringLiteral("Date can be between 01/01/1900 to 01/01/2099"));
    QTest::keyClick(date, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), date);
    date->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));

    prompt.expectModal(QStringLiteral("frmbillsset"), [](QObject *) { return 0; });
    form->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    EXPECT_TRUE(prompt.allAnswered());
}

// Ctrl+F11 in an issue's grid takes lines of a cancelled bill as they were billed, and the totals follow.
TEST_P(IpdForm, AnIssueTakesTheLinesOfACancelledBill)
{
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    keyIssue(form, "2");
    prompt.expectModal(QStringLiteral("frmcimpancelledBill"), [](QObject *o) {
        auto *picker = qobject_cast<CancelledBillSelectForm *>(o);
        BillItemRow r;
        r.icode = QStringLiteral("B2");
        r.desc = QStringLiteral("Item B2");
        r.batchNo = QStringLiteral("L1");
        r.rate = 12;
        r.qty = 3;
        r.amt = 36;
        picker->coll = {r};
        return 1;
    });
    form->grid()->setCurrent(1, 0);
    form->grid()->setFocus();
    QTest::keyClick(form->grid(), Qt::Key_F11, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    int row = 0;
    for (int r = 1; r <= form->engine().rowCount(); ++r)
        if (form->engine().text(r, QStringLiteral("icode")).trimmed() == QLatin1String("B2")) row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(form, row, "codefld1"), "L1");
    EXPECT_EQ(toNumber(cell(form, row, "qty")), 3);
    EXPECT_EQ(toNumber(cell(form, row, "amt")), 36);
    EXPECT_TRUE(form->engine().text(form->engine().rowCount(), QStringLiteral("icode")).trimmed().isEmpty());
    EXPECT_EQ(form->netBox()->text(), "56");
    EXPECT_EQ(QApplication::focusWidget(), form->grid());
}

// Past the room an issue goes to its lines and a return to its Add (the issued medicines to take back).
TEST_P(IpdForm, LeavingTheRoomGoesToTheLinesOrToTheReturnsAdd)
{
    for (const char *kind : {"S", "R"}) {
        SCOPED_TRACE(kind);
        IpdBillForm *form = open(kind);
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        typeKeys(nullptr, QStringLiteral("P1\r"));
        settle();
        // The registration is checked as it is left (a return then stands on its Add): back to the room.
        form->roomBox()->setFocus();
        settle();
        form->roomBox()->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), form->roomBox());
        typeKeys(form->roomBox(), QStringLiteral("R1"));
        QTest::keyClick(form->roomBox(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), *kind == 'S' ? static_cast<QWidget *>(form->grid())
                                                            : static_cast<QWidget *>(form->addLineButton()));
        form->cancelEdit();
        form->close();
        settle();
    }
}

TEST_P(IpdForm, TheLayoutButtonsKeepTheGridWidthsAndTheCommandButtonsShowTheFocus)
{
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    const QString tag = form->grid()->tag();
    prompt.expectMessage(QStringLiteral("Layout Setting is Saved"));
    form->findChild<QPushButton *>(QStringLiteral("cmdSaveLAyout"))->click();
    EXPECT_TRUE(isTagSaved(tag));
    prompt.expectMessage(QStringLiteral("Are You Sure to Change to Default Layout ?"), Answer::Yes)
        .expectMessage(QStringLiteral("Default Settings Applied"));
    form->findChild<QPushButton *>(QStringLiteral("cmdresstoredefault"))->click();
    EXPECT_FALSE(isTagSaved(tag));
    EXPECT_TRUE(prompt.allAnswered());

    // Add and Exit take the focus colour; the print button keeps its plain look.
    const QColor plain = QPalette().color(QPalette::Button);
    for (const auto &[name, coloured] : {std::pair{"CMDADD", true}, {"CMDExit", true}, {"Command1", false}}) {
        auto *b = form->findChild<QPushButton *>(QString::fromLatin1(name));
        b->setFocus();
        settle();
        EXPECT_EQ(b->palette().color(QPalette::Button), coloured ? QColor(255, 224, 192) : plain) << name;
        form->findChild<QPushButton *>(QStringLiteral("CMDList"))->setFocus();
        settle();
        EXPECT_EQ(b->palette().color(QPalette::Button), plain) << name;
    }
}

// The sale and issue windows put the keyboard on the box their refusal names, as the clerk meets the refusal:
// no default for a box, a setting that asks for a box, a part payment without its patient, no line; the box's
// page comes forward. The bill is not saved. (The running bill's head is shown, not typed, and its grid takes
// no quantity on a line without an item: no refusal of its own is met there by keys.)
TEST_P(IpdForm, EachWindowPutsTheKeyboardOnTheRefusedBox)
{
    installSaleBillOpeners(*window);
    enum class Window { Sale, Issue };
    enum class Keyed { Nothing, Patient, Line, PartPayment };
    struct Case {
        const char *what;
        Window window;
        const char *told; // null: the refusal is the box's own, and OK is never reached
        const char *box;  // objectName of the box left with the keyboard; null: the grid
        Keyed keyed = Keyed::Line;
        std::function<void()> arrange = {}; // before the window opens
    };
    const auto taxed = [this] {
        conn().execute(QStringLiteral("update item set taxp = 5 where code = 'A1'"));
        setTun("syipstaxreq", "Y");
    };
    // The defaults a new credit bill takes its ledger and its sale account from.
    const auto noDefault = [this](const char *column) {
        return [this, column] {
            conn().execute(QStringLiteral("update dravsetvars set %1 = null").arg(QLatin1String(column)));
        };
    };
    const Case cases[] = {
        {"sale: no line", Window::Sale, "Please enter atleast one item", nullptr, Keyed::Nothing},
        {"sale: party", Window::Sale, "Cannot leave the client field blank", "cno", Keyed::Line,
         noDefault("crdac")},
        {"sale: sale account", Window::Sale, "Cannot leave the Sale A/c field blank", "sac", Keyed::Line,
         noDefault("crdsal")},
        {"sale: panel", Window::Sale, "Please Fill the Panel", "txtpanel", Keyed::Line,
         [this] { savePanelMandatory(QStringLiteral("SA"), QStringLiteral("CREDIT"), true, &conn()); }},
        {"sale: tax category", Window::Sale, "Please enter a valid sales tax category", "tsaletaxcatg",
         Keyed::Line, taxed},
        {"sale: part payment, no registration", Window::Sale, "OPD/IPD No must be mentioned", "TPatno",
         Keyed::PartPayment, [this] { setTun("syspartpay", "Y"); }},
        {"sale: part payment, no patient", Window::Sale, "Patient ID must be mentioned", "Text2",
         Keyed::PartPayment,
         [this] {
             setTun("syspartpay", "Y");
             setTun("syISIPD", "N");
         }},
        // OK reached from the empty box opens no admissions' list (one stands open): OK refuses in words.
        {"issue: registration, left for OK", Window::Issue, "Please enter the Patient Reg No.", "TPatno",
         Keyed::Nothing},
        // With no admission open there is no list to choose from: the box lets the keyboard go, OK refuses.
        {"issue: registration, nobody admitted", Window::Issue, "Please enter the Patient Reg No.", "TPatno",
         Keyed::Nothing,
         [this] { hospExec(QStringLiteral("UPDATE bills SET discharge = 'Y' WHERE patno = 'P1'")); }},
        {"issue: no line", Window::Issue, "Please enter atleast one item", nullptr, Keyed::Patient},
        {"issue: party", Window::Issue, "Cannot leave the client field blank", "cno", Keyed::Line,
         noDefault("crdac")},
        {"issue: sale account", Window::Issue, "Cannot leave the Sale A/c field blank", "sac", Keyed::Line,
         noDefault("crdsal")},
        {"issue: tax category", Window::Issue, "Please enter a valid sales tax category", "tsaletaxcatg",
         Keyed::Line, taxed},
    };
    // The sale's grid reads the batch's column from the stored settings.
    setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batchno"), &conn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setTun("sylinkzu", "Y");
        setTun("syISIPD", "Y");
        setTun("syipstaxreq", "N");
        setTun("syspartpay", "N");
        conn().execute(QStringLiteral("update item set taxp = 0"));
        conn().execute(QStringLiteral("delete from mandatoryflds"));
        conn().execute(QStringLiteral("update dravsetvars set crdac = 'PARTY', crdsal = 'SALES'"));
        hospExec(QStringLiteral("UPDATE bills SET discharge = 'N' WHERE patno = 'P1'"));
        if (c.arrange) c.arrange();
        QWidget *form = nullptr;
        Grid *grid = nullptr;
        QPushButton *ok = nullptr;
        if (c.window == Window::Sale) {
            ASSERT_TRUE(openSaleBillForm({}, false, {}, {}, QStringLiteral("CREDIT")).done);
            showActive(window.get());
            SaleBillForm *sale = nullptr;
            for (SaleBillForm *f : window->findChildren<SaleBillForm *>())
                if (f->isVisible()) sale = f;
            ASSERT_NE(sale, nullptr);
            QTest::keyClick(sale, Qt::Key_F2);
            settle();
            ASSERT_TRUE(sale->isEntryMode());
            sale->grid()->setCurrent(1, 0);
            sale->grid()->setFocus();
            settle();
            if (c.keyed != Keyed::Nothing) keyLine(sale, 1, "a1", "2");
            if (c.keyed == Keyed::PartPayment) {
                // F12 shows the other information, F12 again is the part payment's amount.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(sale->partPaymentBox()));
                typeKeys(nullptr, QStringLiteral("20"));
            }
            form = sale;
            grid = sale->grid();
            ok = sale->okButton();
        } else {
            IpdBillForm *issue = open("S");
            ASSERT_NE(issue, nullptr);
            if (c.keyed == Keyed::Line) {
                keyIssue(issue, "1");
            } else {
                pressAdd(issue);
                if (c.keyed == Keyed::Patient) typeKeys(nullptr, QStringLiteral("P1\r"));
            }
            form = issue;
            grid = issue->grid();
            ok = issue->okButton();
        }
        ASSERT_TRUE(prompt.allAnswered());
        if (c.told) prompt.expectMessage(QString::fromLatin1(c.told));
        // The keyboard moved to OK; when the box refuses the move, OK never has it to be pressed.
        ok->setFocus();
        if (c.told) QTest::keyClick(ok, Qt::Key_Return);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(form->isAncestorOf(focus));
        if (c.box)
            EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.box));
        else
            EXPECT_EQ(focus, static_cast<QWidget *>(grid));
        EXPECT_EQ(number(QStringLiteral("select count(*) from bill")), 0);
        if (auto *sale = qobject_cast<SaleBillForm *>(form)) sale->cancelEdit();
        if (auto *issue = qobject_cast<IpdBillForm *>(form)) issue->cancelEdit();
        form->close();
        settle();
    }
}

// Esc on a new return or issue holding no line closes it without asking to save, whatever its head holds;
// with a line it asks.
TEST_P(IpdForm, EscOnABillWithoutALineClosesWithoutAsking)
{
    ASSERT_TRUE(issueSaved(QStringLiteral("IP00001"), {{"A1", "L1", 3, 10}}));
    for (const char *kind : {"R", "S"}) {
        for (const bool patient : {false, true}) {
            SCOPED_TRACE(testing::Message() << kind << (patient ? ", the patient keyed" : ""));
            QPointer<IpdBillForm> form = open(kind);
            ASSERT_NE(form, nullptr);
            pressAdd(form);
            if (patient) typeKeys(nullptr, QStringLiteral("P1\r"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            settle();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_TRUE(form.isNull() || !form->isVisible());
        }
    }
    QPointer<IpdBillForm> form = open("S");
    ASSERT_NE(form, nullptr);
    keyIssue(form, "1");
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
}

// A registration typed in small letters is the hospital's admission as the hospital holds it: the box, the
// pharmacy's bill and the hospital's line all hold it so.
TEST_P(IpdForm, ARegistrationTypedInSmallLettersIsStoredAsTheHospitalHoldsIt)
{
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    ASSERT_EQ(QApplication::focusWidget(), form->regNoBox());
    typeKeys(nullptr, QStringLiteral("p1\r"));
    EXPECT_EQ(form->regNoBox()->text(), "P1");
    EXPECT_EQ(form->patientNameBox()->text(), "Ravi Kumar");
    keyLine(form, 1, "a1", "1");
    prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    waitForButtonClicks();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number(QStringLiteral("select count(*) from bill where patno = 'P1'")), 1);
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from billtr where patno = 'P1'")), 1);
}

// Saved by Alt+O, the next issue's window says which bill was saved last, after every save; the next issue
// typed on at once, however fast (Enter on its Add, the registration, the item), lands on its first line.
TEST_P(IpdForm, TheNextIssueTypedOnAtOnceStartsOnItsFirstLine)
{
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    keyIssue(form, "1");
    for (const int pace : {0, 20}) {
        SCOPED_TRACE(testing::Message() << "pace " << pace);
        const QString saved = form->billNoBox()->text().trimmed();
        prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
        expectBatchL1();
        // Alt+O and the next issue typed on behind it, before the save has ended.
        typeAheadChord(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        typeAheadChord(form, Qt::Key_F2, Qt::NoModifier);
        typeAheadAtPace(form, QStringLiteral("P1\rA1\r"), pace);
        ASSERT_TRUE(runUntil([&] { return prompt.allAnswered() && !QApplication::activeModalWidget(); }));
        form = latestForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->lastBillLabel()->text(), QStringLiteral("Last BillNo ") + saved);
        showActive(window.get());
        settle();
        EXPECT_EQ(cell(form, 1, "icode"), "A1");
        EXPECT_EQ(cell(form, 1, "codefld1"), "L1");
        EXPECT_EQ(cell(form, 2, "icode"), "");
        typeKeys(nullptr, QStringLiteral("1\r"));
    }
}

// A save key pressed from the Ledger Account the clerk emptied or typed over opens no list of ledgers, so the
// key that saves never also chooses one: an empty box is refused in words, a code no ledger has is told, and
// the keyboard stays in the box; a ledger typed exactly is taken and saved. By Alt+O, a click on OK, Alt+P
// (Save & Print) and F11 pressed in the box; and in the sale's window.
TEST_P(IpdForm, ASaveKeyFromTheLedgerBoxOpensNoList)
{
    enum class Key { AltO, ClickOk, AltP, F11 };
    struct Case {
        const char *typed; // over the ledger box's PARTY
        const char *told;  // null: saved
    };
    const Case cases[] = {
        {"", "Cannot leave the client field blank"}, {"PAR", "Value not found"}, {"frt", nullptr}};
    int saved = 0;
    for (const Case &c : cases) {
        for (const Key key : {Key::AltO, Key::ClickOk, Key::AltP, Key::F11}) {
            SCOPED_TRACE(testing::Message() << "typed '" << c.typed << "', key " << int(key));
            IpdBillForm *form = open("S");
            ASSERT_NE(form, nullptr);
            keyIssue(form, "1");
            QLineEdit *ledger = form->ledgerBox();
            ASSERT_EQ(ledger->text(), "PARTY");
            // Back from the items to the Ledger Account by a click, its code rubbed out to the end.
            QTest::mouseClick(ledger, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), ledger);
            QTest::keyClick(ledger, Qt::Key_End);
            typeKeys(ledger, QString(ledger->text().size(), u'\b') + QString::fromLatin1(c.typed));
            prompt.expectMessage(c.told ? QString::fromLatin1(c.told)
                                        : QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
            switch (key) {
            case Key::AltO:
                QTest::keyClick(ledger, Qt::Key_O, Qt::AltModifier);
                break;
            case Key::ClickOk:
                QTest::mouseClick(form->okButton(), Qt::LeftButton);
                break;
            case Key::AltP:
                QTest::keyClick(ledger, Qt::Key_P, Qt::AltModifier);
                break;
            case Key::F11:
                QTest::keyClick(ledger, Qt::Key_F11);
                break;
            }
            waitForButtonClicks();
            // No list of ledgers was met: every window shown was the message expected.
            EXPECT_TRUE(prompt.allAnswered());
            if (c.told) {
                EXPECT_EQ(QApplication::focusWidget(), ledger);
                EXPECT_EQ(number(QStringLiteral("select count(*) from bill")), saved);
                form->cancelEdit();
                form->close();
            } else {
                ++saved;
                EXPECT_EQ(number(QStringLiteral("select count(*) from bill where acode = 'FRT'")), saved);
                latestForm()->close();
            }
            settle();
        }
    }
    // The sale's Ledger Account the same, by its OK's key and its Save & Print key.
    installSaleBillOpeners(*window);
    setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batchno"), &conn());
    for (const Case &c : cases) {
        if (!c.told) continue;
        for (const Key key : {Key::AltO, Key::F11}) {
            SCOPED_TRACE(testing::Message() << "sale, typed '" << c.typed << "', key " << int(key));
            ASSERT_TRUE(openSaleBillForm({}, false, {}, {}, QStringLiteral("CREDIT")).done);
            showActive(window.get());
            SaleBillForm *sale = nullptr;
            for (SaleBillForm *f : window->findChildren<SaleBillForm *>())
                if (f->isVisible()) sale = f;
            ASSERT_NE(sale, nullptr);
            QTest::keyClick(sale, Qt::Key_F2);
            settle();
            keyLine(sale, 1, "a1", "1");
            auto *ledger = sale->findChild<QLineEdit *>(QStringLiteral("cno"));
            ASSERT_NE(ledger, nullptr);
            QTest::mouseClick(ledger, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), ledger);
            QTest::keyClick(ledger, Qt::Key_End);
            typeKeys(ledger, QString(ledger->text().size(), u'\b') + QString::fromLatin1(c.typed));
            prompt.expectMessage(QString::fromLatin1(c.told));
            if (key == Key::AltO)
                QTest::keyClick(ledger, Qt::Key_O, Qt::AltModifier);
            else
                QTest::keyClick(ledger, Qt::Key_F11);
            waitForButtonClicks();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(QApplication::focusWidget(), ledger);
            EXPECT_EQ(number(QStringLiteral("select count(*) from bill where tc = 'SA' and hospsale <> 'S'")),
                      0);
            sale->cancelEdit();
            sale->close();
            settle();
        }
    }
}

// Ctrl with a key in a line's description types the key's CTRL macro, as in the sale's; a key without one
// keeps its own meaning.
TEST_P(IpdForm, CtrlKeysTypeTheirMacrosInTheDescription)
{
    rows::of(QStringLiteral("macrotable"))
        .set({{"cntrl", "CTRL"}, {"mkey", "A"}, {"descr", "alpha"}})
        .insert(conn());
    IpdBillForm *form = open("S");
    ASSERT_NE(form, nullptr);
    keyIssue(form, "2");
    Grid *grid = form->grid();
    // The description stays closed to the clerk; a line whose description is typed opens this editor on it.
    grid->setCurrent(1, form->engine().columnOf(QStringLiteral("desc")));
    grid->setFocus();
    QLineEdit *editor = form->cellEditor()->textEditor();
    grid->startEdit(editor, 13);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "alpha");
    // Ctrl+Left has no macro and moves the cursor a word back, where typing goes on.
    QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z);
    EXPECT_EQ(editor->text(), "zalpha");
}

DRAV_DB_TEST_KINDS(IpdForm);

} // namespace
