// The purchase bill's columns, line arithmetic, totals, formulas and item lines, over a plain grid model.
#include "PurchaseFixture.h"

#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "purchase/bills/PurchaseBill.h"

#include <memory>
#include <tuple>

using namespace drav;

namespace {

// Wraps the key and value pairs in a named type, so a braced list can stand both in a table of
// cases and as the argument of fill().
struct Cells {
    QList<std::pair<const char *, const char *>> values;
};

} // namespace

// Tests the bill without a form: cells go in as text through fill(), the bill works on them, and
// the results are read back from its cells, figures, heads and lines.
class PurchaseBillTest : public PurchaseTest {
protected:
    // The bill works on this model, so the model is declared first: members are destroyed in
    // reverse order and the bill goes before it.
    GridModel model;
    std::unique_ptr<PurchaseBill> bill;

    // Settings and heads are read here, so tune(), addHead() and direct changes to billhdma or
    // billhduse count only when they come before this call. A second call destroys the former
    // bill, and with it whatever pointers to its heads or lines a test still holds. The code must
    // be a known one, as the result of purchaseFormType() is dereferenced unchecked.
    PurchaseBill &make(const QString &tc = QStringLiteral("PU"))
    {
        const PurchaseFormType type = *purchaseFormType(tc);
        bill = std::make_unique<PurchaseBill>(model, type, readPurchaseSettings(type.kind),
                                              loadPurchaseHeads(type.tc));
        bill->resetGrid();
        return *bill;
    }
    // Rows count from 1. Only the cells named are written and the others keep their values, which
    // lets a later call change the rate or the quantity alone.
    void fill(int row, const Cells &cells)
    {
        // The rows are added to the model while the count is asked of the bill; the loop ends
        // because the bill sees the model's new rows.
        while (bill->rowCount() < row)
            model.insertRows(model.rowCount(), 1);
        for (const auto &[key, value] : cells.values)
            bill->setText(row, QString::fromLatin1(key), QString::fromLatin1(value));
    }
    QStringList captions() const
    {
        QStringList out;
        for (const BillGridColumn &c : bill->columns().items())
            out << c.caption;
        return out;
    }
};

TEST_P(PurchaseBillTest, ColumnsFollowTheSettings)
{
    plainColumns();
    make();
    EXPECT_EQ(captions(), QStringList({"Item no", "Description", "Expiry Date", "Rate/ pack", "Qty",
                                       "Scheme Qty (Pcs)", "Pur. Rate", "Amount", "saleac", "Group",
                                       "Free Item", "IsFree", "OrderNo", "Challan No."}));
    // The account column is part of the list but has no width, so its values travel with the row
    // without being shown.
    EXPECT_EQ(bill->columns().find("saleac")->width, 0);
    // Column numbers count from 0: the challan number is the fourteenth caption and so column 13.
    EXPECT_EQ(bill->columnOf("chlno"), 13);

    // The batch column takes its caption from the setting and stands after the description.
    tune({{"syiscodefl1", " Batch No "}});
    // The setting is stored with blanks around it and the caption comes out trimmed. The added
    // column moves the challan number from 13 to 14.
    make(QStringLiteral("PR"));
    EXPECT_EQ(captions().mid(0, 4), QStringList({"Item no", "Description", "Batch No", "Expiry Date"}));
    EXPECT_EQ(bill->columnOf("chlno"), 14);

    // Both discount settings on: one "discp" column, the form still builds.
    tune({{"syipdiscper", "Y"}, {"syipchsrate", "Y"}});
    make();
    EXPECT_EQ(captions().count("Disc(%)"), 1);
    EXPECT_LT(bill->columnOf("discp"), bill->columnOf("amt"));
}

