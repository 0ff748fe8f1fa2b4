/*
 * Holds the installed print function and the latest requests in two function-local statics,
 * created on first use, so a request is recorded even with no printer set.
 */
#include "billing/savedbills/BillPrint.h"

#include "core/wiring/Doors.h"

namespace drav {

namespace {

BillPrinter &printer()
{
    static BillPrinter p;
    return p;
}

QList<BillPrintRequest> &kept()
{
    static QList<BillPrintRequest> list;
    return list;
}

constexpr qsizetype kKept = 50;

} // namespace

void setBillPrinter(BillPrinter p)
{
    printer() = std::move(p);
}

[[maybe_unused]] const bool kBillPrinterDoor = declareDoor("BillPrinter", [] { return bool(printer()); });

void printBill(const BillPrintRequest &request)
{
    // Recorded before the printer runs, so a throwing printer still leaves the request listed; a
    // 51st entry drops the oldest.
    kept().append(request);
    if (kept().size() > kKept) kept().removeFirst();
    if (printer()) printer()(request);
}

bool billPrinterInstalled()
{
    return bool(printer());
}

QList<BillPrintRequest> printedBills()
{
    return kept();
}

void clearPrintedBills()
{
    kept().clear();
}

} // namespace drav
