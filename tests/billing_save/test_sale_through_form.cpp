// A whole cash sale through the sale bill form, keyed as a clerk keys it: Add, two items with their batches
// from the picker, OK; then the next bill with F11, which saves and prints.
#include "BlindKeys.h"
#include "SaleFormFixture.h"
#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillSave.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/grid/BatchPick.h"
#include "billing/salebill/SaleBillChecks.h"
#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/schema/Schema.h"
#include "core/settings/BillingDefaults.h"
#include "core/settings/MandatoryFields.h"
#include "core/settings/SettingsStore.h"
#include "reports/forms/ChemistSettingsForm.h"
#include "shell/forms/MainWindow.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/Rows.h"
#include "support/SaleSaveShown.h"
#include "ui/controls/ColumnBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui_picklist/PickFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class SaleThroughForm : public SaleFormTest {};

} // namespace

// The clerk's way into the next bill: Enter on Add, and Alt+A typed on out of habit, then the whole bill in
// one go (the patient, Enter through the head, two lines, Alt+O), every key queued before the form handles
// any. Alt+A is the bill's Add only: the keys land where they were typed, and the bill is saved as typed.
TEST_P(SaleThroughForm, AWholeBillTypedAfterAddAndAltAIsSavedAsTyped)
{
    buyUnbatchedItems(conn(), {{QStringLiteral("C3"), 10}, {QStringLiteral("D4"), 10}}, 10,
                      QDateTime(QDate::currentDate().addDays(-10), QTime(9, 0)), QStringLiteral("SALE"));
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    // The keyboard on Add, as after the last bill's OK.
    form->addButton()->setFocus();
    typeAhead(form, QStringLiteral("\r"));
    typeAheadAlt(form, Qt::Key_A);
    // The patient's name, then Enter through the party, the sale account, the panel, the consultant, the two
    // lines of the address, the mobile, the room and the MRD number to the lines.
    typeAhead(form, QStringLiteral("Ravi Kumar") + QString(10, QLatin1Char('\r')) +
                        QStringLiteral("C3\r2\r\rD4\r3\r"));
    typeAheadAlt(form, Qt::Key_O);
    EXPECT_TRUE(runUntil([&] { return number("select count(*) from bill where tc = 'SA'") > 0; }));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    SqlResult head = conn().run("select billno, partyname from bill where tc = 'SA'");
    ASSERT_TRUE(head.next());
    EXPECT_EQ(toText(head.value(0)).trimmed(), "CS00001");
    EXPECT_EQ(toText(head.value(1)).trimmed(), "Ravi Kumar");
    SqlResult q =
        conn().run("select icode, qty from billtr where billno = 'CS00001' and tc = 'SA' order by sno");
    QStringList lines;
    while (q.next())
        lines << toText(q.value(0)).trimmed() + QLatin1Char('x') + QString::number(toNumber(q.value(1)));
    EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(), "C3x2 D4x3");
}

