/*
 * Runs the DEL hook of the item group, item and ITEMMAST masters against the database and checks
 * the answer, the messages and what is left in the tables. A FakeMaster stands in for the form:
 * its current code names the record to delete, and its requeries counter shows whether the list
 * was told to reload. Expected messages are queued on prompt before the hook runs, since the hook
 * asks its question while it runs.
 */
#include "ItemFixture.h"
#include "support/Rows.h"

using namespace drav;

namespace {

class ItemDelete : public ItemTest {
protected:
    void addGroup(const QString &code)
    {
        conn().execute(QStringLiteral("insert into igroup (code, name) values (?, ?)"), {code, code});
    }
    void addSaleRow(const QString &icode)
    {
        test::rows::billtr("S1", "SA", icode).qty(1).stockMark("I").insert(conn());
    }
    // The table name is pasted into the SQL because a placeholder can stand for a value but not
    // for a table; the code itself is bound.
    double count(const QString &table, const QString &code)
    {
        return scalar(QStringLiteral("select count(*) from %1 where code = ?").arg(table), {code});
    }
};

// Which master, what refers to the code, the answer to the question, and the outcome.
struct DeleteCase {
    const char *tag;
    bool used;
    Answer answer;
    HookAnswer result;
    bool deleted;
};

} // namespace

TEST_P(ItemDelete, GroupsAndItemsInUseStay)
{
    const DeleteCase cases[] = {
        {"IGROUP", true, Answer::Yes, HookAnswer::Failed, false},
        {"IGROUP", false, Answer::No, HookAnswer::Done, false},
        {"IGROUP", false, Answer::Yes, HookAnswer::Done, true},
        {"ITEM", true, Answer::Yes, HookAnswer::Failed, false},
        {"ITEM", false, Answer::No, HookAnswer::Done, false},
        {"ITEM", false, Answer::Yes, HookAnswer::Done, true},
    };
    int n = 0;
    for (const DeleteCase &c : cases) {
        // Each case gets a code of its own, C1 to C6, so rows kept by an earlier case cannot
        // change a later count.
        const QString code = QStringLiteral("C%1").arg(++n);
        const bool group = QLatin1String(c.tag) == QLatin1String("IGROUP");
        if (group) {
            addGroup(code);
            // A group counts as used once an item carries its code, an item once a sale row does;
            // case 1 puts item I1 into group C1.
            if (c.used) addItem(QStringLiteral("I%1").arg(n), {}, code);
        } else {
            addItem(code);
            if (c.used) addSaleRow(code);
        }
        FakeMaster f(conn(), QString::fromLatin1(c.tag),
                     group ? QStringLiteral("igroup") : QStringLiteral("item"));
        f.current = code;
        prompt.expectMessage(QStringLiteral("Are you sure you want to delete ") + code, c.answer);
        if (c.used)
            prompt.expectMessage(
                group ? QStringLiteral("Cannot Delete this Item Group, as this is referred in Transactions")
                      : QStringLiteral("Cannot Delete this Item, as this is referred in Transactions"));
        EXPECT_EQ(runMasterHook(f, QStringLiteral("DEL")), c.result) << c.tag << n;
        // Answering No gives Done as well, so the row count and the requery count are what tell a
        // declined delete from a real one.
        EXPECT_EQ(count(group ? QStringLiteral("igroup") : QStringLiteral("item"), code), c.deleted ? 0 : 1)
            << c.tag << n;
        EXPECT_EQ(f.requeries, c.deleted ? 1 : 0);
    }
}

TEST_P(ItemDelete, AnItemsOwnOpeningStockAlsoKeepsIt)
{
    FakeMaster f = itemForm(QStringLiteral("A1"), 1, 10);
    ASSERT_EQ(save(f), HookAnswer::Done);
    f.current = QStringLiteral("A1");
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete A1"), Answer::Yes);
    // No bill is involved: the opening quantity of 10 saved above is enough to block the delete.
    prompt.expectMessage(QStringLiteral("Cannot Delete this Item"));
    EXPECT_EQ(runMasterHook(f, QStringLiteral("DEL")), HookAnswer::Failed);
    EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("A1")), 1);
}

TEST_P(ItemDelete, ItemMastScreenDeletesTheOpeningStockWithTheItem)
{
    FakeMaster f(conn(), QStringLiteral("ITEMMAST"), QStringLiteral("item"));
    f.fill({{"CODE", "N1"}, {"NAME", "Plain item"}, {"OPBAL", 12.0}, {"BATCHOPT", "N"}});
    prompt.expectMessage(QStringLiteral("Item Saved"));
    ASSERT_EQ(runMasterHook(f, QStringLiteral("OK")), HookAnswer::Done);
    f.current = QStringLiteral("N1");
    addItem(QStringLiteral("S1"));
    addSaleRow(QStringLiteral("S1"));
    FakeMaster sold(conn(), QStringLiteral("ITEMMAST"), QStringLiteral("item"));
    sold.current = QStringLiteral("S1");
    // This screen checks for bill entries before asking, so no question is queued for the sold
    // item.
    prompt.expectMessage(
        QStringLiteral("Item cannot be deleted because some related entries exists in Bill No.\r\nS1"));
    EXPECT_EQ(runMasterHook(sold, QStringLiteral("DEL")), HookAnswer::Failed);
    EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("S1")), 1);

    prompt.expectMessage(QStringLiteral("Are you sure you want to delete this record?"), Answer::Yes);
    EXPECT_EQ(runMasterHook(f, QStringLiteral("DEL")), HookAnswer::Done);
    EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("N1")), 0);
    // The opening quantity of 12 was kept as a billtr row of N1, and it must go too or stock would
    // stay behind for a deleted item.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where icode = 'N1'")), 0);
}

DRAV_DB_TEST_KINDS(ItemDelete);
