// The purchase grid's checks over a plain grid model: item, return batches, quantities, rates and the item
// master, the purchase bill of a batch, the header checks and the sized item.
#include "PurchaseFixture.h"

#include "billing/forms/CellCheckRun.h"
#include "billing/grid/BatchPick.h"
#include "core/AppState.h"
#include "core/model/GridModel.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "purchase/bills/PurchaseBill.h"
#include "purchase/checks/PurchaseCellChecks.h"
#include "purchase/checks/PurchaseHeaderChecks.h"
#include "purchase/checks/PurchaseHooks.h"
#include "purchase/checks/SizedItem.h"
#include "support/Rows.h"
#include "support/UnknownItemCode.h"
#include "ui/picklist/Lookup.h"

#include <memory>
#include <tuple>

using namespace drav;

class PurchaseChecksTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        plainColumns();
        m_batchDoor = setBatchPickDoor([this](const BatchPickRequest &req) {
            pickerRequests << req;
            return pickerAnswer;
        });
    }
    void TearDown() override
    {
        setBatchPickDoor(m_batchDoor);
        app().userName.clear();
        app().userLevel = UserLevel::User;
        PurchaseTest::TearDown();
    }
    PurchaseBill &make(const QString &tc = QStringLiteral("PU"), const QString &billNo = {},
                       const QString &party = {})
    {
        const PurchaseFormType type = *purchaseFormType(tc);
        bill = std::make_unique<PurchaseBill>(model, type, readPurchaseSettings(type.kind),
                                              loadPurchaseHeads(type.tc), purchaseCellHooks());
        bill->resetGrid();
        model.insertRows(model.rowCount(), 4);
        bill->header().billNo = billNo;
        bill->header().partyCode = party;
        return *bill;
    }
    // Runs the column's Valid check as the editor does; the editor's text afterwards in `editor`.
    CellAnswer leave(int row, const QString &key, const QString &typed, QString *editor = nullptr)
    {
        bill->setCurrentRow(row);
        CellCall call{*bill, row, key, typed};
        const CellAnswer a = runCellCheck([this](CellCall &c) { return bill->runValid(c); }, call);
        if (editor) *editor = call.editorText;
        return a;
    }
    void item(const QString &code, const QVariantMap &values)
    {
        test::rows::item(code).set(values).insert(conn());
    }
    void row(const QString &billNo, const QString &tc, const QString &icode, const QString &batch, double qty,
             const QVariantMap &more = {})
    {
        test::rows::billtr(billNo, tc, icode)
            .batch(batch)
            .qty(qty)
            .stockMark(tc == "PU" || tc == "IO" ? QStringLiteral("R") : QStringLiteral("I"))
            .date(QDateTime(QDate(2026, 1, 1), QTime()))
            .set(more)
            .insert(conn());
    }
    double itemNumber(const QString &code, const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM item WHERE code = ?").arg(QString::fromLatin1(column)),
                      {code});
    }

    GridModel model;
    std::unique_ptr<PurchaseBill> bill;
    QList<BatchPickRequest> pickerRequests;
    std::optional<QList<PickedBatch>> pickerAnswer;

private:
    BatchPickDoor m_batchDoor;
};

