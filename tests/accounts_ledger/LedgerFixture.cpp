/*
 * Sets up a database with the ledger schema and settings for each ledger test and supplies helpers
 * for accounts, postings, dates and file comparisons. SetUp builds the state the helpers rely on,
 * so they work only after it has run. The helpers write through the test's own connection, and the
 * user level lives in app(), outside the fixture.
 */
#include "LedgerFixture.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "support/Rows.h"

#include <QFile>
#include <gtest/gtest.h>

namespace drav::test {

void LedgerTest::SetUp()
{
    DbTest::SetUp();
    // The order matters: the schema is registered before the upgrade, and the settings are
    // registered before they are read back. If registerSettings fails, the assertion leaves SetUp
    // and googletest skips the test body.
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    ASSERT_TRUE(registerSettings(&conn()).done);
    reloadTunVars(&conn());
    app().userLevel = UserLevel::Manager;
}

void LedgerTest::TearDown()
{
    // A test may lower the level, and app() would carry that into the next one.
    app().userLevel = UserLevel::Manager;
    DbTest::TearDown();
}

void LedgerTest::addAccount(const QString &code, const QString &name, const QString &sgrp)
{
    // The subgroup also serves as the group. The balance is zero, so ledger figures come from
    // postings alone.
    rows::client(code).name(name).grp(sgrp).sgrp(sgrp).balance(0).insert(conn());
}

void LedgerTest::post(const QString &acode, const QString &when, const QString &drcr, double amt,
                      const QString &vcode, const QString &tc, const QVariantMap &more)
{
    // Columns, values and marks must stay equal in length. With narr2 in more, each list has seven
    // items. Column names go into the SQL text and values are bound; a key repeating one of these
    // six would name a column twice.
    QStringList cols = {QStringLiteral("acode"), QStringLiteral("vdate"), QStringLiteral("drcr"),
                        QStringLiteral("amt"),   QStringLiteral("vcode"), QStringLiteral("tc")};
    QVariantList values = {acode, when, drcr, amt, vcode, tc};
    QStringList marks(6, QStringLiteral("?"));
    for (auto it = more.cbegin(); it != more.cend(); ++it) {
        cols << it.key();
        values << it.value();
        marks << QStringLiteral("?");
    }
    conn().execute(
        QStringLiteral("insert into accounts (%1) values (%2)").arg(cols.join(','), marks.join(',')), values);
}

void LedgerTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

QDate day(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

void expectGolden(const QString &path, const QString &text)
{
    // The inner file is closed at the end of this block, so the text is flushed before the file is
    // read again below.
    if (qEnvironmentVariableIsSet("DRAV_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), text.toStdString()) << path.toStdString();
}

} // namespace drav::test
