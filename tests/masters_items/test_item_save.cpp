/*
 * Saves items through the master hooks, without a form, and checks what reaches the item, billtr,
 * itemhistory and batch tables. itemForm builds a FakeMaster holding the field values; for an edit
 * the test turns adding off and sets key to the stored code, then calls save. Grid view saves go
 * the same way with gridView set and the changed columns listed per item code. Much of the
 * checking is that the item's stored balance moves together with its opening row.
 */
#include "ItemFixture.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "stock/KeptStockInternal.h"
#include "support/ClockDays.h"

using namespace drav;

namespace {

class ItemSave : public ItemTest {};

// One step of an item's life and the history row it must leave (none when type is null).
struct RateStep {
    double rate;
    const char *type; // nullptr: no row
    double oldRate;
};

} // namespace

TEST_P(ItemSave, RateChangesGoIntoTheHistory)
{
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('TABS', 'Tablets')"));
    // From nothing to 12.5 is type N, 12.5 to 14 is I, 14 to 10 is D, and saving 10 over 10 writes
    // no row.
    const RateStep steps[] = {{12.5, "N", 0}, {14, "I", 12.5}, {10, "D", 14}, {10, nullptr, 0}};
    int expectedRows = 0;
    // The day is taken from the database server, which need not agree with this machine's clock,
    // and before the first save.
    const test::ClockDays days([this] { return getServerDate(&conn()).date(); });
    for (const RateStep &step : steps) {
        FakeMaster f = itemForm(QStringLiteral("A1"), step.rate);
        f.columns << QStringLiteral("grp");
        f.values.insert(QStringLiteral("grp"), QStringLiteral("TABS"));
        // The first step adds and writes a row, so a count above zero marks the later steps as
        // edits of A1.
        f.adding = expectedRows == 0;
        f.key = f.adding ? QString() : QStringLiteral("A1");
        ASSERT_EQ(save(f), HookAnswer::Done);
        if (step.type) ++expectedRows;
        Recordset h = history(QStringLiteral("A1"));
        ASSERT_EQ(h.recordCount(), expectedRows) << step.rate;
        if (!step.type) continue;
        // The last row is read as the newest, which relies on history() returning rows in the
        // order they were written.
        h.moveLast();
        EXPECT_DOUBLE_EQ(h.number(QStringLiteral("rate")), step.rate);
        EXPECT_DOUBLE_EQ(h.number(QStringLiteral("oldrate")), step.oldRate);
        EXPECT_EQ(h.text(QStringLiteral("type")).trimmed(), QString::fromLatin1(step.type));
        EXPECT_EQ(h.text(QStringLiteral("igrp")).trimmed(), QStringLiteral("TABS"));
        EXPECT_TRUE(days.hold(h.date(QStringLiteral("hdate")).date()));
    }
}

TEST_P(ItemSave, NoHistoryWhenTheSettingIsOff)
{
    setTun("syimhist", "N");
    FakeMaster f = itemForm(QStringLiteral("A1"), 12.5);
    ASSERT_EQ(save(f), HookAnswer::Done);
    EXPECT_EQ(history(QStringLiteral("A1")).recordCount(), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1"), "rate"), 12.5);
}

TEST_P(ItemSave, OpeningStockIsOneRowWithBothQuantities)
{
    FakeMaster f = itemForm(QStringLiteral("A1"), 5, 50, 5);
    ASSERT_EQ(save(f), HookAnswer::Done);
    Recordset io = openingRows(QStringLiteral("A1"));
    ASSERT_EQ(io.recordCount(), 1);
    EXPECT_DOUBLE_EQ(io.number(QStringLiteral("qty")), 50);
    EXPECT_DOUBLE_EQ(io.number(QStringLiteral("qty2")), 5);
    EXPECT_EQ(io.text(QStringLiteral("ri")).trimmed(), QStringLiteral("R"));
    EXPECT_EQ(io.text(QStringLiteral("billno")).trimmed(), QStringLiteral("OPBAL"));
    EXPECT_EQ(io.text(QStringLiteral("desc")).trimmed(), QStringLiteral("Opening Balance"));
    EXPECT_EQ(io.date(QStringLiteral("date")).date(), QDate(1900, 1, 1));
    // The item's rate of 5 does not enter the row; the sum covers rate and amt in one check.
    EXPECT_DOUBLE_EQ(io.number(QStringLiteral("rate")) + io.number(QStringLiteral("amt")), 0);
    EXPECT_EQ(io.text(QStringLiteral("acode")).trimmed(), QStringLiteral("DIFIOBAL"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 50);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1"), "balance2"), 5);

    // Edited twice: the row is replaced, never added to; a second-unit quantity alone keeps a row.
    struct Edit {
        double qty, qty2;
        int rows;
    };
    // The list runs on from 50 and 5: 30 and 5 keep one row, 0 and 3 still keep it for the second
    // quantity, and 0 and 0 remove it. The balances must follow each time.
    for (const Edit e : {Edit{30, 5, 1}, Edit{0, 3, 1}, Edit{0, 0, 0}}) {
        FakeMaster g = itemForm(QStringLiteral("A1"), 5, e.qty, e.qty2);
        g.adding = false;
        g.key = QStringLiteral("A1");
        ASSERT_EQ(save(g), HookAnswer::Done);
        EXPECT_EQ(openingRows(QStringLiteral("A1")).recordCount(), e.rows);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), e.qty);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1"), "balance2"), e.qty2);
    }
}

