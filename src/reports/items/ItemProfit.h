#pragma once

#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

namespace drav {

class Connection;

enum class ProfitMode { ItemWise, BillWise };

// The period and the ranges of the profit report. Without a time the period runs from the first day at
// 00:00 to the day after the last at 00:00; with a time it runs from the first moment to the minute after
// the last (the pickers show minutes), always half-open. A blank range end leaves that end open.
struct ProfitOptions {
    ProfitMode mode = ProfitMode::ItemWise;
    bool timeRequired = false;
    QDateTime from;
    QDateTime to;
    bool allItems = true;
    QString fromItem, toItem;
    bool allBills = true;
    QString fromBill, toBill;
};

// The bounds the query used: [from, to).
struct ProfitPeriod {
    QDateTime from;
    QDateTime to;
};
ProfitPeriod profitPeriod(const ProfitOptions &options);

// One item (item-wise) or one bill (bill-wise). Amounts are kept rounded to two decimals, as shown, so the
// totals are the sums of what the lines show.
struct ProfitRow {
    QString key;  // item code or bill number
    QString name; // item name or the bill's party name
    QDateTime billDate;
    double saleRate = 0, purchaseRate = 0, soldQty = 0, profitPerUnit = 0;
    double purchaseValue = 0, saleValue = 0, profit = 0;
    bool masterRate = false; // the purchase rate is the item master's (no purchase of any batch)
};

struct ProfitTotals {
    double soldQty = 0, purchaseValue = 0, saleValue = 0, profit = 0;
};

struct ProfitRun {
    ProfitOptions options;
    ProfitPeriod period;
    std::vector<ProfitRow> rows;
    ProfitTotals totals; // item-wise only
};

// The sales, returns and refunds of the period folded per item (and batch, for the purchase value) or per
// bill; each batch's purchase value is its average purchase rate over all its purchases times what it sold,
// or the item master's purchase rate when it has none. Party names come from sale, return and refund bills.
ProfitRun runProfitReport(const ProfitOptions &options, Connection *conn = nullptr);

// The marks a grid gives an item-wise line, later marks winning on a cell: the whole line orange for a
// negative profit; light peach for a zero purchase rate (only its cell when the profit is negative); light
// yellow for a zero sale rate (only its cell when the profit is negative or the purchase rate is zero); the
// profit cell light blue when the purchase rate is the master's.
enum class ProfitCell { SaleRate, PurchaseRate, Profit };
inline constexpr unsigned kProfitNegativeBack = 33023;
inline constexpr unsigned kProfitPurchaseZeroBack = 12640511;
inline constexpr unsigned kProfitSaleZeroBack = 12648447;
inline constexpr unsigned kProfitMasterRateBack = 14403240;
inline constexpr unsigned kProfitTotalBack = 65280;
struct ProfitLooks {
    unsigned rowBack = 0;                                            // 0: none
    unsigned saleRateBack = 0, purchaseRateBack = 0, profitBack = 0; // 0: the row's
};
ProfitLooks profitLooks(const ProfitRow &row);

// The two heading lines of the printout: the mode, the period actually queried (with times when they were
// asked for) and the ranges.
std::array<QString, 2> profitHeadings(const ProfitRun &run);

// Widths of the printed columns: item code, item name, sale rate, purchase rate, sold quantity, profit per
// unit, sale value, purchase value, profit, bill date.
using ProfitWidths = std::array<int, 10>;
inline constexpr ProfitWidths kProfitWidths{0, 15, 7, 7, 7, 7, 10, 10, 10, 10};

struct ProfitPrint {
    Recordset rows;
    ReportRequest request;
};
// The printout of a run; refused with "No Data Found" when the run has no row.
[[nodiscard]] Outcome buildProfitPrint(const ProfitRun &run, const ProfitWidths &widths, ProfitPrint &out);
[[nodiscard]] Outcome printProfitReport(int outputKind, const ProfitRun &run, const ProfitWidths &widths);

} // namespace drav
