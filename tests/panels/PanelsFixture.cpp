#include "PanelsFixture.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"

namespace drav::test {

void PanelsTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    upgradeSchema(conn());
    createDefaultData(&conn());
    app().userName = QStringLiteral("RAVI");
    app().userLevel = QStringLiteral("MANAGER");
}

void PanelsTest::addItem(const QString &code, const QString &name, const QString &group, double rate)
{
    conn().execute(QStringLiteral("insert into item (code, name, grp, rate) values (?, ?, ?, ?)"),
                   {code, name, group, rate});
}

void PanelsTest::addPanel(const QString &code, const QString &name)
{
    conn().execute(QStringLiteral("insert into panel (code, name) values (?, ?)"), {code, name});
}

void PanelsTest::addPanelRate(const QString &panel, const QString &icode, double rate)
{
    conn().execute(QStringLiteral("insert into panelitemrate (panel, icode, rate) values (?, ?, ?)"),
                   {panel, icode, rate});
}

double PanelsTest::storedRate(const QString &panel, const QString &icode)
{
    return scalar(QStringLiteral("select rate from panelitemrate where panel = ? and icode = ?"),
                  {panel, icode});
}

double PanelsTest::count(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from ") + table);
}

void PanelsTest::addBill(const QString &billNo, const QString &tc, const QDateTime &date,
                         const QString &panel, const QString &patNo, const QString &party, double gtot,
                         double amt, double ramt, double staxamt)
{
    conn().execute(QStringLiteral("insert into bill (billno, tc, %1, panelcode, patno, partyname, gtot, amt, "
                                  "ramt, staxamt, acode) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CASH')")
                       .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
                   {billNo, tc, date, panel.isNull() ? QVariant() : QVariant(panel),
                    patNo.isNull() ? QVariant() : QVariant(patNo), party, gtot, amt, ramt, staxamt});
}

void PanelsTest::addLine(const QString &billNo, const QString &tc, const QDateTime &date,
                         const QString &icode, double qty, double rate, double amt, double taxp)
{
    conn().execute(QStringLiteral("insert into billtr (billno, tc, %1, icode, qty, rate, amt, taxp) values "
                                  "(?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
                   {billNo, tc, date, icode, qty, rate, amt, taxp});
}

} // namespace drav::test
