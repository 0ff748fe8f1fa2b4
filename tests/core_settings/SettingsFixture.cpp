/*
 * Gives settings tests a database whose schema is already in place, and helpers that read systun
 * back as text. SetUp prepares the schema; a test that needs the settings then calls
 * registerAndLoad itself.
 */
#include "SettingsFixture.h"

#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"

#include "core/schema/Schema.h"

namespace drav::test {

void prepareSchema(Connection &conn)
{
    registerSchema();
    expectQuiet(upgradeSchema(conn));
}

void SettingsDbTest::SetUp()
{
    DbTest::SetUp();
    prepareSchema(conn());
}

void SettingsDbTest::registerAndLoad()
{
    // Shown as the start routine shows them.
    showNotices(registerSettings(&conn()));
    // Loaded after registration, so that the cache takes in the rows registration has just
    // written.
    reloadTunVars(&conn());
}

QMap<QString, QString> SettingsDbTest::tunRow(const QString &code)
{
    SqlResult q = conn().run(
        QStringLiteral("select code,descr,value,type,pos,remarks from systun where code = ?"), {code});
    QMap<QString, QString> row;
    if (!q.next()) return row;
    // The names must stay in the order of the select list, as the values are taken by position. A
    // code that is not found has already given an empty map.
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
        for (int i = 0; i < 6; ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    // Sorted here, so two snapshots can be compared although the select sets no order.
    rows.sort();
    return rows;
}

int SettingsDbTest::rowCount(const QString &table)
{
    return int(scalar(QStringLiteral("select count(*) from ") + table));
}

} // namespace drav::test
