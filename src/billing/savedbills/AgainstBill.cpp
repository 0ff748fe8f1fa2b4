/*
 * Builds the pick-list requests for choosing an earlier bill, either a sale bill to refund against
 * or a purchase bill. Nothing is queried here: each function only fills a LookupRequest, which
 * keeps a bare pointer to its connection, so that connection must outlive it.
 */
#include "billing/savedbills/AgainstBill.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"

namespace drav {

LookupRequest againstBillLookup(AgainstBillKind kind, const QString &value, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    // A bill whose hospsale holds another mark, say 'X', fits neither filter and so appears in
    // neither list.
    const bool ipd = kind == AgainstBillKind::Ipd;
    // Not an issue to an admitted patient: no mark at all, whether stored as null, empty or blanks.
    const QString filter = ipd ? QStringLiteral(" tc='SA' and HospSale='S'")
                               : QStringLiteral(" tc='SA' and (hospsale is null or %1 = '')")
                                     .arg(d.rTrim(QStringLiteral("hospsale")));
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.value = value;
    r.keyColumn = QStringLiteral("Billno");
    r.table = QStringLiteral("Bill");
    // The text ends in "where" with no space, so the filter must keep its leading one.
    r.listQuery = QStringLiteral("select billno, %1, partyname, ramt from bill where")
                      .arg(d.quoteIdent(QStringLiteral("date"))) +
                  filter;
    r.sortColumn = ipd ? QStringLiteral("Billno") : QStringLiteral("BillNo");
    r.orders = ipd ? QStringLiteral("Billno`Partyname`date") : QStringLiteral("Billno`Partyname`Date");
    // Same condition as the list's, so a typed number is held to the same bills.
    r.extraCondition = filter;
    r.caption = ipd ? QStringLiteral("Search form") : QStringLiteral("Choose Sale Bill No");
    r.tagName = ipd ? QStringLiteral("refundtag") : QString();
    r.conn = &c;
    return r;
}

LookupRequest purchaseBillLookup(const QString &value, Connection *conn)
{
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.value = value;
    r.keyColumn = QStringLiteral("BILLNO");
    r.table = QStringLiteral("BILL");
    r.listQuery = QStringLiteral("Select billno,pbillno,saleac,acode,ramt from bill where tc='PU'");
    r.sortColumn = QStringLiteral("Billno");
    r.orders = QStringLiteral("Billno`acode");
    r.extraCondition = QStringLiteral(" tc='PU' ");
    r.caption = QStringLiteral("Select Purchase Bill no ");
    // Passed on as given, possibly null, since no dialect is needed to build this query.
    r.conn = conn;
    return r;
}

} // namespace drav
