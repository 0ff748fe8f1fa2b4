#include "SettingsFixture.h"

#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"

#if __has_include("core/schema/Schema.h")
#include "core/schema/Schema.h"
#define DRAV_HAVE_SCHEMA 1
#else
#include "core/db/TableBuilder.h"
#endif

namespace drav::test {

void prepareSchema(Connection &conn)
{
#ifdef DRAV_HAVE_SCHEMA
    registerSchema();
    upgradeSchema(conn);
#else
    // Until the schema is in this branch: the columns the store and the default data write.
    const auto add = [&conn](const QString &name, const QStringList &specs) {
        SchemaRegistry::instance().addTable(tableFromSpecs(name, specs));
        ensureTable(conn, *SchemaRegistry::instance().table(name));
    };
    add("systun", {"code,code varchar(12) not null primary key", "descr,descr varchar(50) null",
                   "value,value varchar(50) null", "type,type varchar(1) null", "pos,pos integer null",
                   "remarks,remarks varchar(255) null"});
    add("billhdma", {"code,code char(10) not null", "name,name varchar(50) null", "type,type varchar(1) null",
                     "DrCr,DrCr varchar(1) null", "amtp,amtp varchar(1) null", "amtdet,amtdet varchar(1) null",
                     "roundf,roundf char(1) null", "formula,formula varchar(100) null", "vcode,vcode char(10) null",
                     "valid,valid varchar(50) null", "whenfunc,whenfunc varchar(50) null"});
    add("pgroup", {"code,code char(10) not null primary key", "name,name varchar(50) null",
                   "subgrp,subgrp varchar(10) null", "fixed,fixed char(1) null"});
    add("client", {"code,code char(10) not null primary key", "name,name varchar(50) null",
                   "grp,grp char(10) null", "sgrp,sgrp char(10) null", "opbal,opbal decimal(20,3) null"});
    add("PREMAS", {"code,code varchar(10) null"});
    add("tcmaster", {"code,code char(2) not null", "name,name char(30) null"});
    QStringList page = {"code,code char(2) null"};
    for (const char *n : {"tlines", "plength", "picode", "pdesc", "pgroup", "pdis", "psno", "punit", "batchno",
                          "expirydt", "pcompress", "vline", "items", "lmargin", "tmargin", "paddr", "showtotal",
                          "decqty", "HeadHT", "FootHT", "repFootHT", "border", "circleamt"})
        page << QStringLiteral("%1,%1 integer null").arg(QLatin1String(n));
    for (const char *n : {"reptype", "currptype"}) page << QStringLiteral("%1,%1 char(1) null").arg(QLatin1String(n));
    for (const char *n : {"invoiceAs", "CRYHEAD", "CRYFOOT", "CRYREPFOOT"})
        page << QStringLiteral("%1,%1 varchar(50) null").arg(QLatin1String(n));
    for (int i = 1; i <= 8; ++i) page << QStringLiteral("head%1,head%1 varchar(100) null").arg(i)
                                      << QStringLiteral("foot%1,foot%1 varchar(100) null").arg(i);
    add("pageset", page);
#endif
}

void SettingsDbTest::SetUp()
{
    DbTest::SetUp();
    prepareSchema(conn());
}

void SettingsDbTest::registerAndLoad()
{
    registerSettings(&conn());
    loadTunVars(&conn());
}

QMap<QString, QString> SettingsDbTest::tunRow(const QString &code)
{
    SqlResult q = conn().run(QStringLiteral("select code,descr,value,type,pos,remarks from systun where code = ?"),
                             {code});
    QMap<QString, QString> row;
    if (!q.next()) return row;
    const QStringList names = {"code", "descr", "value", "type", "pos", "remarks"};
    for (int i = 0; i < names.size(); ++i)
        row[names.at(i)] = q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString();
    return row;
}

QStringList SettingsDbTest::tunSnapshot()
{
    QStringList rows;
    SqlResult q = conn().run(QStringLiteral("select code,descr,value,type,pos,remarks from systun"));
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

int SettingsDbTest::rowCount(const QString &table)
{
    return int(scalar(QStringLiteral("select count(*) from ") + table));
}

} // namespace drav::test
