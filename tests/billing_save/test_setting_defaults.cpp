// A new bill's boxes filled from the billing settings name their ledgers as a code typed there does: a
// default stored with a blank beside it (the blank a new database stores, typed on) still names the ledger.
#include "SaleFormFixture.h"
#include "UiTest.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class SettingDefaultsTest : public SaleFormTest {};

} // namespace

TEST_P(SettingDefaultsTest, ASaleReturnOpensWithItsDefaultLedgersAndSaves)
{
    setSettingValue(QStringLiteral("sysrdsac"), QStringLiteral(" SALERETU"), &conn());
    setSettingValue(QStringLiteral("sysrdclient"), QStringLiteral(" CASH "), &conn());
    ASSERT_TRUE(openSaleReturnForm({}, false, {}, QStringLiteral("CASH")).done);
    SaleBillForm *ret = latestForm();
    ASSERT_NE(ret, nullptr);
    pressAdd(ret);
    ASSERT_TRUE(ret->isEntryMode());
    EXPECT_EQ(ret->saleAccountBox()->text(), "SALERETU");
    EXPECT_EQ(ret->partyCodeBox()->text(), "CASH");
    if (ret->billNoBox()->text().trimmed().isEmpty()) ret->billNoBox()->setText(QStringLiteral("R1"));
    const QString returnNo = ret->billNoBox()->text().trimmed();
    keyLine(ret, 1, "a1", "2");
    ret->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno = ? and tc = 'SR' and saleac = 'SALERETU' and "
                     "acode = 'CASH'",
                     {returnNo}),
              1);
    EXPECT_EQ(number("select sum(amt) from accounts where billno = ? and tc = 'SR' and acode = 'SALERETU' "
                     "and drcr = 'D'",
                     {returnNo}),
              20);
}

DRAV_DB_TEST_KINDS(SettingDefaultsTest);
