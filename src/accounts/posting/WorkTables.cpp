#include "accounts/posting/WorkTables.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"

#include <QTime>

namespace drav {

void ensureWorkTable(Connection &conn, const QString &name, const QStringList &specs)
{
    if (!isPlainIdentifier(name)) throw AppError(ErrGeneral, QStringLiteral("Not a table name: ") + name);
    QString sql = createTableSql(conn, tableFromSpecs(name, specs, TableScope::Temp), true);
    sql.replace(QStringLiteral("CREATE TEMP TABLE "), QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS "));
    conn.execute(sql);
}

QStringList tmpLedgerSpecs()
{
    return {QStringLiteral("drcr,drcr char(1) not null"),    QStringLiteral("billno,billno char(10) null"),
            QStringLiteral("acode,acode char(10) not null"), QStringLiteral("amt,amt decimal(20,3) not null"),
            QStringLiteral("vdate,vdate datetime null"),     QStringLiteral("vcode,vcode char(10) null"),
            QStringLiteral("grp,grp char(10) null"),         QStringLiteral("sgrp,sgrp char(10) null"),
            QStringLiteral("tc,tc char(2) not null"),        QStringLiteral("narr,narr memo null"),
            QStringLiteral("narr2,narr2 memo null"),         QStringLiteral("active,active char(1) null"),
            QStringLiteral("chqno,chqno char(20) null"),     QStringLiteral("chqdt,chqdt datetime null"),
            QStringLiteral("bank,bank char(20) null"),       QStringLiteral("Cacode,Cacode char(10) null"),
            QStringLiteral("RECTNO,RECTNO char(10) null"),   QStringLiteral("refno,refno char(15) null")};
}

QStringList tmpBillTrlSpecs()
{
    return {QStringLiteral("BILLNO,BILLNO char(15) null"),
            QStringLiteral("BALANCE,BALANCE decimal(20,3) null"),
            QStringLiteral("AMTBILL,AMTBILL decimal(20,3) null"),
            QStringLiteral("PARTYBILLNO,PARTYBILLNO varchar(20) null"),
            QStringLiteral("PARTYBILLAMT,PARTYBILLAMT float null"),
            QStringLiteral("PARTYBILLDATE,PARTYBILLDATE datetime null")};
}

QStringList tmpGTrialSpecs()
{
    return {QStringLiteral("code,code char(10) not null"), QStringLiteral("name,name varchar(50) null"),
            QStringLiteral("grp,grp char(10) null"), QStringLiteral("balance,balance decimal(20,3) null")};
}

QString newTempTable(const QString &prefix, Connection *conn)
{
    const QString name =
        QStringLiteral("xt") + prefix.trimmed() + QTime::currentTime().toString(QStringLiteral("hhmmss"));
    createTmpLedgerTable(name, conn);
    return name;
}

void createTmpLedgerTable(const QString &name, Connection *conn)
{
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
