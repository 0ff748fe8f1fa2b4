/*
 * Fills the registers' database with small, fixed rows through direct SQL with bound values. The
 * masters (groups, items, generics) and the item lines each have a helper, and addSalesFixture()
 * strings them together into one known set of bills. Register tests spell out that set's codes and
 * amounts in their expectations, so a changed row here changes what they must expect.
 * refuseInsertsInto() serves the opposite need, making a later write fail inside the database.
 */
#include "TxRegsFixture.h"

namespace drav::test {

// No sales are added here: a test or a derived fixture that wants them calls addSalesFixture()
// after this.
void TxRegsTest::SetUp()
{
    RegistersTest::SetUp();
}

// The lines add up to each bill's amt: 100 + 50 = 150 for sale S1, 80 + 30 = 110 for S2, 100 + 150
// = 250 for the purchase. Only sale S1 has a different ramt, 160, so a register that mixes up the
// two fields shows it.
void TxRegsTest::addSalesFixture()
{
    addGroup("G1", "Tablets");
    addGroup("G2", "Syrups");
    addItem("A", "Aspirin", "G1", 10);
    addItem("B", "Benadryl", "G2", 20);
    addLedger("P1", "Party One");
    addLedger("P2", "Party Two");
    // A sale half a minute before midnight belongs to its day.
    addBill({.billNo = "S1",
             .date = march(1, 23, 59, 30),
             .ramt = 160,
             .amt = 150,
             .acode = "P1",
             .party = "RAM"});
    // The active mark is left unset here; the sale lines after it carry "N", an empty text and
    // "Y", so all four states occur.
    addItemLine({.billNo = "S1",
                 .date = march(1, 23, 59, 30),
                 .icode = "A",
                 .qty = 2,
                 .amt = 100,
                 .rate = 50,
                 .acode = "P1",
                 .batch = "B1",
                 .expiry = QDateTime(QDate(2020, 5, 1), QTime(0, 0))});
    // The serial number defaults to 1, so a bill's second line has to name its own.
    addItemLine({.billNo = "S1",
                 .date = march(1, 23, 59, 30),
                 .icode = "B",
                 .qty = 1,
                 .amt = 50,
                 .rate = 50,
                 .acode = "P1",
                 .active = "N",
                 .sno = 2});
    // No party name on the bill: the account's name stands; an item without its master.
    addBill({.billNo = "S2", .date = march(2), .ramt = 110, .amt = 110, .acode = "P2"});
    addItemLine(
        {.billNo = "S2", .date = march(2), .icode = "A", .qty = 1, .amt = 80, .acode = "P2", .active = ""});
    // ZZ is never given to addItem(), so a register that reads lines through a strict join with
    // the item table loses this one.
    addItemLine({.billNo = "S2",
                 .date = march(2),
                 .icode = "ZZ",
                 .qty = 3,
                 .amt = 30,
                 .acode = "P2",
                 .active = "Y",
                 .sno = 2});
    // A return numbered like the sale, and a purchase numbered like it too.
    addBill({.billNo = "S1",
             .tc = "SR",
             .date = march(2, 11),
             .ramt = 50,
             .amt = 50,
             .acode = "P1",
             .party = "RAM"});
    // S1 now stands under SA and SR, and next under PU: a query that joins bills and lines on the
    // number alone, without tc, multiplies the rows.
    addItemLine({.billNo = "S1",
                 .tc = "SR",
                 .date = march(2, 11),
                 .icode = "A",
                 .qty = 1,
                 .amt = 50,
                 .acode = "P1",
                 .active = "Y"});
    addBill({.billNo = "S1", .tc = "PU", .date = march(1, 9), .ramt = 250, .amt = 250, .acode = "P2"});
    addItemLine({.billNo = "S1",
                 .tc = "PU",
                 .date = march(1, 9),
                 .icode = "A",
                 .qty = 1,
                 .amt = 100,
                 .acode = "P2",
                 .batch = "B1"});
    // Same item and batch as the line before, told apart by serial number: together 3 pieces for
    // 250, at 100 and 75 each.
    addItemLine({.billNo = "S1",
                 .tc = "PU",
                 .date = march(1, 9),
                 .icode = "A",
                 .qty = 2,
                 .amt = 150,
                 .acode = "P2",
                 .batch = "B1",
                 .sno = 2});
}

void TxRegsTest::addItemLine(const Line &l)
{
    plantStock([&] {
        // The date column's name goes in quoted by the dialect, as it is also a type name in SQL.
        // Eighteen columns take sixteen bound values: the fixed unit and user name stand between
        // sno and the three tax values, so the list must keep this order.
        conn().execute(
            QStringLiteral(
                "insert into billtr (billno, tc, %1, icode, qty, amt, rate, acode, codefld1, active, expdt, "
                "qty2, sno, unit, username, ItemTaxableAmt, ItemTaxAmt, ItemTaxperInclude) values (?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NOS', 'CLERK', ?, ?, ?)")
                .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
            {l.billNo, l.tc, l.date, l.icode, l.qty, l.amt, l.rate, l.acode, l.batch, l.active, l.expiry,
             l.qty2, l.sno, l.taxableAmt, l.taxAmt, l.taxRate});
    });
}

void TxRegsTest::addItem(const QString &code, const QString &name, const QString &group, double prate,
                         const QString &generic, const QVariant &h1)
{
    conn().execute(
        QStringLiteral("insert into item (code, name, grp, prate, gencode, Ish1) values (?, ?, ?, ?, ?, ?)"),
        {code, name, group, prate, generic, h1});
}

void TxRegsTest::addGroup(const QString &code, const QString &name)
{
    conn().execute(QStringLiteral("insert into igroup (code, name) values (?, ?)"), {code, name});
}

void TxRegsTest::addGeneric(const QString &code, const QString &name, const QVariant &h1)
{
    conn().execute(QStringLiteral("insert into GenericMast (code, name, Ish1) values (?, ?, ?)"),
                   {code, name, h1});
}

// The trigger works row by row, so rows already there stay and an insert that selects nothing
// still passes. Its name is fixed, so a second call in the same database fails. The table name is
// pasted into the SQL, since a name cannot be bound.
void TxRegsTest::refuseInsertsInto(const QString &table)
{
    if (kind() == DbKind::Sqlite) {
        // ABORT undoes the failing statement but leaves an open transaction usable.
        conn().execute(
            QStringLiteral(
                "CREATE TRIGGER refuse_ins BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table));
        return;
    }
    // PostgreSQL triggers call a function, which must exist first. Unlike on SQLite, the error
    // leaves an open transaction refusing further statements until it is rolled back.
    conn().execute(QStringLiteral("CREATE FUNCTION refuse_ins() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'refused'; END $$ LANGUAGE plpgsql"));
    conn().execute(
        QStringLiteral(
            "CREATE TRIGGER refuse_ins BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_ins()")
            .arg(table));
}

} // namespace drav::test
