#pragma once

#include <QDateTime>
#include <QString>

namespace drav {

// One debit or credit of a voucher in memory; posting turns it into one `accounts` row. Data only.
struct VoucherLine {
    QString vchrtype;
    QString STAXCATg;
    QString VFIT;
    QString username;
    QString patientcode;
    QString ccentre;
    QString supplier;
    QString refno;
    QString rectno;
    QString CACODE;
    QString chqno;
    QString bankname;
    QDateTime chqdt = QDateTime::currentDateTime();
    QString billno;
    QString active = QStringLiteral("Y");
    QString tc;
    QString vdate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString drcr;
    QString grp;
    QString acode;
    QString desc;
    QString VCODE;
    double amt = 0;
};

} // namespace drav
