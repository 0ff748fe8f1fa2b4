#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"
#include "reports/bills/LayoutPrint.h"

#include <QString>

namespace drav {

class Connection;
class LineReportBase;

// One saved purchase order to print in the text layout kept under the layout code "PE" (a `pageset` row and
// its `billpos` columns).
struct OrderPrintJob {
    QString billNo;
    bool preview = true; // the page window; otherwise the text printer through the printer-ready dialog
    TxCode tc = TxCode::PurchaseOrder;
    QString layoutCode = QStringLiteral("01"); // any purchase order prints with "PE"
    bool forcePrint = false;                   // the page window prints every page at once
};

enum class OrderPrintStop {
    None,
    NoLayout, // the layout row is missing
    NoOrder,  // no order of that number
};

// Lays the order out on `out`, which is set up here (margins, page length, breaks) and started and ended
// here. Stored texts (descriptions, the vendor's name and address, numbers) print as they stand: they are
// never read as templates or printer codes, and their control characters print as blanks. Reads only.
OrderPrintStop printPurchaseOrderOn(LineReportBase &out, const OrderPrintJob &job,
                                    Connection *conn = nullptr);

// Prints the order: without the layout row, asks "Sorry Settings for Bill not done..." with the bill page
// setup behind Yes (nothing printed; the caller calls again with the answer); without the order, refused
// with "No order to print"; otherwise the page window or the text printer.
[[nodiscard]] LayoutPrint printPurchaseOrder(const OrderPrintJob &job, const Answers &answers = {});

} // namespace drav
