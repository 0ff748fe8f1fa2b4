#pragma once

#include <QString>
#include <functional>

namespace drav {

// A saved purchase order to print: on the page window (preview) or the text printer.
struct OrderPrintCall {
    QString billNo;
    bool preview = true;
};

// The order print lives in the report area; the start-up installs it here. Returns the previous one.
using OrderPrinter = std::function<void(const OrderPrintCall &)>;
OrderPrinter setOrderPrinter(OrderPrinter printer);
// Prints through the installed printer; AppError when none is installed.
void printOrder(const OrderPrintCall &call);

} // namespace drav
