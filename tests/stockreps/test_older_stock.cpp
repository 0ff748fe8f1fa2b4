#include "StockRepsFixture.h"

#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "reports/stock/ConsigneeStock.h"
#include "reports/stock/FastSlowItems.h"
#include "reports/stock/OpeningStock.h"
#include "stock/StockAsOn.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

class OlderStockTest : public StockRepsTest {
protected:
    void SetUp() override
    {
        StockRepsTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9, 10);
        addItem("B2", "Brufen", "G1", 6, 7, 0, 4);
        addItem("C3", "Cough syrup", "G2", 1, 1, 1, 0);
    }
    void consigneeBill(const QString &billNo, const QString &tc, const QString &saleac, const QDateTime &date)
    {
        rows::bill(billNo, tc).set("saleac", saleac).date(date).insert(conn());
    }
    void addClient(const QString &code, const QString &name)
    {
        rows::client(code).name(name).balance(0).insert(conn());
    }
    double clientBalance(const QString &code)
    {
        SqlResult r = conn().run("SELECT balance FROM client WHERE code = ?", {code});
        return r.next() ? r.value(0).toDouble() : -999;
    }
    QStringList accountRows(const QString &vcode)
    {
        QStringList out;
        SqlResult r = conn().run(
            "SELECT tc, acode, drcr, amt FROM accounts WHERE vcode = ? ORDER BY tc, acode", {vcode});
        while (r.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                            r.value(2).toString().trimmed(), QString::number(r.value(3).toDouble()));
        return out;
    }
};

// Sales in the window are summed and compared as asked; the as-on day counts whole; a cancelled sale and
// a sale before the window do not count; an item without rows up to the as-on day is never listed.
TEST_P(OlderStockTest, FastSlowComparesTheSalesOfTheWindow)
{
    addLine({"P1", "PU", "A1", "R", 30, at(1, 10, 0)});
    addLine({"S1", "SA", "A1", "I", 5, at(9, 10, 0)});
    addLine({"S2", "SA", "A1", "I", 7, at(15, 23, 59, 30)});
    addLine({"S3", "SA", "A1", "I", 4, at(12, 10, 0), "SUPP", "Y"});
    addLine({"S4", "SA", "A1", "I", 3, at(7, 23, 0)}); // before the week of the 15th
    addLine({"P2", "PU", "B2", "R", 2, at(3, 10, 0)});
    addLine({"P3", "PU", "C3", "R", 2, at(16, 0, 0)}); // after the as-on day
    const struct {
        SaleCompare compare;
        double qty;
        QStringList codes;
    } cases[] = {{SaleCompare::AtLeast, 10, {"A1"}},
                 {SaleCompare::AtMost, 10, {"B2"}},
                 {SaleCompare::AtLeast, 0, {"A1", "B2"}},
                 {SaleCompare::AtLeast, 13, {}}};
    for (const auto &c : cases) {
        FastSlowRequest r{.asOn = day(15), .compare = c.compare, .qty = c.qty};
        const auto window = saleWindow(r);
        ASSERT_TRUE(window);
        QStringList codes;
        for (const FastSlowLine &l : fastSlowItems(r, *window, &conn()))
            codes << l.code;
        EXPECT_EQ(codes, c.codes) << compareText(c.compare).toStdString() << c.qty;
    }
    FastSlowRequest r{.asOn = day(15)};
    const QList<FastSlowLine> lines = fastSlowItems(r, *saleWindow(r), &conn());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines.at(0).sold, 12);
    EXPECT_DOUBLE_EQ(lines.at(0).balance, 30 - 5 - 7 - 3);
    // A range of its own: the 7th alone.
    r = {.period = SalePeriod::Range, .from = day(7), .to = day(7), .asOn = day(15)};
    EXPECT_DOUBLE_EQ(fastSlowItems(r, *saleWindow(r), &conn()).at(0).sold, 3);
}

