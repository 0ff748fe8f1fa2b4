/*
 * Checks how items and generics are marked for Schedule H1 and how the marks decide which sales
 * the register lists. Marks are loaded into a list, changed in memory and saved as a difference
 * from what was loaded; the register then reads the stored flags and the bills. SetUp gives the
 * tests the same four items and two generics, so their flags decide the expected results.
 */
#include "TxRegsFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "reports/registers/ScheduleH1.h"

using namespace drav;
using namespace drav::test;

namespace {

class ScheduleH1Test : public TxRegsTest {
protected:
    void SetUp() override
    {
        TxRegsTest::SetUp();
        addGeneric("GEN1", "Codeine", 1);
        addGeneric("GEN2", "Paracetamol salt", QVariant());
        // The items cover the ways a flag can stand: H has its own 1, G is reached through its
        // generic GEN1, N holds a 2, which does not count as marked, and X has neither flag nor
        // generic.
        addItem("H", "Hflagged", "", 0, "GEN2", 1);
        addItem("G", "Gviageneric", "", 0, "GEN1", 0);
        addItem("N", "Notflagged", "", 0, "GEN2", 2);
        addItem("X", "Xnogeneric", "", 0, "", QVariant());
    }

    // Hands back a reference into the list, so setting marked on the result changes the marks that
    // are about to be saved. An unknown code throws.
    static H1MarkRow &row(QList<H1MarkRow> &rows, const QString &code)
    {
        for (H1MarkRow &r : rows)
            if (r.code == code) return r;
        throw std::runtime_error("no row");
    }
    double flag(const QString &table, const QString &code)
    {
        // A NULL flag comes back as -1, which keeps never set apart from a stored 0. The table
        // name goes in as text because a bound parameter cannot stand for one.
        return scalar(QStringLiteral("select coalesce(Ish1, -1) from %1 where code = ?").arg(table), {code});
    }
};

TEST_P(ScheduleH1Test, MarksLoadAsFlagOneAndSaveOnlyWhatChanged)
{
    H1Marks m = loadH1Marks();
    ASSERT_EQ(m.items.size(), 4);
    QStringList codes;
    for (const H1MarkRow &r : m.items)
        codes << r.code + (r.marked ? "*" : "");
    EXPECT_EQ(codes, (QStringList{"G", "H*", "N", "X"}));
    EXPECT_TRUE(row(m.generics, "GEN1").marked);

    row(m.items, "G").marked = true;
    row(m.items, "X").marked = true;
    row(m.generics, "GEN1").marked = false;
    // Another PC flags an item this window leaves untouched.
    openSecond()->execute(QStringLiteral("update item set Ish1 = 1 where code = 'N'"));
    // The three writes are G, X and GEN1. N still has the mark it was loaded with, so the save
    // must leave the other PC's 1 alone.
    EXPECT_EQ(saveH1Marks(m), 3);
    EXPECT_EQ(flag("item", "G"), 1);
    EXPECT_EQ(flag("item", "X"), 1);
    EXPECT_EQ(flag("item", "N"), 1);
    EXPECT_EQ(flag("GenericMast", "GEN1"), 0);
    EXPECT_EQ(flag("GenericMast", "GEN2"), -1);
}

TEST_P(ScheduleH1Test, AFailedOrRefusedSaveChangesNothing)
{
    H1Marks m = loadH1Marks();
    row(m.items, "G").marked = true;
    row(m.generics, "GEN2").marked = true;
    if (kind() == DbKind::Sqlite) {
        conn().execute(QStringLiteral("CREATE TRIGGER refuse_upd BEFORE UPDATE ON GenericMast BEGIN SELECT "
                                      "RAISE(ABORT, 'refused'); END"));
    } else {
        conn().execute(
            QStringLiteral("CREATE FUNCTION refuse_upd() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                           "'refused'; END $$ LANGUAGE plpgsql"));
        conn().execute(QStringLiteral("CREATE TRIGGER refuse_upd BEFORE UPDATE ON GenericMast FOR EACH ROW "
                                      "EXECUTE FUNCTION refuse_upd()"));
    }
    // The trigger refuses the generic's update, so the item mark sent in the same save must not
    // remain either: G still reads 0.
    EXPECT_ANY_THROW(saveH1Marks(m));
    EXPECT_EQ(flag("item", "G"), 0);

    conn().execute(QStringLiteral("DROP TRIGGER refuse_upd") +
                   (kind() == DbKind::Postgres ? QStringLiteral(" ON GenericMast") : QString()));
    // The trigger is gone by now, so this refusal can come from the rights alone: with mnuh1 in
    // the saved list, a User level login may not mark.
    saveMenuRights(conn(), app().userName, {QStringLiteral("mnuh1")});
    app().userLevel = UserLevel::User;
    EXPECT_FALSE(mayMarkH1());
    EXPECT_THROW(saveH1Marks(m), AppError);
    EXPECT_EQ(flag("item", "G"), 0);
}

// B1 exists as sale, purchase and return, so a join on the number alone would repeat its lines. ZZ
// is no known item, N has no mark that counts and B3 falls on 3 March, so these stay out. B9 has
// item lines but no bill and still lists, with an empty patient.
TEST_P(ScheduleH1Test, RegisterListsFlaggedSalesOnceEach)
{
    addBill({.billNo = "B1", .date = march(1, 0, 0), .party = "Asha", .patno = "R7"});
    addBill({.billNo = "B1", .tc = "PU", .date = march(1, 0, 0), .party = "VENDOR"});
    addBill({.billNo = "B1", .tc = "SR", .date = march(1, 0, 0), .party = "Asha"});
    addBill({.billNo = "B2", .date = march(2, 23, 59, 30), .party = "Binu"});
    addItemLine({.billNo = "B1", .date = march(1, 0, 0), .icode = "H", .qty = 2, .batch = "BT"});
    addItemLine({.billNo = "B1", .date = march(1, 0, 0), .icode = "G", .qty = 1, .sno = 2});
    addItemLine({.billNo = "B1", .date = march(1, 0, 0), .icode = "N", .qty = 9, .sno = 3});
    addItemLine({.billNo = "B1", .tc = "SR", .date = march(1, 0, 0), .icode = "H", .qty = 1});
    addItemLine({.billNo = "B1", .tc = "PU", .date = march(1, 0, 0), .icode = "H", .qty = 50});
    addItemLine({.billNo = "B2", .date = march(2, 23, 59, 30), .icode = "H", .qty = 1});
    addItemLine({.billNo = "B2", .date = march(2, 23, 59, 30), .icode = "ZZ", .qty = 1, .sno = 2});
    addItemLine({.billNo = "B9", .date = march(2, 12), .icode = "G", .qty = 4});
    addItemLine({.billNo = "B3", .date = march(3, 0, 0), .icode = "H", .qty = 7});

    H1RegisterOptions o{QDate(2019, 3, 1), QDate(2019, 3, 2), H1Grouping::Date};
    const QVector<H1Line> lines = runH1Register(o);
    QStringList seen;
    for (const H1Line &l : lines)
        seen << l.billNo + ":" + l.icode + ":" + l.patient + ":" + QString::number(l.qty);
    EXPECT_EQ(seen, (QStringList{"B1:H:Asha:2", "B1:G:Asha:1", "B9:G::4", "B2:H:Binu:1"}));

    const H1RegisterOptions byItem{o.from, o.to, H1Grouping::Item};
    RegisterReport rep = h1RegisterReport(runH1Register(byItem), byItem, {});
    EXPECT_EQ(rep.rows.recordCount(), 4);
    QStringList caps;
    for (const ReportColumn &c : rep.request.columns) {
        caps << c.caption;
        EXPECT_EQ(c.grpfl, QStringLiteral("Grp"));
        EXPECT_EQ(c.gtotal == QStringLiteral("Y"), c.caption == QStringLiteral("Qty"));
    }
    EXPECT_EQ(caps, (QStringList{"Date", "Patient Name", "Consultant Name", "Qty"}));
    EXPECT_EQ(rep.request.headings[2], QStringLiteral("Item Wise"));
    rep.rows.moveFirst();
    EXPECT_EQ(rep.rows.text(QStringLiteral("Grp")), QStringLiteral("Gviageneric"));
}

DRAV_DB_TEST_KINDS(ScheduleH1Test);

} // namespace
