/*
 * Checks loading, editing and saving of panel rates and of panel discounts, and the item list. A
 * load returns rows of display text, the tests change that text and the marked flag in memory, and
 * a save turns the text of marked rates back into numbers. Nothing reaches the table before the
 * save, which writes all of its rows or none. Filling with -1 and importing change just the rows
 * in memory. Discounts have no mark: saving replaces all rows of the item.
 */
#include "PanelsFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/RowWriter.h"
#include "core/rights/Rights.h"
#include "hospital/panels/PanelItemDiscounts.h"
#include "hospital/panels/PanelItemRates.h"

#include <QHash>

namespace drav::test {
namespace {

class PanelRatesTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        // Added out of code order, so a sorted result cannot come from the order of insertion. X1
        // is in another group and must not appear when G is loaded.
        addItem(QStringLiteral("I3"), QStringLiteral("Paracetamol"), QStringLiteral("G"), 12.5);
        addItem(QStringLiteral("I1"), QStringLiteral("PARAFFIN"), QStringLiteral("G"), 0);
        addItem(QStringLiteral("I2"), QStringLiteral("Liquid paraffin"), QStringLiteral("G"), 1250);
        addItem(QStringLiteral("X1"), QStringLiteral("Other"), QStringLiteral("H"), 5);
        addPanel(QStringLiteral("P"), QStringLiteral("Panel P"));
        addPanel(QStringLiteral("Q"), QStringLiteral("Panel Q"));
    }

    // Returns a reference into the caller's list, so an assignment through it edits that row. It
    // must not be kept after the list is loaded again. A missing code throws, which ends the test
    // there.
    static PanelRateRow &row(QList<PanelRateRow> &rows, const QString &code)
    {
        for (PanelRateRow &r : rows)
            if (r.code == code) return r;
        throw std::runtime_error("no row");
    }

    // Makes every write of the item code fail inside the database.
    void refuseWritesOf(const QString &icode)
    {
        // The trigger fires before an insert, so it hits an item that has no rate stored yet. The
        // code is put into the text with arg() because a trigger definition takes no bound values.
        if (kind() == DbKind::Sqlite) {
            conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON panelitemrate WHEN "
                                          "NEW.icode = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(icode));
        } else {
            // Trimmed because the code may arrive padded with blanks, and the comparison would
            // then never match.
            conn().execute(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF "
                                          "trim(NEW.icode) = '%1' THEN RAISE EXCEPTION 'refused'; END IF; "
                                          "RETURN NEW; END $$ LANGUAGE plpgsql")
                               .arg(icode));
            conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON panelitemrate FOR EACH ROW "
                                          "EXECUTE FUNCTION refuse()"));
        }
    }
};

TEST_P(PanelRatesTest, ShowsTheGroupByCodeWithZeroBlankAndMinusOneShown)
{
    addPanelRate(QStringLiteral("P"), QStringLiteral("I1"), -1);
    addPanelRate(QStringLiteral("P"), QStringLiteral("I2"), 0);
    addPanelRate(QStringLiteral("P"), QStringLiteral("I3"), 10);
    addPanelRate(QStringLiteral("P"), QStringLiteral("I3"), 11); // the greatest of two rows
    // Belongs to the other panel; I2 must stay blank for P and not show 99.
    addPanelRate(QStringLiteral("Q"), QStringLiteral("I2"), 99);
    const QList<PanelRateRow> rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P"));
    ASSERT_EQ(rows.size(), 3);
    struct Case {
        QString code, name, rate, panelRate;
    };
    // Zero is shown as blank in both rate columns, as with I1's own rate and I2's panel rate.
    // Other values get two decimals and grouping, so 1250 becomes "1,250.00". The -1 is kept
    // visible and is not treated as blank.
    const Case cases[] = {{"I1", "PARAFFIN", "", "-1.00"},
                          {"I2", "Liquid paraffin", "1,250.00", ""},
                          {"I3", "Paracetamol", "12.50", "11.00"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].code, cases[i].code);
        EXPECT_EQ(rows[i].name, cases[i].name);
        EXPECT_EQ(rows[i].rate, cases[i].rate) << cases[i].code.toStdString();
        EXPECT_EQ(rows[i].panelRate, cases[i].panelRate) << cases[i].code.toStdString();
        // Loading marks nothing, so saving untouched rows would write nothing.
        EXPECT_FALSE(rows[i].marked);
    }
    // An empty panel reads only rates stored under an empty code.
    for (const PanelRateRow &r : loadPanelRates(QStringLiteral("G"), QString()))
        EXPECT_TRUE(r.panelRate.isEmpty());
    EXPECT_TRUE(loadPanelRates(QStringLiteral("NONE"), QStringLiteral("P")).isEmpty());
}

