#pragma once

#include "billing/salebill/SaleHeadChecks.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// One item of a vendor's purchase order that is not yet fully received.
struct PendingOrderLine {
    QDateTime orderDate;
    QString orderNo;
    QString icode;
    QString iname;       // the item's name; the code when the item is gone
    double orderQty = 0; // of the last order line of the item read
    double pending = 0;  // ordered less received on the vendor's purchase bills
    double rate = 0;     // of the last order line of the item read
    double freeQty = 0;
};

// The vendor's pending order lines, ordered by order number and item code. An order line counts when its
// order is a purchase order not marked final; every purchase row of the vendor that names the order and
// the item takes its quantity off, each row counting (two alike count twice). Order numbers and item codes
// match trimmed and ignoring case. A line is listed only while something is still pending.
QList<PendingOrderLine> pendingOrderLines(const QString &vendor, Connection *conn = nullptr);

// The record a bill line takes from a pending line: the pending quantity, the order's rate and free
// quantity.
PendOrder toPendOrder(const PendingOrderLine &line);

} // namespace drav
