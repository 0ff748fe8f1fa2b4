#include "SharedFixtures.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/RowWriter.h"
#include "core/numbering/VoucherCode.h"

namespace drav::test {

void NumberingTest::SetUp()
{
    DbTest::SetUp();
    addTable(QStringLiteral("ccounter"), {QStringLiteral("code,code char(3) not null primary key"),
                                          QStringLiteral("name,name varchar(40) null"),
                                          QStringLiteral("cvalue,cvalue varchar(10) null")});
    addTable(QStringLiteral("counter"), {QStringLiteral("name,name varchar(10) not null"),
                                         QStringLiteral("value,value varchar(20) null")});
    addTable(QStringLiteral("COUNTERDETAIL"),
             {QStringLiteral("TID,TID varchar(40) null"), QStringLiteral("CCODE,CCODE varchar(10) null"),
              QStringLiteral("CURRVAL,CURRVAL varchar(20) null"),
              QStringLiteral("SESSIONID,SESSIONID varchar(20) null"),
              QStringLiteral("LASTMOD,LASTMOD datetime null")});
    addTable(QStringLiteral("accounts"),
             {QStringLiteral("drcr,drcr char(1) not null"), QStringLiteral("billno,billno char(10) null"),
              QStringLiteral("acode,acode char(10) not null"),
              QStringLiteral("amt,amt decimal(20,3) not null"), QStringLiteral("vdate,vdate datetime null"),
              QStringLiteral("vcode,vcode char(10) null"), QStringLiteral("tc,tc char(2) not null"),
              QStringLiteral("narr,narr varchar(4000) null"), QStringLiteral("active,active char(1) null"),
              QStringLiteral("REFNO,REFNO char(15) null"), QStringLiteral("username,username char(8) null")});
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
    setVoucherPoster(postLinesForTest);
}

void NumberingTest::TearDown()
{
    setVoucherPoster({});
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

bool postLinesForTest(VoucherLines &lines, const QString &billNo, const QString &tc, const QString &,
                      Connection &conn)
{
    conn.execute(QStringLiteral("DELETE FROM accounts WHERE billno = ? AND tc = ?"), {billNo, tc});
    for (const Voucher &v : lines) {
        if (v.amt == 0) continue;
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("drcr"), v.drcr.trimmed().toUpper());
        addUpdCol(cols, QStringLiteral("billno"), v.billno);
        addUpdCol(cols, QStringLiteral("acode"), v.acode);
        addUpdCol(cols, QStringLiteral("amt"), v.amt);
        addUpdCol(cols, QStringLiteral("vdate"), v.vdate);
        addUpdCol(cols, QStringLiteral("vcode"), v.VCODE);
        addUpdCol(cols, QStringLiteral("tc"), v.tc);
        addUpdCol(cols, QStringLiteral("REFNO"), v.refno);
        addUpdCol(cols, QStringLiteral("active"), v.active);
        updatedatatable(QStringLiteral("accounts"), QStringLiteral("I"), cols, {}, &conn);
    }
    return true;
}

} // namespace drav::test