TEST_P(PurchaseBillTest, RowAmounts)
{
    struct Case {
        const char *name;
        std::initializer_list<std::pair<const char *, const char *>> settings;
        Cells cells;
        const char *amount;
        const char *afterTax; // empty: not checked
    };
    // The first three cases start from 10 x 3 = 30. Less 10 % is 27, plus 5 % is 28.35, and 12 %
    // tax makes 31.752, shown as 31.75. With the discount amount column on, the 5 % is not added:
    // a blank amount leaves the 10 % discount, giving 27.00, and a typed 5 replaces the
    // percentage, giving 25.00.
    const Case cases[] = {
        {"discount and add percentage",
         {{"syipdiscper", "Y"}, {"syipaddpc", "Y"}, {"syipamaftax", "Y"}, {"syipdravtax", "Y"}},
         {{{"rate", "10"}, {"qty", "3"}, {"discp", "10"}, {"addp", "5"}, {"taxp", "12"}}},
         "28.35",
         "31.75"},
        {"discount amount left blank",
         {{"syipdiscper", "Y"}, {"syipdiscamt", "Y"}, {"syipaddpc", "Y"}},
         {{{"rate", "10"}, {"qty", "3"}, {"discp", "10"}, {"addp", "5"}}},
         "27.00",
         ""},
        {"discount amount typed",
         {{"syipdiscper", "Y"}, {"syipdiscamt", "Y"}, {"syipaddpc", "Y"}},
         {{{"rate", "10"}, {"qty", "3"}, {"discp", "10"}, {"addp", "5"}, {"disc", "5"}}},
         "25.00",
         ""},
        {"rate less excise",
         {{"syipdiscper", "Y"}, {"syipfrmamt", "Y"}, {"syispack", "Y"}, {"syipshwexcs", "Y"}},
         {{{"rate", "100"}, {"qty", "10"}, {"discp", "10"}, {"experitem", "12"}, {"packing", "10"}}},
         "901.20",
         ""},
        {"rate with excise",
         {{"syipdiscper", "Y"}, {"syispack", "Y"}, {"syipshwexcs", "Y"}},
         {{{"rate", "100"}, {"qty", "10"}, {"discp", "10"}, {"experitem", "12"}, {"packing", "10"}}},
         "900.00",
         ""},
        {"half a rupee", {}, {{{"rate", ".5"}, {"qty", "1"}}}, "0.50", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings stay stored from one case to the next, so all of them are switched off before
        // the case's own are set.
        plainColumns();
        tune(c.settings);
        make();
        fill(1, c.cells);
        bill->completeRow(1, QStringLiteral("qty"));
        EXPECT_EQ(bill->text(1, "amt"), c.amount);
        // Tests the first character: an empty string means the case expects nothing of the amount
        // after tax.
        if (*c.afterTax) {
            EXPECT_EQ(bill->text(1, "amtaftertax"), c.afterTax);
        }
    }
    // The rate-less-excise row's discount total is worked on the rate less the excise per unit.
    plainColumns();
    tune({{"syipdiscper", "Y"}, {"syipfrmamt", "Y"}, {"syispack", "Y"}, {"syipshwexcs", "Y"}});
    make();
    fill(1, {{{"rate", "100"}, {"qty", "10"}, {"discp", "10"}, {"experitem", "12"}, {"packing", "10"}}});
    bill->recalcRow(1);
    // Excise of 12 on a pack of 10 is 1.20 a unit, so the discount is 10 % of (100 - 1.20) x 10 =
    // 988, which is 98.80. Taken from the full 1000 it leaves 901.20; with "syipfrmamt" off the
    // discount is 10 % of 1000 and the amount 900.00.
    EXPECT_DOUBLE_EQ(bill->figures().discountTotal, 98.80);
    EXPECT_DOUBLE_EQ(bill->figures().itemsTotal, 901.20);
}

TEST_P(PurchaseBillTest, DiscountHeadRoundOffAndNet)
{
    plainColumns();
    addHead("PU", 1, {.code = "DISC", .percent = "Y", .formula = "{XAMT}"});
    addHead("PU", 2, {.code = "RO", .drCr = "C"});
    tune({{"syiprnamt", "Y"}});
    struct Case {
        const char *rate;
        double discPercent;
        bool roundDisc;
        double discount;
        const char *roundOff;
        double net;
    };
    // 5 % of 901.20 is 45.06, leaving 856.14 and a round-off of -.14. With the discount itself
    // rounded to 45 the rest is 856.20 and the round-off -.20. 1234.56 goes up by .44, while the
    // exact half in 10.5 goes down to the even 10.
    const Case cases[] = {
        {"901.20", 5, false, 45.06, "-.14", 856},
        {"901.20", 5, true, 45, "-.20", 856},
        {"1234.56", 0, false, 0, ".44", 1235},
        {"10.5", 0, false, 0, "-.50", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        make();
        // Fetched anew in each case, because make() has just replaced the bill the earlier pointer
        // belonged to.
        TotalsHead *disc = bill->totals().head(u"DISC");
        disc->percentValue = c.discPercent;
        disc->roundOff = c.roundDisc;
        fill(1, {{{"rate", c.rate}, {"qty", "1"}}});
        bill->completeRow(1, {});
        EXPECT_TRUE(bill->updateTotals());
        EXPECT_DOUBLE_EQ(disc->amount, c.discount);
        // Compared as masked text, which hides the tiny binary error of a difference such as 856 -
        // 856.14; the mask shows no zero before the point.
        EXPECT_EQ(fmtMask(bill->totals().head(u"RO")->amount, u"###.#0"), c.roundOff);
        EXPECT_DOUBLE_EQ(bill->figures().net, c.net);
    }
    // A typed discount head without formula keeps its value; the gross is the base less it.
    conn().execute(QStringLiteral("UPDATE billhdma SET formula = NULL WHERE code = 'DISC'"));
    // The bill must be built again for the head to lose its formula; from then on the 30 set by
    // hand stands and 100 - 30 gives 70.00.
    make();
    bill->totals().head(u"DISC")->amount = 30;
    fill(1, {{{"rate", "100"}, {"qty", "1"}}});
    bill->completeRow(1, {});
    bill->updateTotals();
    EXPECT_EQ(bill->figures().amountAfterDiscount, "70.00");
    // Rounding asked for without a round-off head: the caller is told, the net stays as it is.
    conn().execute(QStringLiteral("DELETE FROM billhduse WHERE bcode = 'RO'"));
    // The head is still in billhdma but no longer in use for "PU", and that is enough for the bill
    // to have no round-off head.
    make();
    fill(1, {{{"rate", "10.25"}, {"qty", "1"}}});
    bill->completeRow(1, {});
    EXPECT_FALSE(bill->updateTotals());
    EXPECT_DOUBLE_EQ(bill->figures().net, 10.25);
}

// The bill's tax is kept to the paisa like the net it goes into: 5 % on 137.50 is 6.88, not 6.875, so the
// round-off and the voucher's tax line agree with the net of 154.00.
TEST_P(PurchaseBillTest, BillTaxIsKeptToThePaisa)
{
    plainColumns();
    addHead("PU", 1, {.code = "FRT", .drCr = "C"});
    addHead("PU", 2, {.code = "RO", .drCr = "C"});
    tune({{"syiprnamt", "Y"}});
    make();
    bill->setTaxPercent(5);
    bill->totals().head(u"FRT")->amount = 10;
    fill(1, {{{"rate", "137.50"}, {"qty", "1"}}});
    bill->completeRow(1, {});
    EXPECT_TRUE(bill->updateTotals());
    EXPECT_EQ(bill->figures().taxAmount, "6.88");
    // 137.50 + 10 + 6.88 is 154.38, so the round-off is -0.38. With an unrounded tax of 6.875 it
    // would be -0.375.
    EXPECT_DOUBLE_EQ(bill->totals().head(u"RO")->amount, -0.38);
    EXPECT_DOUBLE_EQ(bill->figures().net, 154);
}

// The excise duty worked out when its box is entered: per unit of quantity when it is on "QTY" (any case),
// otherwise the rate's percentage of the items' amounts, or of the "EXAMT" head's formula where it has one.
TEST_P(PurchaseBillTest, ExciseDutyFromTheRate)
{
    plainColumns();
    struct Case {
        const char *on;
        double rate;
        const char *formula;
        const char *amount;
    };
    // The two rows give a quantity of 3 + 2 = 5 and amounts of 30 + 10 = 40. So 2.5 a unit is
    // 12.50, 10 % of 40 is 4.00 and 12.5 % of 40 is 5.00. In the last case the base is the
    // formula's quantity, and 10 % of 5 is 0.50.
    const Case cases[] = {
        {"QTY", 2.5, "", "12.50"}, {"qty", 2, "", "10.00"},       {"MRP", 10, "", "4.00"},
        {"", 12.5, "", "5.00"},    {"MRP", 10, "{XQTY}", "0.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.on) + " " + c.formula);
        // The head's code is "EXAMT" with the bill's code after it. It is removed before each case
        // so that a formula stored earlier cannot become the base of a later one.
        conn().execute(QStringLiteral("DELETE FROM billhdma WHERE code = 'EXAMTPU'"));
        if (*c.formula)
            conn().execute(
                QStringLiteral("INSERT INTO billhdma (code, name, type, formula) VALUES ('EXAMTPU', "
                               "'Excise base', 'N', ?)"),
                {QString::fromLatin1(c.formula)});
        make();
        fill(1, {{{"rate", "10"}, {"qty", "3"}}});
        bill->completeRow(1, {});
        fill(2, {{{"rate", "5"}, {"qty", "2"}}});
        bill->completeRow(2, {});
        bill->updateTotals();
        EXPECT_EQ(bill->exciseDutyText(QString::fromLatin1(c.on), c.rate), c.amount);
    }
}

TEST_P(PurchaseBillTest, FormulasAndHeadValues)
{
    plainColumns();
    addHead("PU", 1, {.code = "DISC"});
    addHead("PU", 2, {.code = "PACK", .drCr = "C"});
    addHead("PU", 3, {.code = "FRT", .drCr = "C", .percent = "Y", .roundOff = "Y", .formula = "{XAMT}"});
    addHead("PU", 4, {.code = "QTYCHG", .drCr = "C", .percent = "Y", .formula = " {XQTY} "});
    addHead("PU", 5, {.code = "NOTE", .type = "C"});
    make();
    fill(1, {{{"rate", "1000"}, {"qty", "1"}}});
    bill->completeRow(1, {});
    bill->updateTotals();
    bill->totals().head(u"DISC")->amount = 50;
    bill->totals().head(u"PACK")->amount = 20;
    // A formula only adds and subtracts names in braces. A sign holds until the next one, so
    // "-{DISC}{PACK}" is -50 - 20 = -70. Numbers and "*" have no effect, an unknown name and the
    // head of type "C" add nothing, and a name without its opening brace is still read.
    const std::pair<const char *, double> formulas[] = {
        {"{XAMT}-{DISC}+{PACK}", 970},
        {"-{DISC}{PACK}", -70},
        {"{XAMT}*2", 1000},
        {"{XAMT}+10", 1000},
        {"", 0},
        {"{XAMT}-{NOSUCH}", 1000},
        {"XAMT}", 1000},
        {"{XAMT}+{NOTE}", 1000},
    };
    for (const auto &[formula, value] : formulas)
        EXPECT_DOUBLE_EQ(bill->evalFormula(QString::fromLatin1(formula)), value) << formula;

    // A percentage head with rounding: halves go to the even neighbour.
    TotalsHead *frt = bill->totals().head(u"FRT");
    frt->percentValue = 5;
    // 5 % of 1010 is 50.5 and goes down to 50; 5 % of 1030 is 51.5 and goes up to 52.
    for (const auto &[rate, value, unrounded] :
         {std::tuple{"1010", 50.0, 50.5}, std::tuple{"1030", 52.0, 51.5}}) {
        fill(1, {{{"rate", rate}}});
        bill->completeRow(1, {});
        bill->updateTotals();
        frt->roundOff = true;
        // The result is an optional, which EXPECT_EQ can compare with a plain number; a head
        // without a value would fail here.
        EXPECT_EQ(bill->headFromFormula("FRT"), value) << rate;
        frt->roundOff = false;
        EXPECT_EQ(bill->headFromFormula("FRT"), unrounded) << rate;
    }
    // "{XQTY}" alone counts the quantity a hundredfold: a rate per unit in the percentage box.
    fill(1, {{{"qty", "40"}}});
    bill->completeRow(1, {});
    bill->updateTotals();
    TotalsHead *qtyHead = bill->totals().head(u"QTYCHG");
    qtyHead->percentValue = 2.5;
    // The quantity 40 counts as 4000, and 2.5 % of that is 100, the same as 40 units at 2.50. The
    // blanks around the formula make no difference.
    EXPECT_EQ(bill->headFromFormula("QTYCHG"), 100.0);
    qtyHead->percent = false;
    // Once the head is no percentage, the formula's own value is the result, hundredfold quantity
    // included.
    EXPECT_EQ(bill->headFromFormula("QTYCHG"), 4000.0);
    EXPECT_FALSE(bill->headFromFormula("PACK").has_value()); // no formula: keeps what was typed
}

TEST_P(PurchaseBillTest, LinesAreCopiedStampedAndDeleted)
{
    plainColumns();
    tune({{"syipdravtax", "Y"}});
    struct Case {
        const char *tc;
        const char *challan;
        const char *qty;
        const char *free;
        const char *stockMark;
        double stampedQty;
        double effectiveRate;
    };
    // The stamped quantity includes the free one, and the amount with tax is spread over it: 100 x
    // 1.12 / 12 for 10 bought and 2 free. Without a challan number a purchase is marked "R" and a
    // return "I"; with one, both are marked "O".
    const Case cases[] = {
        {"PU", "", "10", "2", "R", 12, 100 * 1.12 / 12},
        {"PR", "", "10", "0", "I", 10, 100 * 1.12 / 10},
        {"PU", "C7", "10", "0", "O", 10, 100 * 1.12 / 10},
        {"PR", "C7", "0", "0", "O", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tc) + c.challan + c.qty);
        make(QString::fromLatin1(c.tc));
        fill(1, {{{"icode", "A1"},
                  {"rate", "10"},
                  {"qty", c.qty},
                  {"FreeItemQty", c.free},
                  {"taxp", "12"},
                  {"chlno", c.challan}}});
        bill->completeRow(1, {});
        // Set by hand after completeRow(), so the amount is 100 in the case with quantity 0 too.
        // Its effective rate of 0 then shows that nothing is divided by the empty quantity.
        bill->setText(1, "amt", "100.00");
        // Must follow the last change to the cells, since the line takes its values from the row
        // as it stands now.
        bill->updateLine(1);
        // Put on the line directly to show what stamping does with it: a purchase clears it and a
        // return keeps it.
        bill->lineOf(1).item.previousBillNo = QStringLiteral("P9");
        const PurchaseStamp stamp{
            .billNo = "B1", .partyCode = "V1", .billDate = QDate(2026, 4, 1), .accountCode = "PURC"};
        bill->stampLines(stamp);
        // In the first case the quantity has to stay 12; adding the free 2 again would make it 14.
        bill->stampLines(stamp); // a second save after a failed one stamps the same figures
        const BillItemRow &item = bill->findLine(1)->item;
        EXPECT_EQ(item.stockMark, c.stockMark);
        EXPECT_DOUBLE_EQ(item.qty, c.stampedQty);
        EXPECT_NEAR(item.effectiveRate, c.effectiveRate, 1e-9);
        EXPECT_EQ(item.previousBillNo, QLatin1String(c.tc) == "PU" ? QString() : QStringLiteral("P9"));
        EXPECT_EQ(item.saleac, "PURC");
        EXPECT_EQ(item.active, "Y");
        EXPECT_EQ(item.date, QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    }

    // Without item-wise tax the bill's percentage counts, not the row's.
    tune({{"syipdravtax", "N"}});
    make();
    fill(1, {{{"icode", "A1"}, {"rate", "10"}, {"qty", "10"}}});
    bill->completeRow(1, {});
    bill->updateLine(1);
    bill->stampLines({.billNo = "B1", .taxPercent = 5});
    // The row holds no tax percentage, so the 5 comes from the stamp: 100 x 1.05 / 10 is 10.5.
    EXPECT_NEAR(bill->findLine(1)->item.effectiveRate, 10.5, 1e-9);

    // Deleting an entry empties the row, drops its line and takes it out of the totals.
    fill(2, {{{"icode", "B2"}, {"rate", "5"}, {"qty", "2"}}});
    bill->completeRow(2, {});
    bill->updateLine(2);
    bill->updateTotals();
    ASSERT_DOUBLE_EQ(bill->figures().itemsTotal, 110);
    // The items' total falls from 110 to 10 by this call alone, with no updateTotals() after it.
    bill->deleteEntry(1);
    EXPECT_EQ(bill->findLine(1), nullptr);
    EXPECT_EQ(bill->text(1, "icode"), "");
    EXPECT_EQ(bill->text(1, "qty"), "0");
    // The row stays in the grid, marked as deleted, so the second entry keeps its row number 2 in
    // the list below.
    EXPECT_EQ(bill->rowState(1), PurchaseRowState::Deleted);
    EXPECT_DOUBLE_EQ(bill->figures().itemsTotal, 10);
    EXPECT_EQ(bill->lineRows(), QList<int>({2}));
}

TEST_P(PurchaseBillTest, GroupAmountsForTheDiscountCalculator)
{
    plainColumns();
    make();
    // "tab" and "TAB" are one group of 100 + 900 = 1000, reported in capitals. The line without a
    // group has an entry of its own, which comes first although its line is the second.
    const std::tuple<const char *, const char *, const char *> lines[] = {
        {"A", "tab", "100"}, {"B", "", "40"}, {"C", "TAB", "900"}, {"D", "SYR", "50"}};
    int row = 1;
    for (const auto &[code, group, rate] : lines) {
        fill(row, {{{"icode", code}, {"igrp", group}, {"rate", rate}, {"qty", "1"}}});
        bill->completeRow(row, {});
        bill->updateLine(row);
        ++row;
    }
    const QList<GroupDiscountLine> g = bill->groupAmounts();
    // Stops the test on a wrong count, as the checks below index the list.
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].group, "");
    EXPECT_DOUBLE_EQ(g[0].amount, 40);
    EXPECT_EQ(g[1].group, "TAB");
    EXPECT_DOUBLE_EQ(g[1].amount, 1000);
    EXPECT_EQ(g[2].group, "SYR");
}

// TEST_P only defines the cases; GoogleTest runs them for the parameters with which the suite is
// instantiated.
DRAV_DB_TEST_KINDS(PurchaseBillTest);
