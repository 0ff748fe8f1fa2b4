/*
 * Inserts a minimal ledger account or item row while another entry is under way, and tells whether
 * a code is already taken. Each save writes through the shared row writer inside its own
 * transaction and hands back the code it stored. The saves do not ask whether the code exists, so
 * a caller that wants to refuse a duplicate in its own words must check first.
 */
#include "core/picklist/QuickAdd.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"

namespace drav {

bool quickCodeExists(const QString &table, const QString &code, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Table and column names cannot be bound as values, so they go through the checking helpers
    // before they enter the text.
    SqlResult q = c.run(QStringLiteral("select count(1) from %1 where %2 = ?")
                            .arg(checkedTable(table), checkedColumn(table, QStringLiteral("code"), c)),
                        {code});
    return q.next() && toNumber(q.value(0)) > 0;
}

QString saveQuickLedger(const QuickLedger &ledger, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Trimmed once, so the stored code and the returned one are the same text; name and group are
    // written as given.
    const QString code = ledger.code.trimmed();
    Transaction tx(c);
    // Read on the same connection and inside the transaction that inserts the row. A blank group
    // skips the query and leaves sgrp empty.
    const QString sgrp = ledger.grp.trimmed().isEmpty()
                             ? QString()
                             : lookupValue(QStringLiteral("code"), ledger.grp, QStringLiteral("pgroup"),
                                           QStringLiteral("subgrp"), {}, {}, &c);
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), code);
    addUpdCol(cols, QStringLiteral("name"), ledger.name);
    addUpdCol(cols, QStringLiteral("grp"), ledger.grp);
    addUpdCol(cols, QStringLiteral("sgrp"), sgrp);
    writeTableRow(QStringLiteral("client"), WriteMode::Insert, cols, {}, &c);
    tx.commit();
    return code;
}

QString saveQuickItem(const QuickItem &item, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // As with the ledger, the caller must go on with the returned code, which may be shorter than
    // the one typed.
    const QString code = item.code.trimmed();
    Transaction tx(c);
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), code);
    addUpdCol(cols, QStringLiteral("name"), item.name);
    addUpdCol(cols, QStringLiteral("grp"), item.grp);
    addUpdCol(cols, QStringLiteral("Rate"), item.rate);
    addUpdCol(cols, QStringLiteral("pRate"), item.prate);
    writeTableRow(QStringLiteral("item"), WriteMode::Insert, cols, {}, &c);
    tx.commit();
    return code;
}

} // namespace drav
