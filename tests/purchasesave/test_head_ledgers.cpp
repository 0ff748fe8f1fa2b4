// With purchase accounts per item, a bill head with an amount and no ledger is asked for at OK: the clerk is
// told which head, chooses its ledger and may keep it as the head's own; without a choice nothing is saved
// and the refusal names the head.
#include "PurchaseFormFixture.h"

#include "UiTest.h"
#include "admin/forms/SettingsForm.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/rights/Rights.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/save/PurchaseHeadLedger.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

class HeadLedgerBase : public PurchaseFormTest {
protected:
    void SetUp() override
    {
        PurchaseFormTest::SetUp();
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
    // The voucher lines of the bill that debit its 10.00 of freight to FREIGHT.
    double freightPosted(const QString &billNo)
    {
        return count("accounts",
                     QStringLiteral("billno = '%1' and tc = 'PU' and acode = 'FREIGHT' and drcr = "
                                    "'D' and amt = 10")
                         .arg(billNo));
    }
    QString headLedger()
    {
        return toText(scalarValue("SELECT vcode FROM billhdma WHERE code = 'FRT'")).trimmed();
    }
    QVariant scalarValue(const QString &sql, const QVariantList &params = {})
    {
        SqlResult q = conn().run(sql, params);
        return q.next() ? q.value(0) : QVariant();
    }
};

class HeadLedgerTest : public HeadLedgerBase {
protected:
    void SetUp() override
    {
        HeadLedgerBase::SetUp();
        tune({{"syimsapuac", "Y"}});
    }
};

// The shop as the start routine leaves it: the setting as registered.
class ItemAccountTuningTest : public HeadLedgerBase {};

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
        EXPECT_EQ(freightPosted(billNo), 1);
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

// The head's own ledger lives in the bill-head master, which the menu keeps to managers: a clerk (even one
// who sees every menu) is not asked and the chosen ledger serves the bill alone; a manager is asked, and the
// write itself refuses anyone without the right.
TEST_P(HeadLedgerTest, OnlyAUserWhoMayChangeTheBillHeadsIsAskedToKeepTheLedger)
{
    struct Case {
        const char *user;
        UserLevel level;
        QStringList hidden; // the menus the rights form hides from the user
        bool asked;
    };
    const Case cases[] = {
        {"CLERK", UserLevel::User, {QStringLiteral("mnuMaster"), QStringLiteral("mnuutil")}, false},
        {"SENIOR", UserLevel::User, {}, false},
        {"BOSS", UserLevel::Manager, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        conn().execute(QStringLiteral("UPDATE billhdma SET vcode = NULL WHERE code = 'FRT'"));
        app().userName = QString::fromLatin1(c.user);
        app().userLevel = c.level;
        saveMenuRights(conn(), app().userName, c.hidden);
        saveTransRights(conn(), app().userName, {QStringLiteral("PURADD"), QStringLiteral("PURMOD")});
        EXPECT_EQ(maySetHeadLedger(conn()), c.asked);
        const Outcome written = setHeadLedger(QStringLiteral("frt"), QStringLiteral("FREIGHT"), conn());
        EXPECT_EQ(written.done, c.asked);
        conn().execute(QStringLiteral("UPDATE billhdma SET vcode = NULL WHERE code = 'FRT'"));

        auto f = keyBill(QStringLiteral("10"));
        const QString billNo = f->billNoBox()->text();
        picks = {{QStringLiteral("FREIGHT")}};
        prompt.expectMessage(kTold);
        if (c.asked) prompt.expectEnter(kAsked);
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(f->isEntryMode());
        // The bill posts its freight to the ledger chosen either way.
        EXPECT_EQ(freightPosted(billNo), 1);
        EXPECT_EQ(headLedger(), c.asked ? "FREIGHT" : "");
    }
    app().userName = QStringLiteral("TESTER");
    app().userLevel = UserLevel::Manager;
}

// Yes to keeping the ledger is kept with the bill: a bill that is not saved (its typed number saved by
// another PC meanwhile, and no other chosen) leaves the head without one, and the next OK asks again; the
// bill saved at last keeps it, with the bill.
TEST_P(HeadLedgerTest, TheKeptLedgerIsWrittenWithTheBillNotWhenAnswered)
{
    auto first = keyBill(QStringLiteral("10"));
    const QString taken = first->billNoBox()->text();
    picks = {{QStringLiteral("FREIGHT")}};
    prompt.expectMessage(kTold);
    prompt.expectMessage(kAsked, Answer::No);
    QTest::keyClick(first.get(), Qt::Key_F11);
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(count("bill", "tc = 'PU'"), 1);
    first.reset();

    auto f = keyBill(QStringLiteral("10"));
    f->billNoBox()->setFocus(Qt::TabFocusReason);
    typeKeys(f->billNoBox(), taken);
    const QString takenText =
        QStringLiteral("Sorry There is already Billno ") + taken + QStringLiteral(" saved");
    const auto askedAndAnswered = [&](std::function<int(QObject *)> newNumber) {
        picks = {{QStringLiteral("FREIGHT")}};
        prompt.expectMessage(kTold);
        prompt.expectEnter(kAsked);
        prompt.expectMessage(takenText);
        prompt.expectModal(QStringLiteral("frmnewbillno"), std::move(newNumber));
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_TRUE(prompt.allAnswered());
    };
    askedAndAnswered([](QObject *o) {
        o->setProperty("flag", false);
        return 0;
    });
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "tc = 'PU'"), 1);
    EXPECT_EQ(headLedger(), "") << "nothing kept for a bill not saved";

