#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace drav {

class Connection;

struct TaxRegisterOptions {
    QDateTime from; // whole days from the first to the last
    QDateTime to;
    QStringList tcs{QStringLiteral("SA"), QStringLiteral("ST"), QStringLiteral("SR")};
    QString saleAccount;
    QString ledgerAccount; // the bill's party ledger
    QString regNo;         // the hospital registration number
    RegisterInclude include = RegisterInclude::All;
    RegisterBillType billType = RegisterBillType::All;
    bool mrdOnly = false;         // only bills with a registration number
    bool orderByBillNo = false;   // within a day by bill number before the code
    bool afterDiscount = false;   // "Amount" after the bill's discount ("AFTER")
    bool billGrossAmount = false; // concession and gross from the bill, not its items
    bool summary = false;         // day totals only
    bool splitCashCredit = false; // print: sales and returns split into cash and credit
    std::array<QString, 4> heads{};
};

// The fixed columns of the tax register's table; three columns per rate follow (taxable, tax, surcharge).
namespace taxcol {
enum : int {
    Date = 0,
    BillNo = 1,
    Name = 2,
    MrdNo = 3,
    AmtBfrConc = 4,
    Concession = 5,
    Amount = 6,
    CashCredit = 7,
    Head1 = 8, // to Head1 + 3
    STaxAmt = 12,
    NetAmt = 13,
    SaleAc = 14,
    AgainstAc = 15,
    Mark = 16,
    FirstTax = 17,
};
}

// The tax register's course: the concession's source, the bill amount shown, the bills' order in a day and
// the summary form. Its item rows are always read row by row: it adds them up per item, not per rate.
BillRegisterPlan planTaxRegister(const TaxRegisterOptions &options);

RegisterTable taxRegisterTable(const TaxRegisterOptions &options, Connection *conn = nullptr);

// One row per bill with its taxable amount, tax and surcharge per rate: a line with its own tax % adds its
// amount and the tax on it; a line without takes the item's rate (of the bill's date where the item's rate
// is dated) and is split out of its amount, tax included. Day totals, a grand total, the summary form.
RegisterTable runTaxRegister(const TaxRegisterOptions &options, Connection *conn = nullptr);

struct TaxRegisterWidths {
    int billNo = 10;
    int name = 15;
    int mrdNo = 0;
    int amtBfrConc = 0;
    int concession = 0;
    int amount = 8;
    int staxAmt = 8;
    int netAmt = 8;
    int taxable = 8; // taxable amount of each rate
    int tax = 8;     // tax and surcharge of each rate
    int head = 0;
    int ledger = 0;
};

// The printed register from the table: bill rows, or the day totals in the summary form. `patientName` is
// what the form shows for the registration number.
RegisterReport taxRegisterReport(const RegisterTable &table, const TaxRegisterOptions &options,
                                 const TaxRegisterWidths &widths, const QString &patientName = {},
                                 Connection *conn = nullptr);

} // namespace drav