TEST_P(ItemSave, OpeningStockMovesOnlyItsOwnShareOfTheBalance)
{
    FakeMaster f = itemForm(QStringLiteral("A1"), 5, 50);
    ASSERT_EQ(save(f), HookAnswer::Done);
    // Another PC sells 8 meanwhile: the edit of the opening quantity must keep that sale.
    plantStock(
        [&] { conn().execute(QStringLiteral("update item set balance = balance - 8 where code = 'A1'")); });
    FakeMaster g = itemForm(QStringLiteral("A1"), 5, 60);
    g.adding = false;
    g.key = QStringLiteral("A1");
    ASSERT_EQ(save(g), HookAnswer::Done);
    // The save adds the change in the opening quantity, 60 - 50 = 10, to the 42 it finds. Writing
    // 60 outright would wipe out the sale of 8.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 52);
}

TEST_P(ItemSave, BlankCodeIsRefusedBeforeAnythingIsWritten)
{
    // Three spaces rather than an empty string, so a code of blanks must count as no code.
    FakeMaster f = itemForm(QStringLiteral("   "), 5, 10);
    prompt.expectMessage(QStringLiteral("Cannot leave CODE empty"));
    EXPECT_EQ(save(f), HookAnswer::Reject);
    EXPECT_EQ(f.focused, QStringLiteral("CODE"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 0);
}

TEST_P(ItemSave, AFailedWriteAnswersErrorAndLeavesNothing)
{
    // Editing an item another PC has deleted: the update finds no row.
    FakeMaster f = itemForm(QStringLiteral("GONE"), 9, 10);
    f.adding = false;
    f.key = QStringLiteral("GONE");
    // The opening quantity of 10 is in the same save, so this also shows that neither its row nor
    // a history row survives the failed update.
    prompt.expectMessage(QStringLiteral("GONE was not found"));
    EXPECT_EQ(save(f), HookAnswer::Failed);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from itemhistory")), 0);
}

TEST_P(ItemSave, GridViewWritesRowsWithHistoryAndKeepsTheSecondQuantity)
{
    FakeMaster f = itemForm(QStringLiteral("A1"), 12, 10, 2);
    ASSERT_EQ(save(f), HookAnswer::Done);
    FakeMaster grid(conn(), QStringLiteral("ITEM"), QStringLiteral("item"));
    grid.gridView = true;
    grid.adding = false;
    // The row lists just the changed columns. OPBAL2 is absent, which must mean unchanged, not
    // zero, so the second quantity of 2 survives.
    grid.rows = {{QStringLiteral("A1"), {{QStringLiteral("RATE"), 15.0}, {QStringLiteral("OPBAL"), 20.0}}}};
    ASSERT_EQ(save(grid), HookAnswer::Done);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1"), "rate"), 15);
    Recordset io = openingRows(QStringLiteral("A1"));
    ASSERT_EQ(io.recordCount(), 1);
    EXPECT_DOUBLE_EQ(io.number(QStringLiteral("qty")), 20);
    EXPECT_DOUBLE_EQ(io.number(QStringLiteral("qty2")), 2);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 20);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1"), "balance2"), 2);
    Recordset h = history(QStringLiteral("A1"));
    // One row comes from the first save at 12 and one from the grid's change to 15; the grid's row
    // has a blank type where the form writes a letter.
    ASSERT_EQ(h.recordCount(), 2);
    h.moveLast();
    EXPECT_DOUBLE_EQ(h.number(QStringLiteral("oldrate")), 12);
    EXPECT_TRUE(h.text(QStringLiteral("type")).trimmed().isEmpty());
}

