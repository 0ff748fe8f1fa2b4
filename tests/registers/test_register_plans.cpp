// The registers' plans: the choices each register makes from its options and what the database answers,
// before a row is read.
#include "core/AppError.h"
#include "reports/registers/PurchaseRegister.h"
#include "reports/registers/SaleRegister.h"
#include "reports/registers/TaxRegister.h"
#include "reports/registers/TxRegisterPlan.h"

#include <gtest/gtest.h>

#include <functional>

using namespace drav;

namespace {

// ---- The bill registers ----

enum class Register { Sale, Tax, Purchase };

// The defaults are the full expectation for a sale or purchase register with no option set and
// short bills, which is why SaleOnShortBills and PurchaseOfBothKinds pass empty braces. A case
// names only the fields that differ, so changing a default changes what every case that leaves the
// field out expects.
struct BillExpected {
    RegisterLineRead lines = RegisterLineRead::RowByRow;
    // FromBill is expected in the three cases that set billGrossAmount, one for each register.
    RegisterConcession concession = RegisterConcession::FromItems;
    // PurchaseByVendorOnLongBills sets billGrossAmount and still keeps this default: reading the
    // concession from the bill does not by itself move the amount to after the discount.
    RegisterBillAmount amount = RegisterBillAmount::BeforeDiscount;
    RegisterBillOrder billOrder = RegisterBillOrder::CodeThenNumber;
    RegisterRuns runs = RegisterRuns::ByDay;
    // The purchase register keeps this default only when it lists both kinds; with purchases alone
    // or returns alone the figures are expected AsListed.
    RegisterReturns returns = RegisterReturns::Negative;
    RegisterRows rows = RegisterRows::BillsAndTotals;
    // the sale register's own
    const char *refusal = "";
    // This field and the next are compared for Register::Sale only; set in a tax or purchase case,
    // they would go unchecked.
    SaleTaxFigures tax = SaleTaxFigures::OfLineAmount;
    SaleCashColumns cash = SaleCashColumns::OneColumn;
};

// The options every bill register has, and the facts the sale and purchase registers read.
struct BillFacts {
    // Designated initializers must follow the order of declaration, so moving a field here breaks
    // the cases that name it.
    bool billGrossAmount = false;
    bool summary = false;
    bool afterDiscount = false;
    bool orderByBillNo = false;
    // Only the purchase branch of planOf reads this; in a sale or tax case it would change
    // nothing.
    bool byVendor = false;
    // Read by the sale branch alone.
    bool splitCashCard = false;
    // For the purchase register Sales stands for the purchases themselves, as the PurchasesOnly
    // case shows.
    RegisterInclude include = RegisterInclude::All;
    std::function<void(SaleRegisterOptions &)> sale; // further sale options
    // Stands in for the database's answer, so the table needs no connection. The tax branch does
    // not read it.
    bool longBills = false;
    bool mrpInclTax = false;
};

struct BillPlanCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique within the suite and
    // made of letters, digits and underscores only.
    const char *name;
    Register reg;
    BillFacts facts;
    BillExpected expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BillPlanCase. Without it a failure would show the parameter as raw bytes rather than by its case
// name.
void PrintTo(const BillPlanCase &c, std::ostream *os)
{
    *os << c.name;
}

// The bills part is filled for all three registers so that the shared checks read one place; the
// sale part keeps its defaults unless the case is a sale.
struct Planned {
    BillRegisterPlan bills;
    SaleRegisterPlan sale;
};

// Copies the facts that the chosen register has options for into that register's own options type,
// then calls its planner. A fact the register has no option for is dropped without notice, so a
// new field in BillFacts must also be copied here to have an effect.
Planned planOf(const BillPlanCase &c)
{
    const BillFacts &f = c.facts;
    Planned out;
    // With no default branch, a register added to the enum but not here would come back with an
    // untouched plan, and the test would compare only defaults.
    switch (c.reg) {
    case Register::Sale: {
        SaleRegisterOptions o;
        o.billGrossAmount = f.billGrossAmount;
        o.summary = f.summary;
        o.afterDiscount = f.afterDiscount;
        o.orderByBillNo = f.orderByBillNo;
        o.splitCashCard = f.splitCashCard;
        o.include = f.include;
        // Runs after the plain flags are copied, so a case can override them as well as set
        // options BillFacts lacks. The check is needed because calling an empty std::function
        // throws.
        if (f.sale) f.sale(o);
        out.sale = planSaleRegister(o, {.longBills = f.longBills, .mrpInclTax = f.mrpInclTax});
        // The sale plan carries the shared bill plan inside it; copying it out lets the test
        // compare it like the other two.
        out.bills = out.sale.bills;
        break;
    }
    case Register::Tax: {
        TaxRegisterOptions o;
        o.billGrossAmount = f.billGrossAmount;
        o.summary = f.summary;
        o.afterDiscount = f.afterDiscount;
        o.orderByBillNo = f.orderByBillNo;
        o.include = f.include;
        out.bills = planTaxRegister(o);
        break;
    }
    case Register::Purchase: {
        PurchaseRegisterOptions o;
        o.billGrossAmount = f.billGrossAmount;
        o.summary = f.summary;
        o.byVendor = f.byVendor;
        o.include = f.include;
        // Long bills go in as a plain argument, beside the options rather than among them.
        out.bills = planPurchaseRegister(o, f.longBills);
        break;
    }
    }
    return out;
}

class BillRegisterPlanTable : public ::testing::TestWithParam<BillPlanCase> {};

TEST_P(BillRegisterPlanTable, FollowsTheOptionsAndTheDatabase)
{
    const Planned p = planOf(GetParam());
    const BillExpected &e = GetParam().expected;
    // EXPECT rather than ASSERT lets one run show every choice that differs, not just the first.
    EXPECT_EQ(p.bills.lines, e.lines);
    EXPECT_EQ(p.bills.concession, e.concession);
    EXPECT_EQ(p.bills.amount, e.amount);
    EXPECT_EQ(p.bills.billOrder, e.billOrder);
    EXPECT_EQ(p.bills.runs, e.runs);
    EXPECT_EQ(p.bills.returns, e.returns);
    EXPECT_EQ(p.bills.rows, e.rows);
    // For the other registers p.sale was never planned, so comparing it would only set defaults
    // against defaults.
    if (GetParam().reg != Register::Sale) return;
    // The comparison is exact: spacing and capitals in the expected message count.
    EXPECT_EQ(p.sale.refusal, QString::fromLatin1(e.refusal));
    EXPECT_EQ(p.sale.tax, e.tax);
    EXPECT_EQ(p.sale.cash, e.cash);
}

// Each case runs as a test of its own, named like
// Registers/BillRegisterPlanTable.FollowsTheOptionsAndTheDatabase/SaleOnShortBills.
INSTANTIATE_TEST_SUITE_P(
    Registers, BillRegisterPlanTable,
    ::testing::Values(
        BillPlanCase{"SaleOnShortBills", Register::Sale, {}, {}},
        BillPlanCase{"SaleOnLongBillsWithEveryOption",
                     Register::Sale,
                     {.billGrossAmount = true,
                      .summary = true,
                      .afterDiscount = true,
                      .orderByBillNo = true,
                      .splitCashCard = true,
                      .longBills = true,
                      .mrpInclTax = true},
                     {.lines = RegisterLineRead::GroupedByServer,
                      .concession = RegisterConcession::FromBill,
                      .amount = RegisterBillAmount::AfterDiscount,
                      .billOrder = RegisterBillOrder::NumberThenCode,
                      .rows = RegisterRows::TotalsOnly,
                      .tax = SaleTaxFigures::FromItemColumns,
                      .cash = SaleCashColumns::CashAndCard}},
        // Returns count against sales even in a register of returns only: the sale register signs by code.
        BillPlanCase{"SaleReturnsOnly", Register::Sale, {.include = RegisterInclude::Returns}, {}},
        BillPlanCase{"SaleWithNoConsultantChosen",
                     Register::Sale,
                     {.sale = [](SaleRegisterOptions &o) { o.consultant = QStringLiteral(" "); }},
                     {.refusal = "Please Select atleast  one Consultant"}},
        BillPlanCase{"SaleWithNoUserChosen",
                     Register::Sale,
                     {.sale = [](SaleRegisterOptions &o) { o.users = QStringList{}; }},
                     {.refusal = "Select At Least One User"}},
        // The tax register adds its item rows up per item itself: never grouped by the server.
        BillPlanCase{"TaxWithItsOptions",
                     Register::Tax,
                     {.billGrossAmount = true, .summary = true, .afterDiscount = true, .orderByBillNo = true},
                     {.concession = RegisterConcession::FromBill,
                      .amount = RegisterBillAmount::AfterDiscount,
                      .billOrder = RegisterBillOrder::NumberThenCode,
                      .rows = RegisterRows::TotalsOnly}},
        BillPlanCase{"PurchaseOfBothKinds", Register::Purchase, {}, {}},
        BillPlanCase{"PurchaseReturnsOnly",
                     Register::Purchase,
                     {.include = RegisterInclude::Returns},
                     {.returns = RegisterReturns::AsListed}},
        BillPlanCase{"PurchasesOnly",
                     Register::Purchase,
                     {.include = RegisterInclude::Sales},
                     {.returns = RegisterReturns::AsListed}},
        BillPlanCase{"PurchaseByVendorOnLongBills",
                     Register::Purchase,
                     {.billGrossAmount = true, .summary = true, .byVendor = true, .longBills = true},
                     {.lines = RegisterLineRead::GroupedByServer,
                      .concession = RegisterConcession::FromBill,
                      .runs = RegisterRuns::ByVendor,
                      .rows = RegisterRows::TotalsOnly}}),
    [](const ::testing::TestParamInfo<BillPlanCase> &info) { return std::string(info.param.name); });

// ---- The transaction register ----

struct TxExpected {
    // The codes whose bills the register reads. Every case names them, while the fields below
    // default to the plan of a date-wise sale register.
    QStringList codes;
    TxReturns returns = TxReturns::Left;
    // The cases reach all three groupings: by day for the default order, by key for the bill, bill
    // group and item orders, and one group for the department order.
    TxGrouping grouping = TxGrouping::ByDay;
    TxBillNumbers billNumbers = TxBillNumbers::KeptAsMet;
    // BILL WISE takes the amounts from the first row of a group, while the bill group, item and
    // department orders take them from every row.
    TxBillAmounts billAmounts = TxBillAmounts::FirstOfBill;
    // Follows the grouping: a register by day shows the bill number here, and the four cases with
    // another order show the date.
    int headColumn = txcol::BillNo;
    TxPartyName partyName = TxPartyName::TypedElseLedger;
    TxRange range = TxRange::Dates;
    TxRows rows = TxRows::GroupsAndItems;
    TxPurchaseRate purchaseRate = TxPurchaseRate::ItemMaster;
};

struct TxPlanCase {
    const char *name;
    // Called without a check, so every case must supply a function, even an empty one as
    // SalesByDate does; an empty std::function would throw.
    std::function<void(TxRegisterOptions &)> options; // changes to a date-wise sale register
    TxExpected expected;
};

void PrintTo(const TxPlanCase &c, std::ostream *os)
{
    *os << c.name;
}

class TxRegisterPlanTable : public ::testing::TestWithParam<TxPlanCase> {};

TEST_P(TxRegisterPlanTable, FollowsTheCodeAndTheOrder)
{
    // Planning takes two steps: txRegisterFacts reads the options and throws on a code it does not
    // know, then planTxRegister chooses from the resulting facts alone.
    TxRegisterOptions o;
    GetParam().options(o);
    const TxRegisterPlan p = planTxRegister(txRegisterFacts(o));
    const TxExpected &e = GetParam().expected;
    // List equality minds the order, so SA, SR, ST must come back in just that sequence.
    EXPECT_EQ(p.codes, e.codes);
    EXPECT_EQ(p.returns, e.returns);
    EXPECT_EQ(p.grouping, e.grouping);
    EXPECT_EQ(p.billNumbers, e.billNumbers);
    EXPECT_EQ(p.billAmounts, e.billAmounts);
    EXPECT_EQ(p.headColumn, e.headColumn);
    EXPECT_EQ(p.partyName, e.partyName);
    EXPECT_EQ(p.range, e.range);
    EXPECT_EQ(p.rows, e.rows);
    EXPECT_EQ(p.purchaseRate, e.purchaseRate);
}

// The ItemWise case passes its order in small letters and still expects the item rule; if the
// capitals mattered, it would end up under one group like DEPARTMENT WISE.
INSTANTIATE_TEST_SUITE_P(
    Registers, TxRegisterPlanTable,
    ::testing::Values(TxPlanCase{"SalesByDate", [](TxRegisterOptions &) {}, {.codes = {"SA"}}},
                      // The code as the window may pass it: trimmed and in capitals.
                      TxPlanCase{"SalesWithReturnsNegative",
                                 [](TxRegisterOptions &o) {
                                     o.tc = QStringLiteral(" sa ");
                                     // This one flag brings in both return codes, SR and ST, and
                                     // turns returns from Left to Negative.
                                     o.includeReturns = true;
                                 },
                                 {.codes = {"SA", "SR", "ST"}, .returns = TxReturns::Negative}},
                      // Only a sale register takes the returns in; a purchase shows its ledger's name.
                      TxPlanCase{"PurchasesLeaveTheReturnsOut",
                                 [](TxRegisterOptions &o) {
                                     o.tc = QStringLiteral("PU");
                                     o.includeReturns = true;
                                 },
                                 {.codes = {"PU"}, .partyName = TxPartyName::Ledger}},
                      TxPlanCase{"SaleReturnsShowTheTypedName",
                                 [](TxRegisterOptions &o) { o.tc = QStringLiteral("SR"); },
                                 {.codes = {"SR"}}},
                      TxPlanCase{"BillWise",
                                 [](TxRegisterOptions &o) { o.order = QStringLiteral("BILL WISE"); },
                                 {.codes = {"SA"},
                                  .grouping = TxGrouping::ByKey,
                                  .billAmounts = TxBillAmounts::FirstOfGroup,
                                  .headColumn = txcol::Date}},
                      TxPlanCase{
                          "BillGroupWise",
                          [](TxRegisterOptions &o) { o.order = QStringLiteral("BILLNO ITEM GROUP WISE"); },
                          {.codes = {"SA"},
                           .grouping = TxGrouping::ByKey,
                           .billAmounts = TxBillAmounts::EveryRow,
                           .headColumn = txcol::Date}},
                      TxPlanCase{"ItemWise",
                                 [](TxRegisterOptions &o) { o.order = QStringLiteral("item wise"); },
                                 {.codes = {"SA"},
                                  .grouping = TxGrouping::ByKey,
                                  .billNumbers = TxBillNumbers::LookedUp,
                                  .billAmounts = TxBillAmounts::EveryRow,
                                  .headColumn = txcol::Date}},
                      // An order without a rule of its own lists every row under one group.
                      TxPlanCase{"DepartmentWise",
                                 [](TxRegisterOptions &o) { o.order = QStringLiteral("DEPARTMENT WISE"); },
                                 {.codes = {"SA"},
                                  .grouping = TxGrouping::OneGroup,
                                  .billNumbers = TxBillNumbers::LookedUp,
                                  .billAmounts = TxBillAmounts::EveryRow,
                                  .headColumn = txcol::Date}},
                      TxPlanCase{"SummaryByBillNumbersWithBatchRates",
                                 [](TxRegisterOptions &o) {
                                     // The three flags act on separate fields (range, rows and
                                     // purchaseRate), so one case can cover them together.
                                     // Choosing by bill number changes only the range: the
                                     // grouping stays by day.
                                     o.byBill = true;
                                     o.summary = true;
                                     o.purchaseRate = true;
                                 },
                                 {.codes = {"SA"},
                                  .range = TxRange::BillNumbers,
                                  .rows = TxRows::GroupsOnly,
                                  .purchaseRate = TxPurchaseRate::BatchAverage}}),
    [](const ::testing::TestParamInfo<TxPlanCase> &info) { return std::string(info.param.name); });

TEST(TxRegisterPlan, AnUnknownCodeIsRefusedBeforeAnythingIsPlanned)
{
    // The last code begins with the valid SA, so the check has to match the whole text; a test of
    // the first letters would let it through.
    for (const char *tc : {"XX", "", "SA' or '1'='1"}) {
        // Fresh options on each pass leave the code as the only difference from options that
        // SalesByDate plans without an error.
        TxRegisterOptions o;
        o.tc = QString::fromLatin1(tc);
        // Only txRegisterFacts is called, which pins the refusal to the first step, before
        // planTxRegister could be given anything. The streamed code tells which pass failed.
        EXPECT_THROW(txRegisterFacts(o), AppError) << tc;
    }
}

} // namespace