    askedAndAnswered([](QObject *o) {
        o->setProperty("flag", true);
        o->setProperty("txtnewno", QStringLiteral("PU00099"));
        return 1;
    });
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(freightPosted(QStringLiteral("PU00099")), 1);
    EXPECT_EQ(headLedger(), "FREIGHT");
}

DRAV_DB_TEST_KINDS(HeadLedgerTest);

// "Ask Sale/Purchase Account in Item" is registered off; turned on in System Tuning by keys, the next bill
// asks for the ledger of a head that has none.
TEST_P(ItemAccountTuningTest, SystemTuningTurnsTheItemAccountsOnAndTheHeadsLedgerIsAskedFor)
{
    const QString value = conn().dialect().quoteIdent(QStringLiteral("value"));
    EXPECT_EQ(toText(scalarValue(QStringLiteral("SELECT %1 FROM systun WHERE code = ?").arg(value),
                                 {QStringLiteral("syimsapuac")}))
                  .trimmed(),
              QStringLiteral("N"));
    {
        auto f = keyBill(QStringLiteral("10"));
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(f->isEntryMode());
        EXPECT_TRUE(lookups.isEmpty());
    }
    {
        SettingsForm tuning;
        showActive(&tuning);
        tuning.findBox()->setFocus();
        typeKeys(tuning.findBox(), QStringLiteral("SYIMSAPUAC\r"));
        ASSERT_EQ(QApplication::focusWidget(), tuning.grid());
        EXPECT_EQ(tuning.grid()->item(tuning.grid()->currentRow(), 1)->text().trimmed(),
                  QStringLiteral("Ask Sale/Purchase Account in Item"));
        typeKeys(nullptr, QStringLiteral("Y\r"));
        tuning.okButton()->setFocus();
        QTest::keyClick(tuning.okButton(), Qt::Key_Space);
        EXPECT_EQ(tuning.result(), QDialog::Accepted);
    }
    auto f = keyBill(QStringLiteral("10"));
    picks = {{QStringLiteral("FREIGHT")}};
    prompt.expectMessage(kTold);
    prompt.expectEnter(kAsked);
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(headLedger(), "FREIGHT");
}

DRAV_DB_TEST_KINDS(ItemAccountTuningTest);
