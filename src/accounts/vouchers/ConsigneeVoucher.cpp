/*
 * Reads a consignment voucher's ledger lines from table accounts and hands them on as display
 * texts.
 */
#include "accounts/vouchers/ConsigneeVoucher.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"

namespace drav {

QList<ConsigneeLine> consigneeVoucherLines(const QString &voucherNo)
{
    // Descending text order puts D before C, which brings the debits first.
    const Recordset rs =
        openRecordset(QStringLiteral("select vdate, acode, drcr, amt, narr from accounts "
                                     "where vcode = ? and tc = 'CE' order by drcr desc, acode"),
                      {voucherNo.trimmed()});
    QList<ConsigneeLine> out;
    // An unknown number gives no rows and so an empty list.
    for (int r = 0; r < rs.recordCount(); ++r)
        out.append({toDateTime(rs.valueAt(r, 0)), toText(rs.valueAt(r, 1)).trimmed(),
                    toText(rs.valueAt(r, 2)).trimmed(), toText(rs.valueAt(r, 3)).trimmed(),
                    toText(rs.valueAt(r, 4)).trimmed()});
    return out;
}

} // namespace drav
