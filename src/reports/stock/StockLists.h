#pragma once

#include "reports/stock/StockReports.h"

#include <QDate>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// What all items received (R and S rows) and issued (I rows) over whole days, by the one stock rule.
struct StockMovementTotals {
    double received = 0;
    double issued = 0;
};
StockMovementTotals stockMovement(const QDate &from, const QDate &to, Connection *conn = nullptr);
// True when billtr holds any row at all.
bool hasItemRows(Connection *conn = nullptr);

// An item at or below its reorder level (above 0) by its stock as on a day.
struct ReorderLine {
    QString code;
    QString name;
    double reorder = 0;
    double stock = 0;
};
// Reads only: the stock is summed from the item rows up to the end of the day, nothing is written.
QList<ReorderLine> reorderLevelReport(const QDate &asOn, Connection *conn = nullptr);
// The printed list, with the widths of the boxes zq1 (Code), zq2 (Name) and zq3 (Balance).
StockPrint reorderLevelPrint(const QList<ReorderLine> &lines, const QDate &asOn, const WidthTexts &widths);

} // namespace drav
