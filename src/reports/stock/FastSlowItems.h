#pragma once

#include "core/util/Result.h"
#include "reports/stock/StockReports.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// The period of the sold quantity: the 7, 30 or 365 days before the as-on day, or a range of whole days.
enum class SalePeriod { Week, Month, Year, Range };
// How the sold quantity is compared with the quantity asked for.
enum class SaleCompare { AtLeast, AtMost };
QString compareText(SaleCompare compare); // ">=" or "<="

struct FastSlowRequest {
    SalePeriod period = SalePeriod::Week;
    QDate from; // Range only
    QDate to;   // Range only
    QDate asOn; // the balance and the sales count every row before the next day
    SaleCompare compare = SaleCompare::AtLeast;
    double qty = 0;
};

// The first day counted and the first day no longer counted.
struct SaleWindow {
    QDate first;
    QDate end;
};
// The period's whole days; refused with "Please enter correct date Entry" when a range is not
// inside the as-on day or runs backwards.
Result<SaleWindow> saleWindow(const FastSlowRequest &request);

struct FastSlowLine {
    QString code;
    QString name;
    double sold = 0;
    double balance = 0;
};

// Every item with a row before the end of the as-on day whose live sales ("SA") in the window compare as
// asked, with its stock by the one stock rule; by code.
QList<FastSlowLine> fastSlowItems(const FastSlowRequest &request, const SaleWindow &window,
                                  Connection *conn = nullptr);

// The printed list, with the widths of zqIcode, zqIname, zqqtysold and zqcurrentbal.
StockPrint fastSlowPrint(const QList<FastSlowLine> &lines, const FastSlowRequest &request,
                         const SaleWindow &window, const WidthTexts &widths);

} // namespace drav
