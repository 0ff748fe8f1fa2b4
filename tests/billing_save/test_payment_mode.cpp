// The payment mode of a new sale bill, keyed as a clerk keys it: Add opens a cash bill, F3 turns it into a
// credit bill and F4 back; the caption, the colour and the party follow, and the bill is saved as the kind
// the screen shows.
#include "SaleFormFixture.h"
#include "UiTest.h"
#include "billing/forms/SaleBillForm.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class PaymentModeTest : public SaleFormTest {
protected:
    void SetUp() override
    {
        SaleFormTest::SetUp();
        // The credit series names no ledger of its own: the credit bill takes the default credit account.
        conn().execute(QStringLiteral("update dravsetvars set crdtsalbl = 'CR', crdsal = 'SALE'"));
        addLedger(QStringLiteral("CRD"), QStringLiteral("Credit Party"));
        setSettingValue(QStringLiteral("syisdclient"), QStringLiteral("CASH"), &conn());
        setSettingValue(QStringLiteral("syiscredita"), QStringLiteral("CRD"), &conn());
        reloadTunVars(&conn());
    }

    void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }

    // What the screen says of the bill's kind.
    static void expectKind(SaleBillForm *form, bool credit, const char *party, const char *partyName)
    {
        EXPECT_EQ(form->billKindLabel()->text(), credit ? "Credit Bill" : "Cash Bill");
        EXPECT_EQ(form->creditOption()->isChecked(), credit);
        EXPECT_EQ(form->cashOption()->isChecked(), !credit);
        // &HFFC0C0 and &HBBCDBA are blue-green-red: RGB(192, 192, 255) and RGB(186, 205, 187).
        EXPECT_EQ(form->backColour(), credit ? QColor(186, 205, 187) : QColor(192, 192, 255));
        EXPECT_EQ(form->palette().color(QPalette::Window), form->backColour());
        EXPECT_EQ(form->partyCodeBox()->text(), party);
        EXPECT_EQ(form->partyNameBox()->text(), partyName);
        // The form chooses the kind; the clerk never clicks the options.
        EXPECT_FALSE(form->cashOption()->isEnabled());
        EXPECT_FALSE(form->creditOption()->isEnabled());
    }
};

