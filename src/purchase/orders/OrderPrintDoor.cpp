#include "purchase/orders/OrderPrintDoor.h"

#include "core/AppError.h"

namespace drav {

namespace {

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

void printOrder(const OrderPrintCall &call)
{
    if (!printer()) throw AppError(ErrGeneral, QStringLiteral("The purchase order print is not available."));
    printer()(call);
}

} // namespace drav
