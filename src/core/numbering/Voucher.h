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
    QString vchrtype; // VCHRTYPE, written only when not blank
    QString STAXCATg; // STAXCATG, written only when not blank
    QString VFIT;
    QString username;    // not posted (the posting writes the logged-in user)
    QString patientcode; // Patientcode
    QString address1;    // not posted
    QDateTime valuedate; // not posted
    QString narr;        // not posted (the narration is `desc`)

    QString ccentre;    // written only when not blank
    QString patno;      // not posted
    double orbitno = 0; // not posted
    QString pcode;      // not posted
    QString supplier;   // supplcode, written only when not blank
    int LVLMEM = 0;     // not posted
    QString MEMNO;      // not posted
    QString refno;      // REFNO
    QString rectno;     // RECTNO
    QString CACODE;     // Cacode; blank lets the posting choose the contra ledger
    QString chqno;
    QString bankname; // bank
    QDateTime chqdt = QDateTime::currentDateTime();
    QString billno;
    QString active = QStringLiteral("Y");                      // alike on all lines of a voucher
    QString tc;                                                // alike on all lines of a voucher
    QString vdate = isoDateTime(QDateTime::currentDateTime()); // voucher date as text; callers set it
    QString drcr;                                              // "D" or "C"
    QString grp;      // not posted (the posting takes the ledger's groups)
    QString acode;    // ledger code
    QString desc;     // narr
    QString VCODE;    // alike on all lines of a voucher
    double amt = 0;   // a line of 0 is not posted
    double tabno = 0; // not posted
    double per = 0;   // not posted
};

using VoucherLines = QList<Voucher>;

} // namespace drav