TEST_P(PaymentModeTest, F3AndF4TurnTheNewBillAndItIsSavedAsTheKindShown)
{
    struct Case {
        const char *name;
        std::vector<Qt::Key> keys; // pressed on the new bill
        bool credit;
        const char *billNo, *party, *partyName;
    };
    const std::vector<Case> cases = {
        {"cash", {}, false, "CS00001", "CASH", "CASH A/C"},
        {"F3: credit", {Qt::Key_F3}, true, "CR00001", "CRD", "Credit Party"},
        {"F3 then F4: cash again", {Qt::Key_F3, Qt::Key_F4}, false, "CS00002", "CASH", "CASH A/C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A form opened for cash sales says so before any bill is keyed.
        SaleBillForm *form = openForm();
        ASSERT_NE(form, nullptr);
        expectKind(form, false, "", "");
        pressAdd(form);
        expectKind(form, false, "CASH", "CASH A/C");
        for (Qt::Key key : c.keys)
            press(key);
        expectKind(form, c.credit, c.party, c.partyName);
        EXPECT_EQ(form->billNoBox()->text(), c.billNo);
        form->grid()->setCurrent(1, 0);
        form->grid()->setFocus();
        settle();
        keyLine(form, 1, "a1", "1");
        pressOk(form);
        ASSERT_TRUE(prompt.allAnswered());
        SqlResult q =
            conn().run(QStringLiteral("select billtype, acode from bill where billno = ? and tc = 'SA'"),
                       {QString::fromLatin1(c.billNo)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(toText(q.value(0)).trimmed(), c.credit ? "R" : "C");
        EXPECT_EQ(toText(q.value(1)).trimmed(), c.party);
    }
    // A saved bill shown keeps its own party; its caption and colour follow its kind.
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    form->billNoBox()->setText(QStringLiteral("CR00001"));
    form->loadPrevData();
    expectKind(form, true, "CRD", "Credit Party");
    form->billNoBox()->setText(QStringLiteral("CS00001"));
    form->loadPrevData();
    expectKind(form, false, "CASH", "CASH A/C");
}

// F3 on a new shop: the default credit account is registered as "C", which is no ledger, and nothing goes
// into the party box; nor does the code of a ledger since deleted. A real ledger there still comes with its
// name.
TEST_P(PaymentModeTest, F3PutsOnlyALedgerIntoThePartyBox)
{
    const struct {
        const char *setting, *party, *partyName;
    } cases[] = {{"C", "", ""}, {"GONE", "", ""}, {"crd", "crd", "Credit Party"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        setSettingValue(QStringLiteral("syiscredita"), QString::fromLatin1(c.setting), &conn());
        reloadTunVars(&conn());
        SaleBillForm *form = openForm();
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        press(Qt::Key_F3);
        expectKind(form, true, c.party, c.partyName);
        form->close();
        settle();
    }
}

// A bill saved while the payment mode was not asked has no kind of its own: shown after a credit bill, it is
// of the window's own kind, so that an edit saves the kind the screen shows, not the bill's before it.
TEST_P(PaymentModeTest, ABillSavedWithoutAKindShowsTheWindowsKindNotThePreviousBills)
{
    const auto keyBill = [this](Qt::Key key) {
        SaleBillForm *form = openForm();
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        if (key != Qt::Key_unknown) press(key);
        form->grid()->setCurrent(1, 0);
        form->grid()->setFocus();
        settle();
        keyLine(form, 1, "a1", "1");
        pressOk(form);
        ASSERT_TRUE(prompt.allAnswered());
    };
    setSettingValue(QStringLiteral("syispaymd"), QStringLiteral("N"), &conn());
    reloadTunVars(&conn());
    keyBill(Qt::Key_unknown);
    setSettingValue(QStringLiteral("syispaymd"), QStringLiteral("Y"), &conn());
    reloadTunVars(&conn());
    keyBill(Qt::Key_F3);
    SqlResult q = conn().run(
        QStringLiteral("select billno, coalesce(billtype, '') from bill where tc = 'SA' order by billno"));
    QStringList kinds;
    while (q.next())
        kinds << toText(q.value(0)).trimmed() + QLatin1Char('|') + toText(q.value(1)).trimmed();
    ASSERT_EQ(kinds, (QStringList{"CR00001|R", "CS00001|"}));

    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    form->billNoBox()->setText(QStringLiteral("CR00001"));
    form->loadPrevData();
    expectKind(form, true, "CRD", "Credit Party");
    form->billNoBox()->setText(QStringLiteral("CS00001"));
    form->loadPrevData();
    expectKind(form, false, "CASH", "CASH A/C");
}

// The part payment of a credit bill has a fixed road by keys: Alt+R puts the keyboard on the first box of
// "Other Information" (the part payment's Cash), also when the page is already shown and the keyboard has
// moved on; the amount's own letter, Alt+Y, puts it on the amount, where what is typed replaces what is
// shown. The bill keeps the amount and its mode.
TEST_P(PaymentModeTest, ThePartPaymentIsReachedByItsKeys)
{
    setSettingValue(QStringLiteral("syspartpay"), QStringLiteral("Y"), &conn());
    reloadTunVars(&conn());
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    pressAdd(form);
    press(Qt::Key_F3);
    ASSERT_TRUE(form->isCreditBill());
    form->grid()->setCurrent(1, 0);
    form->grid()->setFocus();
    settle();
    keyLine(form, 1, "a1", "2");
    auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("tab1"));
    auto *partCash = form->findChild<QRadioButton *>(QStringLiteral("optpartCash"));
    ASSERT_TRUE(tabs && partCash);
    for (const char *from : {"the items page", "a box of the page, after Tab"}) {
        SCOPED_TRACE(from);
        if (tabs->currentIndex() == 1) {
            typeKeys(nullptr, QStringLiteral("\t\t"));
            ASSERT_NE(QApplication::focusWidget(), partCash);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        settle();
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), partCash);
    }
    // From there one Tab is the amount, and so is the amount's letter from anywhere on the page.
    typeKeys(nullptr, QStringLiteral("\t"));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->partPaymentBox()));
    typeKeys(nullptr, QStringLiteral("\t"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->partPaymentBox()));
    typeKeys(nullptr, QStringLiteral("20"));
    EXPECT_EQ(form->partPayment(), 20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    SqlResult q = conn().run(QStringLiteral("select partpaymentAmount, partpaymentMode, amt from bill where "
                                            "billno = 'CR00001' and tc = 'SA'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(toNumber(q.value(0)), 20);
    EXPECT_EQ(toNumber(q.value(1)), 0);
    EXPECT_EQ(toNumber(q.value(2)), 20);
}

DRAV_DB_TEST_KINDS(PaymentModeTest);

} // namespace
