/*
 * Tests how a discount percentage is rounded into an amount, and two dialogs that take a
 * percentage: one for the default discount in a bill, one for adjusting the discount of a given
 * total. A test sets the dialog's public fields, shows it, types into its boxes and reads the
 * result from the same fields. The quit flag tells an accepted value from a cancelled one: it
 * stays true until the dialog is accepted. A refused percentage leaves the dialog open with the
 * flag still set.
 */
#include "UiTest.h"
#include "support/DbTest.h"

#include "billing/forms/DiscountDialogs.h"
#include "billing/grid/DiscountAdjust.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace drav;
using drav::test::settle;
using drav::test::showActive;
using drav::test::typeKeys;

class DiscountDialogsTest : public drav::test::HomeTest {
protected:
    static void typeInto(NumberBox *box, const QString &keys)
    {
        box->setFocus();
        typeKeys(box, keys);
    }
    // Goes to whichever widget has the focus, so a box of the shown dialog must have it by then;
    // the tests use this to press F2 from different boxes.
    static void pressF2() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }
};

TEST(DiscountRounding, HalvesGoToTheEvenPaisa)
{
    struct Case {
        double percent, amount, discount;
    };
    // 10% of 1.25 is 0.125, halfway, and goes down to the even 0.12; 0.145 likewise gives 0.14,
    // while 0.135 goes up to 0.14. Off the halfway point the nearest paisa counts: 3% of 10.01 is
    // 0.3003, so 0.30.
    const Case cases[] = {{10, 1234.5, 123.45}, {10, 1.25, 0.12}, {10, 1.45, 0.14}, {10, 1.35, 0.14},
                          {7.5, 200, 15},       {10, 0, 0},       {3, 10.01, 0.30}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(discountOfPercent(c.percent, c.amount), c.discount) << c.amount;
}

TEST_F(DiscountDialogsTest, DefaultDiscountOkTakesThePercentage)
{
    DefaultDiscountForm form;
    showActive(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Define Discount % in Bill"));
    EXPECT_EQ(form.discBox()->text(), QStringLiteral("0"));
    // True before anything is done, so leaving the dialog by any way other than OK reads as a
    // cancel.
    EXPECT_TRUE(form.quit);
    typeInto(form.discBox(), QStringLiteral("7.5\r"));
    EXPECT_TRUE(form.okButton()->hasFocus()); // Enter moved on
    QTest::keyClick(form.okButton(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.quit);
    EXPECT_DOUBLE_EQ(form.discper, 7.5);
}

TEST_F(DiscountDialogsTest, DefaultDiscountEmptyBoxIsZeroAndTooLargeIsRefused)
{
    DefaultDiscountForm form;
    // Not 0, so that the 0 expected at the end can only come from the emptied box.
    form.discper = 4;
    showActive(&form);
    typeInto(form.discBox(), QStringLiteral("150"));
    // Queued before the click, because click() runs the whole OK handling, message included,
    // before it returns.
    prompt.expectMessage(QStringLiteral("Discount % cannot be more than 100"));
    form.okButton()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.quit);
    form.discBox()->clear();
    form.okButton()->click();
    EXPECT_FALSE(form.quit);
    EXPECT_DOUBLE_EQ(form.discper, 0);
}

TEST_F(DiscountDialogsTest, DefaultDiscountLeftAnyOtherWayIsCancel)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        DefaultDiscountForm form;
        form.discper = 0;
        showActive(&form);
        typeInto(form.discBox(), QStringLiteral("5"));
        if (way == 0) {
            // Moves the focus out of the box that holds the 5, so leaving the box must not store
            // the value either.
            form.cancelButton()->setFocus();
            QTest::keyClick(form.cancelButton(), Qt::Key_Space);
        } else if (way == 1) {
            QTest::keyClick(form.discBox(), Qt::Key_Escape);
        } else {
            form.close();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.quit);
        EXPECT_DOUBLE_EQ(form.discper, 0);
    }
}

