#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/Voucher.h"
#include "core/picklist/LookupCore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

class Connection;

// F4 marks a voucher (its lines are saved with active "N"), F5 unmarks it ("Y"); until either is pressed the
// lines are saved with an empty status.
enum class MarkStatus { None, Marked, Unmarked };
QString markActive(MarkStatus mark);
// The mark of a loaded voucher's stored active status: "N" marked, "Y" unmarked, else none.
MarkStatus markStatusOf(const QString &active);
// The label the form shows for a stored active status: "Marked" for "N", else "Unmarked".
QString markCaption(const QString &active);

// Sets every line's contra account: the other side's only account, or "Misc C" / "Misc D" when that side has
// several (accounts compared trimmed, ignoring case). Lines of another side keep theirs.
void setContraAccounts(QList<Voucher> &lines);

// An amount as the voucher grids write it in a cell: plain digits, no grouping, no trailing zeros (150,
// 150.5).
QString plainAmount(double amount);

// True when the ledger takes bill-wise adjustment (`billadjst` "Y" in CLIENT).
bool isBillAdjust(const QString &acode, Connection *conn = nullptr);

// Runs a check that reads the locks (and rights) from the database before a save or deletion opens its
// transaction: a database that fails meanwhile refuses it in the words every save uses, never escaping.
Outcome readingTheLocks(const std::function<Outcome()> &check);

// The locks of a saved voucher.
struct VoucherLocks {
    // "sylkallprev" yes, or "sylklstnody" N above -1 and the voucher more than N days away from today, as the
    // database holds them now; a manager passes it (at the load, the Add and the save alike).
    static bool screenLocked(const QDate &voucherDate, const QDate &today);
    // Deletion before "sylmlockdtb" or after "sylmlockdta" (dates after 01/01/1980 only, as the database
    // holds them now) and the cancel right; done when allowed, else the refusal for the form to show.
    static Outcome mayDelete(const QDate &voucherDate);
    // "You Can modify only records between " B " and " A, as the database holds them now. A save's lock
    // dates and right are judged by judgeVoucherSave (VoucherSaveJudge.h).
    static QString lockDatesMessage(Connection &conn);
};

// The pick lists of the voucher forms: the saved vouchers of one transaction code (all of them, or of one
// day when `day` is valid) and the narration macros.
LookupRequest voucherPickerRequest(TxCode tc, const QDate &day, Connection *conn = nullptr);
LookupRequest voucherPickerRequest(const QList<TxCode> &tcs, const QDate &day, Connection *conn = nullptr);

// The ledger pick list of the voucher grids ("Search Ledger account") for a typed code, and what the grids
// show of the chosen ledger: "name ( balance Dr) " or " Cr) ", or "name ( 0.00 )" without a numeric balance.
LookupRequest ledgerLookupRequest(const QString &typed, QObject *callForm = nullptr);
QString ledgerNameCell(const QString &name, const QVariant &balance);
// A value of a pick-list row by field name, ignoring case.
QVariant lookupField(const QVariantMap &row, const QString &name);
// Sales, purchase and return ledgers ask for the tax category of a line.
bool isTradeLedger(const QString &sgrp);
LookupRequest narrationMacroRequest();

// The voucher types of a transaction code (VCHRTYPE codes, in table order) and the picker's prompt
// "Select <name of the code> type" (the code itself where tcmaster does not name it).
QStringList voucherTypesOf(TxCode tc, Connection *conn = nullptr);
QString voucherTypePrompt(TxCode tc, Connection *conn = nullptr);

} // namespace drav