TEST_P(PurchaseChecksTest, AnItemCodeFillsTheRow)
{
    tune({{"syipdiscper", "Y"}, {"sydisc", "5"}});
    item("P1", {{"name", "Para 500"},
                {"grp", "TAB"},
                {"rate", 12},
                {"prate", 9.5},
                {"purcac", "PURC"},
                {"rpack", 120},
                {"packing", 10}});
    item("S1", {{"name", "Syrup"}, {"grp", "SYR"}, {"rate", 40}, {"prate", 0}, {"purcac", "PURC2"}});
    item("Q1", {{"name", "O'Neil`s `balm"}, {"grp", "OIN"}, {"rate", 7}});
    item("OLD", {{"name", "Old"}, {"notinuse", 1}});
    row("B7", "PU", "P1", "", 5,
        {{"acode", "V1"}, {"rate", 9}, {"date", QDateTime(QDate(2026, 3, 1), QTime())}});
    row("B9", "PU", "P1", "", 5,
        {{"acode", "V1"}, {"rate", 9.25}, {"date", QDateTime(QDate(2026, 4, 1), QTime())}});
    row("B8", "PU", "P1", "", 5,
        {{"acode", "V2"}, {"rate", 8}, {"date", QDateTime(QDate(2026, 5, 1), QTime())}});

    PurchaseBill &b = make("PU", {}, "V1");
    // A code in another case becomes the stored code, without a list; a purchase takes the purchase rate.
    QString editor;
    EXPECT_EQ(leave(1, "icode", "p1", &editor), CellAnswer::Accept);
    EXPECT_TRUE(lookups.isEmpty());
    EXPECT_EQ(editor, "P1");
    for (const auto &[key, value] :
         {std::pair{"desc", "Para 500"}, std::pair{"igrp", "TAB"}, std::pair{"rate", "9.5"},
          std::pair{"rpack", "120"}, std::pair{"saleac", "PURC"}, std::pair{"discp", "5"},
          std::pair{"qty", "0"}, std::pair{"amt", "0"}})
        EXPECT_EQ(b.text(1, key), value) << key;
    const auto last = b.takeLastRate();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->billNo, "B9"); // the party's newest, not another party's
    EXPECT_DOUBLE_EQ(last->rate, 9.25);

    // The same code again keeps what was typed; another code starts the figures afresh.
    b.setText(1, "qty", "4");
    b.setText(1, "rate", "9.9");
    leave(1, "icode", "P1");
    EXPECT_EQ(b.text(1, "qty"), "4");
    EXPECT_EQ(b.text(1, "rate"), "9.9");
    leave(1, "icode", "S1");
    EXPECT_EQ(b.text(1, "qty"), "0");
    EXPECT_EQ(b.text(1, "rate"), "40"); // no purchase rate: the sale rate
    EXPECT_EQ(b.text(1, "saleac"), "PURC2");
    EXPECT_EQ(b.takeLastRate()->billNo, "");

    // Quotes and backticks in a name are plain characters.
    leave(2, "icode", "Q1");
    EXPECT_EQ(b.text(2, "desc"), "O'Neil`s `balm");
    EXPECT_EQ(b.text(2, "igrp"), "OIN");
    EXPECT_EQ(b.text(2, "rate"), "7");

    // An item out of use is not taken: the list of items in use opens at it.
    picks << QStringList{"P1"};
    leave(3, "icode", "OLD", &editor);
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].caption, "Choose Items from  ");
    EXPECT_EQ(editor, "P1");
    // Escaping the list leaves the editor empty and the row without the item's values.
    picks << QStringList{};
    leave(4, "icode", "nothing", &editor);
    EXPECT_EQ(editor, "");
    EXPECT_EQ(lookups.last().caption, "Choose Item  ");
    EXPECT_EQ(b.text(4, "rate"), "0");

    // A return keeps the rate it had until it is 0; the default discount needs "syisntcatat".
    tune({{"syisntcatat", "N"}});
    PurchaseBill &r = make("PR");
    r.setText(1, "rate", "3");
    leave(1, "icode", "P1");
    EXPECT_EQ(r.text(1, "rate"), "3");
    EXPECT_EQ(r.text(1, "discp"), "0");
    r.setText(1, "rate", "");
    leave(1, "icode", "P1");
    EXPECT_EQ(r.text(1, "rate"), "12"); // the sale rate
}

TEST_P(PurchaseChecksTest, GroupFirstChoiceQueuesTheFurtherPicks)
{
    tune({{"syipgrpwise", "Y"}});
    conn().execute("INSERT INTO igroup (code, name) VALUES ('TAB', 'Tablets')");
    for (const char *c : {"A", "B", "C"})
        item(QString::fromLatin1(c), {{"name", QStringLiteral("Item ") + c}, {"grp", "TAB"}, {"rate", 10}});
    PurchaseBill &b = make();
    b.pendingPicks()->append("STALE");
    picks << QStringList{"TAB"} << QStringList{"A", "B", "C"};
    QString editor;
    leave(1, "icode", "ta", &editor);
    ASSERT_EQ(lookups.size(), 2);
    EXPECT_EQ(lookups[0].caption, "Choose Group ");
    EXPECT_EQ(lookups[1].caption, "Choose Items  ");
    EXPECT_TRUE(lookups[1].multiple);
    EXPECT_EQ(lookups[1].listParams, QVariantList{"TAB"});
    EXPECT_EQ(editor, "A");
    EXPECT_EQ(b.text(1, "desc"), "Item A");
    EXPECT_EQ(*b.pendingPicks(), QStringList({"B", "C"}));

    // An exact item code is taken at once, also with group-first choice.
    leave(2, "icode", "b");
    EXPECT_EQ(lookups.size(), 2);
    EXPECT_EQ(b.text(2, "icode"), "B");
}

