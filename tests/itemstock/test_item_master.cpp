/*
 * Runs the item master's OK and DEL hooks against a test database and checks what the user is told
 * and what is left in the tables. A test fills an ItemMastScreen, queues the prompts it expects,
 * runs the hook, then compares the answer and the stored rows. The prompts must be queued before
 * the hook runs, in the order in which they will appear. snapshot() gives an item's row, bill
 * rows, batch stock and tax rows as text, so equal snapshots before and after show that a refused
 * or failed action left no partial change.
 */
#include "StockFixture.h"

#include "billing/rates/ItemTax.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "masters/items/ItemRules.h"

using namespace drav;

namespace {

class ItemMaster : public StockTest {
protected:
    // Done means saved, Reject that a rule refused the entry, and Failed that a database statement
    // broke during the save.
    HookAnswer ok(ItemMastScreen &s) { return runMasterHook(s, QStringLiteral("OK")); }
    // Done does not prove a deletion, since answering No to the question gives Done as well. Bills
    // that use the item and a broken statement both give Failed. The tests therefore look at the
    // stored rows too.
    HookAnswer del(ItemMastScreen &s) { return runMasterHook(s, QStringLiteral("DEL")); }
    // A batch-wise item B1 with batch "B" opened at 100, 50 of it sold since.
    ItemMastScreen soldBatchItem()
    {
        ItemMastScreen s(conn());
        s.item(QStringLiteral("B1"), QStringLiteral("Y"), 0, true);
        s.batch(QStringLiteral("B"), 100);
        prompt.expectMessage(QStringLiteral("Item Saved"));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns the screen.
        EXPECT_EQ(ok(s), HookAnswer::Done);
        addBillRow(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("B1"), QStringLiteral("B"), 50);
        // Leaves the screen in edit mode with no batch in its grid. A caller has to enter the
        // batch again before saving, or the save would count as removing its opening.
        s.item(QStringLiteral("B1"), QStringLiteral("Y"), 0, false);
        return s;
    }
};

} // namespace

TEST_P(ItemMaster, NewItemsGetTheirOpeningStockRows)
{
    ItemMastScreen plain(conn());
    plain.item(QStringLiteral("N1"), QStringLiteral("N"), 10, true);
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(plain), HookAnswer::Done);
    SqlResult io = conn().run(
        QStringLiteral("select qty, acode, \"date\", codefld1 from billtr where icode = 'N1' and tc = 'IO'"));
    // Exactly one IO row may exist: the first next() finds it and the one after the checks must
    // find nothing.
    ASSERT_TRUE(io.next());
    EXPECT_DOUBLE_EQ(toNumber(io.value(0)), 10);
    EXPECT_EQ(toText(io.value(1)).trimmed(), QStringLiteral("DIFFIOBAL"));
    EXPECT_EQ(toDateTime(io.value(2)).date(), QDate(1900, 1, 1));
    EXPECT_FALSE(io.next());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("N1")), 10);

    ItemMastScreen batched(conn());
    batched.item(QStringLiteral("B2"), QStringLiteral("Y"), 0, true);
    batched.batch(QStringLiteral("X1"), 7, QStringLiteral("31/12/2027"));
    batched.batch(QStringLiteral("X2"), 5);
    batched.batch(QStringLiteral("  "), 9); // no batch number: not written
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(batched), HookAnswer::Done);
    // The item's balance is 7 + 5 = 12; the 9 typed against the blank batch number counts nowhere.
    // A batch opening is stored as a CO row with the item's own code as its bill number.
    EXPECT_EQ(snapshot(QStringLiteral("B2")), (QStringList{"item B2 Item B2 12 Y", "row B2 CO X1 7",
                                                           "row B2 CO X2 5", "batch X1 7", "batch X2 5"}));
    SqlResult expiry = conn().run(QStringLiteral("select expdt from billtr where codefld1 in ('X1', 'X2') "
                                                 "order by codefld1"));
    ASSERT_TRUE(expiry.next());
    EXPECT_EQ(toDateTime(expiry.value(0)).date(), QDate(2027, 12, 31));
    ASSERT_TRUE(expiry.next());
    // X2 was entered without an expiry, which is stored as 1 January 1900 and not as null.
    EXPECT_EQ(toDateTime(expiry.value(0)).date(), QDate(1900, 1, 1));

    // Blanking every batch number takes the batch openings and their stock away.
    batched.item(QStringLiteral("B2"), QStringLiteral("Y"), 0, false);
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(batched), HookAnswer::Done);
    EXPECT_EQ(snapshot(QStringLiteral("B2")), (QStringList{"item B2 Item B2 0 Y"}));
}

