#pragma once

#include "core/formstate/ColumnReportSender.h"

#include <QList>
#include <QString>

namespace drav {

class Connection;

// One vendor's rate for an item, with the item's name and purchase rate beside it.
struct VendorRateLine {
    QString icode;
    QString iname;
    double basePrice = 0; // the item's `prate`
    double rate = 0;
};

// The vendor's saved rates, by item code.
QList<VendorRateLine> loadVendorRates(const QString &vendor, Connection *conn = nullptr);

// Why the lines cannot be saved for the vendor, or empty: a blank or unknown vendor, a line without a
// vendor price, an item code twice (trimmed, ignoring case). Lines without an item code are left out.
QString vendorRatesRefusal(const QString &vendor, const QList<VendorRateLine> &lines,
                           Connection *conn = nullptr);

// Replaces the vendor's rates by the lines with an item code, in one transaction; a refusal (above, or the
// user's lack of the purchase right) is returned and nothing is written.
QString saveVendorRates(const QString &vendor, const QList<VendorRateLine> &lines,
                        Connection *conn = nullptr);

// The rate an order proposes for the item: the vendor's own rate when above 0, else the item's purchase
// rate when above 0, else its rate; 0 for an unknown item.
double getVendorItemRate(const QString &vendor, const QString &icode, Connection *conn = nullptr);

// Print widths of the rate list's columns in characters; 0 or less leaves a column out.
struct VendorRateWidths {
    double icode = 10;
    double iname = 10;
    double basePrice = 10;
    double vendorPrice = 10;
};

// The vendor's saved rates as a report, read afresh, under "Rate list for " + the name + " (" + the code
// + ")"; an item no longer in the master prints with an empty name and base price.
ColumnReport vendorRateList(const QString &vendor, const QString &vendorName, const VendorRateWidths &widths,
                            Connection *conn = nullptr);

} // namespace drav