TEST_P(PurchaseChecksTest, AReturnTakesTheBatchGoingBack)
{
    tune({{"syiscodefl1", "Batch"}, {"syispack", "Y"}, {"syismrp", "Y"}, {"syuseMYExp", "Y"}});
    item("BT", {{"name", "Batched"}, {"batchopt", "Y"}, {"rate", 20}, {"prate", 15}});
    item("NB", {{"name", "Plain"}, {"rate", 20}});
    const QDateTime expiry(QDate(2027, 6, 30), QTime());
    row("P1", "PU", "BT", "X1", 10, {{"expdt", expiry}, {"MRP", 25}, {"packing", 10}, {"rpack", 250}});
    row("P1", "PU", "BT", "X2", 3, {{"expdt", expiry}});
    row("R1", "PR", "BT", "X1", 4);
    row("R1", "PU", "BT", "X2", 1); // a purchase that happens to share the return's number still counts

    PurchaseBill &b = make("PR", "R1");
    // The picker lists the batches with stock, this return's own rows left out.
    ItemBatch chosen;
    chosen.icode = "BT";
    chosen.batchNo = "X1";
    chosen.expiryDate = expiry;
    chosen.mrp = 25;
    chosen.packing = 10;
    chosen.rpack = 250;
    pickerAnswer = QList<PickedBatch>{{chosen, {}}};
    leave(1, "icode", "BT");
    ASSERT_EQ(pickerRequests.size(), 1);
    QMap<QString, double> listed;
    for (const ItemBatch &c : pickerRequests[0].batches)
        listed.insert(c.batchNo, c.bal);
    EXPECT_EQ(listed, (QMap<QString, double>{{"X1", 10}, {"X2", 4}}));
    EXPECT_EQ(pickerRequests[0].tc, TxCode::PurchaseReturn);
    for (const auto &[key, value] :
         {std::pair{"codefld1", "X1"}, std::pair{"expdt", "Jun/2027"}, std::pair{"rate", "25"},
          std::pair{"packing", "10"}, std::pair{"rpack", "250"}})
        EXPECT_EQ(b.text(1, key), value) << key;
    ASSERT_NE(b.findLine(1), nullptr);
    EXPECT_EQ(b.findLine(1)->item.batchNo, "X1");

    // The picker left without a choice: no batch, and the line says so.
    pickerAnswer.reset();
    leave(2, "icode", "BT");
    EXPECT_EQ(b.text(2, "codefld1"), "");
    ASSERT_NE(b.findLine(2), nullptr);
    // An item not kept by batch opens no picker.
    leave(3, "icode", "NB");
    EXPECT_EQ(pickerRequests.size(), 2);
}

TEST_P(PurchaseChecksTest, AReturnIsLimitedToTheStock)
{
    tune({{"syiscodefl1", "Batch"}});
    item("NB", {{"name", "Plain"}});
    item("BT", {{"name", "Batched"}, {"batchopt", "Y"}});
    row("P1", "PU", "NB", "", 10);
    row("P1", "PU", "BT", "X1", 10);
    row("P2", "PU", "BT", "X2", 50);
    row("R1", "PR", "BT", "X1", 4); // the saved return being edited: 6 of X1 left, 10 without it

    struct Case {
        const char *code, *batch;
        const char *free; // free quantity of the row
        const char *typed;
        bool accepted;
        const char *message; // empty: none
    };
    for (const Case &c :
         {Case{"NB", "", "0", "10", true, ""},
          Case{"NB", "", "0", "10.5", false, "Sorry the quantity is greater than the stock."},
          Case{"NB", "", "1", "10", false, "Sorry the quantity is greater than the stock."},
          Case{"NB", "", "0", "-3", true, ""}, Case{"BT", "X1", "0", "10", true, ""},
          Case{"BT", "X1", "0.5", "10", false, "Sorry the quantity is greater than the stock"},
          Case{"BT", "X1", "0", "10.001", false, "Sorry the quantity is greater than the stock"}}) {
        PurchaseBill &b = make("PR", "R1");
        b.setText(1, "icode", c.code);
        b.setText(1, "codefld1", c.batch);
        b.setText(1, "FreeItemQty", c.free);
        if (*c.message) prompt.expectMessage(c.message);
        QString editor;
        EXPECT_EQ(leave(1, "qty", c.typed, &editor) == CellAnswer::Accept, c.accepted)
            << c.code << " " << c.typed;
        EXPECT_EQ(editor, c.accepted ? QString::fromLatin1(c.typed) : QString());
        EXPECT_TRUE(prompt.allAnswered());
    }

    // Another line of the same batch returns part of the stock already.
    PurchaseBill &b = make("PR", "R1");
    b.setText(1, "icode", "BT");
    b.setText(1, "codefld1", "X1");
    b.setText(1, "qty", "7");
    b.setText(2, "icode", "BT");
    b.setText(2, "codefld1", "X1");
    prompt.expectMessage("Sorry the quantity is greater than the stock");
    EXPECT_EQ(leave(2, "qty", "4"), CellAnswer::Refuse);
    EXPECT_EQ(leave(2, "qty", "3"), CellAnswer::Accept);

    // A zero quantity is asked about, on a purchase too; a purchase takes any quantity.
    PurchaseBill &p = make("PU");
    p.setText(1, "icode", "NB");
    prompt.expectMessage("Are you sure you want to enter Zero quantity", Answer::No);
    EXPECT_EQ(leave(1, "qty", "0"), CellAnswer::Refuse);
    prompt.expectMessage("Are you sure you want to enter Zero quantity", Answer::Yes);
    EXPECT_EQ(leave(1, "qty", "0"), CellAnswer::Accept);
    EXPECT_EQ(leave(1, "qty", "500"), CellAnswer::Accept);
}

