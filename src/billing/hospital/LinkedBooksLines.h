#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

// One line of a voucher for the linked accounting books. "Blank" members are empty after trimming. A new
// line is all empty: no dates, amounts 0, not an old reference.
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
    QString vcode; // the voucher code the line belongs to
    // Kept with the line for the accounting product; no posting of ours fills or reads them.
    QString ptype;
    QString vchrtype;
    QString supplier;
    QString grp;
};
using BookLines = QList<BookLine>;

// The accounting product's ledgers that the hospital postings use (its ledger map), or one of its companies
// (code and name alone).
struct OrvikLedgerMap {
    QString code;
    QString name;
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
using OrvikCompany = OrvikLedgerMap;

// One service line of a hospital patient's bill as the hospital product keeps it. The pharmacy neither
// writes nor reads one; newHospServiceLine gives the values a line starts with.
struct HospServiceLine {
    QString patno;
    QString visitno;
    QString descr;
    QString power;
    QString consultantCode;
    double consp = 0;
    double consamt = 0;
    QString patname;
    QString status;
    QDateTime adate;
    QString packcode;
    QString dravsno;
    int dailySno = 0;
    QString docType;
    QString surgeryCode;
    double tabVal = 0;
    QString consDetl;
    double ramt = 0;
    QString labno;
    QString remark;
    QDateTime fromDate;
    QDateTime bdate;
    QDateTime lastMod;
    QDateTime packEndDate;
    QDateTime packStartDate;
    QString trid;
    QString cons;
    QString addlCons;
    QString linkTrid;
    double serviceTaxableAmt = 0;
    double serviceTaxAmt = 0;
    double serviceTaxPlusTaxableAmt = 0;
    bool isChecked = false;
    double originalRate = 0;
    double gstTaxable = 0;
    double cgstPercent = 0;
    double cgstAmt = 0;
    double sgstPercent = 0;
    double sgstAmt = 0;
    bool gstInclusive = false;
    QString username;
};
// A new line: power eight blanks, status one blank, and the logged-in user.
HospServiceLine newHospServiceLine();

} // namespace drav
