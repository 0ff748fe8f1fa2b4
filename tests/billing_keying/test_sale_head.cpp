// The sale account list, the payment-mode party, the last sale, the generic balances and the barcode check.
#include "KeyingFixture.h"

#include "billing/salebill/ItemChecks.h"
#include "billing/salebill/SaleHeadChecks.h"
#include "core/AppState.h"
#include "support/Rows.h"
#include "support/UnknownItemCode.h"
#include "ui/picklist/Lookup.h"

using namespace drav;
using namespace drav::test;

class SaleHeadTest : public KeyingTest {
protected:
    // As given: a group kept with a trailing blank, as an older program left it, still finds its ledgers.
    void client(const QString &code, const QString &name, const QString &sgrp)
    {
        rows::client(code).name(name).sgrp(sgrp).insertAsGiven(conn());
    }
    void bill(const QString &billNo, const QString &tc, const QDateTime &created)
    {
        rows::bill(billNo, tc).set("creationdate", created).insert(conn());
    }
};

TEST_P(SaleHeadTest, SaleAccountAcceptsOnlyTheGroupsOfTheBill)
{
    // An older shop's sale group kept with a trailing blank, and a new shop's as its default data writes it.
    client("SAL1", "Sales", "SALE ");
    client("SAL2", "Sales of a new shop", "SALE");
    client("RET1", "Sale returns", "SALERETU");
    client("CASH", "Cash", "CASH");
    struct Case {
        TxCode tc;
        QString code;
        bool accepted;
    };
    const QList<Case> cases = {{TxCode::Sale, "sal1", true},       {TxCode::Sale, "RET1", false},
                               {TxCode::Sale, "CASH", false},      {TxCode::SaleReturn, "SAL1", true},
                               {TxCode::SaleReturn, "ret1", true}, {TxCode::SaleReturn, "CASH", false},
                               {TxCode::Sale, "SAL2", true},       {TxCode::SaleReturn, "sal2", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE((txCodeText(c.tc) + " " + c.code).toStdString());
        const LookupRequest req = saleAccountLookup(c.tc, c.code);
        const auto stored = findStoredCode(req, conn());
        EXPECT_EQ(stored.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(stored->trimmed(), c.code.toUpper());
        }
    }
    EXPECT_EQ(saleAccountLookup(TxCode::SaleReturn, {}).caption, " Select Sale Account ");
    setTun("syislall", "Y");
    EXPECT_TRUE(findStoredCode(saleAccountLookup(TxCode::Sale, "CASH"), conn()).has_value());
}

TEST_P(SaleHeadTest, PaymentModeSetsCodeAndName)
{
    client("CASH", "Cash Customer", "CASH");
    client("CRD", "Credit Party", "DEBT");
    setTun("syisdclient", "CASH");
    setTun("syiscredita", "CRD");
    EXPECT_EQ(paymentModeParty(true).name, "Cash Customer");
    EXPECT_EQ(paymentModeParty(false).code, "CRD");
    EXPECT_EQ(paymentModeParty(false).name, "Credit Party");
    setTun("syiscredita", "");
    EXPECT_TRUE(paymentModeParty(false).name.isEmpty());
}

TEST_P(SaleHeadTest, LastSaleAndGenericBalances)
{
    item("A1", {{"Gencode", "G"}, {"reorder", 15}});
    item("A2", {{"Gencode", "G"}});
    item("A3");
    const QDateTime t1(QDate(2026, 5, 1), QTime(10, 0)), t2(QDate(2026, 6, 1), QTime(10, 0));
    bill("S1", "SA", t1);
    bill("S2", "SA", t2);
    bill("S3", "SA", t2);
    stockRow("S1", "SA", "A1", "I", 1, "B1", {{"rate", 9}});
    stockRow("S2", "SA", "A1", "I", 1, "B1", {{"rate", 11}, {"sno", 1}});
    stockRow("S2", "SA", "A1", "I", 1, "B2", {{"rate", 12}, {"sno", 2}});
    stockRow("S3", "SA", "A1", "I", 1, "B3", {{"rate", 13}});
    const QList<LastSaleLine> last = lastSaleLines("A1", TxCode::Sale, {}, {});
    ASSERT_EQ(last.size(), 3); // both bills of the latest time, one line per row
    EXPECT_EQ(last[0].billNo, "S2");
    EXPECT_DOUBLE_EQ(last[1].rate, 12);
    EXPECT_TRUE(lastSaleLines("A3", TxCode::Sale, {}, {}).isEmpty());
    EXPECT_DOUBLE_EQ(getItemReorderLevel("A1"), 15);
    EXPECT_DOUBLE_EQ(getItemReorderLevel("NONE"), 0);

    stockRow("P1", "PU", "A1", "R", 10, "B1", {{"MRP", 30}});
    stockRow("P1", "PU", "A2", "R", 5, "C1", {{"MRP", 20}});
    stockRow("P1", "PU", "A3", "R", 5, "D1");
    const QList<GenericBalance> g = genericBalances("A1");
    ASSERT_EQ(g.size(), 4); // A1: B1 8, B2 -1, B3 -1; then A2: C1
    EXPECT_TRUE(g[0].own);
    EXPECT_DOUBLE_EQ(g[0].balance, 8);
    EXPECT_DOUBLE_EQ(g[0].mrp, 30);
    EXPECT_EQ(g[3].code, "A2");
    EXPECT_FALSE(g[3].own);
    // Without a generic code only the item's own batches, never every other item lacking one.
    const QList<GenericBalance> own = genericBalances("A3");
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].batch, "D1");
}