// Enter on the purchase's questions keeps what the shop holds: a zero quantity is refused (No), and the sale
// rate the master would take (the purchase rate with the item's margin, which the question names) is not
// written unless the clerk says Yes.
TEST_P(PurchaseChecksTest, EnterOnAPurchaseQuestionGivesItsDefault)
{
    tune({{"syslapurat", "Y"}, {"sysPurrate", "Y"}});
    item("NB", {{"name", "Plain"}});
    item("M1", {{"name", "Master"}, {"rate", 12}, {"fixper", 25}, {"packing", 10}, {"prate", 9}});
    PurchaseBill &p = make("PU");
    p.setText(1, "icode", "NB");
    prompt.expectEnter("Are you sure you want to enter Zero quantity");
    EXPECT_EQ(leave(1, "qty", "0"), CellAnswer::Refuse);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    p.setText(2, "icode", "M1");
    prompt.expectEnter("Do you want to update sale rate in Master");
    EXPECT_EQ(leave(2, "rate", "10"), CellAnswer::Accept);
    EXPECT_EQ(prompt.messages().last().text,
              "Do you want to update sale rate in Master\nSale Rate/ Unit 12.50, Sale Rate/ Pack 125.00");
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "rate"), 12);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "rpack"), 0);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "prate"), 10) << "the purchase rate is kept without a question";
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(PurchaseChecksTest, PacketsAndRatePerPack)
{
    tune({{"syippackwis", "Y"}, {"syispack", "Y"}});
    PurchaseBill &b = make();
    struct Case {
        const char *packing, *key, *typed, *qty, *rate;
    };
    for (const Case &c : {Case{"12", "qty2", "2.5", "30", "7"}, Case{"12", "purpack", "125", "1", "10.4167"},
                          Case{"3", "purpack", "100", "1", "33.3333"}, Case{"0", "purpack", "125", "1", "7"},
                          Case{"0", "qty2", "4", "1", "7"}}) {
        b.setText(1, "packing", c.packing);
        b.setText(1, "qty", "1");
        b.setText(1, "rate", "7");
        EXPECT_EQ(leave(1, c.key, c.typed), CellAnswer::Accept);
        EXPECT_EQ(b.text(1, "qty"), c.qty) << c.key << " " << c.typed;
        EXPECT_EQ(b.text(1, "rate"), c.rate) << c.key << " " << c.typed;
    }
}