TEST_P(PanelRatesTest, SavingStoresTypedNumbersAndUpdatesOnTheSecondSave)
{
    QList<PanelRateRow> rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P"));
    row(rows, QStringLiteral("I2")).panelRate = QStringLiteral("1,250.00");
    row(rows, QStringLiteral("I2")).marked = true;
    row(rows, QStringLiteral("I3")).panelRate = QString(); // marked and empty: 0
    row(rows, QStringLiteral("I3")).marked = true;
    row(rows, QStringLiteral("I1")).panelRate = QStringLiteral("7"); // not marked: not written
    // The result counts the marked rows, I2 and I3. I1 has a rate but no mark and is skipped.
    EXPECT_EQ(savePanelRates(QStringLiteral("P"), rows), 2);
    EXPECT_DOUBLE_EQ(storedRate(QStringLiteral("P"), QStringLiteral("I2")), 1250);
    EXPECT_DOUBLE_EQ(storedRate(QStringLiteral("P"), QStringLiteral("I3")), 0);
    EXPECT_EQ(count(QStringLiteral("panelitemrate")), 2);

    rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P"));
    EXPECT_EQ(row(rows, QStringLiteral("I2")).panelRate, QStringLiteral("1,250.00"));
    // I2 already has a row now. It must change to 900 while the count stays 2; a second insert
    // would make it 3.
    row(rows, QStringLiteral("I2")).panelRate = QStringLiteral("900");
    row(rows, QStringLiteral("I2")).marked = true;
    savePanelRates(QStringLiteral("P"), rows);
    EXPECT_DOUBLE_EQ(storedRate(QStringLiteral("P"), QStringLiteral("I2")), 900);
    EXPECT_EQ(count(QStringLiteral("panelitemrate")), 2);
}

TEST_P(PanelRatesTest, BadInputOrAFailedWriteLeavesTheStoredRatesAsTheyWere)
{
    // Only I1 has a stored rate, so a partial save would show either as a changed 5 or as more
    // than one row.
    addPanelRate(QStringLiteral("P"), QStringLiteral("I1"), 5);
    QList<PanelRateRow> rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P"));
    for (PanelRateRow &r : rows) {
        r.panelRate = QStringLiteral("20");
        r.marked = true;
    }
    // I3 is the last row by code. If each row were written as soon as it was read, I1 and I2 would
    // already be stored when the bad text is met.
    row(rows, QStringLiteral("I3")).panelRate = QStringLiteral("12abc");
    try {
        savePanelRates(QStringLiteral("P"), rows);
        FAIL() << "a rate that is no number was taken";
    } catch (const AppError &e) {
        // The message has to name the item, so that the user can find the row among many.
        EXPECT_TRUE(e.message().contains(QLatin1String("I3")));
    }
    EXPECT_DOUBLE_EQ(storedRate(QStringLiteral("P"), QStringLiteral("I1")), 5);
    EXPECT_EQ(count(QStringLiteral("panelitemrate")), 1);

    // A write the database refuses at the third row undoes the first two.
    row(rows, QStringLiteral("I3")).panelRate = QStringLiteral("20");
    // All rows are valid now, so the failure comes from the database. I1's update from 5 to 20 and
    // I2's insert come first and must both be rolled back, which leaves 5 and a single row.
    refuseWritesOf(QStringLiteral("I3"));
    EXPECT_ANY_THROW(savePanelRates(QStringLiteral("P"), rows));
    EXPECT_DOUBLE_EQ(storedRate(QStringLiteral("P"), QStringLiteral("I1")), 5);
    EXPECT_EQ(count(QStringLiteral("panelitemrate")), 1);
}

TEST_P(PanelRatesTest, SavingNeedsTheMenuRight)
{
    app().userLevel = UserLevel::User;
    // The save is refused with this menu in the list, so do not read the list as the menus granted
    // to the user.
    saveMenuRights(conn(), QStringLiteral("RAVI"), {QStringLiteral("mnupanelitemrate")});
    QList<PanelRateRow> rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P"));
    // A valid, marked row, so the data gives no reason to refuse the save.
    rows[0].panelRate = QStringLiteral("3");
    rows[0].marked = true;
    EXPECT_THROW(savePanelRates(QStringLiteral("P"), rows), AppError);
    EXPECT_EQ(count(QStringLiteral("panelitemrate")), 0);
}

