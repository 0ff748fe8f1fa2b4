// The purchase form's keys and what it shows, keyed offscreen: a form closed with a cell being edited, Esc on
// a bill nothing was typed into, Ctrl+M in the grid, and the amounts as the boxes show them.
#include "PurchaseFormFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

class PurchaseKeys : public PurchaseFormTest {
protected:
    std::unique_ptr<PurchaseBillForm> newBill()
    {
        auto f = open(QStringLiteral("PURC"));
        QTest::keyClick(f->findChild<QPushButton *>(QStringLiteral("CMDADD")), Qt::Key_Space);
        settle();
        EXPECT_TRUE(f->isEntryMode());
        return f;
    }
};

} // namespace

// A frame's window that goes while an item cell is being typed drops the cell: nothing is checked on a bill
// that is being taken down.
TEST_P(PurchaseKeys, AWindowClosedWhileACellIsTypedGoesQuietly)
{
    QMdiArea frame;
    PurchaseBillForm *f = newBill().release();
    QMdiSubWindow *sub = frame.addSubWindow(f);
    showActive(&frame);
    sub->show();
    f->grid()->setCurrent(1, f->bill().columnOf(QStringLiteral("icode")));
    f->grid()->setFocus();
    settle();
    typeKeys(f->grid(), QStringLiteral("A1"));
    ASSERT_TRUE(f->grid()->activeEditor());
    delete sub;
    settle();
    EXPECT_TRUE(prompt.allAnswered());
}

// Esc on a new purchase nothing was typed into closes it without asking; a party bill number typed, or a
// line keyed, and it asks.
TEST_P(PurchaseKeys, EscAsksOnlyWhenSomethingWasTyped)
{
    enum class Typed { Nothing, PartyBillNo, Line };
    for (const Typed typed : {Typed::Nothing, Typed::PartyBillNo, Typed::Line}) {
        SCOPED_TRACE(int(typed));
        auto f = newBill();
        // The head filled by the form itself is no typing: the bill number, the default purchase account.
        f->accountBox()->setFocus();
        settle();
        if (typed == Typed::PartyBillNo) {
            f->partyBillNoBox()->setFocus();
            typeKeys(f->partyBillNoBox(), QStringLiteral("INV9"));
        } else if (typed == Typed::Line) {
            keyLine(*f, 1, QStringLiteral("A1"), QStringLiteral("5"), QStringLiteral("2"));
        }
        if (typed != Typed::Nothing)
            prompt.expectMessage(QStringLiteral("Do you want to save data "), Answer::Cancel);
        f->billNoBox()->setFocus();
        settle();
        QTest::keyClick(f->billNoBox(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(f->isVisible(), typed != Typed::Nothing);
    }
}

// The bill's amounts in one form, two decimals, as keyed and as loaded again: the rate of a line, the net,
// the excise duty and its cess worked out in their boxes.
TEST_P(PurchaseKeys, AmountsShowTwoDecimalsKeyedAndLoaded)
{
    tune({{"syisexdtl", "Y"}});
    auto f = newBill();
    f->vendorBox()->setText(QStringLiteral("SUPP"));
    f->accountBox()->setText(QStringLiteral("PURCH"));
    keyLine(*f, 1, QStringLiteral("A1"), QStringLiteral("5"), QStringLiteral("1.8"));
    EXPECT_EQ(f->netBox()->text(), QStringLiteral("9.00"));
    const auto box = [&f](const char *name) { return f->findChild<QLineEdit *>(QString::fromLatin1(name)); };
    const auto enter = [&](const char *name) {
        box("texdutyon")->setFocus();
        settle();
        box(name)->setFocus();
        settle();
        return box(name)->text();
    };
    box("texdutyon")->setText(QStringLiteral("qty"));
    box("texdutyrate")->setText(QStringLiteral("1.8"));
    box("teducessrate")->setText(QStringLiteral("2.6667"));
    const QStringList keyed{f->bill().text(1, QStringLiteral("rate")), enter("texdutyamt"),
                            enter("teducessamt")};
    EXPECT_EQ(keyed, (QStringList{"1.80", "9.00", "0.24"}));
    QString saved;
    ASSERT_TRUE(f->confirmBill(&saved));
    ASSERT_TRUE(f->loadBill(saved));
    EXPECT_EQ((QStringList{f->bill().text(1, QStringLiteral("rate")), box("texdutyamt")->text(),
                           box("teducessamt")->text()}),
              keyed);
    EXPECT_TRUE(f->netBox()->text().endsWith(QStringLiteral(".24"))) << f->netBox()->text().toStdString();
}

DRAV_DB_TEST_KINDS(PurchaseKeys);
