// Rate, tax, discount and packing checks, and what they carry into the item master.
#include "KeyingFixture.h"

#include "billing/forms/CellCheckRun.h"
#include "billing/salebill/ItemChecks.h"
#include "billing/salebill/PriceChecks.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/FittedValue.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "purchase/checks/PurchaseCellChecks.h"
#include "support/HalfPaise.h"

#include <functional>
#include <optional>

using namespace drav;
using namespace drav::test;

class PriceCheckTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        item("A1", {{"rate", 2.5}, {"taxp", 5}, {"packing", 10}, {"RPACK", 25}, {"minrate", 10}});
        setTun("syimhist", "Y");
    }
    CellAnswer run(CellAnswer (*hook)(CellCall &), TableLines &bill, const QString &key, const QString &text)
    {
        CellCall call{bill, 1, key, text};
        return runCellCheck(hook, call);
    }
    TableLines line(TxCode tc = TxCode::Sale)
    {
        TableLines bill(saleKeys());
        bill.billTc = tc;
        bill.setText(1, "icode", "A1");
        bill.setText(1, "rpack", "25");
        bill.setText(1, "packing", "10");
        bill.setText(1, "rate", "2.5");
        return bill;
    }
    double master(const QString &column)
    {
        return scalar("SELECT " + column + " FROM item WHERE code = 'A1'");
    }
    double historyRows() { return scalar("SELECT COUNT(*) FROM itemhistory WHERE icode = 'A1'"); }
};

namespace {

// What the bill's cells carried into the item master, as its save would write it for a bill whose lines hold
// `items`: inside a transaction of its own here, as the save writes it inside the bill's.
QList<Notice> savedWith(Connection &conn, const BillLines &bill,
                        const QStringList &items = {QStringLiteral("A1")})
{
    Transaction tx(conn);
    const QList<Notice> told = writeMasterChanges(bill.masterWrites(), items, conn);
    tx.commit();
    return told;
}

} // namespace

