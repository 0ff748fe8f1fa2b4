#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace drav {

// One saved bill to print, as the database holds it, with the layout its code is set to print with.
struct BillPrintRequest {
    QString billNo;
    QString pageSetting = QStringLiteral("01");
    bool preview = false; // drawn in the report window instead of sent to the printer
    QString tc;
    bool saveAndPrint = false; // asked by the form's Save & Print
};

// Prints a saved bill through the installed printer; every request is also kept (the last ones of the run),
// so what was asked for can be seen while no printer is installed.
using BillPrinter = std::function<void(const BillPrintRequest &)>;
void setBillPrinter(BillPrinter printer);
void printBill(const BillPrintRequest &request);
bool billPrinterInstalled();
QList<BillPrintRequest> printedBills();
void clearPrintedBills();

} // namespace drav
