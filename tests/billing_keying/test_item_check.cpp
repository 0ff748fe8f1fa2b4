// The item check fills the line; the batch check takes the picker's batches.
#include "KeyingFixture.h"

#include "billing/forms/CellCheckRun.h"
#include "billing/grid/BatchPick.h"
#include "billing/salebill/ItemChecks.h"
#include "core/picklist/LookupCore.h"

using namespace drav;
using namespace drav::test;

class ItemCheckTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        item("A1", {{"rate", 50}, {"taxp", 12}, {"packing", 10}, {"RPACK", 500}});
        item("B2", {{"rate", 20}});
        item("C3", {{"rate", 30}});
        item("OLD", {{"notinuse", 1}});
        exec("INSERT INTO panel (code, name, discp) VALUES ('PN', 'Panel', -10)");
        m_lookup = setLookupDoor([this](const LookupRequest &req) {
            lookups.append(req);
            if (!lookupAnswers.empty()) {
                auto answer = lookupAnswers.front();
                lookupAnswers.pop_front();
                return answer(req);
            }
            ADD_FAILURE() << "unexpected pick list: " << req.caption.toStdString();
            return LookupResult{.escaped = true};
        });
        m_batch = setBatchPickDoor([this](const BatchPickRequest &req) {
            pickerRequests.append(req);
            return pickerAnswer;
        });
    }
    void TearDown() override
    {
        setLookupDoor(m_lookup);
        setBatchPickDoor(m_batch);
        KeyingTest::TearDown();
    }
    CellAnswer keyItem(TableLines &bill, int row, const QString &typed, QString *editor = nullptr)
    {
        CellCall call{bill, row, "icode", typed};
        const CellAnswer a = runCellCheck(chkItemValid, call);
        if (editor) *editor = call.editorText;
        return a;
    }

    QList<LookupRequest> lookups;
    std::deque<std::function<LookupResult(const LookupRequest &)>> lookupAnswers;
    QList<BatchPickRequest> pickerRequests;
    std::optional<QList<PickedBatch>> pickerAnswer;

private:
    LookupDoor m_lookup;
    BatchPickDoor m_batch;
};

TEST_P(ItemCheckTest, ACodeInLowerCaseFillsTheLineWithoutAList)
{
    exec("UPDATE item SET MRPIncludeTax = 1 WHERE code = 'A1'");
    TableLines bill(saleKeys());
    bill.panel = "PN";
    QString editor;
    EXPECT_EQ(keyItem(bill, 1, "a1", &editor), CellAnswer::Accept);
    EXPECT_TRUE(lookups.isEmpty());
    EXPECT_EQ(editor, "A1");
    EXPECT_EQ(bill.text(1, "icode"), "A1");
    EXPECT_EQ(bill.text(1, "desc"), "Item A1");
    EXPECT_EQ(bill.text(1, "Unit"), "NOS");
    EXPECT_EQ(bill.text(1, "saleac"), "SALES");
    EXPECT_EQ(bill.text(1, "packing"), "10");
    EXPECT_EQ(bill.text(1, "taxp"), "0"); // the MRP includes the tax
    EXPECT_EQ(bill.text(1, "ItemTaxperInclude"), "12");
    EXPECT_EQ(bill.text(1, "discp"), "0"); // a negative panel discount raises the rate instead
    EXPECT_EQ(bill.text(1, "rate"), "55");
    EXPECT_EQ(bill.text(1, "qty"), "0");

    // The same item again keeps the figures typed since; another item starts afresh.
    bill.setText(1, "qty", "3");
    bill.setText(1, "rate", "52");
    EXPECT_EQ(keyItem(bill, 1, "A1"), CellAnswer::Accept);
    EXPECT_EQ(bill.text(1, "qty"), "3");
    EXPECT_EQ(bill.text(1, "rate"), "52");
    EXPECT_EQ(keyItem(bill, 1, "B2"), CellAnswer::Accept);
    EXPECT_EQ(bill.text(1, "qty"), "0");
    EXPECT_EQ(bill.text(1, "rate"), "22");

    // A pending order line sets its quantity first; the item check keeps it.
    bill.setText(1, "qty", "4");
    CellCall order{bill, 1, "icode", "C3"};
    EXPECT_EQ(runCellCheck([](CellCall &c) { return checkItemCode(c, true); }, order), CellAnswer::Accept);
    EXPECT_EQ(bill.text(1, "icode"), "C3");
    EXPECT_EQ(bill.text(1, "qty"), "4");
}