TEST_P(SaleThroughForm, OkSavesTheKeyedSaleAndF11SavesAndPrintsTheNext)
{
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    EXPECT_EQ(form->billNoBox()->text(), "CS00001");
    keyLine(form, 1, "a1", "2");
    // Past the line's last column Enter on the items tab's Add opens the next line.
    ASSERT_EQ(QApplication::focusWidget(), form->addLineButton());
    typeKeys(nullptr, QStringLiteral("\r"));
    keyLine(form, 2, "b2", "3");
    EXPECT_EQ(form->netBox()->text(), "50.00");

    // F7 keys the bill's narration, which the bill and its item rows keep.
    prompt.expectModal(QStringLiteral("frmbillnarr"), [](QObject *o) {
        auto *d = qobject_cast<BillNarrationForm *>(o);
        d->textrtf = QStringLiteral("Deliver to ward 3");
        d->quit = false;
        return 1;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    settle();
    form->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());

    // One bill of the clerk, its two item rows, the batches down, one balanced voucher of two lines.
    EXPECT_EQ(number("select count(*) from bill where billno = 'CS00001' and tc = 'SA' and RI = 'I' and "
                     "billusername = 'ADMIN'"),
              1);
    EXPECT_EQ(number("select count(*) from bill"), 1);
    EXPECT_EQ(number("select count(*) from bill where billno = 'CS00001' and BILLDESC = 'Deliver to ward 3'"),
              1);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'CS00001' and tc = 'SA' and RI = 'I'"), 2);
    EXPECT_EQ(number("select sum(qty) from billtr where billno = 'CS00001' and icode = 'A1'"), 2);
    EXPECT_EQ(number("select sum(qty) from billtr where billno = 'CS00001' and icode = 'B2'"), 3);
    for (const auto &[code, left] : {std::pair{"A1", 8.0}, std::pair{"B2", 7.0}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(number("select balance from item where code = ?", {QString::fromLatin1(code)}), left);
        EXPECT_EQ(number("select sum(qty) from item_Batch_Detail where icode = ? and Batchno = 'L1'",
                         {QString::fromLatin1(code)}),
                  left);
    }
    EXPECT_EQ(number("select count(*) from accounts where billno = 'CS00001' and tc = 'SA'"), 2);
    EXPECT_EQ(number("select sum(case when drcr = 'D' then amt else -amt end) from accounts where "
                     "billno = 'CS00001'"),
              0);
    EXPECT_EQ(number("select amt from accounts where billno = 'CS00001' and acode = 'SALE' and drcr = 'C'"),
              50);
    EXPECT_TRUE(printedBills().isEmpty());

    // The next bill opens on its own, naming the one just saved.
    SaleBillForm *next = latestForm();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, form);
    EXPECT_EQ(next->findChild<QLabel *>("LBLLASTBILL")->text(), "Last BillNo CS00001");
    // It only shows: the keyboard is on Add, and no box of its head takes typing, the patient's neither.
    showActive(window.get());
    EXPECT_EQ(QApplication::focusWidget(), next->addButton());
    const QStringList head = {"txtpatname",       "cno",      "sac",     "txtaddress1", "txtaddress2",
                              "txtmobile",        "txtpanel", "Txtcons", "Txtroomno",   "Txtmrdno",
                              "txtDravPatientID", "Text2",    "txtgname"};
    for (const QString &name : head)
        EXPECT_FALSE(next->findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
    pressAdd(next);
    for (const char *name : {"txtpatname", "txtaddress1", "txtmobile", "txtpanel", "Txtcons", "Txtroomno"})
        EXPECT_TRUE(next->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(next->billNoBox()->text(), "CS00002");
    keyLine(next, 1, "a1", "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno = 'CS00002'"), 1);
    const QList<BillPrintRequest> printed = printedBills();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().billNo, "CS00002");
    EXPECT_EQ(printed.first().pageSetting, "01");
    EXPECT_EQ(printed.first().tc, "SA");
    EXPECT_EQ(latestForm()->findChild<QLabel *>("LBLLASTBILL")->text(), "Last BillNo CS00002");
}

// A save goes by one reading of the shop's settings from OK to the commit: a setting another PC changes
// after the checks read it (here while the repeated item's question waits) is not seen by the save's
// transaction, so the bill is written as it was judged. Whether sales tax is in use decides the bill's tax
// head, both ways round.
TEST_P(SaleThroughForm, TheSaveGoesByTheSettingsTheChecksRead)
{
    const std::unique_ptr<Connection> otherPc = openSecond();
    for (const bool taxAtOk : {false, true}) {
        SCOPED_TRACE(taxAtOk ? "sales tax in use at OK" : "no sales tax at OK");
        const QString atOk = taxAtOk ? QStringLiteral("Y") : QStringLiteral("N");
        setSettingValue(QStringLiteral("syipstaxreq"), atOk, otherPc.get());
        // The next bill's window opens on its own after a save.
        SaleBillForm *form = taxAtOk ? latestForm() : openForm();
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        const QString billNo = form->billNoBox()->text();
        keyLine(form, 1, "a1", "1");
        typeKeys(nullptr, QStringLiteral("\r"));
        keyLine(form, 2, "a1", "1");
        prompt.expectMessage("is repeated in the Bill", Answer::Yes, [&] {
            setSettingValue(QStringLiteral("syipstaxreq"),
                            taxAtOk ? QStringLiteral("N") : QStringLiteral("Y"), otherPc.get());
        });
        form->okButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(number("select count(*) from bill where billno = ? and tc = 'SA'", {billNo}), 1);
        EXPECT_EQ(number("select count(*) from billhd where billno = ? and hcode = 'STAX'", {billNo}),
                  taxAtOk ? 1 : 0);
    }
}

// Three counters on one series: while this form holds its proposed CS00001, the two other counters (each on
// its own connection) save the same bill under their own proposals, both CS00001. F11 then saves this bill
// under the next free number with no box to answer, and prints and names that number.
TEST_P(SaleThroughForm, AProposedNumberTakenByOtherCountersGivesWayWithoutABox)
{
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    ASSERT_EQ(form->billNoBox()->text(), "CS00001");
    keyLine(form, 1, "a1", "1");
    const QStringList others{"CS00001", "CS00002"};
    for (const QString &expected : others) {
        SaleBillDraft theirs = readSaleBillDraft(*form);
        EXPECT_EQ(theirs.billNo, "CS00001");
        EXPECT_FALSE(theirs.billNoTyped);
        const std::unique_ptr<Connection> counter = openSecond();
        EXPECT_EQ(saveSaleBillShown(theirs, counter.get(), form->billSeries()).billNo, expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno in ('CS00001', 'CS00002', 'CS00003')"), 3);
    EXPECT_EQ(number("select sum(qty) from billtr where billno = 'CS00003' and icode = 'A1'"), 1);
    EXPECT_EQ(number("select balance from item where code = 'A1'"), 7);
    const QList<BillPrintRequest> printed = printedBills();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().billNo, "CS00003");
    EXPECT_EQ(latestForm()->findChild<QLabel *>("LBLLASTBILL")->text(), "Last BillNo CS00003");
}

// A bill whose only line has quantity 0, the zero question answered with its default (No), sells nothing: OK
// asks the line's question again and, answered Yes, refuses it as a bill without items; no number is used up.
TEST_P(SaleThroughForm, ABillOfQuantityZeroIsNotSaved)
{
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    EXPECT_EQ(form->billNoBox()->text(), "CS00001");
    prompt.expectModal("frmBATCHWISE", [](QObject *o) {
        auto *picker = qobject_cast<BatchPicker *>(o);
        showActive(picker);
        Grid *own = picker->ownGrid();
        own->setCurrent(1, 0);
        QTest::keyClick(own, Qt::Key_Return);
        return picker->result().has_value() ? 1 : 0;
    });
    typeKeys(form->grid(), QStringLiteral("a"));
    typeKeys(nullptr, QStringLiteral("1\r"));
    showActive(window.get());
    ASSERT_TRUE(prompt.allAnswered());
    prompt.expectMessage(QStringLiteral("Are you sure you want to enter Zero quantity"), Answer::No);
    typeKeys(form->grid(), QStringLiteral("0"));
    typeKeys(nullptr, QStringLiteral("\r"));
    ASSERT_TRUE(prompt.allAnswered());

    // The clerk leaves the cell with Esc and presses OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    prompt.expectMessage(QStringLiteral("Are you sure you want to enter Zero quantity"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Please enter atleast one item"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill"), 0);
    EXPECT_EQ(number("select count(*) from billtr where tc = 'SA'"), 0);
    EXPECT_TRUE(form->isEntryMode());
    EXPECT_EQ(form->billNoBox()->text(), "CS00001");
}

// A return keyed by item code on the sale return form: the picker offers the batch that was sold, and the
// saved return row carries that batch with its expiry, the rate from its MRP and its packing, although the
// item master holds no price. The sale's tax-inclusive rows keep the tax they contain.
TEST_P(SaleThroughForm, AReturnKeyedByItemCodeTakesTheSoldBatchAndItsPrices)
{
    conn().execute(QStringLiteral("update item set MRPIncludeTax = 1, taxp = 12 where code = 'A1'"));
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    keyLine(form, 1, "a1", "3");
    form->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(number("select count(*) from bill where billno = 'CS00001' and tc = 'SA'"), 1);
    // 30 with 12 % inside: 26.79 taxable and 3.21 tax.
    EXPECT_EQ(number("select ItemTaxAmt from billtr where billno = 'CS00001' and tc = 'SA'"), 3.21);
    EXPECT_EQ(number("select ItemTaxableAmt from billtr where billno = 'CS00001' and tc = 'SA'"), 26.79);

    conn().execute(QStringLiteral("update item set rate = 0, packing = 0, rpack = 0 where code = 'A1'"));
    conn().execute(QStringLiteral("update billtr set packing = 10, rpack = 100 where tc = 'PU'"));
    EXPECT_TRUE(openSaleReturnForm({}, false, {}, QStringLiteral("CASH")).done);
    SaleBillForm *ret = latestForm();
    ASSERT_NE(ret, nullptr);
    ASSERT_NE(ret, form);
    pressAdd(ret);
    if (ret->billNoBox()->text().trimmed().isEmpty()) ret->billNoBox()->setText(QStringLiteral("R1"));
    const QString returnNo = ret->billNoBox()->text().trimmed();
    Grid *grid = ret->grid();
    prompt.expectModal("frmBATCHWISE", [](QObject *o) {
        auto *picker = qobject_cast<BatchPicker *>(o);
        showActive(picker);
        Grid *own = picker->ownGrid();
        EXPECT_EQ(own->rows(), 2);
        EXPECT_EQ(own->textMatrix(1, BatchPicker::OwnBatch), "L1");
        EXPECT_EQ(own->textMatrix(1, BatchPicker::OwnQty), "3");
        own->setCurrent(1, 0);
        QTest::keyClick(own, Qt::Key_Return);
        return picker->result().has_value() ? 1 : 0;
    });
    typeKeys(grid, QStringLiteral("a"));
    typeKeys(nullptr, QStringLiteral("1\r"));
    showActive(window.get());
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(cell(ret, 1, "codefld1"), "L1");
    EXPECT_EQ(cell(ret, 1, "rate"), "10.00");
    EXPECT_EQ(cell(ret, 1, "packing"), "10");
    EXPECT_EQ(cell(ret, 1, "rpack"), "100");
    EXPECT_FALSE(cell(ret, 1, "EXPDT").isEmpty());
    // The sold batch brought its expiry, MRP and packing: the cursor is on the quantity at once.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), ret->engine().columnOf(QStringLiteral("qty")));
    typeKeys(grid, QStringLiteral("2"));
    typeKeys(nullptr, QStringLiteral("\r"));
    // The return's client starts blank: OK names it before any voucher is tried, and puts the focus there.
    const auto pressOk = [&] {
        ret->okButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    };
    prompt.expectMessage(QStringLiteral("Cannot leave the client field blank\n") + defaultPartyWhere());
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "cno");
    EXPECT_EQ(number("select count(*) from bill where tc = 'SR'"), 0);
    qobject_cast<QLineEdit *>(QApplication::focusWidget())->clear();
    typeKeys(nullptr, QStringLiteral("CASH"));
    // So is its sale account, which a sale return has no default for.
    prompt.expectMessage(kBlankSaleAccount + QStringLiteral("\n") + saleAccountWhere());
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "sac");
    qobject_cast<QLineEdit *>(QApplication::focusWidget())->clear();
    typeKeys(nullptr, QStringLiteral("SALE"));
    pressOk();
    EXPECT_TRUE(prompt.allAnswered());

    SqlResult q = conn().run(QStringLiteral("select codefld1, rate, packing, rpack, expdt, qty from billtr "
                                            "where billno = ? and tc = 'SR'"),
                             {returnNo});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "L1");
    EXPECT_EQ(toNumber(q.value(1)), 10);
    EXPECT_EQ(toNumber(q.value(2)), 10);
    EXPECT_EQ(toNumber(q.value(3)), 100);
    // The expiry as the cell shows it, month and year: the first of that month.
    const QDate expiry = QDate::currentDate().addYears(1);
    EXPECT_EQ(toDateTime(q.value(4)).date(), QDate(expiry.year(), expiry.month(), 1));
    EXPECT_EQ(toNumber(q.value(5)), 2);
    EXPECT_EQ(number("select sum(case when drcr = 'D' then amt else -amt end) from accounts where billno = ? "
                     "and tc = 'SR'",
                     {returnNo}),
              0);
    EXPECT_EQ(number("select balance from item where code = 'A1'"), 9);
}

