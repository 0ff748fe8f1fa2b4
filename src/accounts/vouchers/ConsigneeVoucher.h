#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

// One ledger line of a consignment voucher (tc "CE"); texts trimmed, the amount as the database gives it.
struct ConsigneeLine {
    QDateTime date;
    QString ledger;
    QString drcr;
    QString amount;
    QString narration;
};

// The lines of the consignment voucher, debits first, then by ledger.
QList<ConsigneeLine> consigneeVoucherLines(const QString &voucherNo);

} // namespace drav