TEST_P(ItemCheckTest, ListsOpenForOtherTextAndEscapeRefuses)
{
    // An item not in use: the list of the items in use opens at the typed code.
    lookupAnswers.push_back([](const LookupRequest &) { return LookupResult{.code = "C3"}; });
    TableLines bill(saleKeys());
    QString editor;
    EXPECT_EQ(keyItem(bill, 1, "OLD", &editor), CellAnswer::Accept);
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].value, "OLD");
    EXPECT_TRUE(lookups[0].listQuery.contains("notinuse"));
    EXPECT_EQ(editor, "C3");
    EXPECT_EQ(bill.text(1, "icode"), "C3");

    // Escape in the list: nothing is filled and the cell is refused.
    lookupAnswers.push_back([](const LookupRequest &) { return LookupResult{.escaped = true}; });
    TableLines empty(saleKeys());
    prompt.expectMessage(kNoItemSelected);
    EXPECT_EQ(keyItem(empty, 1, "para"), CellAnswer::Refuse);
    EXPECT_EQ(empty.text(1, "icode"), "");

    // Group by group: Escape in the group list ends the search without an item list.
    setTun("syisgrpwise", "Y");
    lookupAnswers.push_back([](const LookupRequest &) { return LookupResult{.escaped = true}; });
    prompt.expectMessage(kNoItemSelected);
    EXPECT_EQ(keyItem(empty, 1, ""), CellAnswer::Refuse);
    EXPECT_EQ(lookups.size(), 3);
    EXPECT_EQ(lookups.last().caption, "Choose Group ");
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(ItemCheckTest, AMultipleChoiceFillsOneLineAndKeepsTheRest)
{
    setTun("sysmultsel", "Y");
    lookupAnswers.push_back([](const LookupRequest &req) {
        EXPECT_TRUE(req.multiple);
        *req.chosen = QStringList{"A1", "B2", "C3"};
        return LookupResult{.code = "A1"};
    });
    TableLines bill(saleKeys(), 3);
    EXPECT_EQ(keyItem(bill, 1, ""), CellAnswer::Accept);
    EXPECT_EQ(bill.text(1, "icode"), "A1");
    EXPECT_EQ(bill.picks, (QStringList{"B2", "C3"}));
    // The Add button enters the others one a row, without a list.
    EXPECT_EQ(keyItem(bill, 2, ""), CellAnswer::Accept);
    EXPECT_EQ(keyItem(bill, 3, ""), CellAnswer::Accept);
    EXPECT_EQ(bill.text(2, "icode"), "B2");
    EXPECT_EQ(bill.text(3, "icode"), "C3");
    EXPECT_EQ(lookups.size(), 1);
}

TEST_P(ItemCheckTest, TheBatchPickerFillsBatchExpiryAndRate)
{
    exec("UPDATE item SET batchopt = 'Y', Gencode = 'GEN1' WHERE code = 'A1'");
    stockRow("P1", "PU", "A1", "R", 10, "B1",
             {{"MRP", 50}, {"expdt", QDateTime(QDate(2027, 3, 31), QTime(0, 0))}});
    stockRow("P1", "PU", "A1", "R", 10, "B2",
             {{"MRP", 40}, {"expdt", QDateTime(QDate(2028, 1, 31), QTime(0, 0))}});
    TableLines bill(saleKeys(), 1);
    bill.panel = "PN";
    bill.number = "S9";

    PickedBatch b1;
    b1.batch.icode = "A1";
    b1.batch.batchNo = "B1";
    b1.batch.mrp = 50;
    b1.batch.expiryDate = QDateTime(QDate(2027, 3, 31), QTime(0, 0));
    PickedBatch b2 = b1;
    b2.batch.batchNo = "B2";
    b2.batch.mrp = 40;
    b2.batch.expiryDate = {}; // a batch without expiry is taken with an empty cell
    pickerAnswer = QList<PickedBatch>{b1, b2};

    QString editor;
    EXPECT_EQ(keyItem(bill, 1, "A1", &editor), CellAnswer::Accept);
    ASSERT_EQ(pickerRequests.size(), 1);
    EXPECT_EQ(pickerRequests[0].batches.size(), 2);
    EXPECT_EQ(pickerRequests[0].panel, "PN");
    EXPECT_EQ(editor, "A1");
    ASSERT_EQ(bill.rowCount(), 2); // the second batch is a line of its own
    EXPECT_EQ(bill.text(1, "codefld1"), "B1");
    EXPECT_EQ(bill.text(1, "EXPDT"), "Mar/2027");
    EXPECT_EQ(bill.text(1, "rate"), "55");
    EXPECT_EQ(bill.text(2, "icode"), "A1");
    EXPECT_EQ(bill.text(2, "codefld1"), "B2");
    EXPECT_EQ(bill.text(2, "EXPDT"), "");
    EXPECT_EQ(bill.text(2, "rate"), "44");
    EXPECT_EQ(bill.text(2, "saleac"), "SALES");

    // A batch typed that the item holds takes its expiry without the picker.
    CellCall typed{bill, 1, "codefld1", "b2"};
    EXPECT_EQ(chkCodefld1Valid(typed), CellAnswer::Accept);
    EXPECT_EQ(pickerRequests.size(), 1);
    EXPECT_EQ(bill.text(1, "EXPDT"), "31/Jan/2028");

    // The picker cancelled from the batch column: the cell is refused and the line keeps no batch.
    pickerAnswer.reset();
    CellCall unknown{bill, 1, "codefld1", "ZZ"};
    EXPECT_EQ(chkCodefld1Valid(unknown), CellAnswer::Refuse);
    EXPECT_EQ(bill.text(1, "codefld1"), "");
    EXPECT_EQ(bill.text(1, "EXPDT"), "");
}

