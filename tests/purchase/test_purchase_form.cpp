// The purchase bill form offscreen, driven by real keys.
#include "PurchaseFixture.h"

#include "UiTest.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/forms/SizedItemDialog.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"

#include <QApplication>
#include <QComboBox>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace drav;
using namespace drav::test;

class PurchaseFormTest : public PurchaseTest {
protected:
    std::unique_ptr<PurchaseBillForm> open(const QString &ftype)
    {
        auto form = std::make_unique<PurchaseBillForm>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->setRequest({{"ftype", ftype}, {"chkrec", true}});
        EXPECT_TRUE(form->load());
        showActive(form.get());
        return form;
    }
    void at(PurchaseBillForm &f, int row, const QString &key)
    {
        f.grid()->setCurrent(row, f.bill().columnOf(key));
        f.grid()->setFocus();
        settle();
    }
};

TEST_P(PurchaseFormTest, OpensForEachKind)
{
    plainColumns();
    tune({{"syiscodefl1", "Batch"}, {"syipdiscper", "Y"}, {"syipchsrate", "Y"}});
    for (const auto &[ftype, tc, tag, total, colour] :
         {std::tuple{"PURC", "PU", "PURBILL_PU", "Purchase Total", QColor(255, 224, 192)},
          std::tuple{"PURCRETU", "PR", "PURBILL_PR", "Purchase Return Total", QColor(255, 192, 255)}}) {
        auto f = open(QString::fromLatin1(ftype));
        EXPECT_EQ(txCodeText(f->tc()), tc);
        EXPECT_EQ(f->grid()->tag(), tag);
        EXPECT_EQ(f->totalCaption()->text(), total);
        EXPECT_EQ(f->backColour(), colour);
        EXPECT_EQ(f->windowTitle(), "Purchase Entry ....");
        EXPECT_EQ(f->grid()->textMatrix(0, 2), "Batch");
        EXPECT_FALSE(f->isEntryMode());
        EXPECT_TRUE(f->readSettings().contains("syiscodefl1", Qt::CaseInsensitive));
        EXPECT_FALSE(f->readSettings().contains("syipfrmamt", Qt::CaseInsensitive));
        // The key-help strip shows the form's keys, and the form still fits the screen.
        auto *help = f->findChild<QFrame *>(QStringLiteral("framehelpcaptions"));
        ASSERT_TRUE(help);
        QStringList captions;
        for (const QLabel *l : help->findChildren<QLabel *>())
            captions << l->text();
        EXPECT_TRUE(captions.contains("F3: Existing Bil") && captions.contains("F11:Save") &&
                    captions.contains("Alt+F9 - Umnark Bill"))
            << captions.join(", ").toStdString();
        EXPECT_TRUE(help->isVisible());
        EXPECT_LE(f->frameGeometry().height(), 768);
    }
    EXPECT_EQ(open("PURC")->dravTrans(), 4);
    EXPECT_EQ(open("PURCRETU")->dravTrans(), 6);
}

TEST_P(PurchaseFormTest, TheSettingButtonHandsTheHubTheSettingsThisFormReads)
{
    plainColumns();
    auto f = open("PURC");
    QStringList handed;
    prompt.expectModal(QStringLiteral("frmbillsset"), [&](QObject *o) {
        handed = o->property("tunvars").toStringList();
        return 1;
    });
    auto *setting = f->findChild<QPushButton *>(QStringLiteral("Command5"));
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->text(), "Setting / Help");
    setting->setFocus();
    QTest::keyClick(setting, Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(handed, f->readSettings());
    EXPECT_FALSE(handed.isEmpty());
}

