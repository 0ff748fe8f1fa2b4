#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace drav {

class Connection;

struct PurchaseRegisterOptions {
    QDateTime from; // whole days from the first to the last
    QDateTime to;
    QStringList tcs{QStringLiteral("PU"), QStringLiteral("PR")};
    QString purchaseAccount;
    QString vendor;
    RegisterInclude include = RegisterInclude::All; // Sales: purchases, Returns: purchase returns
    RegisterBillType billType = RegisterBillType::All;
    bool byVendor = false;        // ordered and subtotalled by vendor instead of by day
    bool billGrossAmount = false; // concession and gross from the bill, not its items
    bool summary = false;         // subtotals only
    bool splitCashCredit = false; // print: purchases and returns split into cash and credit
    std::array<QString, 4> heads{};
};

namespace purcol {
enum : int {
    Date = 0,
    BillNo = 1,
    Vendor = 2,
    Tin = 3,
    VendorBill = 4,
    AmtBefore = 5,
    Concession = 6,
    Qty = 7,
    Amount = 8,
    CashCredit = 9,
    Head1 = 10, // to Head1 + 3
    TaxAmt = 14,
    NetAmt = 15,
    Cash = 16,
    Credit = 17,
    PurAc = 18,
    Ledger = 19,
    Mark = 20,
    FirstTax = 21,
};
}

// The purchase register's course: the item rows grouped by the server where the bills are long (`longBills`,
// registerLinesGrouped), the runs by day or vendor, the returns negative where both kinds are listed, the
// concession's source and the summary form.
BillRegisterPlan planPurchaseRegister(const PurchaseRegisterOptions &options, bool longBills);

// One row per purchase or purchase return with its taxable amount and tax per rate; with every code listed,
// returns count negative. A subtotal after each day (or vendor), a grand total, the summary form.
RegisterTable runPurchaseRegister(const PurchaseRegisterOptions &options, Connection *conn = nullptr);

struct PurchaseRegisterWidths {
    int billNo = 10;
    int vendor = 15;
    int vendorBillNo = 0;
    int tin = 0;
    int amtBefore = 0;
    int concession = 0;
    int amount = 8;
    int taxAmt = 8;
    int netAmt = 8;
    int taxable = 8;
    int tax = 8;
    int head = 0;
    int cash = 0;
    int credit = 0;
    int ledger = 0;
};

RegisterReport purchaseRegisterReport(const RegisterTable &table, const PurchaseRegisterOptions &options,
                                      const PurchaseRegisterWidths &widths, Connection *conn = nullptr);

} // namespace drav