TEST_F(DiscountDialogsTest, TaxAdjustWorksThePercentageIntoTheAmount)
{
    TaxAdjustForm form;
    // Set before the dialog is shown, since the bill amount box displays it.
    form.totbillamt = 1234.5;
    showActive(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Adjust Discount"));
    EXPECT_EQ(form.billAmountBox()->text(), QStringLiteral("1234.50"));
    EXPECT_FALSE(form.billAmountBox()->isEnabled());
    // Enter works the amount out, 1234.50 * 10 / 100 = 123.45, and moves on to the amount box,
    // from where F2 accepts.
    typeInto(form.percentBox(), QStringLiteral("10\r"));
    EXPECT_EQ(form.amountBox()->text(), QStringLiteral("123.45"));
    EXPECT_TRUE(form.amountBox()->hasFocus());
    pressF2();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isQuit);
    EXPECT_DOUBLE_EQ(form.discountAdj, 123.45);
}

// With no Enter the percentage has not yet been turned into an amount when F2 arrives, so
// accepting has to do that first.
TEST_F(DiscountDialogsTest, TaxAdjustF2WorksInAPendingPercentage)
{
    TaxAdjustForm form;
    form.totbillamt = 1.45;
    showActive(&form);
    typeInto(form.percentBox(), QStringLiteral("10"));
    pressF2(); // without leaving the box
    EXPECT_FALSE(form.isQuit);
    EXPECT_DOUBLE_EQ(form.discountAdj, 0.14); // 0.145 to the even paisa
}

TEST_F(DiscountDialogsTest, TaxAdjustTypedAmountAndEmptyBoxes)
{
    struct Case {
        double total;
        QString percent, amount;
        double discount;
    };
    const Case cases[] = {
        {500, QStringLiteral("0"), QStringLiteral("50"), 50}, // a zero percentage leaves a typed amount
        {0, QStringLiteral("10"), QStringLiteral("30"), 30}, // no amount before discount: only a typed amount
        {500, QString(), QString(), 0},                      // empty boxes read as 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        TaxAdjustForm form;
        form.totbillamt = c.total;
        showActive(&form);
        typeInto(form.percentBox(), c.percent + QStringLiteral("\r"));
        // 10% of a zero total puts nothing in the amount box, so the 30 expected later is purely
        // the typed figure.
        if (c.total == 0) {
            EXPECT_DOUBLE_EQ(form.amountBox()->value(), 0);
        }
        typeInto(form.amountBox(), c.amount);
        // Typing an empty string sends no keys, so the box has to be emptied explicitly.
        if (c.amount.isEmpty()) form.amountBox()->clear();
        pressF2();
        EXPECT_FALSE(form.isQuit);
        EXPECT_DOUBLE_EQ(form.discountAdj, c.discount);
    }
}

TEST_F(DiscountDialogsTest, TaxAdjustTooLargePercentageStaysInTheBox)
{
    TaxAdjustForm form;
    form.totbillamt = 100;
    showActive(&form);
    prompt.expectMessage(QStringLiteral("Discount % cannot be more than 100"));
    typeInto(form.percentBox(), QStringLiteral("101\r"));
    settle();
    EXPECT_TRUE(form.percentBox()->hasFocus());
    EXPECT_DOUBLE_EQ(form.amountBox()->value(), 0); // nothing worked in
    // F2 checks the percentage again and so shows the message a second time, which needs an
    // expectation of its own.
    prompt.expectMessage(QStringLiteral("Discount % cannot be more than 100"));
    pressF2();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isQuit);
}

TEST_F(DiscountDialogsTest, TaxAdjustCancelledAnyWayIsQuit)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        TaxAdjustForm form;
        form.totbillamt = 100;
        showActive(&form);
        // Enter has already put 10% of 100 into the amount box, so there is a worked-out discount
        // that a cancel must keep out of discountAdj.
        typeInto(form.percentBox(), QStringLiteral("10\r"));
        if (way == 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (way == 1)
            form.cancelButton()->click();
        else
            form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.isQuit);
        EXPECT_DOUBLE_EQ(form.discountAdj, 0);
    }
}
