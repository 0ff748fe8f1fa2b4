#pragma once

#include "accounts/ledger/LedgerOptions.h"
#include "billing/rates/SharedBillProcs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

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
// One head as read: hcode, the head master's name (NULL when it has none), drcr, amtval, amtp, the position.
BillPrintHead billPrintHead(const QVariant &hcode, const QVariant &name, const QVariant &drcr,
                            const QVariant &amtval, const QVariant &amtp, const QVariant &pos);
// The heads of one bill of code `tc` as read, as billPrintHeads gives them.
QList<BillPrintHead> headsInPrintOrder(const QList<BillPrintHead> &read, const QString &tc);

// The names of the item groups of a bill's items joined by ","; an item without a group adds an empty name.
QString billItemGroupNames(const QString &billNo, const QString &tc, Connection *conn = nullptr);
// The names of the groups (codes in order, one each, empty for items without a group) joined as
// billItemGroupNames joins them; `nameOf` gives a group's name, its code when it has no row.
QString joinGroupNames(const QStringList &groups, const std::function<QString(const QString &)> &nameOf);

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

// What the details print of the bills of a ledger's entries, read for all of them together: a year's ledger
// has a bill on most of its entries, and a read per entry and detail would be a million statements. A bill is
// its number and code, compared blind to case and trailing blanks.
class LedgerBillFacts {
public:
    LedgerBillFacts() = default;
    // What `options` print of the entries' bills: the items and heads of the bills of a bill code, and every
    // entry's bill amount, transport and item groups.
    static LedgerBillFacts read(const QList<BillDetailEntry> &entries, const LedgerOptions &options,
                                Connection &conn);

    QList<BookItemLine> items(const QString &billNo, const QString &tc) const;
    QList<BillPrintHead> heads(const QString &billNo, const QString &tc) const;
    double billAmount(const QString &billNo, const QString &tc) const;
    TransportDetail transport(const QString &billNo, const QString &tc) const;
    QString groupNames(const QString &billNo, const QString &tc) const;

private:
    struct BillRow {
        double ramt = 0;
        TransportDetail transport;
    };
    QHash<QString, QList<BookItemLine>> m_items;
    QHash<QString, QList<BillPrintHead>> m_heads;
    QHash<QString, BillRow> m_bills;
    QHash<QString, QString> m_groups;
};

// The detail lines of a dated entry as the ledger print appends them to its Particulars, every line ended by
// CR LF, and whether a full bill was written (its columns line up only in a fixed-pitch font).
struct BillDetailText {
    QString text;
    bool fullBill = false;
};

// The detail lines of a dated entry, from the facts read for the ledger.
BillDetailText billDetailText(const BillDetailEntry &entry, const LedgerOptions &options,
                              const BillDetailFormats &formats, const LedgerBillFacts &facts);

} // namespace drav
