#include "RatesFixture.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "support/Rows.h"

namespace drav::test {

void RatesTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
}

void RatesTest::group(const QString &code, const QString &parent, bool isMain)
{
    exec(QStringLiteral("INSERT INTO igroup (code, name, sgrp, ismain) VALUES (?, ?, ?, ?)"),
         {code, code, parent, isMain ? QStringLiteral("Y") : QStringLiteral("N")});
}

void RatesTest::item(const QString &code, const QString &grp, double rate, double prate)
{
    rows::item(code).name(code).grp(grp).rate(rate).prate(prate).insert(conn());
}

void RatesTest::client(const QString &code, const QString &area, const QString &category, const QString &sgrp)
{
    rows::client(code).name(code).set({{"area", area}, {"category", category}}).sgrp(sgrp).insert(conn());
}

void RatesTest::partyRate(const QString &icode, const QString &acode, double rate)
{
    exec(QStringLiteral("INSERT INTO partyitem (icode, acode, rate) VALUES (?, ?, ?)"), {icode, acode, rate});
}

void RatesTest::areaRate(const QString &area, const QString &icode, double rate)
{
    exec(QStringLiteral("INSERT INTO areaitemrate (area, icode, rate) VALUES (?, ?, ?)"),
         {area, icode, rate});
}

void RatesTest::areaDisc(const QString &area, const QString &igrp, double disc)
{
    exec(QStringLiteral("INSERT INTO areaigrpdsc (area, igrp, disc) VALUES (?, ?, ?)"), {area, igrp, disc});
}

void RatesTest::catRate(const QString &ccode, const QString &icode, double rate)
{
    exec(QStringLiteral("INSERT INTO catitemrate (ccode, icode, rate) VALUES (?, ?, ?)"),
         {ccode, icode, rate});
}

void RatesTest::catGroup(const QString &ccode, const QString &gcode, double disc, const QString &salepurc)
{
    exec(QStringLiteral("INSERT INTO catgroup (ccode, gcode, disc, salepurc) VALUES (?, ?, ?, ?)"),
         {ccode, gcode, disc, salepurc});
}

void RatesTest::policy(const QString &pcode, const QString &acode, const QString &igrp, double disc)
{
    exec(QStringLiteral("INSERT INTO policytr (pcode, acode, igrp, disc) VALUES (?, ?, ?, ?)"),
         {pcode, acode, igrp, disc});
}

void RatesTest::panelRate(const QString &panel, const QString &icode, double rate)
{
    exec(QStringLiteral("INSERT INTO panelitemrate (panel, icode, rate) VALUES (?, ?, ?)"),
         {panel, icode, rate});
}

void RatesTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, code, value});
}

} // namespace drav::test