// The range boxes are checked only when the range is chosen.
TEST_P(OlderStockTest, FastSlowChecksTheRangeOnlyInRangeMode)
{
    FastSlowRequest r{.period = SalePeriod::Week, .from = day(20), .to = day(25), .asOn = day(15)};
    EXPECT_TRUE(saleWindow(r));
    const struct {
        int from, to;
        bool ok;
    } cases[] = {{1, 15, true}, {20, 25, false}, {10, 16, false}, {12, 10, false}};
    for (const auto &c : cases) {
        r = {.period = SalePeriod::Range, .from = day(c.from), .to = day(c.to), .asOn = day(15)};
        const Result<SaleWindow> window = saleWindow(r);
        EXPECT_EQ(window.ok(), c.ok) << c.from << "-" << c.to;
        EXPECT_EQ(window.error(), c.ok ? QString() : QStringLiteral("Please enter correct date Entry"));
    }
}

// The ledger of what a consignee holds: received I/O, issued R/S/X, cancelled rows and other consignees'
// bills left out; each range's closing is the next range's opening, and the end matches getItemQtyAsOn.
TEST_P(OlderStockTest, ConsigneeLedgerRangesJoinUp)
{
    addClient("CONS", "Ward Store");
    addClient("WARD", "Ward Nurse");
    consigneeBill("C1", "CH", "CONS", at(5, 10, 0));
    consigneeBill("C2", "CH", "CONS", at(8, 23, 59, 30));
    consigneeBill("C3", "CR", "CONS", at(9, 0, 0));
    consigneeBill("C4", "CH", "OTHER", at(9, 10, 0));
    consigneeBill("C5", "CU", "CONS", at(11, 10, 0));
    addLine({"C1", "CH", "A1", "I", 10, at(5, 10, 0), "WARD"});
    addLine({"C2", "CH", "A1", "O", 2.5, at(8, 23, 59, 30)});
    addLine({"C2", "CH", "A1", "I", 4, at(8, 23, 59, 30), "SUPP", "Y"});
    addLine({"C3", "CR", "A1", "S", 1.25, at(9, 0, 0)});
    addLine({"C4", "CH", "A1", "I", 100, at(9, 10, 0)});
    addLine({"C5", "CU", "A1", "X", 3, at(11, 10, 0)});
    const ConsigneeLedger whole = loadConsigneeLedger("A1", "CONS", day(1), day(30), &conn());
    ASSERT_EQ(whole.lines.size(), 4);
    EXPECT_DOUBLE_EQ(whole.opening, 0);
    EXPECT_EQ(whole.lines.at(0).party, "Ward Nurse");
    EXPECT_EQ(whole.lines.at(1).party, "  "); // no such account
    EXPECT_DOUBLE_EQ(whole.lines.at(1).received, 2.5);
    EXPECT_DOUBLE_EQ(whole.lines.at(2).issued, 1.25);
    EXPECT_DOUBLE_EQ(whole.lines.at(3).issued, 3);
    EXPECT_DOUBLE_EQ(whole.closing, 10 + 2.5 - 1.25 - 3);
    const int cuts[] = {1, 5, 6, 8, 9, 10, 11, 12, 30};
    for (int i = 0; i + 1 < int(std::size(cuts)); ++i) {
        const ConsigneeLedger a =
            loadConsigneeLedger("A1", "CONS", day(cuts[i]), day(cuts[i + 1] - 1), &conn());
        const ConsigneeLedger b = loadConsigneeLedger("A1", "CONS", day(cuts[i + 1]), day(30), &conn());
        EXPECT_DOUBLE_EQ(a.closing, b.opening) << cuts[i + 1];
        EXPECT_DOUBLE_EQ(b.closing, whole.closing) << cuts[i + 1];
    }
    EXPECT_DOUBLE_EQ(-getItemQtyAsOn("A1", at(30, 0, 0), false, "CONS", true, true, &conn()), whole.closing);
}

