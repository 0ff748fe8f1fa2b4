/*
 * Gives each hospital test two databases, the pharmacy's from DbTest and a second one for the
 * hospital, and takes both down again. SetUp keeps the hospital's connection line in m_hospLine,
 * so that loseHospital can break the link in the middle of a test and reachHospitalAgain can
 * restore it. The SQL helpers go through hosp(), which asks hospConn() at each call and so follows
 * a reconnection.
 */
#include "HospitalFixture.h"

#include "billing/hospital/HospitalLink.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/schema/Schema.h"
#include "support/HospitalDb.h"
#include "support/HospitalStandIn.h"
#include "support/Rows.h"

#include <QDir>
#include <QFile>

namespace drav::test {

void HospitalTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    // The registry is asked for these tables by name, so registerSchema() has to come first.
    for (const char *t : {"bill", "accounts", "systun"})
        ensureTable(conn(), *SchemaRegistry::instance().table(QLatin1String(t)));
    installHospitalLink();
    const HospitalDb zu = makeHospitalDb(kind(), home() + QStringLiteral("/zu.db"), QStringLiteral("drav_zu"),
                                         [](Connection &h) { makeHospitalStandIn(h); });
    m_hospPg = zu.serverDb;
    m_hospLine = zu.connection.text + QStringLiteral("||") + dbKindName(kind());
    ASSERT_TRUE(connectHospital().open);
    app().userName = QStringLiteral("RAVI");
}

void HospitalTest::TearDown()
{
    // The connection goes before the database does: PostgreSQL refuses to drop a database that
    // still has sessions.
    closeHospConn();
    // Takes back the form loseHospital may have set; its lambda holds this fixture and must not
    // outlive it.
    setConnectionFileForm({});
    if (!m_hospPg.isEmpty())
        openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_hospPg));
    DbTest::TearDown();
}

Connection &HospitalTest::hosp()
{
    return hospConn();
}

void HospitalTest::hospExec(const QString &sql, const QVariantList &params)
{
    hosp().execute(sql, params);
}

double HospitalTest::hospScalar(const QString &sql, const QVariantList &params)
{
    // No row, a NULL and text that is no number all read as 0 here.
    SqlResult q = hosp().run(sql, params);
    return q.next() ? q.value(0).toDouble() : 0.0;
}

QString HospitalTest::hospText(const QString &sql, const QVariantList &params)
{
    SqlResult q = hosp().run(sql, params);
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

void HospitalTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, {}, value});
}

void HospitalTest::addBill(const QString &billNo, const QString &tc)
{
    rows::bill(billNo, tc).insert(conn());
}

void HospitalTest::addRegistration(const QString &patNo, const QString &typ, const QString &discharge,
                                   const QString &locked, const QString &pcode)
{
    hospExec(
        QStringLiteral("INSERT INTO bills (patno, typ, discharge, locked, pcode) VALUES (?, ?, ?, ?, ?)"),
        {patNo, typ, discharge, locked, pcode});
}

void HospitalTest::refuseCommitsOf(const QString &table)
{
    if (kind() == DbKind::Postgres) {
        hospExec("CREATE OR REPLACE FUNCTION zu_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "RAISE EXCEPTION 'Zu refused the commit'; END $$");
        // A deferred constraint trigger fires at COMMIT, so the INSERT itself still succeeds.
        hospExec(QStringLiteral("CREATE CONSTRAINT TRIGGER zu_refuse AFTER INSERT ON %1 DEFERRABLE "
                                "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION zu_refuse()")
                     .arg(table));
    } else {
        // Here the trigger adds a child row whose parent 1 does not exist. The deferred foreign
        // key is checked at COMMIT and fails it, provided the connection enforces foreign keys.
        hospExec("CREATE TABLE IF NOT EXISTS zu_parent (id integer primary key)");
        hospExec("CREATE TABLE IF NOT EXISTS zu_child (id integer references zu_parent (id) DEFERRABLE "
                 "INITIALLY DEFERRED)");
        hospExec(QStringLiteral("CREATE TRIGGER zu_refuse AFTER INSERT ON %1 BEGIN INSERT INTO zu_child "
                                "(id) VALUES (1); END")
                     .arg(table));
    }
}

// The helper function and tables stay behind; refuseCommitsOf can run again because it creates
// them with OR REPLACE or IF NOT EXISTS.
void HospitalTest::acceptCommitsOf(const QString &table)
{
    hospExec(kind() == DbKind::Postgres ? QStringLiteral("DROP TRIGGER zu_refuse ON %1").arg(table)
                                        : QStringLiteral("DROP TRIGGER zu_refuse"));
}

void HospitalTest::writeHospFile(const QString &line)
{
    QFile f(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)));
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(line.toUtf8() + "\n");
}

void HospitalTest::loseHospital(const QString &fileLine)
{
    closeHospConn();
    if (fileLine.isEmpty())
        QFile::remove(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)));
    else
        writeHospFile(fileLine);
    fileFormsAsked = 0;
    setConnectionFileForm([this](const QString &) {
        ++fileFormsAsked;
        return false;
    });
}

void HospitalTest::reachHospitalAgain()
{
    setConnectionFileForm({});
    writeHospFile(m_hospLine);
    ASSERT_TRUE(connectHospital().open);
}

} // namespace drav::test
