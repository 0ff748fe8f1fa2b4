#pragma once

#include "core/Utility.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace drav {

class Connection;

// One line of a voucher in memory: a debit or credit on one ledger, one `accounts` row once posted.
// Plain data: nothing here checks or converts what it is given.
struct Voucher {
    QString voucherType;  // VCHRTYPE, written only when not blank
    QString staxCategory; // STAXCATG, written only when not blank
    QString vfit;
    QString userName;    // not posted (the posting writes the logged-in user)
    QString patientCode; // Patientcode
    QString address1;    // not posted
    QDateTime valueDate; // not posted
    QString narr;        // not posted (the narration is `desc`)

    QString costCentre;  // written only when not blank
    QString patientNo;   // not posted
    double orbitNo = 0;  // not posted
    QString pcode;       // not posted
    QString supplier;    // supplcode, written only when not blank
    int memberLevel = 0; // not posted
    QString memberNo;    // not posted
    QString refNo;       // REFNO
    QString receiptNo;   // RECTNO
    QString contraCode;  // Cacode; blank lets the posting choose the contra ledger
    QString chequeNo;
    QString bankName; // bank
    QDateTime chequeDate = QDateTime::currentDateTime();
    QString billNo;
    QString active = QStringLiteral("Y");                            // alike on all lines of a voucher
    QString tc;                                                      // alike on all lines of a voucher
    QString voucherDate = isoDateTime(QDateTime::currentDateTime()); // voucher date as text; callers set it
    QString drCr;                                                    // "D" or "C"
    QString grp;         // not posted (the posting takes the ledger's groups)
    QString acode;       // ledger code
    QString desc;        // narr
    QString voucherCode; // alike on all lines of a voucher
    double amt = 0;      // a line of 0 is not posted
    double tableNo = 0;  // not posted
    double per = 0;      // not posted
};

using VoucherLines = QList<Voucher>;

} // namespace drav