TEST_P(PanelRatesTest, MinusOneFillsUnmodifiedRowsOrEveryRow)
{
    QList<PanelRateRow> rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P"));
    row(rows, QStringLiteral("I1")).panelRate = QStringLiteral("0"); // typed 0: marked, kept by F4
    row(rows, QStringLiteral("I1")).marked = true;
    row(rows, QStringLiteral("I2")).panelRate = QStringLiteral("8.00"); // a stored rate: kept by F4
    // With true, a row is filled only if it is unmarked and its rate is empty. I1 is marked, I2
    // has a rate, and that leaves I3, so the result is 1.
    EXPECT_EQ(fillMinusOne(rows, true), 1);
    EXPECT_EQ(row(rows, QStringLiteral("I1")).panelRate, QStringLiteral("0"));
    EXPECT_EQ(row(rows, QStringLiteral("I2")).panelRate, QStringLiteral("8.00"));
    EXPECT_FALSE(row(rows, QStringLiteral("I2")).marked);
    EXPECT_EQ(row(rows, QStringLiteral("I3")).panelRate, QStringLiteral("-1"));
    EXPECT_TRUE(row(rows, QStringLiteral("I3")).marked);
    // With false nothing is spared: typed and stored rates are overwritten too, and I3 is counted
    // again although it already holds -1.
    EXPECT_EQ(fillMinusOne(rows, false), 3);
    for (const PanelRateRow &r : rows) {
        EXPECT_EQ(r.panelRate, QStringLiteral("-1"));
        EXPECT_TRUE(r.marked);
    }
}

TEST_P(PanelRatesTest, ImportLandsByItemCodeAndMarksRowsWithARate)
{
    addPanelRate(QStringLiteral("P"), QStringLiteral("I1"), 4);
    // Taken before I15 exists, so the list holds I1, I2 and I3, while a later query of the group
    // returns four items.
    QList<PanelRateRow> rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P"));
    // An item joins the group after the grid was shown; it sorts between the shown rows.
    addItem(QStringLiteral("I15"), QStringLiteral("New"), QStringLiteral("G"), 1);
    addPanelRate(QStringLiteral("Q"), QStringLiteral("I15"), 77);
    // Matching by position would pair the shown I1, I2, I3 with I1, I15, I2 and give I2 the rate
    // 77. Matching by code gives it 30.
    addPanelRate(QStringLiteral("Q"), QStringLiteral("I2"), 30);
    // Typed but left unmarked, to show that the import also marks rows whose rate did not come
    // from Q.
    row(rows, QStringLiteral("I3")).panelRate = QStringLiteral("6");
    importPanelRates(rows, QStringLiteral("G"), QStringLiteral("Q"));
    // The import fills the rows it was given and adds none, so I15 stays out of the list.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(row(rows, QStringLiteral("I1")).panelRate, QStringLiteral("4.00")); // Q has none: kept
    EXPECT_EQ(row(rows, QStringLiteral("I2")).panelRate, QStringLiteral("30.00"));
    EXPECT_EQ(row(rows, QStringLiteral("I3")).panelRate, QStringLiteral("6"));
    // The mark depends on the row having a rate after the import, not on Q having supplied it: I1
    // keeps its loaded 4.00 and I3 its typed 6, and both are marked.
    for (const PanelRateRow &r : rows)
        EXPECT_TRUE(r.marked) << r.code.toStdString();
    // The save goes to P, the panel on screen, and not to Q, the source of the import.
    savePanelRates(QStringLiteral("P"), rows);
    EXPECT_DOUBLE_EQ(storedRate(QStringLiteral("P"), QStringLiteral("I2")), 30);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from panelitemrate where panel = 'P' and icode = 'I15'")), 0);
}

TEST_P(PanelRatesTest, DiscountsListEveryPanelAndReplaceTheItemsRowsAtOnce)
{
    // A row without a percentage, to show that NULL is loaded as empty text.
    conn().execute(
        QStringLiteral("insert into PANELTR (pcode, icode, perc, rate) values ('Q', 'I3', null, 9)"));
    // No panel has the code GONE, so this row must not be listed and must disappear with the next
    // save.
    conn().execute(
        QStringLiteral("insert into PANELTR (pcode, icode, perc, rate) values ('GONE', 'I3', 1, 1)"));
    QList<PanelDiscountRow> rows = loadPanelDiscounts(QStringLiteral("I3"));
    // The list follows the panels and not the stored rows: P is there without a discount, and GONE
    // is left out.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, QStringLiteral("P"));
    EXPECT_TRUE(rows[0].perc.isEmpty());
    EXPECT_TRUE(rows[0].rate.isEmpty());
    EXPECT_TRUE(rows[1].perc.isEmpty());
    EXPECT_EQ(rows[1].rate, QStringLiteral("9"));

    // 50 less 10 percent is 45. An empty percentage means no discount and gives the full 50.
    EXPECT_EQ(discountedRate(50, QStringLiteral("10")), QStringLiteral("45"));
    EXPECT_EQ(discountedRate(50, QString()), QStringLiteral("50"));
    rows[0].perc = QStringLiteral("10");
    rows[0].rate = discountedRate(50, rows[0].perc);

    // P's row is good and Q's is not. Neither may be written, and the item's old rows must not
    // have been deleted either.
    rows[1].rate = QStringLiteral("x");
    EXPECT_THROW(savePanelDiscounts(QStringLiteral("I3"), rows), AppError);
    // Still the rows of Q and GONE.
    EXPECT_EQ(count(QStringLiteral("PANELTR")), 2);

    rows[1].rate = QString();
    savePanelDiscounts(QStringLiteral("I3"), rows);
    // The number is the same as before the save but the rows differ: now P and Q. The checks by
    // panel code after this prove the exchange.
    EXPECT_EQ(count(QStringLiteral("PANELTR")), 2); // the row of a panel no longer listed is gone
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select rate from PANELTR where pcode = 'P'")), 45);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select perc from PANELTR where pcode = 'P'")), 10);
    // An empty rate is stored as 0, and the panel keeps its row; it is not skipped for being
    // blank.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select rate from PANELTR where pcode = 'Q'")), 0);
}