// A return saved against a bill keeps that bill's number through an edit on the sale return form, which
// never shows it.
TEST_P(SaleThroughForm, AnEditedReturnKeepsTheBillItGoesAgainst)
{
    SaleBillDraft saved;
    saved.tc = TxCode::SaleReturn;
    saved.typeOfSale = SaleKind::Cash;
    saved.billNo = QStringLiteral("R1");
    saved.date = QDateTime(QDate::currentDate(), QTime(10, 0));
    saved.partyCode = QStringLiteral("CASH");
    saved.saleAccount = QStringLiteral("SALE");
    saved.againstBillNo = QStringLiteral("CS00007");
    BillItemRow line;
    line.icode = QStringLiteral("A1");
    line.batchNo = QStringLiteral("L1");
    line.qty = 1;
    line.rate = 10;
    line.amt = 10;
    saved.lines << line;
    saved.itemsTotal = saved.amountAfterDiscount = saved.net = saved.grossTotal = 10;
    ASSERT_TRUE(saveSaleBillShown(saved).saved);
    ASSERT_TRUE(prompt.allAnswered());

    EXPECT_TRUE(openSaleReturnForm({}, false, QStringLiteral("R1"), QStringLiteral("CASH")).done);
    SaleBillForm *form = latestForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->againstBillBox()->text().trimmed(), QStringLiteral("CS00007"));
    EXPECT_FALSE(form->againstBillBox()->isVisible());
    QTest::keyClick(form, Qt::Key_E, Qt::AltModifier);
    settle();
    ASSERT_TRUE(form->isEntryMode());
    form->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno = 'R1' and tc = 'SR' and prvbillno = 'CS00007'"),
              1);
}

