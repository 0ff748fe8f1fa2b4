#include "SharedFixtures.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "core/numbering/VoucherCode.h"
#include "core/schema/Schema.h"

namespace drav::test {

void NumberingTest::SetUp()
{
    DbTest::SetUp();
    // Our own tables as the schema defines them.
    registerSchema();
    for (const char *t : {"ccounter", "accounts"})
        ensureTable(conn(), *SchemaRegistry::instance().table(QLatin1String(t)));
    // The hospital product's tables, as far as the numbering reads them.
    addTable(QStringLiteral("counter"), {QStringLiteral("name,name varchar(10) not null"),
                                         QStringLiteral("value,value varchar(20) null")});
    addTable(QStringLiteral("COUNTERDETAIL"),
             {QStringLiteral("TID,TID varchar(40) null"), QStringLiteral("CCODE,CCODE varchar(10) null"),
              QStringLiteral("CURRVAL,CURRVAL varchar(20) null"),
              QStringLiteral("SESSIONID,SESSIONID varchar(20) null"),
              QStringLiteral("LASTMOD,LASTMOD datetime null")});
    addTable(QStringLiteral("bills"),
             {QStringLiteral("billno,billno char(10) null"), QStringLiteral("patno,patno varchar(20) null"),
              QStringLiteral("typ,typ char(1) null"), QStringLiteral("bdate,bdate datetime null"),
              QStringLiteral("BRIMLINKNO,BRIMLINKNO varchar(20) null")});
    addTable(QStringLiteral("PAYMENT"), {QStringLiteral("RECTNO,RECTNO varchar(20) null"),
                                         QStringLiteral("LINKNO,LINKNO varchar(20) null")});
    addTable(QStringLiteral("billtr"),
             {QStringLiteral("patno,patno varchar(20) null"), QStringLiteral("icode,icode varchar(20) null"),
              QStringLiteral("TRID,TRID varchar(20) null")});
    addTable(QStringLiteral("service"),
             {QStringLiteral("code,code varchar(20) null"), QStringLiteral("grp,grp varchar(10) null")});
    addTable(QStringLiteral("Dmast"),
             {QStringLiteral("Code,Code varchar(10) null"), QStringLiteral("sufx,sufx varchar(5) null")});
}

void NumberingTest::TearDown()
{
    DbTest::TearDown();
}

void NumberingTest::addCounter(const QString &code, const QString &value)
{
    conn().execute(QStringLiteral("INSERT INTO ccounter (code, name, cvalue) VALUES (?, ?, ?)"),
                   {code, code, value});
}

void NumberingTest::addDocCounter(const QString &kind, const QString &value)
{
    conn().execute(QStringLiteral("INSERT INTO counter (name, %1) VALUES (?, ?)")
                       .arg(conn().dialect().quoteIdent("value")),
                   {kind, value});
}

void NumberingTest::addVoucherRow(const QString &vcode, const QString &tc, const QDate &date,
                                  const QString &billno)
{
    conn().execute(QStringLiteral("INSERT INTO accounts (drcr, acode, amt, vdate, vcode, tc, billno) VALUES "
                                  "('D', 'CASH', 1, ?, ?, ?, ?)"),
                   {QDateTime(date, QTime(10, 0)), vcode, tc, billno});
}

QString NumberingTest::text(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    return q.next() ? rtrim(getStrVal(q.value(0))) : QString();
}

void NumberingTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, {}, value});
}

} // namespace drav::test
