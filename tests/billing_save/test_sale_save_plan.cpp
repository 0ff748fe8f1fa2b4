/*
 * Checks planSaleSave, which turns the facts of a sale bill into the decisions for saving it, as a
 * table of cases without a form or a database. Each case starts from the same new numbered cash
 * sale, changes a few facts and names just the parts of the plan that then differ from the
 * defaults in Expected. One test body runs for each case, compares the refusal, the hospital
 * posting and the books first, and goes on to numbering, receipts, voucher and limit when the bill
 * is not refused.
 */
#include "billing/salebill/SaleSavePlan.h"

#include <gtest/gtest.h>

#include <functional>

using namespace drav;

namespace {

// What a plan is expected to hold.
struct Expected {
    // These defaults are the whole plan of the unchanged cash sale, which PlainCashSale checks
    // with an empty Expected. Changing one alters what each case that leaves the field out asks
    // for. An empty refusal means the bill must be accepted.
    const char *refusal = "";
    HospitalPosting posting = HospitalPosting::None;
    bool runningBillClash = false;
    bool books = false;
    // The starting bill already has a number, so a case that takes the number away or turns the
    // bill into an edit has to name another numbering.
    BillNumbering numbering = BillNumbering::ConfirmShown;
    const char *counter = "";
    bool returnSeriesClashCheck = false;
    bool partReceipt = false;
    bool cashReceipt = false;
    // The one flag that is on by default: a case expects a voucher unless it says otherwise.
    bool voucher = true;
    bool returnLimited = false;
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores, as googletest requires.
struct PlanCase {
    const char *name;
    std::function<void(SaleSaveFacts &)> facts; // changes to a new numbered cash sale, not linked
    Expected expected;
};

// Googletest finds this overload by the argument's type and prints a failing case by its name;
// without it the parameter would be shown as raw bytes.
void PrintTo(const PlanCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaleSavePlanTable : public ::testing::TestWithParam<PlanCase> {};

// The starting point of each case. Everything except the number is left at the defaults of
// SaleSaveFacts, so a change of those defaults moves the whole table.
SaleSaveFacts newCashSale()
{
    SaleSaveFacts f;
    f.hasNumber = true;
    return f;
}

// A linked shop billing admitted patients, the bill naming one.
void linkedAdmitted(SaleSaveFacts &f)
{
    // All three facts are needed for a sale to post to the patient's bill; the cases below take
    // away ipdMode or hasRegNo one at a time and expect no posting.
    f.linked = true;
    f.ipdMode = true;
    f.hasRegNo = true;
}

// The same shop and patient with the bill turned into a return. On its own this posts nothing; a
// case must also switch on the credit note or the negative bill.
void linkedReturn(SaleSaveFacts &f)
{
    linkedAdmitted(f);
    f.sale = false;
}

} // namespace

// Builds the facts afresh for each case, so no case sees another's changes.
TEST_P(SaleSavePlanTable, FollowsTheBillAndTheSettings)
{
    SaleSaveFacts f = newCashSale();
    GetParam().facts(f);
    const SaleSavePlan p = planSaleSave(f);
    const Expected &e = GetParam().expected;
    // A plan without a refusal gives a null QString, which Qt compares as equal to the empty text
    // expected by default.
    EXPECT_EQ(p.refusal ? p.refusal->text : QString(), QString::fromLatin1(e.refusal));
    EXPECT_EQ(p.posting, e.posting);
    EXPECT_EQ(p.runningBillClash, e.runningBillClash);
    EXPECT_EQ(p.books, e.books);
    // Follows from the two fields above: either a posting or the books is enough.
    // LinkedCashSaleIntoTheBooks has no posting and still writes to the hospital.
    EXPECT_EQ(p.writesHospital(), e.posting != HospitalPosting::None || e.books);
    // The posting and the books are compared before this return, so a refused bill is also held to
    // writing nothing there.
    if (p.refusal) return; // nothing else is decided for a refused bill
    EXPECT_EQ(p.numbering, e.numbering);
    EXPECT_EQ(p.counter, QString::fromLatin1(e.counter));
    EXPECT_EQ(p.returnSeriesClashCheck, e.returnSeriesClashCheck);
    EXPECT_EQ(p.partReceipt, e.partReceipt);
    EXPECT_EQ(p.cashReceipt, e.cashReceipt);
    EXPECT_EQ(p.voucher, e.voucher);
    EXPECT_EQ(p.returnLimited, e.returnLimited);
}

// The last argument names each test after its case instead of its index, so a row can be added in
// the middle without renaming the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaleSavePlanTable,
    ::testing::Values(
        PlanCase{"PlainCashSale", [](SaleSaveFacts &) {}, {}},
        // Refused before anything is written, the first reason first.
        PlanCase{"BillInZuAlready",
                 [](SaleSaveFacts &f) {
                     // These facts alone would give a PatientBill posting. The expected posting
                     // stays None, so the case also shows that a refusal wins over it.
                     linkedAdmitted(f);
                     f.hasTrid = true;
                     f.hasCrNo = true;
                 },
                 {.refusal = "CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU"}},
        PlanCase{"ReturnWithZuCreditNote", [](SaleSaveFacts &f) { f.hasCrNo = true; },
                 {.refusal = "CAN'T SAVE THIS BILL AGAINST LINKED WITH ZU"}},
        PlanCase{"CardOnACreditBill",
                 [](SaleSaveFacts &f) {
                     // Cash and credit are separate facts, so a credit bill has to clear one and
                     // set the other.
                     f.cash = false;
                     f.credit = true;
                     f.creditCard = true;
                 },
                 {.refusal = "Payment mode can't be selected in Credit bill"}},
        // Where the hospital posting goes.
        PlanCase{"AdmittedPatientsSale", linkedAdmitted, {.posting = HospitalPosting::PatientBill}},
        PlanCase{"AdmittedPatientsRunningBill",
                 [](SaleSaveFacts &f) {
                     linkedAdmitted(f);
                     f.runningBill = true;
                 },
                 {.posting = HospitalPosting::PatientBill, .runningBillClash = true}},
        PlanCase{"SaleWithoutInPatientBilling",
                 [](SaleSaveFacts &f) {
                     // Starts from the bill that does post and removes one condition, so the
                     // missing posting can come from nothing else. The next two cases work the
                     // same way.
                     linkedAdmitted(f);
                     f.ipdMode = false;
                 },
                 {}},
        PlanCase{"SaleWithoutRegistration",
                 [](SaleSaveFacts &f) {
                     linkedAdmitted(f);
                     f.hasRegNo = false;
                 },
                 {}},
        PlanCase{"KindKeptOutOfZu",
                 [](SaleSaveFacts &f) {
                     linkedAdmitted(f);
                     f.postingExempt = true;
                 },
                 {}},
        PlanCase{"ReturnSendsNothing", linkedReturn, {.returnLimited = false}},
        PlanCase{"ReturnAsCreditNote",
                 [](SaleSaveFacts &f) {
                     // With both settings on, the credit note wins over the negative bill.
                     linkedReturn(f);
                     f.creditNoteOn = true;
                     f.negativeBillOn = true;
                 },
                 {.posting = HospitalPosting::CreditNote}},
        PlanCase{"ReturnAsNegativeBill",
                 [](SaleSaveFacts &f) {
                     linkedReturn(f);
                     f.negativeBillOn = true;
                 },
                 {.posting = HospitalPosting::NegativeBill}},
        PlanCase{"ReturnWithoutInPatientBillingStillPosts",
                 [](SaleSaveFacts &f) {
                     // In-patient billing is a condition for sales only: the same ipdMode = false
                     // that stops a sale's posting leaves the return's credit note in place.
                     linkedReturn(f);
                     f.ipdMode = false;
                     f.creditNoteOn = true;
                 },
                 {.posting = HospitalPosting::CreditNote}},
        // The linked accounting books take a cash sale by the bill's own Cash choice, a running bill later.
        PlanCase{"LinkedCashSaleIntoTheBooks",
                 [](SaleSaveFacts &f) {
                     // Neither ipdMode nor a registration number is set, so the books do not
                     // depend on an admitted patient.
                     f.linked = true;
                     f.booksOn = true;
                 },
                 {.books = true}},
        PlanCase{"LinkedCreditSaleNotIntoTheBooks",
                 [](SaleSaveFacts &f) {
                     f.linked = true;
                     f.booksOn = true;
                     f.cash = false;
                     f.credit = true;
                 },
                 {}},
        PlanCase{"LinkedRunningBillNotYetIntoTheBooks",
                 [](SaleSaveFacts &f) {
                     // Still a cash sale with the books on; the running bill alone holds it back.
                     // No clash is expected either, as this bill has no posting to a patient.
                     f.linked = true;
                     f.booksOn = true;
                     f.runningBill = true;
                 },
                 {}},
        PlanCase{"UnlinkedShopKeepsItsBooksAtHome", [](SaleSaveFacts &f) { f.booksOn = true; }, {}},
        // The number.
        PlanCase{"CashSaleFromItsCounter",
                 [](SaleSaveFacts &f) {
                     // A counter is used when the bill has no number and counters are on. The kind
                     // of bill then picks the code: CAS or CRS for a cash or credit sale, SRT or
                     // SRX for a cash or credit return.
                     f.hasNumber = false;
                     f.useCounters = true;
                 },
                 {.numbering = BillNumbering::Counter, .counter = "CAS"}},
        PlanCase{"CreditSaleFromItsCounter",
                 [](SaleSaveFacts &f) {
                     f.hasNumber = false;
                     f.useCounters = true;
                     f.cash = false;
                     f.credit = true;
                 },
                 {.numbering = BillNumbering::Counter, .counter = "CRS"}},
        PlanCase{"ReturnFromItsCounter",
                 [](SaleSaveFacts &f) {
                     f.hasNumber = false;
                     f.useCounters = true;
                     f.sale = false;
                 },
                 {.numbering = BillNumbering::Counter, .counter = "SRT"}},
        PlanCase{"CreditReturnFromItsCounter",
                 [](SaleSaveFacts &f) {
                     f.hasNumber = false;
                     f.useCounters = true;
                     f.sale = false;
                     f.cash = false;
                     f.credit = true;
                 },
                 {.numbering = BillNumbering::Counter, .counter = "SRX"}},
        PlanCase{"ReturnFromTheSaleSeries",
                 [](SaleSaveFacts &f) {
                     // Without returnUsesSaleSeries the same facts give SRT. Drawing from CAS puts
                     // returns and sales in one series, hence the extra clash check.
                     f.hasNumber = false;
                     f.useCounters = true;
                     f.sale = false;
                     f.returnUsesSaleSeries = true;
                 },
                 {.numbering = BillNumbering::Counter, .counter = "CAS", .returnSeriesClashCheck = true}},
        PlanCase{"NoNumberWithoutCounters", [](SaleSaveFacts &f) { f.hasNumber = false; },
                 {.numbering = BillNumbering::Kept}},
        PlanCase{"EditKeepsItsNumber",
                 [](SaleSaveFacts &f) {
                     // Being an edit outweighs the counters setting, and the number already on the
                     // bill is not confirmed again.
                     f.newBill = false;
                     f.useCounters = true;
                 },
                 {.numbering = BillNumbering::Kept}},
        // Receipts are made with a new bill only, and not before a later receipt.
        PlanCase{"PartPaymentReceipt",
                 [](SaleSaveFacts &f) {
                     // Both the setting and an actual part payment are needed. The three cases
                     // after this one each break a single condition: the setting, the receipt
                     // date, or the bill being new.
                     f.partPayAllowed = true;
                     f.partPayment = true;
                 },
                 {.partReceipt = true}},
        PlanCase{"PartPaymentNotAllowed", [](SaleSaveFacts &f) { f.partPayment = true; }, {}},
        PlanCase{"PartPaymentBeforeALaterReceipt",
                 [](SaleSaveFacts &f) {
                     f.partPayAllowed = true;
                     f.partPayment = true;
                     f.receiptDateOk = false;
                 },
                 {}},
        PlanCase{"PartPaymentOfAnEdit",
                 [](SaleSaveFacts &f) {
                     f.partPayAllowed = true;
                     f.partPayment = true;
                     f.newBill = false;
                 },
                 {.numbering = BillNumbering::Kept}},
        PlanCase{"CashSaleTwinReceipt",
                 [](SaleSaveFacts &f) {
                     // The cash receipt needs all three of these facts on a sale; the next two
                     // cases drop the setting and then the sale.
                     f.creditTwin = true;
                     f.cashTypeOfSale = true;
                     f.receiptOnCashSale = true;
                 },
                 {.cashReceipt = true}},
        PlanCase{"CashSaleTwinWithoutTheSetting",
                 [](SaleSaveFacts &f) {
                     f.creditTwin = true;
                     f.cashTypeOfSale = true;
                 },
                 {}},
        PlanCase{"CashReturnTwinHasNoReceipt",
                 [](SaleSaveFacts &f) {
                     f.creditTwin = true;
                     f.cashTypeOfSale = true;
                     f.receiptOnCashSale = true;
                     f.sale = false;
                 },
                 {}},
        // The voucher and the return's limit.
        PlanCase{"SaleAccountWithoutVouchers", [](SaleSaveFacts &f) { f.saleAccountVouchers = false; },
                 {.voucher = false}},
        PlanCase{"ReturnOfARegisteredPatientIsLimited",
                 [](SaleSaveFacts &f) {
                     // The limit needs a return, a registration number and the setting together.
                     // The bill is not linked here, so the limit does not depend on the hospital
                     // link.
                     f.sale = false;
                     f.hasRegNo = true;
                     f.returnLimitOn = true;
                 },
                 {.returnLimited = true}},
        PlanCase{"ReturnWithoutRegistrationIsNotLimited",
                 [](SaleSaveFacts &f) {
                     f.sale = false;
                     f.returnLimitOn = true;
                 },
                 {}}),
    [](const ::testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });
