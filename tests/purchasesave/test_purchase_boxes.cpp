// The purchase's boxes reached by a road other than Tab take what is typed as typed: the head box that F12
// ("Other Information") puts the keyboard in, and an expiry given back after No on the expired-batch
// question. "10" typed there is 10.00 saved, and the corrected expiry replaces the refused one.
#include "PurchaseFormFixture.h"

#include "core/Utility.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class PurchaseBoxes : public PurchaseFormTest {
protected:
    void SetUp() override
    {
        PurchaseFormTest::SetUp();
        addHead(QStringLiteral("PU"), 1, {.code = QStringLiteral("POST"), .drCr = QStringLiteral("C")});
        conn().execute(QStringLiteral("update billhdma set name = 'Postage Charges' where code = 'POST'"));
    }
    std::unique_ptr<PurchaseBillForm> newBill()
    {
        auto f = open(QStringLiteral("PURC"));
        QTest::keyClick(f->findChild<QPushButton *>(QStringLiteral("CMDADD")), Qt::Key_Space);
        settle();
        EXPECT_TRUE(f->isEntryMode());
        f->vendorBox()->setText(QStringLiteral("SUPP"));
        f->accountBox()->setText(QStringLiteral("PURCH"));
        return f;
    }
    // The amount a query reads, with two places ("none" without a row).
    QString amount(const QString &sql)
    {
        SqlResult q = conn().run(sql);
        return q.next() ? QString::number(toNumber(q.value(0)), 'f', 2) : QStringLiteral("none");
    }
};

} // namespace

// Each road: how the keyboard reaches the box after the bill's line of 2 at 10.00 is keyed, the keys typed
// there (no box prepared by the test), and what the saved bill then holds.
TEST_P(PurchaseBoxes, ABoxReachedByAnyRoadTakesWhatIsTypedAsTyped)
{
    struct Road {
        const char *what;
        std::function<void(PurchaseBillForm &)> reach;
        const char *typed;
        const char *shown;  // what the box shows once typed
        const char *mended; // typed over the text Enter refused, or none where Enter takes it
        const char *saved;  // "ramt|amtval of POST" of the saved bill
    };
    const Road roads[] = {
        {"F12 puts the keyboard in the Postage Charges box behind its 0.00",
         [](PurchaseBillForm &f) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
             settle();
             EXPECT_EQ(QApplication::focusWidget(), f.headValueBox(QStringLiteral("POST")));
         },
         "10", "10", nullptr, "30.00|10.00"},
        {"typed on behind the head box's full places: kept as typed, refused in words, mended",
         [](PurchaseBillForm &) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
             settle();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_End); // the clerk edits in place
         },
         "10", "0.0010", "5", "25.00|5.00"},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.what);
        auto f = newBill();
        const QString billNo = f->billNoBox()->text();
        keyLine(*f, 1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
        r.reach(*f);
        typeKeys(nullptr, QString::fromLatin1(r.typed));
        NumberBox *head = f->headValueBox(QStringLiteral("POST"));
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->text(), QString::fromLatin1(r.shown));
        if (r.mended) {
            prompt.expectMessage(QStringLiteral("\"Postage Charges\" holds a number from "));
            typeKeys(nullptr, QStringLiteral("\r"));
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(QApplication::focusWidget(), head);
            EXPECT_EQ(head->selectedText(), QString::fromLatin1(r.shown));
            typeKeys(nullptr, QString::fromLatin1(r.mended));
        }
        typeKeys(nullptr, QStringLiteral("\r"));
        QTest::keyClick(f.get(), Qt::Key_F11);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(f->isEntryMode()) << "saved";
        EXPECT_EQ(
            amount(QStringLiteral("select ramt from bill where tc = 'PU' and billno = '%1'").arg(billNo)) +
                QLatin1Char('|') +
                amount(QStringLiteral("select amtval from billhd where hcode = 'POST' and billno = '%1'")
                           .arg(billNo)),
            QString::fromLatin1(r.saved));
    }
}

// No on the expired-batch question gives the keyboard back to the expiry with the refused date selected:
// the correction replaces it and the line takes it.
TEST_P(PurchaseBoxes, TheRefusedExpiryIsReplacedByTheCorrection)
{
    auto f = newBill();
    f->dateBox()->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    f->bill().setText(1, "icode", "A1");
    f->bill().setText(1, "desc", "Paracetamol");
    const int col = f->bill().columnOf("EXPDT");
    ASSERT_GE(col, 0);
    f->grid()->setCurrent(1, col);
    f->grid()->setFocus();
    settle();
    prompt.expectEnter(QStringLiteral("Expiry Date is Less Billing Date For Item A1"));
    typeKeys(f->grid(), QStringLiteral("0"));
    typeKeys(nullptr, QStringLiteral("5/2026\r"));
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_TRUE(f->grid()->activeEditor() && f->grid()->activeEditor()->hasFocus());
    typeKeys(nullptr, QStringLiteral("12/2029\r"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->bill().text(1, "EXPDT"), "Dec/2029");
    EXPECT_NE(f->grid()->col(), col);
}

DRAV_DB_TEST_KINDS(PurchaseBoxes);