// Each refusal shows its text and leaves the database as it was.
TEST_P(ItemMaster, RefusedSavesChangeNothing)
{
    ItemMastScreen s = soldBatchItem();
    const QStringList before = snapshot(QStringLiteral("B1"));
    ASSERT_EQ(before,
              (QStringList{"item B1 Item B1 50 Y", "row B1 CO B 100", "row S1 SA B 50", "batch B 50"}));
    // Makes the generic compulsory. It is set after soldBatchItem(), whose own save leaves the
    // generic blank and has to pass.
    setTun("GenItemman", "Y");
    struct Case {
        const char *name;
        std::function<void(ItemMastScreen &)> set;
        QString message;
    };
    // The order of the rules shows here: the first four cases also leave the generic blank, yet
    // get their own message, so those rules are checked before the generic.
    const Case cases[] = {
        {"adding a code that exists", [](ItemMastScreen &f) { f.adding = true; }, "Item code already exixts"},
        {"editing a code that is gone", [](ItemMastScreen &f) { f.key = QStringLiteral("GONE"); },
         "Item code doesnot exists"},
        {"batch-wise with an opening quantity",
         [](ItemMastScreen &f) { f.values[QStringLiteral("OPBAL")] = 5.0; },
         "Sorry you cannot define opening balance in the opening balance if the item is batch wise. Define "
         "the "
         "batch wise opening balances"},
        {"not batch-wise with batch quantities",
         [](ItemMastScreen &f) { f.values[QStringLiteral("BATCHOPT")] = QStringLiteral("N"); },
         "If you are selecting non batch wise, then opening balance cannot defined batch wise. Please remove "
         "all "
         "batch wise opening in the Grid"},
        {"generic left blank", [](ItemMastScreen &) {}, "Generic Code Cannot be Blank"},
        {"lowered below what was sold",
         [](ItemMastScreen &f) {
             // A generic is needed to get past the blank-generic rule and reach the stock check.
             f.values[QStringLiteral("Gencode")] = QStringLiteral("PARA");
             // Column 5 is the opening quantity: 10 opened less 50 sold gives the -40 in the
             // message.
             f.grid[0][5] = QStringLiteral("10");
         },
         "Opening cannot be modified for 10 in the Item B1\r\n for Batch no B as it will create the negative "
         "balance -40  for this item after modification"},
        {"the same batch typed in another case",
         [](ItemMastScreen &f) {
             f.values[QStringLiteral("Gencode")] = QStringLiteral("PARA");
             // Batch numbers must match whatever their case and outer spaces. Were " b " taken as
             // a new batch, B would lose its whole opening and stand at -50, not -40.
             f.grid[0][0] = QStringLiteral(" b ");
             f.grid[0][5] = QStringLiteral("10");
         },
         "as it will create the negative balance -40  for this item after modification"},
    };
    for (const Case &c : cases) {
        // The screen is shared by the cases, so it is refilled before each one; the case's own
        // change comes last so that it is not overwritten.
        s.item(QStringLiteral("B1"), QStringLiteral("Y"), 0, false);
        s.batch(QStringLiteral("B"), 100);
        c.set(s);
        prompt.expectMessage(c.message);
        EXPECT_EQ(ok(s), HookAnswer::Reject) << c.name;
        EXPECT_EQ(snapshot(QStringLiteral("B1")), before) << c.name;
    }
    // Read after the loop, so the focus must still be there after the two negative-balance
    // refusals that follow the blank generic.
    EXPECT_EQ(s.focused, QStringLiteral("Gencode"));

    // Raising passes, and so does lowering to what leaves the batch at 0; balances follow the rows.
    for (const double qty : {120.0, 50.0}) {
        s.item(QStringLiteral("B1"), QStringLiteral("Y"), 0, false);
        s.values[QStringLiteral("Gencode")] = QStringLiteral("PARA");
        s.batch(QStringLiteral("B"), qty);
        prompt.expectMessage(QStringLiteral("Item Saved"));
        EXPECT_EQ(ok(s), HookAnswer::Done) << qty;
        // 120 less the 50 sold leaves 70, and 50 less 50 leaves 0. The kept balance and the stock
        // worked out from the rows are checked separately, so one changed without the other shows
        // up.
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("B1")), qty - 50);
        EXPECT_DOUBLE_EQ(rowsStock(QStringLiteral("B1")), qty - 50);
    }
}

