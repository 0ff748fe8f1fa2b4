#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace drav {

class Connection;

// One batch in stock that expires inside the window, valued as the start page shows it.
struct ExpiryRow {
    QString group, groupName, itemCode, itemName, batch;
    QDate expiry; // month and year (first of the month)
    double billtrRate = 0, masterRate = 0, quantity = 0;
    QString vendorCode, vendorName, vendorBillNo, ourBillNo;
    bool diffVendor = false; // the batch's purchase rows name two vendors
    double rate = 0;         // purchase MRP when above 0, else the master rate
    QString rateStatus;      // "R1" or "*"
    double amount = 0;       // rate rounded to two decimals times quantity
};

// Batches with a positive balance whose earliest purchase or opening expiry lies from `today` 00:00 to
// `today` + `days` 23:59, by group, item and batch.
std::vector<ExpiryRow> loadExpirySummary(Connection &conn, int days, const QDate &today);

} // namespace drav
