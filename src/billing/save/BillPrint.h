#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace drav {

// One saved bill to print: its number, the page layout ("01") and its transaction code.
struct BillPrintRequest {
    QString billNo;
    QString pageLayout;
    QString tc;
};

// Prints a saved bill through the installed printer; every request is also kept (the last ones of the run),
// so what was asked for can be seen while no printer is installed.
using BillPrinter = std::function<void(const BillPrintRequest &)>;
void setBillPrinter(BillPrinter printer);
void printBill(const BillPrintRequest &request);
QList<BillPrintRequest> printedBills();
void clearPrintedBills();

} // namespace drav
