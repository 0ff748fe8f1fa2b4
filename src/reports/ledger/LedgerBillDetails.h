#pragma once

#include "accounts/ledger/LedgerOptions.h"

#include <QList>
#include <QString>

namespace drav {

class Connection;

// One head of a bill (discounts, taxes, charges) as its print shows it, in print order.
struct BillPrintHead {
    QString hcode;
    QString name; // the head's name, or its code when the head master has none
    QString cr;   // "D" for a deduction
    double amtval = 0;
    double amtp = 0;
    int pos = 0;
};
// The heads of a bill with an amount, in print position order; heads without a position follow the others.
// The excise heads print only where the settings ask for them.
QList<BillPrintHead> billPrintHeads(const QString &billNo, const QString &tc, Connection *conn = nullptr);

// The names of the item groups of a bill's items joined by ","; an item without a group adds an empty name.
QString billItemGroupNames(const QString &billNo, const QString &tc, Connection *conn = nullptr);

// The number formats of the full bill, read once per print from the item settings.
struct BillDetailFormats {
    int qtyKind = 0;
    bool qtyThree = false;
    int rateKind = 0;
    bool rateThree = false;
    int qty2Kind = 0;
    bool qty2Three = false;
};
BillDetailFormats readBillDetailFormats();

// The entry of the ledger the details are for.
struct BillDetailEntry {
    QString tc;     // as the entry carries it
    QString billNo; // as posted
    QString cacode;
    QString narr;
};

// The detail lines of a dated entry as the ledger print appends them to its Particulars, every line ended by
// CR LF. `fixedPitch` is set when a full bill was written (its columns line up only in a fixed-pitch font).
QString billDetailText(const BillDetailEntry &entry, const LedgerOptions &options,
                       const BillDetailFormats &formats, bool &fixedPitch, Connection *conn = nullptr);

} // namespace drav
