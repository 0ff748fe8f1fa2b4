#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/numbering/TxCode.h"
#include "core/picklist/LookupCore.h"

namespace drav {

class Connection;

// What the billing defaults give a new sale or sale return bill of one kind (cash or credit).
struct NewBillDefaults {
    bool found = false; // the defaults table has its row
    QString series;
    QString saleAccount;
    QString ledgerAccount;
};
NewBillDefaults readNewBillDefaults(TxCode tc, bool credit, Connection *conn = nullptr);

// The first bill shown when the form has none: the lowest number of the code, never an issue to an admitted
// patient; where the payment mode is asked ("syispaymd"), a sale only of the form's kind ("CASH" or other).
QString firstSaleBillNo(TxCode tc, const QString &typeOfSale, Connection *conn = nullptr);

// The bills the List command offers: those of one code, never a hospital issue or return ("S", "R"), and,
// where the payment mode is asked, only cash (type "C" or none) or only credit ("R") bills.
enum class BillPayKind { Any, Cash, Credit };
BillPayKind billListKind(TxCode tc, const QString &typeOfSale, bool payModeAsked);
// The picker's caption for that choice; empty for Any.
QString billListCaption(TxCode tc, BillPayKind kind, bool creditTwin);

// Next and Back: the bill of the code and kind whose number follows (or goes before) `from` in the text order
// of the numbers, indoor-patient issues left out; from a blank number the first (or the last). Empty when
// there is none.
QString saleBillNear(TxCode tc, BillPayKind kind, bool next, const QString &from, Connection *conn = nullptr);

// The plain pick list of those bills ("Search form"): number, date and party.
LookupRequest saleBillListLookup(TxCode tc, BillPayKind kind);

// The ledger account a bill is made out to: debtors, creditors and cash accounts, found by code (any kind
// when typed exactly), listed by name.
LookupRequest billClientLookup(const QString &typedCode);

struct SaleBillListFilter {
    TxCode tc = TxCode::Sale;
    BillPayKind kind = BillPayKind::Any;
    QString billNoLike; // contained in the number, matched literally; blank: any
    QString partyLike;  // contained in the party name, matched literally; blank: any
    QDate firstDay;     // both null: any date; otherwise the whole days from the first to the last
    QDate lastDay;
};
struct SaleBillListRow {
    QString billNo;
    QDateTime date;
    QString partyName;
    double amount = 0;
};
// By date, then number.
QList<SaleBillListRow> listSaleBills(const SaleBillListFilter &filter, Connection *conn = nullptr);

// The delete right of a transaction kind (0 cash sale, 1 credit sale, 5 sale return): managers pass;
// other users need a stored `allowdel` of 1. No row or NULL denies.
bool mayDeleteBills(int kind, Connection *conn = nullptr);

// Whether a saved bill is tied to the hospital product (a transaction id or a hospital credit note).
bool isBillLinkedWithHospital(const QString &billNo, TxCode tc, Connection *conn = nullptr);
// Whether a saved bill is marked cancelled; false for an unknown bill.
bool isBillCancelled(const QString &billNo, TxCode tc, Connection *conn = nullptr);

} // namespace drav
