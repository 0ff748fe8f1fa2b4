#pragma once

#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace drav {

class Connection;

// How the expired batches are sorted, merged and totalled.
enum class ExpiredOrder { VendorWise, GroupWise };

struct ExpiredItemsOptions {
    QDate from;         // first day of the expiry range, from 00:00
    QDate to;           // last day, wholly included
    double minRate = 0; // lowest purchase MRP of a batch to list
    ExpiredOrder order = ExpiredOrder::VendorWise;
};

enum class ExpiredRowKind { Batch, SubTotal, GrandTotal };

// One line of the report: a batch in stock, the total of a run of one vendor or group, or the grand total.
struct ExpiredItemRow {
    ExpiredRowKind kind = ExpiredRowKind::Batch;
    QString group, groupName, itemCode, itemName, batch;
    QDate expiry;          // the first of the expiry month
    double billtrRate = 0; // highest MRP of the batch's purchase and opening rows, 0 when none
    double masterRate = 0;
    double quantity = 0;
    QString vendorCode, vendorName, vendorBillNo, ourBillNo;
    bool diffVendor = false; // the purchase rows name more than one vendor
    double rate = 0;         // the MRP when above 0, else the master rate
    QString rateStatus;      // "R1", or "*" for the master rate
    double amount = 0;       // the rate rounded to two decimals times the quantity
};

// The colours a grid gives the lines (red + 256 green + 65536 blue).
inline constexpr unsigned kExpiredDiffVendorBack = 33023; // orange: all cells of such a batch
inline constexpr unsigned kExpiredSubTotalBack = 65535;   // yellow: columns from the group on
inline constexpr unsigned kExpiredGrandTotalBack = 65280; // green
inline constexpr unsigned kExpiredMasterRateText = 255;   // red: the rate taken from the item master

// What Show found, with the options it was asked with, so a print always names the range of its rows.
struct ExpiredItemsRun {
    ExpiredItemsOptions options;
    std::vector<ExpiredItemRow> rows; // batches with their totals, in grid order
};

// The batches with a positive stock balance (by the one stock rule) whose earliest purchase or opening
// expiry lies from `from` 00:00 to the end of `to` and whose purchase MRP is at least `minRate`, by group,
// item and batch, each valued.
std::vector<ExpiredItemRow> expiringBatches(Connection &conn, const QDate &from, const QDate &to,
                                            double minRate);
// The start page's summary: those batches from `today` to `days` days on, at any MRP.
std::vector<ExpiredItemRow> loadExpirySummary(Connection &conn, int days, const QDate &today);

// The batches with a positive stock balance whose earliest purchase or opening expiry lies in the range and
// whose purchase MRP is at least the minimum, sorted on the vendor or the group (empty keys first), valued,
// with a total after each run and the grand total at the end. Empty rows when nothing is found.
ExpiredItemsRun runExpiredItems(const ExpiredItemsOptions &options, Connection *conn = nullptr);

// The widths of the printed columns: item code, item name, batch, expiry, rate, quantity, amount, rate
// status, vendor code, vendor name, vendor bill number, our bill number.
using ExpiredWidths = std::array<int, 12>;
inline constexpr ExpiredWidths kExpiredWidths{10, 20, 8, 11, 8, 8, 10, 4, 10, 20, 10, 10};

// The printed report of a run: its batch rows (the engine totals them again), columns, headings, footnote
// and group captions. Refused with "Report Failed ! make sure that data Grid is Not blank " when the run has
// no batch.
struct ExpiredItemsPrint {
    Recordset rows;
    ReportRequest request;
};
[[nodiscard]] Outcome buildExpiredItemsPrint(const ExpiredItemsRun &run, const ExpiredWidths &widths,
                                             const QDate &serverDay, ExpiredItemsPrint &out);
// Builds and sends the print to the output kind.
[[nodiscard]] Outcome printExpiredItems(int outputKind, const ExpiredItemsRun &run,
                                        const ExpiredWidths &widths);

} // namespace drav