TEST_P(SaleHeadTest, ABarcodeFillsTheLine)
{
    item("A1", {{"BARCODE", "890100"}, {"rate", 12}});
    item("A0", {{"BARCODE", "890100"}, {"rate", 99}});
    setTun("sydisc", "5");
    TableLines bill(saleKeys());
    bill.setText(1, "qty", "3");
    CellCall call{bill, 1, "BARCODE", "890100"};
    EXPECT_EQ(chkBarValid(call), CellAnswer::Accept);
    EXPECT_EQ(bill.text(1, "icode"), "A0"); // a shared barcode gives the first item by code
    EXPECT_EQ(bill.text(1, "qty"), "3");
    EXPECT_EQ(bill.text(1, "rate"), "99");
    EXPECT_EQ(bill.text(1, "discp"), "5");

    // An unknown barcode opens the item list; Escape leaves the line without an item.
    LookupDoor previous = setLookupDoor([](const LookupRequest &) { return LookupResult{.escaped = true}; });
    TableLines other(saleKeys());
    CellCall unknown{other, 1, "BARCODE", "000"};
    EXPECT_EQ(chkBarValid(unknown), CellAnswer::Accept);
    EXPECT_EQ(other.text(1, "icode"), "");
    EXPECT_EQ(other.text(1, "rate"), "0");
    EXPECT_EQ(unknown.editorText, "");
    setLookupDoor(previous);
}

// A barcode the shop has not linked to an item opens the item list on it: the Enter a clerk types next takes
// no row there, the list says the code was not found, and the line stays without an item.
TEST_P(SaleHeadTest, ABarcodeTheShopHasNotLinkedTakesNoItemFromTheList)
{
    item("A1", {{"BARCODE", "890100"}, {"name", "Antacid"}});
    const LookupDoor previous = setLookupDoor(showLookup);
    QString said;
    bool chose = false;
    expectListTakingNoRow(prompt, &said, &chose);
    TableLines bill(saleKeys());
    CellCall call{bill, 1, "BARCODE", "QQ93"};
    chkBarValid(call);
    setLookupDoor(previous);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(chose);
    EXPECT_EQ(said, "QQ93  Value not found");
    EXPECT_EQ(bill.text(1, "icode"), "");
}

DRAV_DB_TEST_KINDS(SaleHeadTest);