// An item kept by batch with no batch in stock is refused in words on a sale: the line keeps what it held
// (nothing, or the item before) and the cell the code typed, to be put right; no picker opens.
TEST_P(ItemCheckTest, AnItemKeptByBatchWithNoBatchInStockIsRefusedInWords)
{
    exec("UPDATE item SET batchopt = 'Y' WHERE code = 'A1'");
    for (const char *before : {"", "B2"}) {
        SCOPED_TRACE(before);
        TableLines bill(saleKeys(), 1);
        if (*before) {
            ASSERT_EQ(keyItem(bill, 1, QString::fromLatin1(before)), CellAnswer::Accept);
        }
        const QString desc = bill.text(1, "desc"), rate = bill.text(1, "rate");
        prompt.expectMessage(QStringLiteral("No batch of Item A1 (A1) is in stock"));
        QString editor;
        EXPECT_EQ(keyItem(bill, 1, "a1", &editor), CellAnswer::Refuse);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(editor, "a1");
        EXPECT_EQ(bill.text(1, "icode"), QString::fromLatin1(before));
        EXPECT_EQ(bill.text(1, "desc"), desc);
        EXPECT_EQ(bill.text(1, "rate"), rate);
        EXPECT_TRUE(pickerRequests.isEmpty());
    }
}