// A first sale on a database as the start-up leaves it: no billing defaults, no tax category. Each refusal
// names the window where what is missing is set and puts the focus where the clerk fixes it on this bill.
TEST_P(SaleThroughForm, AFirstSaleWithoutDefaultsIsToldWhereEachIsSetAndFixedInPlace)
{
    conn().execute(QStringLiteral("delete from dravsetvars"));
    conn().execute(QStringLiteral("update item set taxp = 5 where code = 'A1'"));
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    EXPECT_EQ(form->billNoBox()->text(), "") << "no series: no number proposed";
    keyLine(form, 1, "a1", "2");
    const auto pressOk = [&] {
        form->okButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    };
    const auto focusName = [] {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    };

    prompt.expectMessage(QStringLiteral("Cannot leave the Bill No. field blank\n") + billSeriesWhere());
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(focusName(), "bno");
    typeKeys(nullptr, QStringLiteral("b1"));

    prompt.expectMessage(QStringLiteral("Please enter a valid sales tax category \n") + taxCategoryWhere());
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(focusName(), "tsaletaxcatg");
    conn().execute(
        QStringLiteral("insert into stax (code, name, tax, SLCODE) values ('VAT5', 'VAT Local', 5, 'LST')"));
    typeKeys(nullptr, QStringLiteral("VAT5"));

    // The sale account has no default either; the clerk names it (a blank one fails at the voucher).
    form->findChild<QLineEdit *>(QStringLiteral("sac"))->setFocus();
    typeKeys(nullptr, QStringLiteral("SALE"));
    form->findChild<QLineEdit *>(QStringLiteral("cno"))->clear();
    prompt.expectMessage(QStringLiteral("Cannot leave the client field blank\n") + defaultPartyWhere());
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(focusName(), "cno");
    typeKeys(nullptr, QStringLiteral("CASH"));

    pressOk();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno = 'B1' and tc = 'SA' and acode = 'CASH'"), 1);
}