TEST_P(ItemMaster, DeletingAnItemInUseNamesItsBills)
{
    struct Case {
        int bills;
        int rowsEach;
        QString list;
    };
    // The list stops at ten numbers, and the " ..." comes as soon as ten are reached, even when
    // there is no eleventh. It goes by rows, not bills, so one bill with three rows is named three
    // times.
    const Case cases[] = {
        {12, 1, "S01,S02,S03,S04,S05,S06,S07,S08,S09,S10 ..."},
        {10, 1, "S01,S02,S03,S04,S05,S06,S07,S08,S09,S10 ..."},
        {1, 3, "S01,S01,S01"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A new code for each case keeps the counts apart, as the bill numbers start again at S01
        // each time.
        const QString code = QStringLiteral("U%1").arg(++n);
        addItem(code);
        for (int b = 1; b <= c.bills; ++b)
            addBillRow(QStringLiteral("S%1").arg(b, 2, 10, QLatin1Char('0')), QStringLiteral("SA"), code, {},
                       1, QStringLiteral("I"), c.rowsEach);
        ItemMastScreen s(conn());
        // The delete takes its item from current, so no fields are filled in.
        s.current = code;
        const QStringList before = snapshot(code);
        // No delete question is queued, because the refusal comes before it.
        prompt.expectMessage(
            QStringLiteral("Item cannot be deleted because some related entries exists in Bill No.\r\n") +
            c.list);
        EXPECT_EQ(del(s), HookAnswer::Failed) << code.toStdString();
        EXPECT_EQ(snapshot(code), before);
        // The list ends there: nothing follows the last number or the " ...".
        EXPECT_EQ(itemUseRefusal(code, conn()).section(QStringLiteral("\r\n"), 1), c.list);
    }
}

TEST_P(ItemMaster, DeletingTakesTheOpeningStockAndTaxRatesAlongAtOnce)
{
    ItemMastScreen s(conn());
    s.item(QStringLiteral("D1"), QStringLiteral("Y"), 0, true);
    s.batch(QStringLiteral("B"), 30);
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(s), HookAnswer::Done);
    // Written straight to the table, so that the delete has a tax row to take along.
    conn().execute(QStringLiteral("insert into Drav_Date_ItemTax (itemcode, dtaxp) values ('D1', 5)"));
    const QStringList before = snapshot(QStringLiteral("D1"));
    ASSERT_EQ(before, (QStringList{"item D1 Item D1 30 Y", "row D1 CO B 30", "batch B 30", "tax 5"}));

    prompt.expectMessage(QStringLiteral("Are you sure you want to delete this record?"), Answer::No);
    EXPECT_EQ(del(s), HookAnswer::Done);
    EXPECT_EQ(snapshot(QStringLiteral("D1")), before);

    // The last statement fails: the opening rows, their stock and the tax rates stay.
    failOn(QStringLiteral("item"), QStringLiteral("DELETE"));
    // The question comes first, then the text of the database error raised by the trigger.
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete this record?"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("injected failure"));
    EXPECT_EQ(del(s), HookAnswer::Failed);
    EXPECT_EQ(snapshot(QStringLiteral("D1")), before);

    // The trigger would stop the next delete too. SQLite drops it by name alone, the other kind
    // needs its table named.
    conn().execute(QStringLiteral("DROP TRIGGER t_fail") +
                   (kind() == DbKind::Sqlite ? QString() : QStringLiteral(" ON item")));
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete this record?"), Answer::Yes);
    EXPECT_EQ(del(s), HookAnswer::Done);
    EXPECT_TRUE(snapshot(QStringLiteral("D1")).isEmpty());
}

