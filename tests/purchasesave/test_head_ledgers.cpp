// With purchase accounts per item, a bill head with an amount and no ledger is asked for at OK: the clerk is
// told which head, chooses its ledger and may keep it as the head's own; without a choice nothing is saved
// and the refusal names the head.
#include "PurchaseFormFixture.h"

#include "UiTest.h"
#include "core/Utility.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class HeadLedgerTest : public PurchaseFormTest {
protected:
    void SetUp() override
    {
        PurchaseFormTest::SetUp();
        tune({{"syimsapuac", "Y"}});
        rows::ledger(QStringLiteral("FREIGHT"), QStringLiteral("EXPND")).insert(conn());
        addHead(QStringLiteral("PU"), 1, {.code = QStringLiteral("FRT"), .drCr = QStringLiteral("C")});
    }
    // A new bill of one line (4 at 25.00) whose freight head holds `freight`.
    std::unique_ptr<PurchaseBillForm> keyBill(const QString &freight)
    {
        auto f = open("PURC");
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        EXPECT_TRUE(f->isEntryMode());
        f->vendorBox()->setText("SUPP");
        f->accountBox()->setText("PURCH");
        keyLine(*f, 1, "A1", "4", "25");
        NumberBox *box = f->headValueBox(QStringLiteral("FRT"));
        EXPECT_NE(box, nullptr);
        if (box) {
            // F12, the window's own key for the head boxes, puts the keyboard in the first one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
            settle();
            EXPECT_EQ(QApplication::focusWidget(), box);
            typeKeys(nullptr, freight + QLatin1Char('\r'));
        }
        return f;
    }
    QString headLedger()
    {
        return toText(scalarValue("SELECT vcode FROM billhdma WHERE code = 'FRT'")).trimmed();
    }
    QVariant scalarValue(const QString &sql)
    {
        SqlResult q = conn().run(sql);
        return q.next() ? q.value(0) : QVariant();
    }
};

const QString kTold = QStringLiteral("No Ledger Accounty defined for FRT head Please define it now ");
const QString kAsked =
    QStringLiteral("do you want me to set the following Ledger account  FREIGHT  with FRT head");

} // namespace

TEST_P(HeadLedgerTest, AHeadWithoutALedgerIsAskedForAndPostedToTheChosenOne)
{
    struct Case {
        const char *name;
        bool enter; // the question answered by Enter (its default), else by No
        const char *keptLedger;
    };
    for (const Case c : {Case{"Enter keeps it", true, "FREIGHT"}, Case{"No", false, ""}}) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("UPDATE billhdma SET vcode = NULL WHERE code = 'FRT'"));
        auto f = keyBill(QStringLiteral("10"));
        const QString billNo = f->billNoBox()->text();
        picks = {{QStringLiteral("FREIGHT")}};
        lookups.clear();
        prompt.expectMessage(kTold);
        if (c.enter)
            prompt.expectEnter(kAsked);
        else
            prompt.expectMessage(kAsked, Answer::No);
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_EQ(lookups.size(), 1);
        EXPECT_EQ(lookups.first().caption, "Search form");
        EXPECT_EQ(lookups.first().listQuery, "select code,name,grp from client");
        EXPECT_FALSE(f->isEntryMode());
        EXPECT_EQ(
            count("accounts", QStringLiteral("billno = '%1' and tc = 'PU' and acode = 'FREIGHT' and drcr = "
                                             "'D' and amt = 10")
                                  .arg(billNo)),
            1);
        EXPECT_EQ(headLedger(), c.keptLedger);

        // The window's next bill asks again only when the ledger was not kept.
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        f->vendorBox()->setText("SUPP");
        f->accountBox()->setText("PURCH");
        keyLine(*f, 1, "A1", "1", "25");
        NumberBox *box = f->headValueBox(QStringLiteral("FRT"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), box);
        typeKeys(nullptr, "5\r");
        picks = {{QStringLiteral("FREIGHT")}};
        if (!c.enter) {
            prompt.expectMessage(kTold);
            prompt.expectMessage(kAsked, Answer::No);
        }
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(f->isEntryMode());
    }
}

TEST_P(HeadLedgerTest, NoLedgerChosenSavesNothingAndNamesTheHead)
{
    auto f = keyBill(QStringLiteral("10"));
    picks = {{}};
    prompt.expectMessage(kTold);
    prompt.expectMessage(kTold); // the refusal, after the list left without a choice
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "tc = 'PU'"), 0);
    EXPECT_EQ(headLedger(), "");
}

TEST_P(HeadLedgerTest, AHeadOfNoAmountAsksNothing)
{
    auto f = keyBill(QStringLiteral("0"));
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_TRUE(lookups.isEmpty());
    EXPECT_EQ(count("bill", "tc = 'PU'"), 1);
}

DRAV_DB_TEST_KINDS(HeadLedgerTest);
