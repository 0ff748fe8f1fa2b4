// The expiry typed into a purchase line: a batch already expired on the bill's date is asked about before
// the line takes it, No the default; a blank expiry passed over and a return's expiry are taken without a
// word.
#include "PurchaseFormFixture.h"

#include "ui/controls/DateBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class PurchaseExpiry : public PurchaseFormTest {
protected:
    std::unique_ptr<PurchaseBillForm> newBill(const char *ftype)
    {
        auto f = open(QString::fromLatin1(ftype));
        QTest::keyClick(f->findChild<QPushButton *>(QStringLiteral("CMDADD")), Qt::Key_Space);
        settle();
        EXPECT_TRUE(f->isEntryMode());
        f->dateBox()->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        f->bill().setText(1, "icode", "A1");
        f->bill().setText(1, "desc", "Paracetamol");
        return f;
    }
    // Types the expiry (month and year, as the purchase grid takes it) over the first line's expiry with
    // Enter.
    static void typeExpiry(PurchaseBillForm &f, const char *typed)
    {
        const int col = f.bill().columnOf("EXPDT");
        ASSERT_GE(col, 0);
        f.bill().setText(1, "EXPDT", "Jan/2031");
        f.grid()->setCurrent(1, col);
        f.grid()->setFocus();
        settle();
        typeKeys(f.grid(), QString::fromLatin1(typed).left(1));
        typeKeys(nullptr, QString::fromLatin1(typed).mid(1) + QLatin1Char('\r'));
        settle();
    }
};

const char *const kExpiredAsked = "Expiry Date is Less Billing Date For Item A1. Do you want to continue?";

} // namespace

TEST_P(PurchaseExpiry, ABatchExpiredOnTheBillDateIsAskedNoTheDefault)
{
    auto f = newBill("PURC");
    const int col = f->bill().columnOf("EXPDT");
    // Enter gives No: the keyboard stays in the expiry, which is not taken.
    prompt.expectEnter(QString::fromLatin1(kExpiredAsked));
    typeExpiry(*f, "05/2026");
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    EXPECT_EQ(f->grid()->col(), col);
    EXPECT_TRUE(f->grid()->activeEditor() && f->grid()->activeEditor()->hasFocus());
    EXPECT_EQ(f->bill().text(1, "EXPDT"), "Jan/2031");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();

    // Yes takes it and moves on.
    prompt.expectMessage(QString::fromLatin1(kExpiredAsked), Answer::Yes);
    typeExpiry(*f, "05/2026");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->bill().text(1, "EXPDT"), "May/2026");
    EXPECT_NE(f->grid()->col(), col);

    // An expiry on the bill's date or later asks nothing.
    typeExpiry(*f, "06/2026");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_NE(f->grid()->col(), col);

    // A blank expiry passed with Enter is no expiry given: the date its editor proposes asks nothing.
    f->bill().setText(1, "EXPDT", {});
    f->grid()->setCurrent(1, col);
    f->grid()->setFocus();
    settle();
    typeKeys(f->grid(), QStringLiteral("\r"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_NE(f->grid()->col(), col);
}

TEST_P(PurchaseExpiry, AReturnTakesAnExpiredBatchWithoutAWord)
{
    auto f = newBill("PURCRETU");
    const int col = f->bill().columnOf("EXPDT");
    typeExpiry(*f, "05/2026");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_NE(f->grid()->col(), col);
}

DRAV_DB_TEST_KINDS(PurchaseExpiry);
