// How a purchase save settles the bill's number, decided before anything is written.
#include "purchase/save/PurchaseSavePlan.h"

#include <gtest/gtest.h>

using namespace drav;

namespace {

// One row of the table: `facts` goes into the plan and the fields after it are what must come out.
// In a row that expects a refusal, `numbering`, `counter` and `loadedNo` are only fillers, since
// the test returns before comparing them.
struct PlanCase {
    const char *name;
    PurchaseSaveFacts facts;
    // Empty when the plan must go through. Never null, as it is compared with a std::string.
    const char *refusal;
    PurchaseNumbering numbering;
    const char *counter;
    const char *loadedNo;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlanCase. The suite has no name generator, so tests are numbered by position and this text is
// what tells the rows apart.
void PrintTo(const PlanCase &c, std::ostream *os)
{
    *os << c.name;
}

class PurchaseSavePlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PurchaseSavePlanTable, SettlesTheNumberAsTheBillCameToIt)
{
    const PlanCase &c = GetParam();
    const PurchaseSavePlan plan = planPurchaseSave(c.facts);
    // No refusal turns into an empty string here, so a row with "" also fails when the plan
    // refuses unexpectedly.
    EXPECT_EQ(plan.refusal.value_or(QString()).toStdString(), c.refusal);
    if (plan.refusal) return;
    EXPECT_EQ(plan.numbering, c.numbering);
    EXPECT_EQ(plan.counter.toStdString(), c.counter);
    EXPECT_EQ(plan.loadedNo.toStdString(), c.loadedNo);
}

const QString kNo = QStringLiteral("PU7");
// Blanks rather than an empty string, so that rows using it need the plan to look past whitespace.
const QString kBlank = QStringLiteral("  ");
constexpr auto kEnter = "Please enter billno";
using N = PurchaseNumbering;
constexpr TxCode kPu = TxCode::Purchase;
constexpr TxCode kPr = TxCode::PurchaseReturn;

// Facts a row leaves out keep the defaults of PurchaseSaveFacts, so changing a default changes
// what these rows test.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PurchaseSavePlanTable,
    ::testing::Values(
        PlanCase{"typed", {.billNo = kNo, .billNoTyped = true}, "", N::Typed, "", ""},
        PlanCase{"typedInCounterMode",
                 {.billNo = kNo, .billNoTyped = true, .useCounters = true},
                 "",
                 N::Typed,
                 "",
                 ""},
        PlanCase{"proposed", {.billNo = kNo}, "", N::Proposed, "", ""},
        PlanCase{"blankWithoutCounters", {.billNo = kBlank}, kEnter, N::Kept, "", ""},
        PlanCase{"purchaseDrawn", {.billNo = kBlank, .useCounters = true}, "", N::Counter, "PUR", ""},
        PlanCase{"returnDrawn", {.tc = kPr, .billNo = {}, .useCounters = true}, "", N::Counter, "PRR", ""},
        // Only the two purchase codes have a counter.
        PlanCase{
            "otherCodeBlank", {.tc = TxCode::ChallanPurchase, .useCounters = true}, kEnter, N::Kept, "", ""},
        PlanCase{"edit", {.tc = kPu, .newBill = false, .billNo = kNo}, "", N::Kept, "", "PU7"},
        // An edit never draws a number, counters or not.
        PlanCase{
            "editBlank", {.newBill = false, .billNo = kBlank, .useCounters = true}, kEnter, N::Kept, "", ""},
        PlanCase{"editRenamed",
                 {.newBill = false, .billNo = QStringLiteral("PU9"), .renameFrom = kNo},
                 "",
                 N::Renamed,
                 "",
                 "PU7"},
        // The same number typed over itself, blanks aside, is no rename.
        PlanCase{"editRenamedToItself",
                 {.newBill = false, .billNo = kNo, .renameFrom = QStringLiteral("PU7 ")},
                 "",
                 N::Kept,
                 "",
                 "PU7 "}));

} // namespace
