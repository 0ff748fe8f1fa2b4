/*
 * Holds one replaceable print function: setOrderPrinter() swaps it in and printOrder() calls it.
 */
#include "purchase/orders/OrderPrintDoor.h"

#include "core/AppError.h"
#include "core/wiring/Doors.h"

namespace drav {

namespace {

// Created on first use, so other static initialisers can already reach it.
OrderPrinter &printer()
{
    static OrderPrinter p;
    return p;
}

} // namespace

OrderPrinter setOrderPrinter(OrderPrinter p)
{
    std::swap(printer(), p);
    return p;
}

[[maybe_unused]] const bool kOrderPrinterDoor = declareDoor("OrderPrinter", [] { return bool(printer()); });

void printOrder(const OrderPrintCall &call)
{
    if (!printer()) throw AppError(ErrGeneral, QStringLiteral("The purchase order print is not available."));
    printer()(call);
}

} // namespace drav