// The date-wise tax grid is saved with the item: rows with a from date, a blank to date kept as no date,
// which the tax look-up reads as open-ended; unticking removes them; a failure leaves the item as it was.
TEST_P(ItemMaster, DateWiseTaxRowsAreSavedWithTheItem)
{
    ItemMastScreen s(conn());
    // Refills the item and its tax grid before a save. The grid's columns are from date, to date,
    // tax % and surcharge %.
    const auto taxed = [&s](bool adding) {
        s.item(QStringLiteral("T1"), QStringLiteral("N"), 0, adding);
        s.values[QStringLiteral("issatetax")] = 1;
        s.taxGrid = {{"01/Apr/2026", "31/Mar/2027", "5", "1"},
                     {"01/Apr/2027", "  ", "12", "0"},
                     {"  ", "", "18", "2"}}; // no from date: not written
    };
    taxed(true);
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(s), HookAnswer::Done);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Drav_Date_ItemTax where itemcode = 'T1'")), 2);
    // The blank to date has to be null here, unlike a blank batch expiry.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Drav_Date_ItemTax where itemcode = 'T1' and tdate "
                                    "is null and dtaxp = 12")),
              1);
    struct Case {
        QDate day;
        double tax;
        double surcharge;
    };
    // The first two days fall within the 5% row; 2035 is reached only by the 12% row, which starts
    // on 1 April 2027 and has no end.
    const Case days[] = {{QDate(2026, 6, 1), 5, 1}, {QDate(2027, 3, 30), 5, 1}, {QDate(2035, 1, 1), 12, 0}};
    for (const Case &c : days) {
        // Starts at -1, a value no row holds, so a look-up that never sets the surcharge fails
        // even where 0 is expected.
        double surcharge = -1;
        EXPECT_DOUBLE_EQ(
            getItemTaxPerc(QStringLiteral("T1"), QDateTime(c.day, QTime(10, 0)), surcharge, &conn()), c.tax)
            << c.day.toString().toStdString();
        EXPECT_DOUBLE_EQ(surcharge, c.surcharge);
    }

    // Saved again, the rows are replaced, not added to.
    taxed(false);
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(s), HookAnswer::Done);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Drav_Date_ItemTax where itemcode = 'T1'")), 2);

    // A failure on the tax rows leaves the item row, its opening and its tax rows as they were.
    const QStringList before = snapshot(QStringLiteral("T1"));
    failOn(QStringLiteral("Drav_Date_ItemTax"), QStringLiteral("INSERT"));
    taxed(false);
    // The name and opening change as well, so a save that undid only the tax rows would show
    // "Renamed" or 40 in the snapshot.
    s.values[QStringLiteral("NAME")] = QStringLiteral("Renamed");
    s.values[QStringLiteral("OPBAL")] = 40.0;
    prompt.expectMessage(QStringLiteral("injected failure"));
    EXPECT_EQ(ok(s), HookAnswer::Failed);
    EXPECT_EQ(snapshot(QStringLiteral("T1")), before);

    // Unticked, the grid's rows stay on screen but the item keeps none.
    s.item(QStringLiteral("T1"), QStringLiteral("N"), 0, false);
    s.taxGrid = {{"01/Apr/2026", "", "5", "0"}};
    prompt.expectMessage(QStringLiteral("Item Saved"));
    // The trigger on INSERT is still in place; this save passes because it removes tax rows and
    // adds none.
    ASSERT_EQ(ok(s), HookAnswer::Done);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Drav_Date_ItemTax where itemcode = 'T1'")), 0);

    // A screen without the tax grid leaves the item's rows as they are.
    conn().execute(QStringLiteral("DROP TRIGGER t_fail") +
                   (kind() == DbKind::Sqlite ? QString() : QStringLiteral(" ON Drav_Date_ItemTax")));
    // Puts two rows back after the unticked save removed them, so the save with the grid hidden
    // has rows to keep.
    taxed(false);
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(s), HookAnswer::Done);
    s.taxGridShown = false;
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(ok(s), HookAnswer::Done);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Drav_Date_ItemTax where itemcode = 'T1'")), 2);
}

// TEST_P bodies need parameters to run with; this supplies the database kinds that kind() tells
// apart above.
DRAV_DB_TEST_KINDS(ItemMaster);
