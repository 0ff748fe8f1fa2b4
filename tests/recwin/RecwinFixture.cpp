/*
 * Gives the receipt window tests a second, hospital database on request and takes it away again.
 * makeHospital() creates three tables in it and keeps the server database's name in m_hospPg;
 * TearDown reads that name to drop it. hospExec() writes to the hospital's connection, so a test
 * calls makeHospital() first.
 */
#include "RecwinFixture.h"

#include "core/AppState.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"
#include "support/HospitalDb.h"

namespace drav::test {

void RecwinTest::TearDown()
{
    closeHospConn();
    // An empty name means there is no server database to drop. The drop comes after the close
    // because a server can refuse it while sessions are open.
    if (!m_hospPg.isEmpty())
        openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_hospPg));
    for (const char *code : {"sylinkzu", "syISIPD"})
        setTun(QString::fromLatin1(code), QStringLiteral("N"));
    ReceiptsTest::TearDown();
}

void RecwinTest::makeHospital()
{
    m_hospPg =
        makeHospitalDb(kind(), home() + QStringLiteral("/zu.db"), QStringLiteral("drav_recwin"),
                       [](Connection &h) {
                           h.execute(QStringLiteral(
                               "CREATE TABLE bills (patno varchar(20), pcode varchar(20), typ char(1), "
                               "discharge char(1), admission timestamp, consinch varchar(10), panel "
                               "varchar(10), locked varchar(10))"));
                           h.execute(QStringLiteral("CREATE TABLE Patient (code varchar(20), name "
                                                    "varchar(50), gname varchar(50))"));
                           h.execute(QStringLiteral("CREATE TABLE panel (code varchar(10), name "
                                                    "varchar(50))"));
                       })
            .serverDb;
    // A failed ASSERT leaves just this helper; the calling test runs on.
    ASSERT_TRUE(reachHospDb().open);
}

void RecwinTest::hospExec(const QString &sql, const QVariantList &params)
{
    hospConn().execute(sql, params);
}

void RecwinTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

} // namespace drav::test
