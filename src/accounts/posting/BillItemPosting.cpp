#include "accounts/posting/BillItemPosting.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "billing/stock/BillItems.h"
#include "core/db/Connection.h"

namespace drav {

void delBillItems(const QString &billNo, const QString &tc, const QString &icode, Connection *conn)
{
    // The stock module takes the rows' stock back from the items and their batches in the same transaction.
    deleteBillItems(billNo, tc, icode, conn);
}

int getTcSign(const QString &tc)
{
    const QString c = tc.trimmed().toUpper();
    if (c == QLatin1String("SA") || c == QLatin1String("PR")) return -1;
    if (c == QLatin1String("ST") || c == QLatin1String("PU") || c == QLatin1String("SR")) return 1;
    msgBox(QStringLiteral("TC ") + tc + QStringLiteral(" not defined "), MsgButtons::Ok,
           MsgIcon::Exclamation);
    return 0;
}

int getRiSign(const QVariant &ri)
{
    const QString r = getStrVal(ri).trimmed().toUpper();
    if (r == QLatin1String("I")) return -1;
    if (r == QLatin1String("R") || r == QLatin1String("S")) return 1;
    return 0;
}

} // namespace drav
