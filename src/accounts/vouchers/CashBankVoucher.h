#pragma once

#include "accounts/vouchers/JournalVoucher.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// The transaction code of a cash or bank voucher: CR, CP, BR or BP.
TxCode cashBankTc(bool bank, bool receipt);

// The refno of the supplier pair's rows: loading leaves them out of the voucher's lines.
inline const QString kSupplierPairRef = QStringLiteral("~SUPPLIER");

// What the cash and bank voucher form holds when it saves: the header and the party lines in grid order.
struct CashBankDraft {
    bool bank = false;
    bool receipt = false;
    QString vcode;
    bool vcodeTyped = false; // the clerk typed or changed the number (else it is the form's proposal)
    QDate date;
    QString account; // the cash or bank ledger
    QString narration;
    QString receiptNo;
    bool receiptNoTyped = false; // the clerk typed or changed the receipt number (else it is a proposal)
    QString supplier;            // written with the pair when `askSupplier`
    bool isNew = true;
    bool lineNarration = true; // lines keep their own narration
    bool billWise = false;     // bill-wise adjustment is on
    bool askSupplier = false;  // "syissupplr" is on
    MarkStatus mark = MarkStatus::None;
    QString voucherType;
    QList<JournalLine> lines; // the party lines

    TxCode tc() const { return cashBankTc(bank, receipt); }
};

// The party lines' total (what the contra line posts).
double cashBankTotal(const CashBankDraft &draft);

// The rows to post, rebuilt from the draft at every save (the draft is not changed): the party lines with the
// header values, bill-wise lines replaced by their non-zero shares (or left out when not adjusted), the
// contra line of the cash or bank ledger for the total, and, in the bill-wise mode with a supplier, the
// supplier pair under the same code with its rows marked. Lines of amount 0 are left out.
QList<Voucher> buildCashBankPosting(const CashBankDraft &draft, Connection *conn = nullptr);

// Where a typed number stands: a cash or bank voucher's own, or used only by another kind of voucher.
CodeUse cashBankCodeUse(const QString &vcode, Connection *conn = nullptr);

// True when a receipt (CR or BR) other than `vcode` carries the receipt number.
bool receiptNoTaken(const QString &receiptNo, const QString &vcode, Connection *conn = nullptr);

// Saves the draft in one transaction (see commitVoucher): the lock dates and right, an account and some
// lines, an amount, and for a receipt a receipt number no other receipt carries, confirmed under its lock: a
// new receipt's proposed number taken meanwhile gives way to the next free one (saved in the answer's
// number), a typed one is refused.
// A new voucher's typed number taken before the save asks kReassignNumber: Yes takes the next free number,
// No refuses; a proposed one just gives way to the next free number. Refusals and the question come back in
// the outcome; nothing is shown here.
inline const QString kReassignNumber = QStringLiteral("reassignNumber");
VoucherSave saveCashBank(const CashBankDraft &draft, const QDate &today, Connection *conn = nullptr,
                         const Answers &answers = {});

// A saved cash or bank voucher: its header and party lines (the supplier pair left out).
struct LoadedCashBank {
    bool found = false;
    std::optional<TxCode> tc; // CR, CP, BR or BP; nothing when no such voucher has the number
    bool bank = false;
    bool receipt = false;
    QString vcode;
    QDate date;
    QString account;
    QString accountGroup;
    double total = 0;
    QString narration;
    QString receiptNo; // a payment shows its billno here
    QString supplier;
    QString active;
    QString voucherType;
    QList<JournalLine> lines;
};
LoadedCashBank loadCashBank(const QString &vcode, Connection *conn = nullptr);

// The draft that saves a loaded voucher again as it is: its own code, mark and voucher type.
CashBankDraft editDraft(const LoadedCashBank &v);

} // namespace drav