// The group and every group below it, a loop in the tree listed once.
TEST_P(OlderStockTest, GroupTreeWalksDownAndStopsAtALoop)
{
    conn().execute("INSERT INTO igroup (code, name, ismain, sgrp) VALUES ('G11', 'Pain', 'N', 'G1')");
    conn().execute("INSERT INTO igroup (code, name, ismain, sgrp) VALUES ('G111', 'Strong', 'N', 'G11')");
    conn().execute("INSERT INTO igroup (code, name, ismain, sgrp) VALUES ('G12', 'Loop', 'N', 'G111')");
    conn().execute("UPDATE igroup SET sgrp = 'G12', ismain = 'N' WHERE code = 'G1'");
    EXPECT_EQ(groupTree("G11", &conn()), (QStringList{"G11", "G1", "G111", "G12"}));
    EXPECT_EQ(groupTree("G2", &conn()), QStringList{"G2"});
    EXPECT_TRUE(groupTree("NONE", &conn()).isEmpty());
    conn().execute("UPDATE item SET grp = 'G111' WHERE code = 'C3'");
    ItemListRequest r{.showZero = true, .groups = groupTree("G11", &conn()), .order = ItemListOrder::Code};
    Recordset rs = itemList(r, &conn());
    EXPECT_EQ(rs.recordCount(), 3);
}

// A typed rate posts the item's one pair: an edit replaces it, a negative value swaps the sides, another
// voucher with the item's code as its code is left alone, and a refusal keeps the rate as it was.
TEST_P(OlderStockTest, OpeningRatePostsOnePairPerItem)
{
    addClient("DIFIOBAL", "Opening Balance in Items");
    addClient("DIFFOPBA", "Difference in opning balance A/C");
    conn().execute("UPDATE item SET opbal = 10 WHERE code = 'A1'");
    conn().execute("UPDATE item SET opbal = -50 WHERE code = 'B2'");
    conn().execute("INSERT INTO accounts (vcode, tc, acode, drcr, amt) VALUES ('A1', 'JV', 'CASH', 'D', 7)");
    ASSERT_TRUE(saveOpeningRate("A1", 12, &conn()).value);
    ASSERT_EQ(saveOpeningRate("A1", 15, &conn()).value.value_or(0), 150.0);
    EXPECT_EQ(accountRows("A1"), (QStringList{"IB DIFFOPBA C 150", "IB DIFIOBAL D 150", "JV CASH D 7"}));
    EXPECT_DOUBLE_EQ(clientBalance("DIFIOBAL"), 150);
    ASSERT_EQ(saveOpeningRate("B2", 10, &conn()).value.value_or(0), -500.0);
    EXPECT_EQ(accountRows("B2"), (QStringList{"IB DIFFOPBA D 500", "IB DIFIOBAL C 500"}));
    EXPECT_DOUBLE_EQ(clientBalance("DIFIOBAL"), 150 - 500);
    EXPECT_EQ(noticeTexts(saveOpeningRate("ZZ", 10, &conn()).outcome), QStringList{"Item ZZ does not exist"});

    const ValuationBasis basis = ValuationBasis::AskRate;
    const OpeningStockList list =
        openingStock(basis, {.showZero = true, .order = ItemListOrder::Code}, &conn());
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_DOUBLE_EQ(list.rows.at(0).rate, 15);
    EXPECT_DOUBLE_EQ(list.total, 150 - 500);

    // The second ledger is gone: the posting is refused and nothing of the edit is kept.
    conn().execute("DELETE FROM client WHERE code = 'DIFFOPBA'");
    const OpeningRateSave refused = saveOpeningRate("A1", 20, &conn());
    EXPECT_FALSE(refused.value);
    const QStringList texts = noticeTexts(refused.outcome);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "The ledger code DIFFOPBA  does not exist in ledgers");
    EXPECT_TRUE(texts[1].startsWith("Error in voucher posting A11024")) << texts[1].toStdString();
    SqlResult r = conn().run("SELECT opsrate FROM item WHERE code = 'A1'");
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 15);
    EXPECT_EQ(accountRows("A1").size(), 3);
}

