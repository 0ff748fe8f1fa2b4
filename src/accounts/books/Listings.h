#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One entry of an account's outstanding: a voucher's net debit and the part of it not yet paid.
struct OutstandingEntry {
    QDateTime vdate;
    QString vcode;
    QString tc;
    QString billno;
    QString narr;
    QString narr2;
    double debit = 0;
    double open = 0;
};
struct Outstanding {
    QString code;
    QString name; // blank when the code has no ledger
    double balance = 0;
    QList<OutstandingEntry> entries; // every net debit in date order; empty unless the balance is a debit
};
// The account's lines netted per voucher; the net credits are set against the oldest net debits first, so
// the open amounts add up to the ledger's balance.
Outstanding outstandingOf(const QString &acode, Connection *conn = nullptr);

// One ledger of the ledger list or the address listing.
struct LedgerContact {
    QString code;
    QString name;
    QString phone1;
    QString phone2;
    QString phone3;
    QString addr1;
    QString addr2;
    QString addr3;
    QString email;
};
// The ledger list's orders: the columns of the list, left to right.
enum class LedgerListOrder { Code, Name, Phone1, Phone2, Phone3, Addr1, Addr2, Addr3 };
// The ledgers of one group (all groups when the group is blank) in the chosen order, then by code.
QList<LedgerContact> ledgerList(const QString &group, LedgerListOrder order, Connection *conn = nullptr);
// The ledgers whose codes lie from `fromCode` to `toCode`, both included, in code order.
QList<LedgerContact> addressListing(const QString &fromCode, const QString &toCode,
                                    Connection *conn = nullptr);

// Type-to-find in a column: the first row after `current` whose text starts with `typed` (trimmed, any
// case), wrapping round to the top and ending at `current` itself; -1 when none does.
int findByFirstLetter(const QStringList &column, int current, const QString &typed);

} // namespace drav