// The panel box takes no more characters than the bill's column for the panel's code holds.
TEST_P(SaleThroughForm, ThePanelBoxTakesNoMoreThanItsColumn)
{
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    // Alt+L, the panel caption's key, then a code one character past the column.
    typeAheadAlt(form, Qt::Key_L);
    typeAhead(form, QStringLiteral("INSURER0012"));
    ASSERT_TRUE(runUntil([&] { return form->panelBox()->text().size() >= 10; }));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), form->panelBox());
    EXPECT_EQ(form->panelBox()->text(), QStringLiteral("INSURER001"));
    // The patient's name, address and mobile boxes are tied to their columns the same way.
    for (const char *box : {"txtpatname", "txtaddress1", "txtaddress2", "txtmobile"})
        EXPECT_EQ(columnLimit(form->findChild<QLineEdit *>(QString::fromLatin1(box))), 50) << box;
}

// The box a refusal names takes the keyboard wherever the form keeps it: the grid for a bill without lines,
// the panel among the patient's boxes once the mandatory-fields window asks for it.
TEST_P(SaleThroughForm, TheRefusedBoxTakesTheKeyboard)
{
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    form->billNoBox()->setFocus();
    prompt.expectMessage(QStringLiteral("Please enter atleast one item"));
    pressOk(form);
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->grid()));

    keyLine(form, 1, "a1", "2");
    savePanelMandatory(QStringLiteral("SA"), form->typeOfSale(), true, &conn());
    prompt.expectMessage(QStringLiteral("Please Fill the Panel"));
    pressOk(form);
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), form->panelBox());
    EXPECT_EQ(number("select count(*) from bill"), 0);
}