TEST_P(PurchaseChecksTest, APurchaseRateUpdatesTheItemMaster)
{
    tune({{"syslapurat", "Y"}, {"sysPurrate", "Y"}, {"syimhist", "Y"}});
    item("M1",
         {{"name", "Master"}, {"rate", 12}, {"fixper", 25}, {"packing", 10}, {"prate", 9}, {"grp", "TAB"}});
    PurchaseBill &b = make();
    b.setText(1, "icode", "M1");

    // With the right: the sale rate after the question (with its profit and per pack), the purchase rate
    // without one, and a history row of the sale rate.
    prompt.expectMessage("Do you want to update sale rate in Master", Answer::Yes);
    EXPECT_EQ(leave(1, "rate", "10"), CellAnswer::Accept);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "rate"), 12.5);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "rpack"), 125);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "prate"), 10);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM itemhistory WHERE icode = 'M1'"), 1);

    // Within half a paisa of the stored rates nothing is asked or written.
    EXPECT_EQ(leave(1, "rate", "12.504"), CellAnswer::Accept);
    conn().execute("UPDATE item SET prate = 10 WHERE code = 'M1'");
    prompt.expectMessage("Do you want to update sale rate in Master", Answer::No);
    EXPECT_EQ(leave(1, "rate", "10.004"), CellAnswer::Accept);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "prate"), 10);
    EXPECT_TRUE(prompt.allAnswered());

    // A user without the item master's right changes nothing, and is asked nothing.
    saveMenuRights(conn(), "clerk", {"mnuitemmaster"});
    app().userName = "clerk";
    app().userLevel = UserLevel::User;
    EXPECT_EQ(leave(1, "rate", "20"), CellAnswer::Accept);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "rate"), 12.5);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "prate"), 10);

    // A return never changes the item master.
    app().userName.clear();
    PurchaseBill &r = make("PR");
    r.setText(1, "icode", "M1");
    EXPECT_EQ(leave(1, "rate", "20"), CellAnswer::Accept);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "rate"), 12.5);
    EXPECT_DOUBLE_EQ(itemNumber("M1", "prate"), 10);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(PurchaseChecksTest, ThePurchaseBillOfABatch)
{
    item("BT", {{"name", "Batched"}, {"batchopt", "Y"}});
    row("P1", "PU", "BT", "ONE", 5);
    row("P2", "PU", "BT", "TWO", 5);
    row("P3", "PU", "BT", "TWO", 5);
    for (const char *no : {"P1", "P2", "P3"})
        test::rows::bill(QString::fromLatin1(no), "PU").acode("V1").insert(conn());

    // The form says why, then opens the list.
    QStringList told;
    const PurchaseBillChoice choose = [&told](const QString &why, const LookupRequest &list) {
        told << why;
        return openLookup(list).code;
    };
    PurchaseBill &pu = make("PU", "P9");
    EXPECT_EQ(getPurcbillnoFromBatch(pu, "TWO", "BT", {}, choose), "P9");

    PurchaseBill &pr = make("PR", "R1");
    EXPECT_EQ(getPurcbillnoFromBatch(pr, "ONE", "BT", {}, choose), "P1");
    EXPECT_EQ(getPurcbillnoFromBatch(pr, "TWO", "BT", "P3", choose),
              "P3"); // a given bill that bought it stays
    EXPECT_TRUE(lookups.isEmpty());
    EXPECT_TRUE(told.isEmpty());

    picks << QStringList{"P3"};
    EXPECT_EQ(getPurcbillnoFromBatch(pr, "TWO", "BT", "P1", choose), "P3");
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].caption, "Search form");
    EXPECT_EQ(told, QStringList{"More than one purchase Bill satisfy the criteria, Please select one"});

    picks << QStringList{"P2"};
    EXPECT_EQ(getPurcbillnoFromBatch(pr, "NEVER", "BT", {}, choose), "P2");
    EXPECT_EQ(told.value(1), "Sorry no purchase Billno exist for this batchno. Please specify one now ");
    ASSERT_EQ(lookups.size(), 2);
    EXPECT_TRUE(lookups[1].listQuery.contains("tc='PU'"));
    EXPECT_TRUE(prompt.allAnswered());

    // Automatic batch numbers follow the greatest stored one.
    plantStock([&] { conn().execute("DELETE FROM billtr"); });
    EXPECT_EQ(autoBatchNumber(), "B00001");
    row("P1", "PU", "BT", "B00041", 1);
    EXPECT_EQ(autoBatchNumber(), "B00042");
}

