/*
 * Proposes the next bill number from the stored bills, and puts a series counter back when a drawn
 * number was not used. The proposal only reads and reserves nothing.
 */
#include "purchase/save/PurchaseNumbers.h"

#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/Counters.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/TxCode.h"

namespace drav {

QString nextSeriesBillNo(TxCode tc, const QString &series, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    const QString prefix = series.trimmed();
    // The series is matched as a plain prefix: its own % or _ mean nothing.
    SqlResult q = prefix.isEmpty() ? conn.run(QStringLiteral("select max(billno) from bill where tc = ?"),
                                              {txCodeText(tc)})
                                   : conn.run(QStringLiteral("select max(billno) from bill where tc = ? and "
                                                             "substr(billno, 1, ?) = ?"),
                                              {txCodeText(tc), int(prefix.size()), prefix});
    // max() over no rows still returns one row, holding null, so the null test is what detects a
    // code or series without bills.
    if (!q.next() || q.value(0).isNull()) return {};
    // The maximum is by text: of A9 and A10 it is A9, and the proposal follows that.
    const QString highest = toText(q.value(0)).trimmed();
    return highest.isEmpty() ? QString() : nextCode(highest);
}

bool giveBackCounterNumber(const QString &series, const QString &previous, const QString &number, TxCode tc,
                           Connection *connArg)
{
    if (number.trimmed().isEmpty() || series.trimmed().isEmpty()) return false;
    Connection &conn = connOrMain(connArg);
    // A number already stored as a bill must stay used up, so the counter is left alone.
    if (billExists(conn, number.trimmed(), tc)) return false;
    return setCounter(series, previous, number, false, &conn);
}

} // namespace drav
