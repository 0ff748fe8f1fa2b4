#include "RecwinFixture.h"

#include "core/AppState.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace drav::test {

namespace {
int g_serial = 0;
}

void RecwinTest::TearDown()
{
    closeHospConn();
    if (!m_hospPg.isEmpty())
        openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_hospPg));
    for (const char *code : {"sylinkzu", "syISIPD"})
        setTun(QString::fromLatin1(code), QStringLiteral("N"));
    ReceiptsTest::TearDown();
}

void RecwinTest::makeHospital()
{
    QString text;
    if (kind() == DbKind::Sqlite) {
        text = home() + QStringLiteral("/zu.db");
    } else {
        m_hospPg = QStringLiteral("drav_recwin_%1_%2").arg(::getpid()).arg(++g_serial);
        openAdminConnection()->execute(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(m_hospPg));
        text = testServerConninfo() + QStringLiteral(" dbname=") + m_hospPg;
    }
    QFile f(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((text + QStringLiteral("||") + dbKindName(kind())).toUtf8() + "\n");
    f.close();
    ASSERT_TRUE(reachHospDb().open);
    hospExec(
        QStringLiteral("CREATE TABLE bills (patno varchar(20), pcode varchar(20), typ char(1), discharge "
                       "char(1), admission timestamp, consinch varchar(10), panel varchar(10), locked "
                       "varchar(10))"));
    hospExec(QStringLiteral("CREATE TABLE Patient (code varchar(20), name varchar(50), gname varchar(50))"));
    hospExec(QStringLiteral("CREATE TABLE panel (code varchar(10), name varchar(50))"));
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