// The batch table copies the item's group, unit and maker: an item saved with another group, on the form
// or in the grid view, leaves the table equal to its rebuild.
TEST_P(ItemSave, AGroupChangeReachesTheBatchTable)
{
    conn().execute(
        QStringLiteral("insert into igroup (code, name) values ('TABS', 'Tablets'), ('CAPS', 'Capsules')"));
    FakeMaster f = itemForm(QStringLiteral("A1"), 12);
    f.columns << QStringLiteral("grp");
    f.values.insert(QStringLiteral("grp"), QStringLiteral("TABS"));
    ASSERT_EQ(save(f), HookAnswer::Done);
    // A purchase line with batch B1 gives the batch table a row for A1, so there is a copied group
    // to check.
    BillItemRow bought;
    bought.billNo = QStringLiteral("P1"), bought.tc = QStringLiteral("PU"),
    bought.icode = QStringLiteral("A1");
    bought.stockMark = QStringLiteral("R"), bought.qty = 5, bought.batchNo = QStringLiteral("B1");
    bought.date = QDateTime(QDate(2024, 4, 1), QTime(9, 0));
    saveBillItems({bought}, true);
    const auto batchGroup = [&] {
        return lookupValue(QStringLiteral("icode"), QStringLiteral("A1"), QStringLiteral("item_Batch_Detail"),
                           QStringLiteral("grp"))
            .trimmed();
    };
    ASSERT_EQ(batchGroup(), QStringLiteral("TABS"));

    // The same FakeMaster is turned into an edit: its other values stay, and grp is the one that
    // changes.
    f.adding = false;
    f.key = QStringLiteral("A1");
    f.values.insert(QStringLiteral("grp"), QStringLiteral("CAPS"));
    ASSERT_EQ(save(f), HookAnswer::Done);
    EXPECT_EQ(batchGroup(), QStringLiteral("CAPS"));

    FakeMaster grid(conn(), QStringLiteral("ITEM"), QStringLiteral("item"));
    grid.gridView = true;
    grid.adding = false;
    grid.rows = {{QStringLiteral("A1"), {{QStringLiteral("GRP"), QStringLiteral("TABS")}}}};
    ASSERT_EQ(save(grid), HookAnswer::Done);
    EXPECT_EQ(batchGroup(), QStringLiteral("TABS"));
    // A rebuild must change nothing; if it did, the save would have left the table different from
    // what the rebuild derives.
    rebuildBatchDetail();
    EXPECT_EQ(batchGroup(), QStringLiteral("TABS"));
}

TEST_P(ItemSave, ItemMastScreenKeepsItsOwnRules)
{
    FakeMaster f(conn(), QStringLiteral("ITEMMAST"), QStringLiteral("item"));
    // The refusal needs both an opening balance and the batch option: a small y counts, and N1
    // below saves 12 with the option at N.
    f.fill({{"CODE", "B1"}, {"NAME", "Batch item"}, {"OPBAL", 5.0}, {"BATCHOPT", "y"}});
    prompt.expectMessage(QStringLiteral("Sorry you cannot define opening balance"));
    EXPECT_EQ(save(f), HookAnswer::Reject);

    f.fill({{"CODE", "   "}, {"NAME", "No code"}, {"OPBAL", 0.0}, {"BATCHOPT", "N"}});
    prompt.expectMessage(QStringLiteral("Sorry item code cannot be blank"));
    EXPECT_EQ(save(f), HookAnswer::Reject);

    f.fill({{"CODE", "N1"}, {"NAME", "Plain item"}, {"OPBAL", 12.0}, {"BATCHOPT", "N"}});
    prompt.expectMessage(QStringLiteral("Item Saved"));
    EXPECT_EQ(save(f), HookAnswer::Done);
    EXPECT_EQ(openingRows(QStringLiteral("N1")).recordCount(), 1);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("N1")), 12);
    // The built-in hooks are reached by the exact tag only.
    FakeMaster padded(conn(), QStringLiteral("ITEMMAST "), QStringLiteral("item"));
    EXPECT_EQ(runMasterHook(padded, QStringLiteral("OK")), HookAnswer::GoOn);
    // The hook name is matched by case too: DEL is handled for this tag, while Del is passed over
    // with GoOn.
    EXPECT_EQ(runMasterHook(f, QStringLiteral("Del")), HookAnswer::GoOn);
}

DRAV_DB_TEST_KINDS(ItemSave);
