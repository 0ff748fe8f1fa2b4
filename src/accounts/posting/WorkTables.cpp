/*
 * Builds work tables from column lists held as text; both table helpers end in ensureWorkTable,
 * which checks the name before it creates anything.
 */
#include "accounts/posting/WorkTables.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"

#include <QTime>

namespace drav {

void ensureWorkTable(Connection &conn, const QString &name, const QStringList &specs)
{
    // The name becomes part of the SQL text and cannot be bound as a parameter, so it is checked
    // first; a prefix given to newTempTable passes through here too.
    if (!isPlainIdentifier(name)) throw AppError(ErrGeneral, QStringLiteral("Not a table name: ") + name);
    createWorkTable(conn, tableFromSpecs(name, specs, TableScope::Temp));
}

QStringList tmpBillTrlSpecs()
{
    // The name ahead of the first comma is the column to look for, the rest its definition, so the
    // comma in decimal(20,3) belongs to the definition.
    return {QStringLiteral("BILLNO,BILLNO char(15) null"),
            QStringLiteral("BALANCE,BALANCE decimal(20,3) null"),
            QStringLiteral("AMTBILL,AMTBILL decimal(20,3) null"),
            QStringLiteral("PARTYBILLNO,PARTYBILLNO varchar(20) null"),
            QStringLiteral("PARTYBILLAMT,PARTYBILLAMT float null"),
            QStringLiteral("PARTYBILLDATE,PARTYBILLDATE datetime null")};
}

QString newTempTable(const QString &prefix, Connection *conn)
{
    // Prefix " LA " at 14:05:09 gives xtLA140509.
    const QString name =
        QStringLiteral("xt") + prefix.trimmed() + QTime::currentTime().toString(QStringLiteral("hhmmss"));
    createTmpLedgerTable(name, conn);
    return name;
}

void createTmpLedgerTable(const QString &name, Connection *conn)
{
    // A TEMP table exists only on its own connection, so callers must fill and read it through the
    // same `conn`. Here vdate is text, unlike Bdate and chqdt, and so sorts as text.
    ensureWorkTable(
        connOrMain(conn), name,
        {QStringLiteral("wtype,wtype varchar(3000) null"), QStringLiteral("Bdate,Bdate datetime null"),
         QStringLiteral("chqdt,chqdt datetime null"), QStringLiteral("vdate,vdate varchar(15) null"),
         QStringLiteral("amt,amt decimal(20,3) null"), QStringLiteral("vcode,vcode char(10) null"),
         QStringLiteral("debit,debit decimal(20,3) null"), QStringLiteral("credit,credit decimal(20,3) null"),
         QStringLiteral("chqno,chqno varchar(250) null"), QStringLiteral("billno,billno char(20) null"),
         QStringLiteral("sno,sno integer null"), QStringLiteral("grp,grp varchar(3000) null")});
}

} // namespace drav
