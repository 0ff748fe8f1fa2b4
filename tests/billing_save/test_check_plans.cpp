/*
 * Tests two planners that work from plain facts, with no database and no form. planSaleBillChecks
 * turns SaleCheckFacts into the ordered list of checks a sale bill goes through;
 * planRunningBillSave turns RunningSaveFacts into either a refusal or what the save of a running
 * bill posts. Each table row starts from freshly built facts, lets its function change a few of
 * them, and compares the plan with what the row expects. A separate test between the tables covers
 * the batch, expiry and reorder choices, which the plan holds as flags beside its list.
 */
#include "billing/counter/RunningBill.h"
#include "billing/salebill/SaleBillCheckPlan.h"

#include <gtest/gtest.h>

#include <functional>

using namespace drav;

namespace {

using C = SaleCheck;

// One row of the first table. Its function receives the facts as their defaults leave them, so a
// row states just its difference from a passing bill, and a changed default can shift many rows at
// once.
struct ChecksCase {
    const char *name;
    std::function<void(SaleCheckFacts &)> facts; // changes to a numbered cash sale that passes, not linked
    // The whole list is compared for equality, so an extra check, a missing one or two swapped
    // ones fail the row.
    QList<SaleCheck> checks;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// ChecksCase. A failing row is then printed by its name instead of as raw bytes.
void PrintTo(const ChecksCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty because TestWithParam supplies GetParam(). The parameter type ties the fixture to one
// table, so the running bill's rows need a fixture of their own.
class SaleChecksPlanTable : public ::testing::TestWithParam<ChecksCase> {};

// A linked shop billing admitted patients, the bill naming one.
void admitted(SaleCheckFacts &f)
{
    f.linked = true;
    f.admittedPatients = true;
    // A credit part payment for admitted patients without this number ends in PartPayWithoutRegNo,
    // so rows built on this helper start with it present.
    f.hasRegNo = true;
}

// The items first, then their stock: an item gone is told as such before its old code's stock.
const QList<SaleCheck> kAlways{C::ItemsHeld, C::Rows, C::StockLeft};

} // namespace

// A check the facts cannot settle, such as HospitalItems, may be followed by others. One they
// already show as failing, such as PartyBlank, ends the list, since the save would stop there.
TEST_P(SaleChecksPlanTable, ListsTheChecksInOrderUpToTheFirstSureRefusal)
{
    SaleCheckFacts f;
    GetParam().facts(f);
    EXPECT_EQ(planSaleBillChecks(f).checks, GetParam().checks);
}

// The last argument turns a row's name into part of the test's name, so names must be unique and
// hold letters and digits, without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaleChecksPlanTable,
    ::testing::Values(
        ChecksCase{"PlainSalePasses", [](SaleCheckFacts &) {}, kAlways},
        ChecksCase{"AdmittedPatientsSale", admitted, kAlways + QList{C::HospitalItems, C::HospitalBillOpen}},
        ChecksCase{"AdmittedRunningBill",
                   [](SaleCheckFacts &f) {
                       admitted(f);
                       // Compared with the row above, this one fact adds RunningBillLinked, and
                       // its place is between the two hospital checks.
                       f.runningBill = true;
                   },
                   kAlways + QList{C::HospitalItems, C::RunningBillLinked, C::HospitalBillOpen}},
        ChecksCase{"RunningBillOfAKindKeptOutOfZu",
                   [](SaleCheckFacts &f) {
                       admitted(f);
                       f.runningBill = true;
                       // The exemption takes away RunningBillLinked alone; the checks of the items
                       // and of the open hospital bill remain.
                       f.postingExempt = true;
                   },
                   kAlways + QList{C::HospitalItems, C::HospitalBillOpen}},
        // The bill in Zu already is refused after the hospital's own checks, and ends the list.
        ChecksCase{"BillInZuAlready",
                   [](SaleCheckFacts &f) {
                       admitted(f);
                       f.hasTrid = true;
                       // A mandatory panel left empty would by itself add PanelBlank. Its absence
                       // from the expected list, like that of HospitalBillOpen, shows that nothing
                       // is planned after LinkedWithHospital.
                       f.hasPanel = false;
                       f.panelMandatory = true;
                   },
                   kAlways + QList{C::HospitalItems, C::LinkedWithHospital}},
        ChecksCase{"PanelMandatory", [](SaleCheckFacts &f) { f.panelMandatory = true; },
                   kAlways + QList{C::PanelBlank}},
        ChecksCase{"PanelMandatoryAndFilled",
                   [](SaleCheckFacts &f) {
                       f.panelMandatory = true;
                       f.hasPanel = true;
                   },
                   kAlways},
        // Part payments, the first unmet condition refusing.
        ChecksCase{"PartPaymentOnACashBill",
                   [](SaleCheckFacts &f) {
                       f.linked = true;
                       // The default bill is a cash one and has no patient ID either, so two
                       // conditions are unmet here; PartPayOnCash is the one listed because it is
                       // judged first.
                       f.partPayment = true;
                   },
                   kAlways + QList{C::PartPayOnCash}},
        ChecksCase{"PartPaymentWithoutTheAdmittedPatient",
                   [](SaleCheckFacts &f) {
                       f.linked = true;
                       f.admittedPatients = true;
                       f.partPayment = true;
                       // Credit gets the bill past the cash condition, so the missing patient
                       // decides. With admitted patients that means the registration number, and
                       // in the next row, without them, the patient ID.
                       f.cash = false;
                   },
                   kAlways + QList{C::PartPayWithoutRegNo}},
        ChecksCase{"PartPaymentWithoutTheOutdoorPatient",
                   [](SaleCheckFacts &f) {
                       f.linked = true;
                       f.partPayment = true;
                       f.cash = false;
                   },
                   kAlways + QList{C::PartPayWithoutPatientId}},
        ChecksCase{"PartPaymentOfAnUnlinkedShopIsLeftToTheSave",
                   [](SaleCheckFacts &f) {
                       // The same cash part payment that is refused in a linked shop adds no check
                       // here, because linked stays at its default.
                       f.partPayment = true;
                       f.cash = true;
                   },
                   kAlways},
        ChecksCase{"ReturnOfARegisteredPatient",
                   [](SaleCheckFacts &f) {
                       admitted(f);
                       // The kind of bill is held in two flags, so a return has to clear sale as
                       // well as set saleReturn.
                       f.sale = false;
                       f.saleReturn = true;
                       f.returnLimitOn = true;
                   },
                   kAlways + QList{C::HospitalItems, C::HospitalBillOpen, C::ReturnWithinBalance}},
        // The bill's own fields.
        ChecksCase{"NoNumber", [](SaleCheckFacts &f) { f.hasBillNo = false; }, kAlways + QList{C::BillNoBlank}},
        ChecksCase{"NoNumberOfANewBillFromTheCounters",
                   [](SaleCheckFacts &f) {
                       f.hasBillNo = false;
                       // A new bill may come without a number when the counters are in use. The
                       // next row differs only in newBill, and there the blank number is refused
                       // again.
                       f.useCounters = true;
                   },
                   kAlways},
        ChecksCase{"NoNumberOfAnEditWithCounters",
                   [](SaleCheckFacts &f) {
                       f.hasBillNo = false;
                       f.useCounters = true;
                       f.newBill = false;
                   },
                   kAlways + QList{C::BillNoBlank}},
        ChecksCase{"TaxWithoutItsCategory",
                   [](SaleCheckFacts &f) {
                       f.salesTaxInUse = true;
                       f.taxed = true;
                   },
                   kAlways + QList{C::TaxCategoryBlank}},
        ChecksCase{"DiscountWithoutPanel",
                   [](SaleCheckFacts &f) {
                       f.discountNeedsPanel = true;
                       f.hasDiscountColumn = true;
                       // The setting, the column and a discounted line are given together, with
                       // the panel left empty. The next row repeats all three on a return and
                       // expects no refusal, so the rule binds sales and not returns.
                       f.discountedLine = true;
                   },
                   kAlways + QList{C::DiscountWithoutPanel}},
        ChecksCase{"ReturnDiscountWithoutPanel",
                   [](SaleCheckFacts &f) {
                       f.sale = false;
                       f.saleReturn = true;
                       f.discountNeedsPanel = true;
                       f.hasDiscountColumn = true;
                       f.discountedLine = true;
                   },
                   kAlways},
        // Nothing sold is told before the rows without an item, and those before the party.
        ChecksCase{"NothingSold",
                   [](SaleCheckFacts &f) {
                       f.anyItemSold = false;
                       f.quantityWithoutItem = true;
                       // Each of these three facts has a refusal of its own, and just NoItem is
                       // expected: the first one found hides the rest.
                       f.hasParty = false;
                   },
                   kAlways + QList{C::NoItem}},
        ChecksCase{"QuantityWithoutItem",
                   [](SaleCheckFacts &f) {
                       f.quantityWithoutItem = true;
                       f.hasParty = false;
                   },
                   kAlways + QList{C::QuantityWithoutItem}},
        ChecksCase{"QuantityWithoutItemAndNoQuantityColumn",
                   [](SaleCheckFacts &f) {
                       f.quantityWithoutItem = true;
                       // Without a quantity column the fact set above it is disregarded, and the
                       // bill passes.
                       f.hasQuantityColumn = false;
                   },
                   kAlways},
        ChecksCase{"NoParty", [](SaleCheckFacts &f) { f.hasParty = false; }, kAlways + QList{C::PartyBlank}},
        ChecksCase{"NoSaleAccount", [](SaleCheckFacts &f) { f.hasSaleAccount = false; },
                   kAlways + QList{C::SaleAccountBlank}},
        ChecksCase{"NoSaleAccountWhereEveryLineHasItsOwn",
                   [](SaleCheckFacts &f) {
                       f.hasSaleAccount = false;
                       // With accounts kept per item, a blank account on the bill is no fault in
                       // itself. The next row adds a line lacking its own account, and that brings
                       // SaleAccountBlank back.
                       f.perItemAccounts = true;
                   },
                   kAlways},
        ChecksCase{"NoSaleAccountAndALineWithoutOne",
                   [](SaleCheckFacts &f) {
                       f.hasSaleAccount = false;
                       f.perItemAccounts = true;
                       f.lineWithoutAccount = true;
                   },
                   kAlways + QList{C::SaleAccountBlank}}),
    [](const ::testing::TestParamInfo<ChecksCase> &info) { return std::string(info.param.name); });

TEST(SaleChecksPlan, RowChoicesFollowTheSettingsForSalesOnly)
{
    SaleCheckFacts f;
    f.batchValid = f.hasExpiryColumn = f.reorderWarn = true;
    SaleChecksPlan p = planSaleBillChecks(f);
    EXPECT_TRUE(p.batchStock && p.expiry && p.reorderWarn);
    // The settings stay as they were and only the kind of bill changes, so the loss of the batch
    // and expiry choices below is due to the return. The reorder warning survives the change.
    f.sale = false;
    f.saleReturn = true;
    p = planSaleBillChecks(f);
    EXPECT_FALSE(p.batchStock || p.expiry);
    EXPECT_TRUE(p.reorderWarn);
}

namespace {

struct RunningCase {
    const char *name;
    std::function<void(RunningSaveFacts &)> facts; // changes to a numbered running bill kept running
    // The exact text expected, or empty when the save goes ahead. For a refused row the two flags
    // below are not read.
    const char *refusal;
    bool hospitalBill;
    bool books;
};

void PrintTo(const RunningCase &c, std::ostream *os)
{
    *os << c.name;
}

class RunningSavePlanTable : public ::testing::TestWithParam<RunningCase> {};

// Describes a finished bill: complete is set and runningBill cleared together. The row for a bill
// still running calls this first and then reverses both, keeping the hospital and books facts.
void completedForAnAdmittedPatient(RunningSaveFacts &f)
{
    f.complete = true;
    f.sale.runningBill = false;
    f.sale.linked = f.sale.ipdMode = f.sale.hasRegNo = true;
    f.sale.booksOn = true;
}

} // namespace

// The base is a bill already saved, numbered and still running. The row's function runs after
// these lines, so it can override any of them.
TEST_P(RunningSavePlanTable, RefusesOrPostsOnceAtCompletion)
{
    RunningSaveFacts f;
    f.sale.hasNumber = true;
    f.sale.newBill = false;
    f.sale.runningBill = true;
    GetParam().facts(f);
    const RunningSavePlan p = planRunningBillSave(f);
    // Qt treats a null string as equal to an empty one, so a plan without a refusal matches a row
    // whose text is "".
    EXPECT_EQ(p.refusal ? p.refusal->text : QString(), QString::fromLatin1(GetParam().refusal));
    if (p.refusal) return;
    EXPECT_EQ(p.hospitalBill, GetParam().hospitalBill);
    EXPECT_EQ(p.books, GetParam().books);
    // Taken from the facts and not from the table: the bill leaves the running state exactly when
    // the save completes it.
    EXPECT_EQ(p.stopsRunning, f.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunningSavePlanTable,
    ::testing::Values(RunningCase{"StillRunning", [](RunningSaveFacts &) {}, "", false, false},
                      RunningCase{"StillRunningForAnAdmittedPatient",
                                  [](RunningSaveFacts &f) {
                                      completedForAnAdmittedPatient(f);
                                      // Linked and with books on, yet neither posting is expected,
                                      // which shows that both wait for completion.
                                      f.complete = false;
                                      f.sale.runningBill = true;
                                  },
                                  "", false, false},
                      RunningCase{"CompletedForAnAdmittedPatient", completedForAnAdmittedPatient, "", true,
                                  true},
                      RunningCase{"CompletedOfAKindKeptOutOfZu",
                                  [](RunningSaveFacts &f) {
                                      completedForAnAdmittedPatient(f);
                                      // The exemption stops the hospital bill but not the books,
                                      // so the two flags must be decided separately.
                                      f.sale.postingExempt = true;
                                  },
                                  "", false, true},
                      // The sale's refusals come first, then the counter's own in order.
                      RunningCase{"InZuAlready",
                                  [](RunningSaveFacts &f) {
                                      f.sale.hasTrid = true;
                                      // This is the counter's own hasNumber, apart from
                                      // sale.hasNumber, which stays true. Both refusals apply, and
                                      // the sale's is told first.
                                      f.hasNumber = false;
                                  },
                                  "CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU", false, false},
                      RunningCase{"NoNumber",
                                  [](RunningSaveFacts &f) {
                                      f.hasNumber = false;
                                      // Each of these rows also breaks the condition that comes
                                      // next, so the text shows the order: number, then the right
                                      // to modify, then the stop on editing.
                                      f.mayModify = false;
                                  },
                                  "Bill No is Blank so cannot save Bill", false, false},
                      RunningCase{"NoModifyRight",
                                  [](RunningSaveFacts &f) {
                                      f.mayModify = false;
                                      f.mayEdit = false;
                                  },
                                  "Sorry you are not allowed this Transaction", false, false},
                      RunningCase{"EditStopped", [](RunningSaveFacts &f) { f.mayEdit = false; },
                                  "No Editing of bill is allwed", false, false}),
    [](const ::testing::TestParamInfo<RunningCase> &info) { return std::string(info.param.name); });
