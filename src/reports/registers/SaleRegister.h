#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace drav {

class Connection;

// ---- Choices ----

enum class RegisterPatientType { All, Ipd, Opd, Department };
enum class RegisterMrdFilter { All, WithMrdNo, WithoutMrdNo };
// Which patient key narrows the register: the MRD number, or the patient ("Reg No/Patient ID": the
// registration number when linked with indoor registrations, else the patient code).
enum class RegisterPatientBase { PatientId, MrdNo };

struct SaleRegisterOptions {
    QDateTime from;
    QDateTime to;
    bool withTime = true;
    // The codes listed: sales, refunds and returns.
    QStringList tcs{QStringLiteral("SA"), QStringLiteral("ST"), QStringLiteral("SR")};
    QString saleAccount;
    RegisterInclude include = RegisterInclude::All;
    RegisterBillType billType = RegisterBillType::All;
    std::optional<QStringList> users;  // set: only the bills of these users ("Selected")
    std::optional<QString> consultant; // set: only the bills of this consultant ("Select")
    RegisterPatientType patientType = RegisterPatientType::All;
    RegisterPatientBase base = RegisterPatientBase::PatientId;
    bool ipdLink = false; // the registration number identifies the patient
    QString mrdNo;
    QString regNo;
    QString patientCode;
    RegisterMrdFilter mrd = RegisterMrdFilter::All;
    bool billGrossAmount = false;   // concession and gross from the bill, not its items
    bool summary = false;           // day totals only
    bool splitCashCard = false;     // cash sales split into cash and credit card
    bool afterDiscount = false;     // "Amount" after the bill's discount ("AFTER")
    bool orderByBillNo = false;     // within a day by bill number before the code
    std::array<QString, 4> heads{}; // additional bill heads (codes of billhdma)

    QString consultantCaption() const;
};

// ---- Result ----

// The fixed columns of the sale register's table.
namespace salecol {
enum : int {
    Date = 0,
    BillNo = 1,
    Name = 2,
    MrdNo = 3,
    Type = 4,
    AmtBfrConc = 5,
    User = 6,
    Concession = 7,
    Amount = 8,
    CashCredit = 9,
    Head1 = 10, // to Head1 + 3
    STaxAmt = 14,
    NetAmt = 15,
    CashSale = 16,
    CashSaleCash = 17,
    CashSaleCard = 18,
    CreditSale = 19,
    SaleAc = 20,
    Ledger = 21,
    Mark = 22,
    FirstTax = 23,
};
}

struct SaleRegisterResult {
    RegisterTable table;
    RegisterPeriod period;
    double cashSale = 0;
    double cashReturn = 0;
    double creditSale = 0;
    double creditReturn = 0;
    double partPayment = 0;
    double recovery = 0;
    LedgerBreakup cashBreakup;
    LedgerBreakup creditBreakup;

    double cashNet() const { return cashSale - cashReturn; }
    double creditNet() const { return creditSale - creditReturn; }
    // The six lines under the grid.
    QString saleLine() const;
    QString creditLine() const;
    QString recoveryLine() const;
    QString partPaymentLine() const;
    QString cashBreakupLine(Connection *conn = nullptr) const;
    QString creditBreakupLine(Connection *conn = nullptr) const;
};

// The empty table with its headings (bill heads named from billhdma).
RegisterTable saleRegisterTable(const SaleRegisterOptions &options, Connection *conn = nullptr);

// Why the options cannot run: "Please Select atleast  one Consultant" or "Select At Least One User" when a
// chosen filter has no value; empty when they can.
QString saleRegisterRefusal(const SaleRegisterOptions &options);

// What the sale register's course depends on besides its options, read once: whether the bills are long
// (registerLinesGrouped) and whether rates include the tax ("sysainctax").
struct SaleRegisterFacts {
    bool longBills = false;
    bool mrpInclTax = false;
};

// Where a rate's taxable amount and tax come from: the item rows' amounts and the rate, or the item rows'
// own taxable and tax columns and the rate the tax is included at (rates that include the tax).
enum class SaleTaxFigures { OfLineAmount, FromItemColumns };
// Where a cash bill's amount stands: in "Cash Sale", or in "Cash Sale (Cash)" or "(Credit Card)" by its card
// flag.
enum class SaleCashColumns { OneColumn, CashAndCard };

struct SaleRegisterPlan {
    QString refusal; // saleRegisterRefusal: nothing is read
    BillRegisterPlan bills;
    SaleTaxFigures tax = SaleTaxFigures::OfLineAmount;
    SaleCashColumns cash = SaleCashColumns::OneColumn;
};

SaleRegisterPlan planSaleRegister(const SaleRegisterOptions &options, const SaleRegisterFacts &facts);

// Runs the register: one row per bill with its amounts and a pair of columns per tax rate, a day-total
// row after each day, a grand total, the cash and credit totals with their break-up by ledger, the part
// payments and the recovery. Gives nothing when the options are refused (saleRegisterRefusal).
std::optional<SaleRegisterResult> runSaleRegister(const SaleRegisterOptions &options,
                                                  Connection *conn = nullptr);

// The balance payments received in the period (debit lines of "MP" vouchers), for the sale account and
// patient of the options.
double saleRecovery(const SaleRegisterOptions &options, Connection *conn = nullptr);

// ---- Print ----

// Printed widths in characters; 0 leaves a column out.
struct SaleRegisterWidths {
    int billNo = 10;
    int name = 15;
    int mrdNo = 0;
    int type = 0;
    int user = 0;
    int amtBfrConc = 0;
    int concession = 0;
    int amount = 8;
    int staxAmt = 8;
    int netAmt = 8;
    int taxable = 8; // taxable amount of each rate
    int tax = 8;     // tax of each rate
    int head = 0;
    int cashSale = 0;
    int cashSaleCash = 0;
    int cashSaleCard = 0;
    int creditSale = 0;
    int ledger = 0;
};

// The printed register made from the result's rows: the bill rows, or the day totals in the summary form.
// `patientName` is what the form shows for the registration number.
RegisterReport saleRegisterReport(const SaleRegisterResult &result, const SaleRegisterOptions &options,
                                  const SaleRegisterWidths &widths, const QString &patientName = {},
                                  Connection *conn = nullptr);

} // namespace drav
