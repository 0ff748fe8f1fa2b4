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

// The number proposed for a new bill of the code in the series (empty: any series). The highest number that
// begins with the series, stepped on; the series followed by "00001" when it has none. A series that is
// used up (all nines) or whose next number is taken is refused: `billNo` empty and `refused` set, and the
// caller says "Sorry No unique Billno can be generated. Plase set the series". The proposal is not
// reserved: the save confirms it.
struct BillNoProposal {
    QString billNo;
    bool refused = false;
};
BillNoProposal proposeBillNo(TxCode tc, const QString &series, Connection *conn = nullptr);

// Confirms the number a new bill was proposed, inside the save's open transaction and under the series'
// lock: a number still free is kept; one another PC saved meanwhile gives way to the next free number of the
// series (`changed`; the caller tells the user with billNoChangedMessage when the clerk typed the number,
// a proposed one moves unasked). A used-up series is refused.
struct BillNoConfirmation {
    QString billNo;
    bool changed = false;
    bool refused = false;
};
BillNoConfirmation confirmBillNo(Connection &conn, TxCode tc, const QString &series, const QString &proposed);
QString billNoChangedMessage(const QString &proposed, const QString &saved);

// The number after the highest bill of the code in the series; empty when there is none or the series is
// used up.
QString nextBillNoOf(TxCode tc, const QString &series, Connection *conn = nullptr);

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