// The question names every value it would write; a Yes keeps them with the bill and the master stays as it
// was until the bill is saved, which writes them (a changed rate leaving a history row); a No keeps nothing,
// and forgets what an earlier Yes of the same cell kept.
TEST_P(PriceCheckTest, MasterFollowsTheSavedBillOnlyWithTheRightAndAYes)
{
    struct Case {
        const char *name;
        CellAnswer (*hook)(CellCall &);
        QString key, text, column, question;
        double after;     // the master's value once the bill is saved after a Yes
        double rateAfter; // the master's rate then
    };
    const QList<Case> cases = {
        {"rate", chkRateValid, "rate", "3", "rate",
         "Do you want to update sale rate in Master\nSale Rate/Unit 3.00", 3, 3},
        {"tax", chkTaxpValid, "taxp", "12", "taxp",
         "Do you want to update tax percentage in Master\nTax % 12", 12, 2.5},
        {"mrp per pack", chkRPackValid, "rpack", "30", "RPACK",
         "Do you want to update MRP/Pack in Master\nMRP/Pack 30.00", 30, 2.5},
        {"packing", chkPackingValid, "packing", "15", "packing",
         "Do you want to update Packing in Master\nPacking 15, Sale Rate/Unit 1.67", 15, 1.67},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE item SET rate = 2.5, taxp = 5, packing = 10, RPACK = 25 WHERE code = 'A1'");
        exec("DELETE FROM itemhistory");
        const double before = master(c.column);

        // Yes: kept with the bill, the master untouched while the bill is open.
        TableLines bill = line();
        prompt.expectMessage(c.question, Answer::Yes);
        EXPECT_EQ(run(c.hook, bill, c.key, c.text), CellAnswer::Accept);
        EXPECT_DOUBLE_EQ(master(c.column), before) << "nothing written before the save";
        EXPECT_DOUBLE_EQ(master("rate"), 2.5);
        EXPECT_FALSE(bill.masterWrites().isEmpty());

        // No to the same cell typed again: what the Yes kept is forgotten, and the save writes nothing.
        prompt.expectMessage(c.question, Answer::No);
        EXPECT_EQ(run(c.hook, bill, c.key, c.text), CellAnswer::Accept);
        EXPECT_TRUE(bill.masterWrites().isEmpty());
        EXPECT_TRUE(savedWith(conn(), bill).isEmpty());
        EXPECT_DOUBLE_EQ(master(c.column), before);

        // Yes again, then the save: the master takes the values named, a changed rate with its history; a
        // bill whose line of the item was taken out writes nothing of it.
        prompt.expectMessage(c.question, Answer::Yes);
        EXPECT_EQ(run(c.hook, bill, c.key, c.text), CellAnswer::Accept);
        EXPECT_TRUE(savedWith(conn(), bill, {QStringLiteral("B2")}).isEmpty());
        EXPECT_DOUBLE_EQ(master(c.column), before);
        EXPECT_TRUE(savedWith(conn(), bill).isEmpty());
        EXPECT_NEAR(master(c.column), c.after, 0.0005);
        EXPECT_NEAR(master("rate"), c.rateAfter, 0.0005);
        EXPECT_EQ(historyRows(), c.rateAfter != 2.5 ? 1 : 0);

        // A sale return never touches the master.
        TableLines ret = line(TxCode::SaleReturn);
        exec("UPDATE item SET rate = 2.5, taxp = 5, packing = 10, RPACK = 25 WHERE code = 'A1'");
        EXPECT_EQ(run(c.hook, ret, c.key, c.text), CellAnswer::Accept);
        EXPECT_TRUE(ret.masterWrites().isEmpty());

        // Without the item master's right nothing is asked and nothing kept.
        app().userName = "NORIGHT";
        denyItemMaster();
        TableLines other = line();
        EXPECT_EQ(run(c.hook, other, c.key, c.text), CellAnswer::Accept);
        EXPECT_TRUE(other.masterWrites().isEmpty());

        // The right taken away between the Yes and the save: the save writes nothing of it, and says so.
        app().userName = "CLERK";
        TableLines late = line();
        prompt.expectMessage(c.question, Answer::Yes);
        EXPECT_EQ(run(c.hook, late, c.key, c.text), CellAnswer::Accept);
        app().userName = "NORIGHT";
        const QList<Notice> told = savedWith(conn(), late);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(
            told.first().text,
            QStringLiteral("The Item Master is not updated for A1: you may no longer change it from a bill"));
        EXPECT_DOUBLE_EQ(master(c.column), before);
        EXPECT_DOUBLE_EQ(master("rate"), 2.5);
        app().userName = "CLERK";
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// A question that carries into the master only the value the clerk typed keeps Yes as its default, so Enter
// takes it there; the packing's, which writes a rate the clerk did not type, has No: Enter keeps nothing.
TEST_P(PriceCheckTest, EnterOnAMasterQuestionTakesOnlyWhatWasTyped)
{
    const struct {
        const char *question;
        CellAnswer (*hook)(CellCall &);
        const char *key, *text, *column;
        const char *mrpPack; // the line's MRP per pack
        Answer defaultAnswer;
        double after; // the master's value once saved
    } cases[] = {
        {"Do you want to update sale rate in Master\nSale Rate/Unit 3.00", chkRateValid, "rate", "3", "rate",
         "25", Answer::Yes, 3},
        {"Do you want to update tax percentage in Master\nTax % 12", chkTaxpValid, "taxp", "12", "taxp", "25",
         Answer::Yes, 12},
        {"Do you want to update MRP/Pack in Master\nMRP/Pack 30.00", chkRPackValid, "rpack", "30", "RPACK",
         "25", Answer::Yes, 30},
        {"Do you want to update Packing in Master\nPacking 15, Sale Rate/Unit 1.67", chkPackingValid,
         "packing", "15", "packing", "25", Answer::No, 10},
        // Without an MRP per pack no rate is derived: the packing typed alone, Yes the default.
        {"Do you want to update Packing in Master\nPacking 15", chkPackingValid, "packing", "15", "packing",
         "0", Answer::Yes, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        exec("UPDATE item SET rate = 2.5, taxp = 5, packing = 10, RPACK = 25 WHERE code = 'A1'");
        TableLines bill = line();
        bill.setText(1, "rpack", c.mrpPack);
        prompt.expectEnter(QString::fromLatin1(c.question));
        EXPECT_EQ(run(c.hook, bill, c.key, c.text), CellAnswer::Accept);
        ASSERT_FALSE(prompt.messages().isEmpty());
        EXPECT_EQ(prompt.messages().last().text, QString::fromLatin1(c.question)) << "every value named";
        EXPECT_EQ(prompt.messages().last().defaultAnswer, c.defaultAnswer);
        savedWith(conn(), bill);
        EXPECT_NEAR(master(c.column), c.after, 0.0005);
        EXPECT_DOUBLE_EQ(master("rate"), c.column == QLatin1String("rate") ? 3 : 2.5);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(PriceCheckTest, PackingDerivesTheRateOnlyFromRealFigures)
{
    setTun("syisautupma", "Y"); // no question: the master follows the saved bill
    TableLines bill = line();
    EXPECT_EQ(run(chkPackingValid, bill, "packing", "15"), CellAnswer::Accept);
    EXPECT_EQ(bill.text(1, "rate"), "1.67");
    EXPECT_DOUBLE_EQ(master("packing"), 10) << "not before the save";
    savedWith(conn(), bill);
    EXPECT_DOUBLE_EQ(master("packing"), 15);
    EXPECT_NEAR(master("rate"), 1.67, 0.0005);

    // A packing of 0 keeps the line's rate and never reaches the master.
    TableLines zero = line();
    EXPECT_EQ(run(chkPackingValid, zero, "packing", "0"), CellAnswer::Accept);
    EXPECT_EQ(zero.text(1, "rate"), "2.5");
    EXPECT_TRUE(zero.masterWrites().isEmpty());

    // Without an MRP per pack the rate is not derived, and the master's rate stays.
    TableLines noMrp = line();
    noMrp.setText(1, "rpack", "0");
    EXPECT_EQ(run(chkPackingValid, noMrp, "packing", "20"), CellAnswer::Accept);
    EXPECT_EQ(noMrp.text(1, "rate"), "2.5");
    savedWith(conn(), noMrp);
    EXPECT_DOUBLE_EQ(master("packing"), 20);
    EXPECT_NEAR(master("rate"), 1.67, 0.0005);
}

// The rate derived from the MRP per pack rounds to the paisa as the grid shows it, and the master takes that.
TEST_P(PriceCheckTest, PackingRoundsTheDerivedRateHalvesAwayFromZero)
{
    setTun("syisautupma", "Y");
    for (const HalfPaisa &c : kHalfPaise) {
        if (c.typed <= 0) continue; // no rate is derived from a negative MRP
        SCOPED_TRACE(c.typed);
        TableLines bill = line();
        // Twice the amount over a packing of 2: the unit rate is the typed amount to the last bit.
        bill.setText(1, "rpack", QString::number(c.typed * 2, 'g', 17));
        EXPECT_EQ(run(chkPackingValid, bill, "packing", "2"), CellAnswer::Accept);
        EXPECT_EQ(bill.text(1, "rate"), c.text);
        savedWith(conn(), bill);
        EXPECT_DOUBLE_EQ(master("rate"), c.rounded);
    }
}

TEST_P(PriceCheckTest, DiscountAndRateGuardTheMinimumRate)
{
    setTun("syimmnrate", "Y");
    struct Case {
        const char *name;
        CellAnswer (*hook)(CellCall &);
        QString key, text;
        QString rate, discp; // the line's cells
        QString message;     // empty: accepted
    };
    const QList<Case> cases = {
        {"16.66 leaves 10.0008", chkDiscpValid, "discp", "16.66", "12", "0", {}},
        {"16.67 leaves 9.9996", chkDiscpValid, "discp", "16.67", "12", "0", kBelowMinRate},
        {"above 100", chkDiscpValid, "discp", "101", "12", "0", kDiscOutOfRange},
        {"below 0", chkDiscpValid, "discp", "-1", "12", "0", kDiscOutOfRange},
        {"empty rate refuses any discount", chkDiscpValid, "discp", "1", "0", "0", kBelowMinRate},
        {"rate below minimum after the discount", chkRateValid, "rate", "11", "12", "10", kBelowMinRate},
        {"rate exactly at the minimum", chkRateValid, "rate", "12.5", "12", "20", {}},
        {"add-on down to -100", chkAddpValid, "addp", "-100", "12", "0", {}},
        {"add-on below -100", chkAddpValid, "addp", "-101", "12", "0", kAddBelowLimit},
    };
    setTun("syisautupma", "Y");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableLines bill = line();
        bill.setText(1, "rate", c.rate);
        bill.setText(1, "discp", c.discp);
        if (!c.message.isEmpty()) prompt.expectMessage(c.message);
        EXPECT_EQ(run(c.hook, bill, c.key, c.text),
                  c.message.isEmpty() ? CellAnswer::Accept : CellAnswer::Refuse);
        EXPECT_TRUE(prompt.allAnswered());
    }
    // Without the setting the minimum is not asked for; the range still holds.
    setTun("syimmnrate", "N");
    TableLines bill = line();
    bill.setText(1, "rate", "12");
    EXPECT_EQ(run(chkDiscpValid, bill, "discp", "90"), CellAnswer::Accept);
}

// A Dr or Cr ending is an amount's balance form, never a rate's: given as a rate ("1,500.00 Cr") it is
// refused in words on every road a rate is read by, and nothing takes it as -1500; the plain number passes.
TEST_P(PriceCheckTest, ARateEndingInDrOrCrIsRefusedInWordsOnEveryRoad)
{
    setTun("syisautupma", "Y"); // the master follows the bill's rate with no question
    const ColumnDef &rate =
        *SchemaRegistry::instance().column(QStringLiteral("item"), QStringLiteral("rate"));
    struct Road {
        const char *name;
        // What the road told of the text (empty: none) and the rate it took (none: refused).
        std::function<std::pair<QString, std::optional<double>>(const QString &text)> read;
    };
    // A grid's rate cell as the editor leaves it: what its check told, and the rate when it took it.
    const auto cellRoad = [this](CellAnswer (*hook)(CellCall &), TxCode tc) {
        return [this, hook, tc](const QString &text) -> std::pair<QString, std::optional<double>> {
            TableLines bill = line(tc);
            CellCall call{bill, 1, QStringLiteral("rate"), text};
            const bool taken = hook(call) == CellAnswer::Accept;
            QStringList told;
            for (const Notice &n : call.outcome.notices)
                told << n.text;
            return {told.join(QLatin1Char('|')),
                    taken ? std::optional<double>(toNumber(text)) : std::nullopt};
        };
    };
    const QList<Road> roads = {
        {"the sale grid's rate cell", cellRoad(chkRateValid, TxCode::Sale)},
        {"the purchase grid's rate cell", cellRoad(chkPurchaseRateValid, TxCode::Purchase)},
        {"the row writer",
         [this](const QString &text) -> std::pair<QString, std::optional<double>> {
             UpdateCollection cols;
             addUpdCol(cols, QStringLiteral("rate"), text);
             try {
                 writeTableRow(QStringLiteral("item"), WriteMode::Update, cols,
                               {QStringLiteral("code = ?"), {QStringLiteral("A1")}});
             } catch (const AppError &e) {
                 return {e.message(), std::nullopt};
             }
             return {{}, master(QStringLiteral("rate"))};
         }},
        {"a value read from another database or a file",
         [&rate](const QString &text) -> std::pair<QString, std::optional<double>> {
             const Result<QVariant> v =
                 fittedValue(text, rate, {QStringLiteral("item"), QStringLiteral("row 1")});
             if (!v) return {v.error(), std::nullopt};
             return {{}, v->toDouble()};
         }},
    };
    const struct {
        const char *text;
        const char *ending; // empty: taken as a plain rate
    } texts[] = {{"1,500.00 Cr", "Cr"}, {"1500dr", "dr"}, {" 12.50 CR ", "CR"}, {"1,500.00", ""}};
    for (const Road &road : roads)
        for (const auto &t : texts) {
            SCOPED_TRACE(std::string(road.name) + " \"" + t.text + "\"");
            const auto [told, taken] = road.read(QString::fromLatin1(t.text));
            if (!*t.ending) {
                EXPECT_EQ(told, QString());
                EXPECT_EQ(taken, std::optional<double>(1500));
                continue;
            }
            EXPECT_EQ(taken, std::nullopt);
            EXPECT_TRUE(told.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(t.text).trimmed())) &&
                        told.contains(QStringLiteral("ends in %1").arg(QLatin1String(t.ending))) &&
                        told.contains(QStringLiteral("without Dr or Cr")))
                << told.toStdString();
        }
}

DRAV_DB_TEST_KINDS(PriceCheckTest);
