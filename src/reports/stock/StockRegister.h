#pragma once

#include "reports/outputs/ReportSupport.h"
#include "reports/stock/StockReports.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace drav {

class Connection;

// What the stock register of marked items prints: the items (codes as marked, one may come twice), the
// period, the widths of its five columns (lentxtdate, lentxtdesc, lentxtreceive, lentxtissue, lentxtrbal; 0
// leaves a column out), the quantity decimals, and the print options of its window.
struct StockRegisterRequest {
    QStringList codes;
    QDate from;
    QDate to;
    WidthTexts widths;
    int qtyDecimals = 0;
    bool pageBreakPerItem = false;
    bool index = false;
    int firstPage = 1;
    // Printed as a letter: the lines kept under "SL" around the register's title.
    std::optional<HeadFootLines> letter;
};

// The register: for each item with rows in the period, in code order, a line "Opening Balance" with the
// stock at the end of the day before the period (dated with the item's first row), one line per row that
// moves stock (its bill number and date, the quantity under Receive or Issue, the running balance), and a
// line "Closing Balance". Items are grouped under "code(name)" with their unit; Receive and Issue are
// totalled.
StockPrint stockRegisterReport(const StockRegisterRequest &request, Connection *conn = nullptr);

} // namespace drav