// The category named in the sale's tuning screen is on every new bill: a taxed sale goes through at the first
// OK, its category stored with it.
TEST_P(SaleThroughForm, ANewBillTakesTheDefaultTaxCategoryAndIsNotRefusedForIt)
{
    conn().execute(QStringLiteral("update item set taxp = 5 where code = 'A1'"));
    conn().execute(
        QStringLiteral("insert into stax (code, name, tax, SLCODE) values ('VAT5', 'VAT Local', 5, 'LST')"));
    setSettingValue(QStringLiteral("syisstaxcat"), QStringLiteral("VAT5"), &conn());
    setSettingValue(QStringLiteral("syipstaxreq"), QStringLiteral("Y"), &conn());
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("tsaletaxcatg"))->text(), "VAT5");
    keyLine(form, 1, "a1", "2");
    form->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno = 'CS00001' and tc = 'SA' and taxhead = 'VAT5' "
                     "and staxamt > 0"),
              1);
}

// A new bill's head shows its category's Tax %, and the bill keeps it: shown again by Back, the head reads
// the rate it read while the bill was typed, beside its line's 5 %, not 0.
TEST_P(SaleThroughForm, ASavedBillShowsTheTaxPercentItsHeadShowedWhenTyped)
{
    conn().execute(QStringLiteral("update item set taxp = 5 where code = 'A1'"));
    conn().execute(
        QStringLiteral("insert into stax (code, name, tax, SLCODE) values ('VAT5', 'VAT Local', 5, 'LST')"));
    setSettingValue(QStringLiteral("syisstaxcat"), QStringLiteral("VAT5"), &conn());
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    auto *percent = form->findChild<QLineEdit *>(QStringLiteral("tstaxperc"));
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(toNumber(percent->text()), 5);
    keyLine(form, 1, "a1", "2");
    form->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_DOUBLE_EQ(number("select staxp from bill where billno = 'CS00001' and tc = 'SA'"), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    settle();
    ASSERT_EQ(form->findChild<QLineEdit *>(QStringLiteral("bno"))->text().trimmed(),
              QStringLiteral("CS00001"));
    EXPECT_EQ(toNumber(percent->text()), 5);
}

// "Settings for Chemist Shop" shows the billing defaults beside the print settings and writes the row whole:
// each ledger from the ledger list, each series' starting number. The next bill takes them.
TEST_P(SaleThroughForm, TheChemistShopSettingsWriteTheBillingDefaultsThatTheNextBillTakes)
{
    conn().execute(QStringLiteral("delete from dravsetvars"));
    conn().execute(QStringLiteral("insert into dravsetvars (purcbill, CresalaAC) values ('OLD', 'KEPT')"));
    conn().execute(QStringLiteral("insert into dravsetvars (purcbill) values ('OLD2')"));
    showActive(window.get());
    auto *settings = new ChemistSettingsForm;
    window->showChild(settings);
    settle();
    EXPECT_EQ(settings->defaultBox(QStringLiteral("purcbill"))->text(), "OLD");
    // The whole window fits a 1024x768 screen under the frame's menu.
    EXPECT_LE(settings->sizeHint().width(), 1000);
    EXPECT_LE(settings->sizeHint().height(), 680);
    const auto key = [&](const char *column, const QString &typed) {
        QLineEdit *box = settings->defaultBox(QString::fromLatin1(column));
        box->setFocus();
        box->clear();
        typeKeys(nullptr, typed + QLatin1Char('\r'));
        settle();
    };
    key("cashsalbl", QStringLiteral("ca"));
    key("purcbill", QString());
    key("ledac", QStringLiteral("cash")); // in the list: taken as the list spells it, no window
    // Not in the list: the list opens and the clerk picks the sale account by its name.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Search Ledger account"));
        QTest::keyClicks(list->grid(), QStringLiteral("\b\bSALE A")); // "zz" erased first
        QTest::keyClick(list->grid(), Qt::Key_Return);
        return list->result();
    });
    key("salac", QStringLiteral("zz"));
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(settings->defaultBox(QStringLiteral("salac"))->text(), "SALE");
    QLabel *saleName = settings->findChild<QLabel *>(QStringLiteral("salacName"));
    EXPECT_EQ(saleName->text(), "SALE A/C");
    // A box cleared by keys shows no name beside it, as soon as it is empty and once it is left; the code
    // typed again brings the name back.
    QLineEdit *sale = settings->defaultBox(QStringLiteral("salac"));
    sale->setFocus();
    typeKeys(nullptr, QStringLiteral("\b"));
    EXPECT_TRUE(saleName->text().isEmpty()) << saleName->text().toStdString();
    typeKeys(nullptr, QStringLiteral("\t"));
    settle();
    EXPECT_TRUE(saleName->text().isEmpty()) << saleName->text().toStdString();
    key("salac", QStringLiteral("sale"));
    EXPECT_EQ(saleName->text(), "SALE A/C");
    // F4 opens the list whatever the box holds; leaving it keeps the box as it was.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        QTest::keyClick(list->findText(), Qt::Key_Escape);
        return list->result();
    });
    settings->defaultBox(QStringLiteral("ledCreditCard"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    ASSERT_TRUE(prompt.allAnswered());
    QPointer<ChemistSettingsForm> shown(settings);
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    settings->findChild<QPushButton *>(QStringLiteral("cmdsave"))->click();
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(!shown || !shown->isVisible()) << "the window closes once saved";

    EXPECT_EQ(number("select count(*) from dravsetvars"), 1);
    const QMap<QString, QString> stored = loadBillingDefaults();
    EXPECT_EQ(stored.value("cashsalbl"), "CA");
    EXPECT_EQ(stored.value("ledac"), "CASH");
    EXPECT_EQ(stored.value("salac"), "SALE");
    EXPECT_EQ(stored.value("purcbill"), "");
    EXPECT_EQ(number("select count(*) from dravsetvars where CresalaAC is null and purcbill is null"), 1);

    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    EXPECT_EQ(form->billNoBox()->text(), "CA00001");
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("cno"))->text(), "CASH");
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("cname"))->text(), "CASH A/C");
}

