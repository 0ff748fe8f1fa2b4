#pragma once

#include "core/numbering/TxCode.h"
#include "purchase/save/PurchaseBillDraft.h"
#include "stock/BillItemRow.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace drav {

class Connection;

// One stored item row of a purchase bill: its columns by lower-case name in the table's order (the grid shows
// those it has a column for), the item's barcode from the master, and the row as the save wrote it.
struct SavedPurchaseLine {
    QList<std::pair<QString, QVariant>> columns;
    QString itemBarcode;
    BillItemRow stored;
};

// A stored head value of the bill: its code (upper case), value as stored, side and percentage.
struct SavedPurchaseHead {
    QString code;
    QString value;
    QString drCr;
    double percent = 0;
};

// A saved purchase or purchase return as its rows hold it; `found` false when there is none.
struct SavedPurchaseBill {
    bool found = false;
    QDateTime stamp; // lastmod, invalid when never stamped
    QString partyName, partyCode, partyBillNo, account;
    QDateTime date;
    // The header's purchase-only columns; a placeholder date (01/Jan/1900) is read as none.
    PurchaseExtras extras;
    // The GIR and invoice dates as stored, shown only when they are dates at all.
    QDateTime girDate, invoiceDate;
    QString narration, comment, mark, voucherType;
    bool cash = false;              // billtype "C"
    double net = 0;                 // ramt
    QList<SavedPurchaseLine> lines; // in their order (sno)
    QList<SavedPurchaseHead> heads;
    QStringList challans; // the challans this bill took over, by number
};

// Reads the bill of that number and code with its lines, head values and challans.
SavedPurchaseBill readSavedPurchaseBill(const QString &billNo, TxCode tc, Connection *conn = nullptr);

// The number of the code's bill after (or before) the one given, in number order; empty when there is none.
// Before an empty number is the last bill.
QString nextPurchaseBillNo(TxCode tc, const QString &after, Connection *conn = nullptr);
QString previousPurchaseBillNo(TxCode tc, const QString &before, Connection *conn = nullptr);

// The codes (upper case) of the bill heads that must be filled in.
QSet<QString> requiredBillHeads(Connection *conn = nullptr);

} // namespace drav
