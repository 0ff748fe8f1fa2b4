// The item check fills the line; the batch check takes the picker's batches.
#include "KeyingFixture.h"

#include "billing/checks/ItemChecks.h"
#include "billing/pickers/BatchPick.h"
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
        const CellAnswer a = chkItemValid(call);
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
    EXPECT_EQ(checkItemCode(order, true), CellAnswer::Accept);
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
    b1.batch.codefld1 = "B1";
    b1.batch.MRP = 50;
    b1.batch.expirydt = QDateTime(QDate(2027, 3, 31), QTime(0, 0));
    PickedBatch b2 = b1;
    b2.batch.codefld1 = "B2";
    b2.batch.MRP = 40;
    b2.batch.expirydt = {}; // a batch without expiry is taken with an empty cell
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

DRAV_DB_TEST_KINDS(ItemCheckTest);
