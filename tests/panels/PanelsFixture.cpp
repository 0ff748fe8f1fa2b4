/*
 * Prepares the database for the panel tests and writes rows straight into its tables, past the
 * application's own save functions. A test can therefore start from states that a normal save
 * would not produce, and can check stored values without relying on the code it tests.
 */
#include "PanelsFixture.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "support/Rows.h"

namespace drav::test {

void PanelsTest::SetUp()
{
    DbTest::SetUp();
    // The order matters: the upgrade works from the registered schema, and the default data needs
    // the tables that the upgrade creates.
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    createDefaultData(&conn());
    // Tests that change menu rights save them under this same user name.
    app().userName = QStringLiteral("RAVI");
    app().userLevel = UserLevel::Manager;
}

void PanelsTest::addItem(const QString &code, const QString &name, const QString &group, double rate)
{
    rows::item(code).name(name).grp(group).rate(rate).insert(conn());
}

void PanelsTest::addPanel(const QString &code, const QString &name)
{
    conn().execute(QStringLiteral("insert into panel (code, name) values (?, ?)"), {code, name});
}

void PanelsTest::addPanelRate(const QString &panel, const QString &icode, double rate)
{
    // A plain insert without a look for an existing row, so a test can store two rates for one
    // panel and item.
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
    // A table name cannot be a bound parameter, so it is joined into the text; pass fixed names.
    return scalar(QStringLiteral("select count(*) from ") + table);
}

void PanelsTest::addBill(const QString &billNo, const QString &tc, const QDateTime &date,
                         const QString &panel, const QString &patNo, const QString &party, double gtot,
                         double amt, double ramt, double staxamt)
{
    // A null QString for the panel or the patient number is stored as SQL NULL, while an empty but
    // non-null one is passed on as text. The party name has no such step.
    rows::bill(billNo, tc)
        .date(date)
        .set({{"panelcode", panel.isNull() ? QVariant() : QVariant(panel)},
              {"patno", patNo.isNull() ? QVariant() : QVariant(patNo)},
              {"partyname", party},
              {"gtot", gtot},
              {"ramt", ramt},
              {"staxamt", staxamt}})
        .amt(amt)
        .acode("CASH")
        .insert(conn());
}

void PanelsTest::addLine(const QString &billNo, const QString &tc, const QDateTime &date,
                         const QString &icode, double qty, double rate, double amt, double taxp)
{
    rows::billtr(billNo, tc, icode).date(date).qty(qty).rate(rate).amt(amt).tax(taxp).insert(conn());
}

} // namespace drav::test