TEST_P(PurchaseChecksTest, HeaderChecks)
{
    // The cancelled label reads the bill of this number and code.
    test::rows::bill("N1", "PU").acode("V1").set({{"cancelbill", 1}, {"pbillno", "INV7"}}).insert(conn());
    test::rows::bill("N1", "PR").acode("V1").set("cancelbill", 0).insert(conn());
    test::rows::bill("N2", "PR").acode("V1").insert(conn());
    EXPECT_EQ(cancelledBillLabel("N1", TxCode::Purchase), std::optional<QString>("This Bill is Cancelled"));
    EXPECT_EQ(cancelledBillLabel("N1", TxCode::PurchaseReturn), std::optional<QString>(" "));
    EXPECT_EQ(cancelledBillLabel("N2", TxCode::PurchaseReturn), std::optional<QString>(" "));
    EXPECT_EQ(cancelledBillLabel("N9", TxCode::Purchase), std::nullopt);

    struct Case {
        const char *tc, *partyBill, *party, *billNo;
        bool inUse;
    };
    for (const Case &c : {Case{"PU", "INV7", "V1", "N5", true}, Case{"PU", "INV7", "V1", "N1", false},
                          Case{"PU", "INV7", "V2", "N5", false}, Case{"PR", "INV7", "V1", "N5", false},
                          Case{"PU", " ", "V1", "N5", false}})
        EXPECT_EQ(partyBillNoInUse(*txCodeFrom(QString::fromLatin1(c.tc)), c.partyBill, c.party, c.billNo),
                  c.inUse)
            << c.tc << " " << c.partyBill << " " << c.party << " " << c.billNo;

    EXPECT_EQ(partyTypeOf("s"), std::optional<QString>("S"));
    EXPECT_EQ(partyTypeOf(" m "), std::optional<QString>("M"));
    EXPECT_EQ(partyTypeOf("X"), std::nullopt);
    EXPECT_EQ(partyTypeOf(""), std::nullopt);

    conn().execute("INSERT INTO stax (code, name, tax, form1, form2, form3, form4, form5) "
                   "VALUES ('VAT', 'Vat', 12.5, 'C', 'D', NULL, ' ', 'F')");
    EXPECT_EQ(taxCategoryForms("VAT"), QStringList({"C", "D", "F"}));
    addHead("PU", 1, {.code = "STAXPU", .formula = "{XAMT}*2"});
    EXPECT_EQ(billHeadFormula(" stax ", TxCode::Purchase), "{XAMT}*2");
    EXPECT_EQ(billHeadFormula("STAX", TxCode::PurchaseReturn), "");
    conn().execute("INSERT INTO macrotable (cntrl, mkey, descr) VALUES ('CTRL', '''', 'quote macro')");
    EXPECT_EQ(controlKeyMacro(QChar(u'\'')), std::optional<QString>("quote macro"));
    EXPECT_EQ(controlKeyMacro(QChar(u'q')), std::nullopt);
}

