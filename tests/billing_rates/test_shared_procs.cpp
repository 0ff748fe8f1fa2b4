/*
 * Runs the shared billing lookups against database rows that each test puts in first: ledger kind,
 * bill items, transport details and table existence. The fixture writes item rows with predictable
 * values, so a result can be traced to its row number. The last test needs no rows and checks
 * small conversions that work on their arguments alone.
 */
#include "RatesFixture.h"

#include "billing/rates/SharedBillProcs.h"
#include "core/db/DbAccess.h"
#include "core/db/TableBuilder.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

// Adds an item row writer to the rates fixture. Bill number and code together name the bill a row
// belongs to.
class SharedProcs : public RatesTest {
protected:
    // As given: a missing amount stays NULL, as an older program left it.
    void billRow(const QString &billNo, const QString &tc, int sno, const QString &desc, const QVariant &amt,
                 const QString &cancel = QStringLiteral("N"))
    {
        // The quantity follows the row number, so row 1 holds 2 and row 3 holds 6; rate and
        // discounts are the same for each row.
        rows::billtr(billNo, tc, "A1")
            .sno(sno)
            .desc(desc)
            .rate(12.5)
            .qty(sno * 2)
            .set("qty2", 1)
            .unit("NOS")
            .amt(amt)
            .set({{"disc", 1.5}, {"discp", 10}})
            .cancel(cancel)
            .insertAsGiven(conn());
    }
};

TEST_P(SharedProcs, LedgerKind)
{
    // Only the fourth value differs in a way that counts here: "SALE" and "chalrecv" are trading
    // groups, "SALES" is not.
    client("S1", "", "", "SALE");
    client("S2", "", "", "SALES");
    client("S3", "", "", "chalrecv");
    // With isGroup set the code is itself the group, trimmed and matched without case. Otherwise
    // it is an account whose group is looked up, so "SALE" fails there because no such account was
    // added.
    struct Case {
        const char *code;
        bool isGroup, trading;
    } cases[] = {
        {" sale ", true, true}, {"PURCRETU", true, true}, {"DEBTOR", true, false},  {"S1", false, true},
        {"S2", false, false},   {"S3", false, true},      {"NOBODY", false, false}, {"SALE", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(getLedgerKind(c.code, c.isGroup), c.trading);
    }
}

TEST_P(SharedProcs, BillItemsInRowOrder)
{
    // Row 2 goes in before row 1, so the order expected below can only come from the row number.
    billRow("B1", "SA", 2, "Second", 25);
    billRow("B1", "SA", 1, "First", 12.5);
    billRow("B1", "SA", 3, "Cancelled", {}, QStringLiteral("Y"));
    billRow("B1", "PU", 1, "Other bill", 99);

    // The blank line already in the list pushes the loaded rows to places 1 to 3. The cancelled
    // row is loaded too, while the "PU" row with the same bill number is not.
    QList<BookItemLine> items{BookItemLine{}};
    items += loadBillItems("B1", "SA");
    ASSERT_EQ(items.size(), 4); // added to what the list held
    EXPECT_EQ(items[1].name, "First");
    EXPECT_EQ(items[2].name, "Second");
    EXPECT_EQ(items[3].name, "Cancelled");
    EXPECT_EQ(items[1].amt, 12.5);
    EXPECT_EQ(items[1].rate, 12.5);
    EXPECT_EQ(items[1].qty, 2);
    EXPECT_EQ(items[1].qty2, 1);
    EXPECT_EQ(items[1].unit, "NOS");
    EXPECT_EQ(items[1].discamt, 1.5);
    EXPECT_EQ(items[1].discper, 10);
    EXPECT_EQ(items[3].amt, 0); // a Null amount reads as 0

    EXPECT_TRUE(loadBillItems("B9", "SA").isEmpty());
}

TEST_P(SharedProcs, BillTransport)
{
    rows::bill("B1", "SA")
        .set({{"girno", "GR12"},
              {"girto", "PUNE"},
              {"girdate", QDateTime(QDate(2024, 5, 2), QTime(0, 0))},
              {"transport", "VRL"},
              {"pvtmark", "PM"}})
        .insert(conn());
    // A bill with blank transport fields and a Null date still yields one entry, with an invalid
    // date.
    rows::bill("B2", "SA")
        .set({{"girno", "GR13"}, {"girto", ""}, {"girdate", QVariant()}, {"transport", ""}, {"pvtmark", ""}})
        .insert(conn());
    QList<TransportDetail> details = getBillTransport("B1", "SA");
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details[0].gr, "GR12");
    EXPECT_EQ(details[0].grto, "PUNE");
    EXPECT_EQ(details[0].grdate.date(), QDate(2024, 5, 2));
    EXPECT_EQ(details[0].trans, "VRL");
    EXPECT_EQ(details[0].pvt, "PM");
    details += getBillTransport("B2", "SA");
    ASSERT_EQ(details.size(), 2);
    EXPECT_FALSE(details[1].grdate.isValid());
    // No bill has this number with this code, so nothing is added and the size stays 2.
    details += getBillTransport("B1", "PU");
    EXPECT_EQ(details.size(), 2);
}

TEST_P(SharedProcs, TableExistsWithoutMessages)
{
    EXPECT_TRUE(chkTableExists("TAGMEMO"));
    // Case and a trailing space do not matter to the lookup.
    EXPECT_TRUE(chkTableExists("tagmemo "));
    EXPECT_FALSE(chkTableExists("NOSUCHTABLE"));
    // Text that is not a table name just answers false, and the last check shows that the bill
    // table is still there.
    EXPECT_FALSE(chkTableExists("bill; DROP TABLE bill"));
    EXPECT_FALSE(chkTableExists(""));
    EXPECT_TRUE(tableExists(conn(), "bill"));
}

// A TEST_P body runs only when its suite is instantiated with parameters, which is left to this
// macro.
DRAV_DB_TEST_KINDS(SharedProcs);

TEST(ReportProcs, FormatKindsAndRepoValues)
{
    EXPECT_EQ(toTwoOne(-1), 2);
    EXPECT_EQ(toTwoOne(0), 1);
    // Type 3 maps to 4, and the types outside 1 to 3 tried here, 0 and 5, fall back to 2.
    const std::pair<long, int> kinds[] = {{1, 1}, {2, 2}, {3, 4}, {0, 2}, {5, 2}};
    for (const auto &[type, kind] : kinds)
        EXPECT_EQ(mapAmtType(type), kind) << type;
    // When there is no value to give, the caller's tip keeps the text it came with.
    QString tip = "kept";
    EXPECT_TRUE(getRepoValue("lbfntdt", tip).isEmpty());
    EXPECT_EQ(tip, "kept");
}

} // namespace