// A sale return keyed by item code: the picker offers the item's batches that were sold, those sold to the
// bill's party first, with what is still out (never a substitute, and an expired one may come back); the
// chosen batch gives the line its expiry, rate, packing and MRP per pack. A sold batch typed by hand is taken
// the same way; a batch never sold is kept as typed; an item never sold keeps what the item gives.
TEST_P(ItemCheckTest, AReturnTakesASoldBatchWithItsPrices)
{
    exec("UPDATE item SET batchopt = 'Y', Gencode = 'GEN1', rate = 0, packing = 0, RPACK = 0 WHERE code = "
         "'A1'");
    exec("UPDATE item SET batchopt = 'Y' WHERE code = 'C3'");
    item("SUB", {{"Gencode", "GEN1"}});
    stockRow("P1", "PU", "SUB", "R", 5, "X1");
    const QDateTime mar27(QDate(2027, 3, 31), QTime(0, 0));
    const QDateTime jan25(QDate(2025, 1, 31), QTime(0, 0));
    stockRow("P1", "PU", "A1", "R", 10, "B1",
             {{"MRP", 50}, {"packing", 10}, {"rpack", 500}, {"expdt", mar27}});
    stockRow("P1", "PU", "A1", "R", 10, "B2",
             {{"MRP", 40}, {"packing", 5}, {"rpack", 200}, {"expdt", jan25}});
    stockRow("P1", "PU", "A1", "R", 10, "B3", {{"MRP", 30}});
    stockRow("P1", "PU", "C3", "R", 10, "C1", {{"MRP", 35}});
    const auto on = [](int month, int day) { return QDateTime(QDate(2026, month, day), QTime(10, 0)); };
    stockRow("S1", "SA", "A1", "I", 4, "B1", {{"acode", "OTHER"}, {"date", on(5, 1)}});
    stockRow("S2", "SA", "A1", "I", 3, "B2", {{"acode", "RAVI"}, {"date", on(4, 2)}});
    stockRow("R1", "SR", "A1", "R", 1, "B1", {{"acode", "OTHER"}, {"date", on(5, 2)}});
    stockRow("S3", "SA", "A1", "I", 2, "B1", {{"acode", "OTHER"}, {"cancel", "Y"}});
    stockRow("S4", "SA", "A1", "I", 2, "B3", {{"acode", "OTHER"}});
    stockRow("R2", "SR", "A1", "R", 2, "B3", {{"acode", "OTHER"}});
    // A later purchase of B2, cancelled: no purchase, so it lends the batch none of its prices.
    stockRow(
        "P9", "PU", "A1", "R", 0, "B2",
        {{"MRP", 99}, {"packing", 1}, {"rpack", 99}, {"OrgQty", 5}, {"cancel", "Y"}, {"date", on(6, 1)}});

    bool cancel = false;
    setBatchPickDoor([&](const BatchPickRequest &req) -> std::optional<QList<PickedBatch>> {
        pickerRequests.append(req);
        if (cancel || req.batches.isEmpty()) return std::nullopt;
        const TakeResult t = takeOwnRow(req, BatchPickRow{.batch = req.batches.first()}, QDate(2026, 12, 17));
        if (!t.picked) return QList<PickedBatch>{};
        return QList<PickedBatch>{*t.picked};
    });

    TableLines bill(saleKeys(), 1);
    bill.billTc = TxCode::SaleReturn;
    bill.party = "RAVI";
    bill.number = "R9";
    QString editor;
    EXPECT_EQ(keyItem(bill, 1, "a1", &editor), CellAnswer::Accept);
    ASSERT_EQ(pickerRequests.size(), 1);
    const BatchPickRequest &req = pickerRequests[0];
    EXPECT_EQ(req.tc, TxCode::SaleReturn);
    EXPECT_TRUE(req.allowExpired);
    ASSERT_EQ(req.batches.size(), 2); // B3 all back, S3 cancelled
    EXPECT_EQ(req.batches[0].batchNo, "B2");
    EXPECT_DOUBLE_EQ(req.batches[0].bal, 3);
    EXPECT_EQ(req.batches[1].batchNo, "B1");
    EXPECT_DOUBLE_EQ(req.batches[1].bal, 3);
    EXPECT_TRUE(loadBatchPick(req, QDate(2026, 12, 17)).substitutes.isEmpty());
    EXPECT_EQ(editor, "A1");
    EXPECT_EQ(bill.text(1, "codefld1"), "B2");
    EXPECT_EQ(bill.text(1, "EXPDT"), "Jan/2025");
    EXPECT_EQ(bill.text(1, "rate"), "40");
    EXPECT_EQ(bill.text(1, "packing"), "5");
    EXPECT_EQ(bill.text(1, "rpack"), "200");

    // A sold batch typed in the batch cell: its prices without the picker.
    CellCall typed{bill, 1, "codefld1", " b1"};
    EXPECT_EQ(chkCodefld1Valid(typed), CellAnswer::Accept);
    EXPECT_EQ(pickerRequests.size(), 1);
    EXPECT_EQ(typed.editorText, "B1");
    EXPECT_EQ(bill.text(1, "EXPDT"), "Mar/2027");
    EXPECT_EQ(bill.text(1, "rate"), "50");
    EXPECT_EQ(bill.text(1, "packing"), "10");
    EXPECT_EQ(bill.text(1, "rpack"), "500");

    // A batch not among those out: the picker is offered; left without a choice, the batch stays as typed.
    cancel = true;
    CellCall other{bill, 1, "codefld1", "B3"};
    EXPECT_EQ(chkCodefld1Valid(other), CellAnswer::Accept);
    EXPECT_EQ(pickerRequests.size(), 2);
    EXPECT_EQ(other.editorText, "B3");

    // An item never sold: the picker offers the batches it holds, and the one chosen gives the line its
    // batch and prices.
    cancel = false;
    TableLines c3(saleKeys(), 1);
    c3.billTc = TxCode::SaleReturn;
    c3.party = "RAVI";
    EXPECT_EQ(keyItem(c3, 1, "C3"), CellAnswer::Accept);
    ASSERT_EQ(pickerRequests.size(), 3);
    ASSERT_EQ(pickerRequests[2].batches.size(), 1);
    EXPECT_EQ(pickerRequests[2].batches[0].batchNo, "C1");
    EXPECT_EQ(c3.text(1, "codefld1"), "C1");
    EXPECT_EQ(c3.text(1, "rate"), "35");

    // Its batch cell left empty offers them again; with none chosen the cell is refused with a word, and
    // a batch typed by hand is taken as typed.
    cancel = true;
    c3.setText(1, "codefld1", "");
    CellCall empty{c3, 1, "codefld1", ""};
    prompt.expectMessage("Sorry Batch No Not Blank For Item C3");
    EXPECT_EQ(runCellCheck(chkCodefld1Valid, empty), CellAnswer::Refuse);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(pickerRequests.size(), 4);
    CellCall byHand{c3, 1, "codefld1", "OLD7"};
    EXPECT_EQ(runCellCheck(chkCodefld1Valid, byHand), CellAnswer::Accept);
    EXPECT_EQ(byHand.editorText, "OLD7");
}

DRAV_DB_TEST_KINDS(ItemCheckTest);
