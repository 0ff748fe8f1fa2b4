/*
 * Fills pick-list requests: each function sets up a fresh LookupRequest with a table, a query, a
 * sort column and the orders to offer, and hands it back by value for the caller to open. No query
 * runs here. A connection matters in two places: the MRD list asks one for its dialect's spelling
 * of a trimmed length, and the registration list stores one in the request.
 */
#include "reports/registers/RegisterOptions.h"

#include "core/AppState.h"
#include "core/db/Connection.h"

namespace drav {

LookupRequest registerUsersList()
{
    LookupRequest req;
    req.value = QStringLiteral("XXX");
    req.valueTyped = false; // a stand-in that opens the list
    req.keyColumn = QStringLiteral("USERNAME");
    req.table = QStringLiteral("USERROLE");
    // The null test is needed because NOTINUSE<>1 is not true for a null, so a user whose flag was
    // never set would drop out of the list.
    req.listQuery = QStringLiteral("SELECT USERNAME FROM USERROLE WHERE NOTINUSE IS NULL OR NOTINUSE<>1");
    req.sortColumn = QStringLiteral("USERNAME");
    req.orders = QStringLiteral("USERNAME");
    req.caption = QStringLiteral("Select User");
    req.multiple = true;
    req.alwaysOpen = true;
    return req;
}

LookupRequest registerAccountList(bool purchase)
{
    LookupRequest req;
    req.table = QStringLiteral("client");
    // Both queries give the same two columns, so the sort column and the backtick-separated orders
    // below fit either one.
    req.listQuery =
        purchase ? QStringLiteral("select code, name from client where sgrp='PURC ' or sgrp='PURCRETU' ")
                 : QStringLiteral("select code, name from client");
    req.sortColumn = QStringLiteral("name");
    req.orders = QStringLiteral("code`name");
    return req;
}

LookupRequest registerLedgerList()
{
    LookupRequest req;
    req.table = QStringLiteral("client");
    req.listQuery =
        QStringLiteral("select code, name from client WHERE SGRP IN('DEBTOR','CREDITOR','CASH') ");
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("CODE`NAME");
    return req;
}

LookupRequest registerHeadList()
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("Code");
    req.table = QStringLiteral("Billhdma");
    req.listQuery = QStringLiteral("Select code, name from billhdma");
    req.sortColumn = QStringLiteral("Name");
    req.orders = QStringLiteral("Code`Name");
    return req;
}

LookupRequest registerConsultantList()
{
    LookupRequest req;
    req.table = QStringLiteral("consmast");
    req.listQuery = QStringLiteral("select code,name from consmast");
    req.sortColumn = QStringLiteral("Code");
    req.orders = QStringLiteral("Code`Name");
    return req;
}

LookupRequest registerMrdList(Connection *conn)
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("mrdno");
    req.table = QStringLiteral("bill");
    // Grouping lists a number once however many bills carry it. max picks the last party name in
    // text order, which need not be that of the latest bill.
    req.listQuery = QStringLiteral("select mrdno, max(partyname) as Name from bill group by mrdno having ") +
                    connOrMain(conn).dialect().lenTrim(QStringLiteral("mrdno")) + QStringLiteral(" > 0");
    req.sortColumn = QStringLiteral("mrdno");
    req.orders = QStringLiteral("MRDNO`Name");
    return req;
}

LookupRequest registerRegistrationList(Connection &hosp)
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("patno");
    req.table = QStringLiteral("bills");
    // The names come from max subqueries rather than joins, so a code held twice in patient or
    // panel does not repeat the registration, and an absent one does not drop it.
    req.listQuery =
        QStringLiteral("select b.patno as PatNo, b.pcode as PCode, b.billno as BillNo,"
                       " (select max(p.name) from patient p where p.code = b.pcode) as PatientName,"
                       " (select max(pn.name) from panel pn where pn.code = b.panel) as Panel from bills b");
    req.sortColumn = QStringLiteral("PatNo");
    req.orders = QStringLiteral("PatNo`PCode`BillNo`PatientName`Panel");
    req.caption = QStringLiteral("Choose Registration No");
    // The request keeps the address only, so the connection must outlive it.
    req.conn = &hosp;
    return req;
}

} // namespace drav