// An opening's worth is its quantity at the rate rounded once, half a paisa up: 4,785 at 35.129 is
// 168,092.265, which a product in doubles puts a hair below.
TEST_P(OlderStockTest, AnOpeningsWorthIsRoundedOnceFromTheStoredFigures)
{
    addClient("DIFIOBAL", "Opening Balance in Items");
    addClient("DIFFOPBA", "Difference in opning balance A/C");
    conn().execute("UPDATE item SET opbal = 4785 WHERE code = 'C3'");
    ASSERT_EQ(saveOpeningRate("C3", 35.129, &conn()).value.value_or(0), 168092.27);
    EXPECT_NEAR(clientBalance("DIFIOBAL"), 168092.27, 1e-6);
    const OpeningStockList list =
        openingStock(ValuationBasis::AskRate, {.showZero = true, .order = ItemListOrder::Code}, &conn());
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.rows.at(2).code, "C3");
    EXPECT_EQ(list.rows.at(2).value, 168092.27);
    EXPECT_EQ(list.total, 168092.27);
}

// A failure of the rate's statements reaches the form with its cause; it used to be passed over as though the
// posting had told it, so the rate simply did not change.
TEST_P(OlderStockTest, OpeningRateFailureIsTold)
{
    addClient("DIFIOBAL", "Opening Balance in Items");
    addClient("DIFFOPBA", "Difference in opning balance A/C");
    conn().execute("UPDATE item SET opbal = 10 WHERE code = 'A1'");
    conn().execute("DROP TABLE accounts");
    const OpeningRateSave failed = saveOpeningRate("A1", 12, &conn());
    EXPECT_FALSE(failed.value);
    ASSERT_EQ(failed.outcome.notices.size(), 1);
    EXPECT_TRUE(failed.outcome.notices[0].text.contains("accounts", Qt::CaseInsensitive))
        << failed.outcome.notices[0].text.toStdString();
    SqlResult r = conn().run("SELECT opsrate FROM item WHERE code = 'A1'");
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 0);
}

TEST_P(OlderStockTest, OpeningRateNeedsTheItemMasterRight)
{
    addClient("DIFIOBAL", "Opening Balance in Items");
    addClient("DIFFOPBA", "Difference in opning balance A/C");
    conn().execute("UPDATE item SET opbal = 10 WHERE code = 'A1'");
    saveMenuRights(conn(), "CLERK", {"mnuitemmaster"});
    app().userName = QStringLiteral("CLERK");
    app().userLevel = UserLevel::User;
    const OpeningRateSave refused = saveOpeningRate("A1", 12, &conn());
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(noticeTexts(refused.outcome), QStringList{"You are not allowed to use this option"});
    EXPECT_TRUE(accountRows("A1").isEmpty());
}

// Each basis's rate; an item never bought has the last purchase rate 0.
TEST_P(OlderStockTest, OpeningStockRatesByBasis)
{
    conn().execute("UPDATE item SET opbal = 2, opsrate = 3");
    addLine({"P1", "PU", "A1", "R", 4, at(3, 10, 0), "SUPP", {}, false, {}, 5.5});
    addLine({"S1", "SA", "A1", "I", 1, at(4, 10, 0), "SUPP", {}, false, {}, 9});
    const struct {
        ValuationBasis basis;
        double a1, b2;
    } cases[] = {{ValuationBasis::LastPurchase, 5.5, 0},
                 {ValuationBasis::LastSale, 9, 0},
                 {ValuationBasis::SalePriceInMaster, 10, 7},
                 {ValuationBasis::PurchasePriceInMaster, 8, 6},
                 {ValuationBasis::AskRate, 3, 3},
                 {ValuationBasis::AverageRate, 0, 0}};
    for (const auto &c : cases) {
        const OpeningStockList l =
            openingStock(c.basis, {.showZero = true, .order = ItemListOrder::Code}, &conn());
        ASSERT_EQ(l.rows.size(), 3);
        EXPECT_DOUBLE_EQ(l.rows.at(0).rate, c.a1) << basisText(c.basis).toStdString();
        EXPECT_DOUBLE_EQ(l.rows.at(1).rate, c.b2) << basisText(c.basis).toStdString();
        EXPECT_DOUBLE_EQ(l.rows.at(0).value, 2 * c.a1);
    }
}

DRAV_DB_TEST_KINDS(OlderStockTest);