// Esc on typed billing defaults asks first; Cancel goes back to the entry, No closes and writes nothing.
TEST_P(SaleThroughForm, EscOnTypedBillingDefaultsAsksBeforeDiscardingThem)
{
    conn().execute(QStringLiteral("delete from dravsetvars"));
    showActive(window.get());
    QPointer<ChemistSettingsForm> settings = new ChemistSettingsForm;
    window->showChild(settings);
    settle();
    settings->defaultBox(QStringLiteral("cashsalbl"))->setFocus();
    typeKeys(nullptr, QStringLiteral("ZX"));
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Cancel);
    typeKeys(nullptr, QStringLiteral("\x1b"));
    settle();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->defaultBox(QStringLiteral("cashsalbl"))->text(), "ZX");
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
    typeKeys(nullptr, QStringLiteral("\x1b"));
    settle();
    EXPECT_FALSE(settings);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from dravsetvars"), 0);
}

// The row is written whole or not at all: a ledger not in the list, or a user who is not a manager, leaves
// the stored row as it was.
TEST_P(SaleThroughForm, BillingDefaultsAreRefusedWholeForAnUnknownLedgerOrAUser)
{
    conn().execute(QStringLiteral("delete from dravsetvars"));
    saveBillingDefaults({{QStringLiteral("cashsalbl"), QStringLiteral("x1")},
                         {QStringLiteral("crdac"), QStringLiteral("crediled")}});
    const struct {
        UserLevel level;
        const char *ledger;
        const char *refusal;
    } cases[] = {
        {UserLevel::Manager, "NOPE", "Credit Sale A/c: no ledger account has the code NOPE."},
        {UserLevel::User, "SALE", "You need Manager password to access this option"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ledger);
        app().userLevel = c.level;
        try {
            saveBillingDefaults({{QStringLiteral("cashsalbl"), QStringLiteral("Y2")},
                                 {QStringLiteral("crdsal"), QString::fromLatin1(c.ledger)}});
            ADD_FAILURE() << "saved";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.refusal));
        }
        app().userLevel = UserLevel::Manager;
        EXPECT_EQ(number("select count(*) from dravsetvars"), 1);
        const QMap<QString, QString> stored = loadBillingDefaults();
        EXPECT_EQ(stored.value("cashsalbl"), "X1");
        EXPECT_EQ(stored.value("crdac"), "CREDILED");
        EXPECT_EQ(stored.value("crdsal"), "");
    }
}

DRAV_DB_TEST_KINDS(SaleThroughForm);