TEST_P(PurchaseChecksTest, ASizedItemFromGroupAndSizes)
{
    conn().execute(
        "INSERT INTO igroup (code, name, prefix, postfix) VALUES ('GLS001', 'Glass', 'CLEAR', 'SHEET')");
    conn().execute("INSERT INTO igroup (code, name, prefix, postfix) VALUES ('MIR', 'Mirror', '', 'SHEET')");
    SizedItemInput glass{"GLS001", 4800, 3600, 500, "NORTH"};
    const SizedItemName n = sizedItemName(glass);
    EXPECT_EQ(n.code, "GLS48003600500001");
    EXPECT_EQ(n.name, "CLEAR SHEET(1219x914x127mm)");
    const SizedItemName m = sizedItemName({"MIR", 4800, 3600, 500, {}});
    EXPECT_EQ(m.code, "MIR48003600500");
    EXPECT_EQ(m.name, "SHEET(1219x914x127mm)");
    EXPECT_EQ(sizedItemName({"NONE", 1, 1, 1, {}}).code, "");

    // The party's area has no square-foot rate: the "ALL" rows give it; 7200 x 3600 is 18 square feet.
    conn().execute(
        "INSERT INTO itemrates (grp, thick, upto, area, rate) VALUES ('MIR', 500, 8000, 'ALL', 50)");
    conn().execute(
        "INSERT INTO itemrates (grp, thick, upto, area, rate) VALUES ('MIR', 500, 6000, 'ALL', 40)");
    SizedItemRate r = sizedItemRate({"MIR", 7200, 3600, 500, "NORTH"});
    EXPECT_DOUBLE_EQ(r.squareFeet, 18);
    EXPECT_DOUBLE_EQ(r.squareFootRate, 50);
    EXPECT_DOUBLE_EQ(r.areaRate, 900);
    EXPECT_EQ(r.comparedCode, "");
    EXPECT_DOUBLE_EQ(r.rate, 900);

    // The next larger stocked items: the shorter one and the narrower one; the cheaper of them is compared.
    item("L5000", {{"grp", "MIR"}, {"fld1", "5000"}, {"fld2", "4000"}, {"fld3", "500"}, {"rate", 900}});
    item("L4800", {{"grp", "MIR"}, {"fld1", "4800"}, {"fld2", "4200"}, {"fld3", "500"}, {"rate", 950}});
    item("SMALL", {{"grp", "MIR"}, {"fld1", "4000"}, {"fld2", "3000"}, {"fld3", "500"}, {"rate", 100}});
    for (const auto &[sqftRate, expected, larger] :
         {std::tuple{1000.0 / (4500.0 / 1200 * 3500.0 / 1200), 900.0, true},
          std::tuple{900.0 / (4500.0 / 1200 * 3500.0 / 1200), 900.0, false}}) {
        conn().execute("DELETE FROM itemrates");
        conn().execute(
            "INSERT INTO itemrates (grp, thick, upto, area, rate) VALUES ('MIR', 500, 9000, 'NORTH', ?)",
            {sqftRate});
        r = sizedItemRate({"MIR", 4500, 3500, 500, "NORTH"});
        EXPECT_EQ(r.comparedCode, "L5000");
        EXPECT_DOUBLE_EQ(r.comparedPrice, 900);
        EXPECT_NEAR(r.rate, expected, 0.6);
        EXPECT_EQ(r.fromLargerItem, larger);
    }

    // Saving: the item and its area rate together; an existing code only gets its area rate replaced.
    const SizedItemInput small{"MIR", 100, 100, 5, "NORTH"};
    const struct {
        const char *code, *message;
    } refusals[] = {{"", "Please enter the group and the three sizes"},
                    {"MIR1001005", "longer than the 8 characters"}};
    for (const auto &r : refusals) {
        const Outcome refused = saveSizedItem(small, r.code, "x", 10);
        EXPECT_FALSE(refused.done) << r.code;
        ASSERT_EQ(refused.notices.size(), 1) << r.code;
        EXPECT_TRUE(refused.notices[0].text.contains(QLatin1String(r.message))) << r.code;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM areaitemrate"), 0);
    EXPECT_TRUE(saveSizedItem(small, "MIR10010", "SHEET(25x25x1mm)", 10).done);
    EXPECT_TRUE(saveSizedItem(small, "MIR10010", "other", 12).done);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM item WHERE code = 'MIR10010' AND name = 'SHEET(25x25x1mm)' "
                     "AND grp = 'MIR' AND fld1 = '100'"),
              1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM areaitemrate"), 1);
    EXPECT_EQ(scalar("SELECT rate FROM areaitemrate WHERE icode = 'MIR10010' AND area = 'NORTH'"), 12);

    // Without the item master's right nothing is written.
    saveMenuRights(conn(), "clerk", {"mnuitemmaster"});
    app().userName = "clerk";
    app().userLevel = UserLevel::User;
    const Outcome refused = saveSizedItem(small, "MIR20020", "x", 10);
    EXPECT_FALSE(refused.done);
    ASSERT_EQ(refused.notices.size(), 1);
    EXPECT_EQ(refused.notices[0].text, "You are not allowed to use this option");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM item WHERE code = 'MIR20020'"), 0);
    EXPECT_TRUE(prompt.allAnswered());
}

// A barcode the shop has not linked to an item opens the item list on it: the Enter a clerk types next takes
// no row there, the list says the code was not found, and the line stays without an item.
TEST_P(PurchaseChecksTest, ABarcodeTheShopHasNotLinkedTakesNoItemFromTheList)
{
    item("A1", {{"name", "Antacid"}, {"BARCODE", "890100"}});
    PurchaseBill &b = make();
    const LookupDoor recording = setLookupDoor(showLookup);
    QString said;
    bool chose = false;
    test::expectListTakingNoRow(prompt, &said, &chose);
    CellCall call{b, 1, QStringLiteral("BARCODE"), QStringLiteral("QQ93")};
    chkPurchaseBarValid(call);
    setLookupDoor(recording);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(chose);
    EXPECT_EQ(said, QStringLiteral("QQ93  Value not found"));
    EXPECT_EQ(b.text(1, QStringLiteral("icode")), QString());
}

DRAV_DB_TEST_KINDS(PurchaseChecksTest);