TEST_P(PurchaseFormTest, KeyingACellRecomputesAndMovesOn)
{
    plainColumns();
    tune({{"syipdiscper", "Y"}, {"syipdiscamt", "Y"}});
    addItem("A1", "Paracetamol", "TAB");
    auto f = open("PURC");
    f->startNewBill();
    PurchaseBill &b = f->bill();
    b.setText(1, "icode", "A1");
    b.setText(1, "desc", "Paracetamol");
    b.setText(1, "qty", "12");
    b.setText(1, "rate", "50");
    b.setText(1, "discp", "10");

    at(*f, 1, "qty");
    typeKeys(f->grid(), "5");
    EXPECT_EQ(f->cellEditor()->numberEditor()->text(), "5");
    typeKeys(nullptr, "\r");
    settle();
    EXPECT_EQ(b.text(1, "qty"), "5");
    EXPECT_EQ(b.text(1, "FreeItemQty"), "0");
    EXPECT_EQ(b.text(1, "disc"), "25");
    EXPECT_EQ(b.text(1, "amt"), "225.00");
    EXPECT_EQ(f->netBox()->text(), "225.00");
    EXPECT_EQ(f->grid()->col(), b.columnOf("FreeItemQty"));
    ASSERT_NE(b.findLine(1), nullptr);
    EXPECT_DOUBLE_EQ(b.findLine(1)->item.qty, 5);

    // 10 % on 50 x 4 fills the discount amount with 20.
    b.setText(1, "qty", "4");
    b.setText(1, "disc", "0");
    at(*f, 1, "rate");
    typeKeys(f->grid(), "\r");
    settle();
    EXPECT_EQ(f->cellEditor()->openEditor(), nullptr);
    EXPECT_EQ(b.text(1, "disc"), "20");
    EXPECT_EQ(b.text(1, "amt"), "180.00");

    // A line that came on a challan keeps its quantity and item, and cannot be deleted here.
    b.setText(1, "chlno", "C1");
    prompt.expectMessage(
        "Item Code/Qty/Batch/Rate per Pack/Packing/MRP cannot be modified for purchases against "
        "challan");
    at(*f, 1, "qty");
    typeKeys(f->grid(), "7");
    EXPECT_EQ(f->cellEditor()->openEditor(), nullptr);
    prompt.expectMessage("Entries against challan cannot be deleted");
    QTest::keyClick(f->grid(), Qt::Key_F6);
    EXPECT_NE(b.findLine(1), nullptr);

    // F6 on an ordinary line empties it and drops its record.
    b.setText(1, "chlno", "");
    prompt.expectMessage("Are you sure you want to delete the entry Paracetamol", Answer::Yes);
    QTest::keyClick(f->grid(), Qt::Key_F6);
    EXPECT_EQ(b.findLine(1), nullptr);
    EXPECT_EQ(b.text(1, "icode"), "");
    EXPECT_EQ(f->grid()->cellBackColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(f->netBox()->text(), "0.00");
}

TEST_P(PurchaseFormTest, FreeItemsAndGroupDiscounts)
{
    plainColumns();
    tune({{"syisscheme", "Y"}});
    addItem("M1", "Main item", "TAB");
    addItem("A", "Free A", "TAB");
    addItem("B", "Free B", "SYR");
    addItem("C", "Free C", "tab");
    auto f = open("PURC");
    f->startNewBill();
    PurchaseBill &b = f->bill();
    b.setText(1, "icode", "M1");
    b.setText(1, "desc", "Main item");
    b.setText(1, "igrp", "TAB");
    b.setText(1, "rate", "1000");
    b.setText(1, "qty", "1");
    b.completeRow(1, {});
    b.updateLine(1);
    at(*f, 1, "qty");

    QTest::keyClick(f->grid(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(f->schemeFrame()->isVisible());
    // The list hands the first choice back last.
    picks << QStringList{"A", "B", "C"};
    QTest::keyClick(f->freeItemsButton(), Qt::Key_Space);
    settle();
    ASSERT_EQ(b.rowCount(), 4);
    for (const auto &[row, code] : {std::pair{2, "B"}, std::pair{3, "C"}, std::pair{4, "A"}}) {
        EXPECT_EQ(b.text(row, "icode"), code);
        EXPECT_EQ(b.text(row, "FREEWITH"), "M1");
        EXPECT_EQ(b.text(row, "ISFREE"), "Y");
        EXPECT_EQ(b.rowState(row), PurchaseRowState::Free);
        EXPECT_EQ(f->grid()->cellBackColor(row, 0), QColor(255, 255, 0));
        ASSERT_NE(b.findLine(row), nullptr);
        EXPECT_TRUE(b.findLine(row)->item.isFree);
    }
    EXPECT_FALSE(f->schemeFrame()->isVisible());

    // Closing the list without a choice adds nothing.
    QTest::keyClick(f->grid(), Qt::Key_F9, Qt::ControlModifier);
    picks << QStringList{};
    QTest::keyClick(f->freeItemsButton(), Qt::Key_Space);
    EXPECT_EQ(b.rowCount(), 4);

    // The group calculator: 12 % of 1000 is 120, 12.5 % is 125; the bill's figures stay.
    const QString net = f->netBox()->text();
    QTest::keyClick(f->grid(), Qt::Key_F12, Qt::ControlModifier);
    Grid *g = f->discountGrid();
    ASSERT_TRUE(f->discountFrame()->isVisible());
    EXPECT_EQ(g->textMatrix(1, 0), "");
    EXPECT_EQ(g->textMatrix(2, 0), "TAB");
    EXPECT_EQ(g->textMatrix(2, 1), "1000");
    g->setCurrent(2, 2);
    g->setFocus();
    typeKeys(g, "1");
    typeKeys(nullptr, "2\r");
    settle();
    EXPECT_EQ(g->textMatrix(2, 3), "120");
    EXPECT_EQ(f->netDiscountLabel()->text(), "120.00");
    g->setCurrent(2, 2);
    typeKeys(g, "1");
    typeKeys(nullptr, "2.5\r");
    settle();
    EXPECT_EQ(g->textMatrix(2, 2), "12.5");
    EXPECT_EQ(g->textMatrix(2, 3), "125");
    EXPECT_EQ(f->netBox()->text(), net);
    QTest::keyClick(f->grid(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_FALSE(f->discountFrame()->isVisible());
}

TEST_P(PurchaseFormTest, HeaderFields)
{
    plainColumns();
    rows::client("INCOME1").name("Some income").grp("INCOME").sgrp("INCOME").insert(conn());
    rows::client("RET1").name("Returns").grp("PURCRETU").sgrp("PURCRETU").insert(conn());
    auto f = open("PURCRETU");
    f->startNewBill();

    // A code of any ledger is taken as typed, with its name.
    f->vendorBox()->setFocus();
    typeKeys(f->vendorBox(), "income1\t");
    EXPECT_EQ(f->vendorBox()->text(), "INCOME1");
    EXPECT_EQ(f->vendorNameBox()->text(), "Some income");
    EXPECT_TRUE(lookups.isEmpty());
    // The name beside the code is passed by: Tab goes on to the account.
    EXPECT_EQ(QApplication::focusWidget(), f->accountBox());

    // A code that is no ledger's opens the list; closing it empties both fields and keeps the focus.
    f->vendorBox()->setFocus();
    lookups.clear(); // what leaving the account asked
    picks << QStringList{};
    typeKeys(f->vendorBox(), "ZZ\t");
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].caption, "Choose The Client Code");
    EXPECT_EQ(f->vendorBox()->text(), "");
    EXPECT_EQ(f->vendorNameBox()->text(), "");
    EXPECT_TRUE(f->vendorBox()->hasFocus());
    typeKeys(f->vendorBox(), "income1\t");

    // The return's account takes a purchase-return ledger as typed; an empty field proposes the default.
    f->accountBox()->setFocus();
    settle();
    EXPECT_EQ(f->accountBox()->text(), "PURCRETU");
    f->accountBox()->clear();
    typeKeys(f->accountBox(), "ret1\t");
    EXPECT_EQ(f->accountBox()->text(), "RET1");
    EXPECT_EQ(lookups.size(), 1);
}

// Entering the duty box works out the excise from its rate, the cess box the cess from the excise (refused
// with a message while there is no excise); Alt+F3 shows and hides the supplier's details.
TEST_P(PurchaseFormTest, ExciseCessAndSupplierBoxes)
{
    plainColumns();
    tune({{"syisexdtl", "Y"}, {"syisaskchl", "Y"}, {"syisaskord", "y "}});
    auto f = open("PURC");
    f->startNewBill();
    PurchaseBill &b = f->bill();
    b.setText(1, "rate", "10");
    b.setText(1, "qty", "3");
    b.completeRow(1, {});
    const auto box = [&f](const char *name) { return boxOf(*f, name); };
    const auto enter = [&f](const char *name) { return enterBox(*f, name); };
    box("teducessrate")->setText("3");
    prompt.expectMessage("Enter excise duty details first");
    EXPECT_EQ(enter("teducessamt"), "");
    box("texdutyon")->setText("qty");
    box("texdutyrate")->setText("2");
    EXPECT_EQ(enter("texdutyamt"), "6.00");
    EXPECT_EQ(enter("teducessamt"), "0.18");
    box("texdutyon")->setText("MRP");
    box("texdutyrate")->setText("12.5");
    EXPECT_EQ(enter("texdutyamt"), "3.75");

    // The excise details frame: the duty from rate and assessable value when it is 0, the cess from it.
    f->exciseDetailsFrame()->show();
    box("texrate")->setText("10");
    box("taccess")->setText("250");
    EXPECT_EQ(enter("texduty"), "25.00");
    box("zqmanCessRate")->setText("2");
    EXPECT_EQ(enter("zqManCessAmt"), "0.50");

    EXPECT_TRUE(f->findChild<QGroupBox *>("framechallan")->isVisibleTo(f.get()));
    EXPECT_TRUE(f->findChild<QGroupBox *>("frameorder")->isVisibleTo(f.get()));
    QGroupBox *supplier = f->supplierFrame();
    EXPECT_FALSE(supplier->isVisible());
    QTest::keyClick(f.get(), Qt::Key_F3, Qt::AltModifier);
    settle();
    EXPECT_TRUE(supplier->isVisible());
    EXPECT_TRUE(box("TXTSUPPLNAME")->hasFocus());
    QTest::keyClick(f.get(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_FALSE(supplier->isVisible());
}

TEST_P(PurchaseFormTest, ItemChecksThroughTheForm)
{
    plainColumns();
    tune({{"syipgrpwise", "Y"}, {"sytransdetl", "Y"}, {"syisexdtl", "Y"}});
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('TAB', 'Tablets')"));
    for (const char *c : {"A", "B", "C"})
        rows::item(QString::fromLatin1(c))
            .name(QStringLiteral("Item ") + QLatin1String(c))
            .grp("TAB")
            .prate(4)
            .insert(conn());
    rows::billtr("OLD1", "PU", "B").acode("V1").rate(3.75).qty(1).stockMark("R").insert(conn());
    auto f = open("PURC");
    f->startNewBill();
    f->vendorBox()->setText("V1");
    PurchaseBill &b = f->bill();

    // Group first: three items picked fill this line and wait for Add.
    picks << QStringList{"TAB"} << QStringList{"A", "B", "C"};
    at(*f, 1, "icode");
    typeKeys(f->grid(), "t");
    typeKeys(nullptr, "\r");
    settle();
    EXPECT_EQ(b.text(1, "icode"), "A");
    EXPECT_EQ(b.text(1, "desc"), "Item A");
    EXPECT_EQ(b.text(1, "rate"), "4.00");
    EXPECT_TRUE(f->lastRatesFrame()->isVisible());
    EXPECT_EQ(f->lastRatesGrid()->textMatrix(0, 1), "Last Purchase Rate");
    EXPECT_EQ(f->lastRatesGrid()->textMatrix(1, 0), "");

    // Add enters the next queued item into a new line, and its last rate from this vendor shows.
    QTest::keyClick(f->addRowButton(), Qt::Key_Space);
    settle();
    EXPECT_EQ(b.text(2, "icode"), "B");
    EXPECT_EQ(b.text(2, "desc"), "Item B");
    EXPECT_EQ(f->lastRatesGrid()->textMatrix(1, 0), "OLD1");
    EXPECT_EQ(f->lastRatesGrid()->textMatrix(1, 1), "3.75");
    EXPECT_EQ(*b.pendingPicks(), QStringList{"C"});
    // Any key on the form puts the frame away.
    QTest::keyClick(f->grid(), Qt::Key_Right);
    EXPECT_FALSE(f->lastRatesFrame()->isVisible());

    // The GR date follows the bill date; a party type outside I, M and S is refused.
    f->dateBox()->setValue(QDate(2026, 2, 3));
    ASSERT_TRUE(f->transportFrame()->isVisible());
    f->grDateBox()->setFocus();
    settle();
    EXPECT_EQ(f->grDateBox()->value().date(), QDate(2026, 2, 3));
    f->partyTypeBox()->setFocus();
    prompt.expectMessage("Party Type can be (I)mporter,(M)anufacturer,(S)upplier");
    typeKeys(f->partyTypeBox(), "x\t");
    EXPECT_TRUE(f->partyTypeBox()->hasFocus());
    f->partyTypeBox()->clear();
    typeKeys(f->partyTypeBox(), "s\t");
    settle();
    EXPECT_EQ(f->partyTypeBox()->text(), "S");
    EXPECT_TRUE(f->exciseDetailsFrame()->isVisible());
    EXPECT_TRUE(f->manufacturerBox()->hasFocus());
    EXPECT_TRUE(prompt.allAnswered());
}

// The supplier's type, Enter and the manufacturer's code keyed with no pause: the type's check moves the
// keyboard on to the manufacturer's box by a queued call, and the code typed ahead of it lands there.
TEST_P(PurchaseFormTest, KeysTypedAheadOfAQueuedMoveLandInTheBoxItMovesTo)
{
    tune({{"sytransdetl", "Y"}, {"syisexdtl", "Y"}});
    auto f = open("PURC");
    f->startNewBill();
    f->dateBox()->setValue(QDate(2026, 2, 3));
    ASSERT_TRUE(f->transportFrame()->isVisible());
    f->partyTypeBox()->setFocus();
    settle();
    typeAhead(f.get(), "s\rMAN1");
    EXPECT_TRUE(runUntil([&] { return f->manufacturerBox()->text() == QLatin1String("MAN1"); }))
        << f->manufacturerBox()->text().toStdString();
    EXPECT_EQ(f->partyTypeBox()->text(), "S");
}

TEST_P(PurchaseFormTest, BillNumberListsAndTheCancelledLabel)
{
    plainColumns();
    conn().execute(QStringLiteral("INSERT INTO billseries (code, name, tc) VALUES ('PA', 'Series A', 'PU')"));
    rows::bill("PU00007", "PU").acode("V1").set("cancelbill", 1).insert(conn());
    auto f = open("PURC");
    f->startNewBill();
    f->billNoBox()->setFocus();
    picks << QStringList{"PA"};
    QTest::keyClick(f->billNoBox(), Qt::Key_F5);
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].listParams, QVariantList{"PU"});
    EXPECT_EQ(f->lastSeries(), "PA");
    picks << QStringList{"PU00007"};
    QTest::keyClick(f->billNoBox(), Qt::Key_F3);
    EXPECT_EQ(f->billNoBox()->text(), "PU00007");
    EXPECT_EQ(f->cancelledLabel()->text(), "This Bill is Cancelled");
}

TEST_P(PurchaseFormTest, AltF2DefinesASizedItem)
{
    plainColumns();
    rows::client("V1").name("Vendor").set("area", "NORTH").insert(conn());
    conn().execute(
        QStringLiteral("INSERT INTO igroup (code, name, prefix, postfix) VALUES ('MIR', 'Mirror', 'CLEAR', "
                       "'SHEET')"));
    conn().execute(QStringLiteral(
        "INSERT INTO itemrates (grp, thick, upto, area, rate) VALUES ('MIR', 5, 9000, 'ALL', 50)"));
    auto f = open("PURC");
    f->startNewBill();
    f->vendorBox()->setText("V1");
    prompt.expectModal("FRMNEWITEM", [](QObject *o) {
        auto *d = qobject_cast<SizedItemDialog *>(o);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        showActive(d);
        EXPECT_EQ(d->areaBox()->text(), "NORTH");
        d->groupBox()->setFocus();
        typeKeys(d->groupBox(), "MIR\t");
        typeKeys(d->lengthBox(), "7200\t");
        typeKeys(d->breadthBox(), "3600\t");
        typeKeys(d->thicknessBox(), "5\t");
        QTest::keyClick(d->processButton(), Qt::Key_Space);
        EXPECT_EQ(d->codeBox()->text(), "MIR720036005");
        EXPECT_EQ(d->nameBox()->text(), "CLEAR SHEET(1829x914x1mm)");
        EXPECT_DOUBLE_EQ(d->squareFeetBox()->value(), 18);
        EXPECT_DOUBLE_EQ(d->rateBox()->value(), 900);
        // The code is too long for the item master: said, and nothing is saved.
        QTest::keyClick(d->okButton(), Qt::Key_Space);
        EXPECT_NE(d->result(), int(QDialog::Accepted));
        return 0;
    });
    prompt.expectMessage("longer than the 8 characters");
    QTest::keyClick(f->grid(), Qt::Key_F2, Qt::AltModifier);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM item WHERE grp = 'MIR'"), 0);
}

DRAV_DB_TEST_KINDS(PurchaseFormTest);

// The counter's keys on the purchase grid: a typed key replaces what a cell holds and is kept (the expiry's
// month box included), one Enter on an untouched cell takes it and moves on, amounts show whole with their
// decimals, and Alt+O is the OK button's although the other-information tab claims it too.
TEST_P(PurchaseFormTest, TheGridTakesTheFirstKeyAndOneEnterAndAltOIsOk)
{
    plainColumns();
    tune({{"syUseMYExp", "Y"}, {"syispack", "Y"}, {"syismrp", "Y"}});
    addItem("A1", "Paracetamol", "TAB");
    auto f = open("PURC");
    f->startNewBill();
    settle();
    // A bill date before every expiry typed here, so that none of them is asked about as expired.
    f->dateBox()->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    PurchaseBill &b = f->bill();
    b.setText(1, "icode", "A1");
    b.setText(1, "desc", "Paracetamol");
    b.setText(1, "qty", "12");

    struct Typed {
        const char *key, *before, *keys, *after;
    };
    for (const auto &[key, before, keys, after] :
         {Typed{"expdt", "", "06/2028\r", "Jun/2028"}, Typed{"expdt", "Mar/2027", "0628\r", "Jun/2028"},
          Typed{"qty", "12", "5\r", "5"}, Typed{"qty", "5", ".5\r", "0.5"},
          Typed{"rpack", "0", "60\r", "60"}}) {
        SCOPED_TRACE(std::string(key) + " " + keys);
        b.setText(1, key, before);
        at(*f, 1, key);
        typeKeys(f->grid(), QString::fromLatin1(keys).left(1));
        typeKeys(nullptr, QString::fromLatin1(keys).mid(1));
        settle();
        EXPECT_EQ(f->cellEditor()->openEditor(), nullptr);
        if (QString::fromLatin1(after).contains(u'/'))
            EXPECT_EQ(b.text(1, key), after);
        else
            EXPECT_DOUBLE_EQ(toNumber(b.text(1, key)), toNumber(QString::fromLatin1(after)));
        EXPECT_NE(f->grid()->col(), b.columnOf(key)) << "the cell is left";
    }

    // One Enter on a cell not yet touched keeps its value and moves on.
    b.setText(1, "expdt", "Mar/2027");
    at(*f, 1, "expdt");
    typeKeys(f->grid(), "\r");
    settle();
    EXPECT_EQ(f->cellEditor()->openEditor(), nullptr);
    EXPECT_EQ(b.text(1, "expdt"), "Mar/2027");
    EXPECT_EQ(f->grid()->col(), b.columnOf("rpack"));
    typeKeys(f->grid(), "\r");
    settle();
    EXPECT_EQ(f->cellEditor()->openEditor(), nullptr);
    EXPECT_EQ(f->grid()->col(), b.columnOf("packing"));

    // Amounts show their decimals and a leading zero: 60 a pack of 10 is 6.00 a piece, half a unit at 1.
    at(*f, 1, "packing");
    typeKeys(f->grid(), "1");
    typeKeys(nullptr, "0\r");
    settle();
    EXPECT_EQ(b.text(1, "MRP"), "6.00");
    b.setText(1, "rate", "1");
    at(*f, 1, "qty");
    typeKeys(f->grid(), ".");
    typeKeys(nullptr, "5\r");
    settle();
    EXPECT_EQ(b.text(1, "amt"), "0.50");

    // Alt+O presses OK and leaves the items tab where it is.
    auto *tabs = f->findChild<QTabWidget *>();
    ASSERT_NE(tabs, nullptr);
    auto *ok = f->findChild<QPushButton *>(QStringLiteral("CMDOK"));
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isVisible());
    const int page = tabs->currentIndex();
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    prompt.expectMessage("");
    at(*f, 1, "qty");
    QTest::keyClick(f->grid(), Qt::Key_O, Qt::AltModifier);
    settle();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tabs->currentIndex(), page);
    EXPECT_TRUE(accessKeyClashes(f.get()).isEmpty()) << accessKeyClashes(f.get()).join(u'\n').toStdString();
}

// Add's number is a proposal until the bill is saved: another PC's bill saved under it between Add and the
// Enter out of the number box leaves the new bill being keyed, the box at the next free number and the
// keyboard going on to the date; the same number typed by the clerk still shows the saved bill, as before.
TEST_P(PurchaseFormTest, AProposedNumberAnotherPcSavesIsSteppedPastATypedOneShowsTheSavedBill)
{
    plainColumns();
    const std::unique_ptr<Connection> other = openSecond();
    const struct {
        const char *ftype, *tc;
        bool typed;
    } cases[] = {
        {"PURC", "PU", false}, {"PURC", "PU", true}, {"PURCRETU", "PR", false}, {"PURCRETU", "PR", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ftype) + (c.typed ? " typed" : " proposed"));
        const QString tc = QString::fromLatin1(c.tc);
        conn().execute(QStringLiteral("DELETE FROM bill"));
        const QDateTime day(QDate(2026, 2, 3), QTime(10, 0));
        rows::bill(tc + "00059", tc).date(day).acode("V1").insert(conn());
        auto f = open(QString::fromLatin1(c.ftype));
        QTest::keyClick(f.get(), Qt::Key_A, Qt::AltModifier);
        waitForButtonClicks();
        ASSERT_TRUE(f->isAddMode());
        ASSERT_EQ(f->billNoBox()->text(), tc + "00060");
        ASSERT_EQ(QApplication::focusWidget(), f->billNoBox());
        // The other PC saves its bill under the number shown here.
        rows::bill(tc + "00060", tc).date(day).acode("V2").insert(*other);
        typeKeys(nullptr, c.typed ? "\b\b\b\b\b\b\b" + tc + "00060\r" : QStringLiteral("\r"));
        if (c.typed) {
            EXPECT_FALSE(f->isAddMode()) << "a number typed shows the bill saved under it";
            EXPECT_EQ(f->billNoBox()->text(), tc + "00060");
            EXPECT_EQ(f->vendorBox()->text(), "V2");
        } else {
            EXPECT_TRUE(f->isAddMode()) << "the new bill is still being keyed";
            EXPECT_EQ(f->billNoBox()->text(), tc + "00061");
            EXPECT_TRUE(f->vendorBox()->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));
        }
        EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
    }
}
