#pragma once

#include "core/Outcome.h"
#include "core/db/Recordset.h"

#include <QDate>
#include <QString>
#include <array>

namespace drav {

class Connection;

// Which cancelled bills the report lists: sales ("SA"), sale returns and refunds ("SR", "ST"), purchases
// ("PU") or purchase returns ("PR").
enum class CancelReportKind { Sale, SaleReturn, Purchase, PurchaseReturn };
// Whether the period is read on the billing date or the cancellation date.
enum class CancelReportBasis { BillingDate, CancellationDate };

struct CancelReportOptions {
    CancelReportKind kind = CancelReportKind::Sale;
    CancelReportBasis basis = CancelReportBasis::BillingDate;
    QDate from;
    QDate to;
};

// The widths of the printed columns, in the order "Bill No.", "Date", "Patient", "Original Amt",
// "Cancel Date", "Cancel User", "Reason"; a width of 0 or less leaves that column out.
using CancelReportWidths = std::array<int, 7>;
inline constexpr CancelReportWidths kCancelReportWidths{10, 12, 25, 12, 12, 10, 30};

// What Show found, with the options it was asked with: printing uses both, so the rows and their title
// always agree.
struct CancelReportRun {
    CancelReportOptions options;
    Recordset rows; // BillNo, Date, partyname, Orgramt, CancelDate, CancelUser, Reason
};

// The cancelled bills of the kind whose chosen date lies in the period (the whole of the last day
// included), by date and number.
CancelReportRun runCancelReport(const CancelReportOptions &options, Connection *conn = nullptr);

// The three heading lines of the printed report.
std::array<QString, 3> cancelReportHeadings(const CancelReportOptions &options);

// Sends the rows of the run to the report output of that kind with the run's headings, totalling the
// original amounts. Nothing shown yet or nothing found: refused with "No Data found".
[[nodiscard]] Outcome printCancelReport(int outputKind, CancelReportRun &run,
                                        const CancelReportWidths &widths);

} // namespace drav