// Panel codes that differ only past their eighth character keep their own discounts of an item.
TEST_P(PanelRatesTest, PanelsOfTenCharacterCodesKeepTheirOwnDiscounts)
{
    // Both codes are ten characters long and differ only in the last one. If they were cut to
    // eight, both would be INSURER0 and share one discount.
    for (const auto &[code, name] :
         {std::pair{"INSURER001", "First insurer"}, {"INSURER002", "Second insurer"}}) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), QString::fromLatin1(code));
        addUpdCol(cols, QStringLiteral("name"), QString::fromLatin1(name));
        writeTableRow(QStringLiteral("panel"), WriteMode::Insert, cols);
    }
    QList<PanelDiscountRow> rows = loadPanelDiscounts(QStringLiteral("I3"));
    for (PanelDiscountRow &r : rows) {
        // Trimmed because a code may come back padded, and an untrimmed comparison could then
        // leave both discounts empty.
        if (r.code.trimmed() == QLatin1String("INSURER001")) r.perc = QStringLiteral("10");
        if (r.code.trimmed() == QLatin1String("INSURER002")) r.perc = QStringLiteral("20");
        // P and Q have no percentage here and keep an empty rate; without this test they would be
        // given the full 50.
        if (!r.perc.isEmpty()) r.rate = discountedRate(50, r.perc);
    }
    savePanelDiscounts(QStringLiteral("I3"), rows);
    // Keyed by trimmed code, so the check does not depend on the position of the panels in the
    // list.
    QHash<QString, QString> shown;
    for (const PanelDiscountRow &r : loadPanelDiscounts(QStringLiteral("I3")))
        shown.insert(r.code.trimmed(), r.perc + QLatin1Char('/') + r.rate);
    // Percentage and rate together: 10 percent off 50 leaves 45, and 20 percent off leaves 40.
    EXPECT_EQ(shown.value(QStringLiteral("INSURER001")), QStringLiteral("10/45"));
    EXPECT_EQ(shown.value(QStringLiteral("INSURER002")), QStringLiteral("20/40"));
    // Limited to these codes because the blank rows of P and Q are saved for the item as well.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PANELTR where pcode like 'INSURER%'")), 2);
}

TEST_P(PanelRatesTest, ItemListComesByCodeOrByNameThenCode)
{
    // Has the same name as X1 and is added later, so X0 before X1 shows that equal names are
    // ordered by code and not by insertion.
    addItem(QStringLiteral("X0"), QStringLiteral("Other"), QStringLiteral("H"), 7);
    const QList<PanelItem> byCode = panelItemList(PanelItemOrder::ByCode);
    QStringList codes;
    for (const PanelItem &i : byCode)
        codes << i.code;
    EXPECT_EQ(codes, QStringList({"I1", "I2", "I3", "X0", "X1"}));
    EXPECT_EQ(byCode[2].name, QStringLiteral("Paracetamol"));
    EXPECT_DOUBLE_EQ(byCode[2].rate, 12.5);
    EXPECT_DOUBLE_EQ(byCode[1].rate, 1250);

    // Two items of one name come by code; the paraffins' order is the database's own collation.
    const QList<PanelItem> byName = panelItemList(PanelItemOrder::ByName);
    ASSERT_EQ(byName.size(), 5);
    // Liquid paraffin comes first and the two items named Other follow. The last two positions are
    // left unchecked on purpose.
    EXPECT_EQ(byName[0].code, QStringLiteral("I2"));
    EXPECT_EQ(byName[1].code, QStringLiteral("X0"));
    EXPECT_EQ(byName[2].code, QStringLiteral("X1"));
}

DRAV_DB_TEST_KINDS(PanelRatesTest);

} // namespace
} // namespace drav::test
