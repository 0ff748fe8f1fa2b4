// The batch picker's lists, looks and choices.
#include "KeyingFixture.h"

#include "billing/grid/BatchPick.h"

using namespace drav;
using namespace drav::test;

namespace {

const QDate kToday(2026, 12, 17);

ItemBatch member(const QString &batch, double bal, double mrp, const QDate &expiry, int sno)
{
    ItemBatch b;
    b.icode = "A1";
    b.batchNo = batch;
    b.bal = bal;
    b.mrp = mrp;
    if (expiry.isValid()) b.expiryDate = QDateTime(expiry, QTime(0, 0));
    b.sno = sno;
    return b;
}

} // namespace

class BatchPickTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        item("A1", {{"Gencode", "GEN1"}});
        item("S1", {{"Gencode", "GEN1"}, {"rate", 7}});
        item("S2", {{"Gencode", "GEN2"}});
        item("NOGEN");
        item("NOGEN2");
        // Purchase MRPs of A1's batches; EXP has two purchases, the higher counts.
        for (const auto &[batch, mrp] : QList<std::pair<QString, double>>{
                 {"EXP", 20}, {"EXP", 22}, {"TODAY", 30}, {"SOON", 40}, {"FAR", 50}, {"NOEXP", 60}})
            stockRow("P1", "PU", "A1", "R", 1, batch, {{"MRP", mrp}});
        // Substitutes: S1 in stock in two batches (one sold out), S2 of another generic, items without one.
        stockRow("P2", "PU", "S1", "R", 5, "X1",
                 {{"MRP", 15}, {"expdt", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}});
        stockRow("P2", "PU", "S1", "R", 3, "X2", {{"MRP", 16}});
        stockRow("S5", "SA", "S1", "I", 3, "X2");
        stockRow("P2", "PU", "S2", "R", 5, "Y1");
        stockRow("P2", "PU", "NOGEN2", "R", 5, "Z1");
        request.icode = "A1";
        request.tc = TxCode::Sale;
        request.batches = {member("EXP", 5, 22, kToday.addDays(-1), 1),
                           member("TODAY", 5, 30, kToday, 2),
                           member("SOON", 5, 41, kToday.addMonths(3).addDays(-1), 3),
                           member("FAR", 5, 50, kToday.addMonths(3), 4),
                           member("NOEXP", 5, 60, {}, 5),
                           member("NEG", -2, 0, {}, 6),
                           member("ZERO", 0, 0, {}, 7)};
    }
    BatchPickRequest request;
};

TEST_P(BatchPickTest, ListsTheBatchesWithTheirLooks)
{
    struct Row {
        QString batch;
        ExpiryLook expiry;
        bool mrpDiffers;
        bool negative;
    };
    const QList<Row> expected = {
        {"EXP", ExpiryLook::Expired, false, false}, {"TODAY", ExpiryLook::Soon, false, false},
        {"SOON", ExpiryLook::Soon, true, false},    {"FAR", ExpiryLook::None, false, false},
        {"NOEXP", ExpiryLook::None, false, false},
    };
    BatchPickList list = loadBatchPick(request, kToday);
    EXPECT_EQ(list.caption, "Choose Batches to enter  Item A1");
    ASSERT_EQ(list.own.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].batch.toStdString());
        EXPECT_EQ(list.own[i].batch.batchNo, expected[i].batch);
        EXPECT_EQ(list.own[i].expiry, expected[i].expiry);
        EXPECT_EQ(list.own[i].mrpDiffers, expected[i].mrpDiffers);
        EXPECT_EQ(list.own[i].negative, expected[i].negative);
    }
    EXPECT_DOUBLE_EQ(list.own[0].maxMrp, 22);

    // Negative stock listed, whole row red, when the shop allows it; never a batch of 0.
    setTun("syisnegstck", "Y");
    list = loadBatchPick(request, kToday);
    ASSERT_EQ(list.own.size(), 7);
    EXPECT_TRUE(list.own[5].negative);
    EXPECT_TRUE(list.own[5].mrpDiffers == false); // no purchase: MRP 0 on both sides

    // Substitutes: other items of the generic with stock, never the item itself.
    ASSERT_EQ(list.substitutes.size(), 1);
    const BatchPickRow &s = list.substitutes[0];
    EXPECT_EQ(s.batch.icode, "S1");
    EXPECT_EQ(s.iname, "Item S1");
    EXPECT_EQ(s.batch.batchNo, "X1");
    EXPECT_DOUBLE_EQ(s.batch.bal, 5);
    EXPECT_DOUBLE_EQ(s.batch.mrp, 15);
    EXPECT_DOUBLE_EQ(s.itemRate, 7);
    EXPECT_EQ(s.expiry, ExpiryLook::Expired);

    // A purchase return colours nothing.
    request.tc = TxCode::PurchaseReturn;
    list = loadBatchPick(request, kToday);
    for (const BatchPickRow &r : list.own)
        EXPECT_EQ(r.expiry, ExpiryLook::None);
}

TEST_P(BatchPickTest, AnItemWithoutGenericCodeHasNoSubstitutes)
{
    request.icode = "NOGEN";
    const BatchPickList list = loadBatchPick(request, kToday);
    EXPECT_TRUE(list.substitutes.isEmpty()); // NOGEN2 also has no generic code, and is no substitute
}

TEST_P(BatchPickTest, ChoosingRefusesExpiredBatchesOnly)
{
    const BatchPickList list = loadBatchPick(request, kToday);
    struct Case {
        int row;
        bool allowExpired;
        TxCode tc;
        bool taken;
    };
    const QList<Case> cases = {
        {0, false, TxCode::Sale, false},          {0, true, TxCode::Sale, true},
        {0, false, TxCode::PurchaseReturn, true}, {1, false, TxCode::Sale, true},
        {4, false, TxCode::Sale, true}, // no expiry: choosable
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        request.allowExpired = c.allowExpired;
        request.tc = c.tc;
        const TakeResult r = takeOwnRow(request, list.own[c.row], kToday);
        EXPECT_EQ(r.picked.has_value(), c.taken);
        EXPECT_EQ(r.refusal.isEmpty(), c.taken);
    }
    // A panel rate stands in for the MRP.
    BatchPickRow withPanel = list.own[3];
    withPanel.batch.panelRate = 25;
    EXPECT_DOUBLE_EQ(takeOwnRow(request, withPanel, kToday).picked->batch.mrp, 25);
    EXPECT_FALSE(canMarkRow(BatchPickRow{.batch = member("", 5, 0, {}, 9)}, false));
    EXPECT_FALSE(canMarkRow(BatchPickRow{.batch = member("B", 0, 0, {}, 9)}, false));

    // An expired substitute is refused even where own expired batches are allowed.
    setTun("syisnegstck", "Y");
    request.tc = TxCode::Sale;
    request.allowExpired = true;
    const BatchPickList again = loadBatchPick(request, kToday);
    EXPECT_FALSE(takeSubstituteRow(request, again.substitutes[0], kToday).picked.has_value());
}

DRAV_DB_TEST_KINDS(BatchPickTest);
