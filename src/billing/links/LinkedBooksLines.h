#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

// One line of a voucher for the linked accounting books. "Blank" members are empty after trimming.
struct BookLine {
    QString acode; // ledger
    QString drcr;  // "D" debit; anything else counts as a credit
    double amt = 0;
    QDateTime vdate;
    QString tc;   // transaction code of the linked books
    QString desc; // description; a blank one takes the voucher's
    QString narr; // narration
    QString billno;
    QString chqno;
    QDateTime chqdt;
    QString bankname;
    QString rectno;
    QString caCode; // contra ledger; blank: worked out from the other side
    QString patno;
    QString refno;
    QString ccentre; // cost centre
    QString orvikDepartment;
    QString voucherRefNo; // bill-by-bill reference
    bool isOldReference = false;
    QString active;
    QString ispat;
    QString ismod;
    double tabno = 0;
};
using BookLines = QList<BookLine>;

// The accounting product's ledgers that the hospital postings use (its ledger map).
struct OrvikLedgerMap {
    QString cashAcc;
    QString bankAcc;
    QString creditCardAcc;
    QString creditNoteAcc;
    QString debitNoteAcc;
    QString regularOpd;
    QString regularIpd;
    QString defaultCompany;
    QString emergencyOpdAcc;
    QString openingBalanceAcc;
    bool onCollectionAgency = false;
};

} // namespace drav
