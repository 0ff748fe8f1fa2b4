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

DRAV_DB_TEST_KINDS(PurchaseKeys);
